/*
 * Connects a script panel to its text, its pane and the notification centre. The script text and
 * core document are looked up through the controller and platform document on each call, and
 * either may be null, so the methods test before use. Undo notifications refresh the selection of
 * an unfocused panel, and other notifications go on to the base class. Drawing calls on the pane
 * are paired by a small scope object.
 */
#include "ui/windows/views/SCScriptView.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/documents/SCDocument.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"

namespace {

// Draws inside the pane's drawing bracket.
class DrawingBracket {
public:
    // Begin and end are tied to the scope, so every way out of it, an exception included, ends the
    // drawing. The pane must outlive the bracket.
    explicit DrawingBracket(SVTextDisplay& pane) : mPane(pane) { mPane.BeginDrawing(); }
    ~DrawingBracket() { mPane.EndDrawing(); }
    DrawingBracket(const DrawingBracket&) = delete;
    DrawingBracket& operator=(const DrawingBracket&) = delete;

private:
    SVTextDisplay& mPane;
};

} // namespace

SCScriptView::SCScriptView(std::unique_ptr<SCGalleyTextViewController> controller, SCDocument* document)
    : SCTextView(std::move(controller), document) {
    // A virtual call made while the base class is being constructed does not reach this class's
    // RegisterNotifications, so the undo observer is added here directly.
    RegisterUndoNotification();
}

SCScriptView::~SCScriptView() {
    // The manager may be absent, in which case there is nothing to clean up.
    if (const auto& cuewise = SVCuewiseMgr::GetInstance()) {
        if (GetScriptText())
            cuewise->Cancel();
        else
            cuewise->Reset();
    }
}

SVSPDocument* SCScriptView::GetCoreDocument() const {
    SCDocument* document = GetPlatformDocument();
    return document ? dynamic_cast<SVSPDocument*>(document->GetDocument()) : nullptr;
}

SVSPText* SCScriptView::GetScriptText() const {
    SCGalleyTextViewController* controller = GetViewController();
    return controller ? dynamic_cast<SVSPText*>(controller->GetGalleyText()) : nullptr;
}

void SCScriptView::MatchScrollPosition(SVView& other) {
    auto* otherPane = dynamic_cast<SCGalleyTextPP*>(other.GetTextPane());
    auto* pane = dynamic_cast<SCGalleyTextPP*>(GetTextPane());
    // Two views on the same pane already share their position, so that case is left out along with
    // other panel types and panes.
    if (other.GetPanelType() != kScriptPanel || !otherPane || !pane || otherPane == pane)
        return;
    pane->SetScrollPosition(static_cast<const SCGalleyTextPP*>(otherPane)->GetScrollPosition());
}

void SCScriptView::NotifyScrolled() {
    SVTextDisplay* pane = GetTextPane();
    SCGalleyTextViewController* controller = GetViewController();
    if (!pane || !controller)
        return;
    // Declared before the call so that whatever the controller draws in response falls between
    // BeginDrawing and EndDrawing.
    const DrawingBracket drawing(*pane);
    controller->ScriptDidScroll();
}

void SCScriptView::RefreshTextPane() {
    SVTextDisplay* pane = GetTextPane();
    if (!pane)
        return;
    pane->UpdateSelection();
    SCGalleyTextView* textView = GetGalleyTextView();
    // The bracket is the whole body: it begins the drawing and ends it at once. A text view
    // without a visible window gets only the selection update.
    if (textView && textView->window() && textView->window()->isVisible())
        const DrawingBracket drawing(*pane);
}

void SCScriptView::RegisterNotifications() {
    SCTextView::RegisterNotifications();
    RegisterUndoNotification();
}

void SCScriptView::RegisterUndoNotification() {
    // Observes this one text as sender, so an undo in another script's text is not delivered here.
    if (SVSPText* text = GetScriptText())
        SVNotificationCenter::GetInstance().AddObserver(this, SVGalleyTextNotifications::kUndoOccurred, text);
}

void SCScriptView::Notify(const SVNotification& notification) {
    SCGalleyTextViewController* controller = GetViewController();
    QWidget* view = controller ? controller->GetView() : nullptr;
    // isHidden is true only for a view that is itself hidden; one that merely sits in a window not
    // on screen still gets its notifications.
    if (!view || view->isHidden())
        return;
    if (notification.GetName() == SVGalleyTextNotifications::kUndoOccurred) {
        // Only the unfocused panel updates its selection here, but the notification ends here in
        // either case and never reaches the base class.
        if (!IsFocused())
            if (SVTextDisplay* pane = GetTextPane())
                pane->UpdateSelection();
        return;
    }
    SCTextView::Notify(notification);
}
