/*
 * Builds and runs the window of a rich-text document. MakeWindow creates the controller with its
 * Qt window, hands it to a window object that owns it, then adds the view, lays the text out and
 * decorates. The controller only points at the view controller, which the view owns. A
 * notification observer repeats the layout when the document finishes opening, and the command
 * methods keep the appearance menu's check marks current.
 */
#include "ui/windows/SCRTWindowController.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "model/documents/SVRTDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "platform/commands/SCCommandValidation.h"
#include "platform/documents/SCDocument.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRulerView.h"
#include "ui/windows/views/SCRTView.h"
#include "ui/windows/SCRTWindow.h"
#include "ui/windows/SCTextDocumentWindow.h"

#include <QLayout>

namespace {

// The window object of an open rich-text document, which owns the controller of its window:
// when the document lets it go, it retires, then its view goes, then the controller with the
// window.
class OwningRTWindow : public SCRTWindow {
public:
    // The base class is initialized before the member, so the controller is still in the parameter
    // when it is dereferenced here.
    OwningRTWindow(std::unique_ptr<SCRTWindowController> controller, SCDocument& document)
        : SCRTWindow(*controller, document), mController(std::move(controller)) {}
    // The order matters: the text view's widget sits in the Qt window's layout, so deleting the
    // window first would delete that widget under its view controller. Left to the default order,
    // mController would go before the view held by the base class.
    ~OwningRTWindow() override {
        Retire();
        UndoDecorations();
        SetView(nullptr);
        mController.reset();
    }
    OwningRTWindow(const OwningRTWindow&) = delete;
    OwningRTWindow& operator=(const OwningRTWindow&) = delete;

private:
    std::unique_ptr<SCRTWindowController> mController;
};

} // namespace

class SCRTWindowController::OpeningObserver : public SVObserver {
public:
    explicit OpeningObserver(SCRTWindowController& controller) : mController(controller) {}
    // Deregisters before the controller reference can dangle.
    ~OpeningObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    OpeningObserver(const OpeningObserver&) = delete;
    OpeningObserver& operator=(const OpeningObserver&) = delete;
    void Notify(const SVNotification&) override { mController.RefreshTextLayout(); }

private:
    SCRTWindowController& mController;
};

SCRTWindowController::SCRTWindowController(SCDocument& document)
    : SCGalleyWindowController(&document), mOpeningObserver(std::make_unique<OpeningObserver>(*this)) {
    if (auto* core = dynamic_cast<SVGalleyDocument*>(document.GetDocument()))
        SVNotificationCenter::GetInstance().AddObserver(mOpeningObserver.get(), SVGalleyDocument::kDocumentHasFinishedOpening,
                                                        core->GetMultiPageText());
    auto* window = new SCTextDocumentWindow();
    // Closing must not delete the window, because the controller deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget* middle = MakeTextViewPlace(*window);
    window->resize(kDefaultWidth, kDefaultHeight);
    window->SetNextResponder(this);
    mTextView = middle;
    SetWindow(window);
    window->setWindowTitle(QString::fromStdString(document.GetDisplayName()));
}

SCRTWindowController::~SCRTWindowController() {
    // The observer goes first, so no notification can start a layout during teardown. The window
    // outlives this destructor body, so its responder link back to this object is cleared here.
    mOpeningObserver.reset();
    if (SCScrivoraDocumentWindow* window = GetMainWindow())
        window->SetNextResponder(nullptr);
}

std::unique_ptr<SCWindow> SCRTWindowController::MakeWindow(SCDocument& document) {
    auto* core = dynamic_cast<SVRTDocument*>(document.GetDocument());
    const std::shared_ptr<SVRTText> text = core ? core->GetSharedText() : nullptr;
    // Checked before anything is built, so a document without rich text yields null and leaves no
    // window behind.
    if (!text)
        return nullptr;
    auto controller = std::make_unique<SCRTWindowController>(document);
    // Taken before the move below empties the pointer; the controller itself does not move, so the
    // reference holds for as long as the window object lives.
    SCRTWindowController& windowController = *controller;
    auto window = std::make_unique<OwningRTWindow>(std::move(controller), document);

    auto viewController = std::make_unique<SCGalleyTextViewController>();
    viewController->SetRulerView(new SCRulerView());
    viewController->InitWithText(text);
    if (QWidget* place = windowController.GetTextView())
        place->layout()->addWidget(viewController->GetView());
    // Registered while the local pointer still holds the view controller; the next line moves
    // ownership into the view, and later code must go through GetViewController.
    windowController.SetViewController(viewController.get());
    window->SetView(std::make_unique<SCRTView>(std::move(viewController)));
    // Has to follow SetViewController, or the scrollers would not be adjusted.
    windowController.RefreshTextLayout();
    window->Decorate();
    if (SCGalleyTextView* textView = windowController.GetViewController()->GetTextView())
        textView->setFocus(Qt::OtherFocusReason);
    return window;
}

QWidget* SCRTWindowController::GetTextView() const { return mTextView.data(); }

void SCRTWindowController::SetTextView(QWidget* view) { mTextView = view; }

SCGalleyTextViewController* SCRTWindowController::GetViewController() const { return mViewController.data(); }

void SCRTWindowController::SetViewController(SCGalleyTextViewController* controller) {
    // Replacing A with B clears A's host, so A no longer refers to this window; setting A again
    // skips this step.
    if (mViewController && mViewController != controller)
        mViewController->SetPlacardsHost(nullptr);
    mViewController = controller;
    if (controller)
        controller->SetPlacardsHost(this);
}

// The text is laid out before the scrollers are adjusted, as they follow its new extent. Either
// half is skipped when its object is missing.
void SCRTWindowController::RefreshTextLayout() {
    SCDocument* document = GetMacPagieDocument();
    if (auto* core = document ? dynamic_cast<SVGalleyDocument*>(document->GetDocument()) : nullptr)
        core->RefreshTextLayout();
    if (mViewController)
        mViewController->AdjustScrollers();
}

void SCRTWindowController::WindowDidBecomeKey() {
    SCGalleyWindowController::WindowDidBecomeKey();
    if (mViewController)
        UpdatePlacards(*mViewController);
    else
        UpdatePlacardsFrom(nullptr);
}

// Exactly one kind of item can match. With system mode on and "Day Mode" current, "System" gives
// true and "Day Mode" false; with it off, the answers swap.
bool SCRTWindowController::CheckAppearanceMode(const SVCommandUIObject& item) {
    // Starts as true, so system mode is assumed if the read leaves the variable untouched.
    bool systemMode = true;
    SVPreferences().GetBool(sv::prefs::kUseSystemMode, systemMode);
    const std::string title = item.GetTitle();
    if (systemMode)
        return title == kSystemAppearance;
    const auto& themes = SVThemes::GetInstance();
    return themes && title == themes->GetCurrentThemeName();
}

void SCRTWindowController::UpdateCommand(SVCommandUIObject& item) {
    // Other commands are left exactly as they came, neither enabled nor disabled.
    if (item.GetCommandID() != kAppearanceCommand)
        return;
    const bool current = CheckAppearanceMode(item);
    item.SetEnabled(true);
    item.SetState(current ? 1 : 0);
}

bool SCRTWindowController::ValidateUserInterfaceItem(SVCommandUIObject& item) {
    return sv::platform::ValidateUserInterfaceItem(item, *this);
}
