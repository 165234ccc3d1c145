/*
 * Passes a document window's requests on to the text view that its controller owns, and answers
 * null, false or nothing when there is no such view. Most members go through GetGalleyTextView,
 * which copes with a missing controller, so a null controller gives an inert view. The constructor
 * registers for notifications of the controller's own pane, and Notify turns them into a call of
 * Focus.
 */
#include "ui/windows/views/SCTextView.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"

namespace {

QWidget* ViewOf(const SCGalleyTextViewController* controller) {
    return controller ? controller->GetView() : nullptr;
}

} // namespace

// The base class is built before mController, so its widget is read from the parameter while that
// still holds the controller; the move comes after.
SCTextView::SCTextView(std::unique_ptr<SCGalleyTextViewController> controller, SCDocument* document)
    : SCView(ViewOf(controller.get())), mController(std::move(controller)), mDocument(document) {
    // Comes last because GetPane reaches the pane through mController. The qualified name fits a
    // constructor, where no override of a derived class could run.
    SCTextView::RegisterNotifications();
}

SCTextView::~SCTextView() {
    // Leaves the notification center first, so that no notification arrives while the controller
    // is going away.
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    mController.reset();
}

SCGalleyTextView* SCTextView::GetGalleyTextView() const { return mController ? mController->GetTextView() : nullptr; }

SVDisplayPane* SCTextView::GetPane() const {
    SCGalleyTextView* textView = GetGalleyTextView();
    return textView ? textView->GetDisplayPane() : nullptr;
}

SVTextDisplay* SCTextView::GetTextPane() const {
    SCGalleyTextView* textView = GetGalleyTextView();
    return textView ? textView->GetDisplayPane() : nullptr;
}

void SCTextView::Refresh() {
    SCGalleyTextView* textView = GetGalleyTextView();
    if (!textView)
        return;
    textView->update();
    // mController cannot be null at this point, since the text view came from it.
    if (IsFocused())
        mController->UpdatePlacards();
}

void SCTextView::ShowHideRuler(bool show) {
    if (mController)
        mController->ShowHideRuler(show);
}

bool SCTextView::IsFocused() const {
    const SCGalleyTextView* textView = GetGalleyTextView();
    // Asks which widget the window remembers as its focus, which holds even while the window is
    // inactive; hasFocus would be false then.
    return textView && textView->window() && textView->window()->focusWidget() == textView;
}

void SCTextView::ResignFocus() {
    SCGalleyTextView* textView = GetGalleyTextView();
    if (textView && textView->hasFocus())
        textView->clearFocus();
}

bool SCTextView::TakeFocus() {
    SCGalleyTextView* textView = GetGalleyTextView();
    if (!textView || !textView->isEnabled())
        return false;
    textView->setFocus(Qt::OtherFocusReason);
    // In an inactive window setFocus only marks the widget for later keyboard focus, so success is
    // read from the window's focusWidget and not from hasFocus.
    return textView->window()->focusWidget() == textView;
}

void SCTextView::RegisterNotifications() {
    if (SVDisplayPane* pane = GetPane())
        SVNotificationCenter::GetInstance().AddObserver(this, kSwitchDocumentPane, pane);
}

void SCTextView::Notify(const SVNotification& notification) {
    if (notification.GetName() == kSwitchDocumentPane)
        Focus();
}
