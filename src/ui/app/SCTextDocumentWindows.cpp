/*
 * Fits out script and text windows after their own classes have made them, and carries out the
 * script commands that need the application's documents. Furnish handles both kinds: it sets the
 * close request, links the document's commands and, when there is a command road, adds the menus,
 * toolbar and focus button. Its handlers keep a reference to the owner and look up the platform
 * document only when they run. The title page's window is fitted out separately, and the launch
 * step at the end installs all this as the shared window maker.
 */
#include "ui/app/SCTextDocumentWindows.h"

#include "ui/panes/SCSceneView.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/app/SVLaunchSteps.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/revisions/compare/SVScriptCompareController.h"
#include "model/windows/SVSplitViewState.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/support/SCDocumentTypes.h"
#include "ui/app/support/SCExchangeExports.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocument.h"
#include "ui/documents/SCDocumentCommandLink.h"
#include "ui/documents/SCOpenPanel.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/panes/SCSceneView.h"
#include "ui/revisions/SCRevisionsSheet.h"
#include "ui/revisions/SCScriptCompareController.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCDocumentToolbarBuilder.h"
#include "ui/toolbar/SCHighLighterToolbarItemSub.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCFocusModeButton.h"
#include "ui/windows/SCRTWindowController.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/titlepage/SCTitlePageDlg.h"
#include "ui/windows/titlepage/SCTitlePageToolbar.h"
#include "ui/windows/titlepage/SCTitlePageWindowController.h"

#include <QMenuBar>

namespace {

// The id under which the Focus Mode action is looked up in the road's registry.
constexpr int kFocusModeCommand = 90007;

// Handed to the command link as a function, so the list of extensions is fetched each time the
// panel is opened.
std::vector<std::string> OpenPanelOfDocumentTypes(QWidget* parent) {
    return sv::ui::RunOpenPanel(parent, sv::ui::GetDocumentExtensions());
}

// The outcome of Compare Scripts: a new untitled script document with its window, placed over the
// current document's window and shown once the comparison has finished.
class CompareResult : public sv::compare::SVCompareResultDocument {
public:
    // Holds references and a plain pointer and owns none of them: the controller owns the made
    // document. The current window may be null, and then the result keeps its own frame.
    CompareResult(SCDocumentController& documents, SCScrivoraDocument& made, const SCWindow* current)
        : mDocuments(documents), mMade(made), mCurrent(current) {}

    SVSPDocument* GetDocument() const override {
        auto* script = dynamic_cast<SCSPDocument*>(mMade.GetSCDocument());
        return script ? script->GetSPDocument() : nullptr;
    }
    // The platform document is used here and in Show without a null check because
    // RunCompareScripts makes a CompareResult only for a document that has one.
    void PlaceBeside(const std::string& title) override {
        mMade.SetDisplayName(title);
        SCWindow* window = mMade.GetSCDocument()->GetDocumentWindow();
        if (!window)
            return;
        window->SetTitle(title);
        if (mCurrent)
            window->SetFrame(mCurrent->GetFrame());
    }
    // The order counts: the split view gets its default state before the window appears, the
    // notice that the document has finished opening follows the showing, and the core observers
    // are started last.
    void Show() override {
        SCDocument* platform = mMade.GetSCDocument();
        if (auto* window = dynamic_cast<SCSPWindow*>(platform->GetDocumentWindow()))
            window->SetSplitViewState(SVSplitViewState());
        platform->ShowWindow();
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyDocument::kDocumentHasFinishedOpening, nullptr);
        if (auto* script = dynamic_cast<SCSPDocument*>(platform))
            script->StartCoreObservers();
    }
    // The result is dropped without going through a save, so nothing of an abandoned comparison is
    // kept.
    void Close() override { mDocuments.CloseWithoutSaving(mMade); }

private:
    SCDocumentController& mDocuments;
    SCScrivoraDocument& mMade;
    const SCWindow* mCurrent;
};

// Script > Compare Scripts on the document's script.
bool RunCompareScripts(SCNSDocument& owner) {
    SCDocumentController* documents = SCDocumentController::GetShared();
    if (!documents || !dynamic_cast<SCSPDocument*>(owner.GetSCDocument()))
        return false;
    // Called when the comparison needs its result document. Capturing the owner by reference works
    // because the controller holding this function is a local that ends with this call.
    SCScriptCompareController compare(owner, [documents, &owner]() -> std::unique_ptr<sv::compare::SVCompareResultDocument> {
        // Made with the show flag off, so the writer does not see the window before
        // CompareResult::Show.
        SCScrivoraDocument* made = SCScrivoraDocument::DocumentWithBlankScriptDoc(*documents, false);
        if (!made || !made->GetSCDocument())
            return nullptr;
        const SCDocument* current = owner.GetSCDocument();
        return std::make_unique<CompareResult>(*documents, *made, current ? current->GetDocumentWindow() : nullptr);
    });
    compare.Run();
    // True means that the command was carried out, whatever came of the comparison.
    return true;
}

} // namespace

// Takes the window and gives the same one back on every path. Without a road the window still gets
// its close request and command link, but no menu bar, toolbar or focus action.
std::unique_ptr<SCWindow> SCTextDocumentWindows::Furnish(std::unique_ptr<SCWindow> window, SCNSDocument& owner,
                                                         bool forScript) const {
    auto* documentWindow = dynamic_cast<SCDocumentWindow*>(window.get());
    auto* controller = documentWindow ? dynamic_cast<SCDocumentWindowController*>(documentWindow->GetController()) : nullptr;
    SCScrivoraDocumentWindow* qtWindow = controller ? controller->GetMainWindow() : nullptr;
    // A window of another kind, or one whose controller has no Qt window, is returned as it came.
    // A null window also ends here, since the dynamic_cast of null gives null.
    if (!qtWindow)
        return window;
    // The writer's close of the window closes the document through the shared document controller.
    controller->SetCloseRequest([&owner] {
        // The shared controller is looked up at the moment of closing; if there is none, the
        // request does nothing.
        if (SCDocumentController* documents = SCDocumentController::GetShared())
            documents->CloseDocument(owner);
    });
    // The link is placed after the controller in the chain of responders, so a controller that is
    // not an SCResponder gets no document commands.
    if (auto* responder = dynamic_cast<SCResponder*>(controller)) {
        SCDocumentCommandLink* link =
            SCDocumentCommandLink::LinkAfter(*responder, owner, qtWindow, &OpenPanelOfDocumentTypes);
        // The document is found when the command runs: a revert replaces it.
        if (forScript)
            link->AddAction(SCScriptCompareController::kAction,
                            [&owner](SVCommandUIObject&) { return RunCompareScripts(owner); });
        if (forScript)
            link->AddAction(SCRevisionsSheet::kAction,
                            [&owner](SVCommandUIObject&) { return SCRevisionsSheet::Open(owner); });
        if (forScript)
            link->AddAction(kOpenTitlePageAction, [&owner](SVCommandUIObject&) {
                // Answers false when the document is no longer a script or its title page could
                // not be shown.
                auto* script = dynamic_cast<SCSPDocument*>(owner.GetSCDocument());
                return script && script->ShowTitlePage();
            });
    }
    if (!mRoad)
        return window;
    // The Qt window takes ownership of the menu bar and the toolbar, so neither is deleted here.
    qtWindow->setMenuBar(sv::ui::menus::BuildMenuBar(*mRoad, qtWindow));
    if (forScript)
        qtWindow->addToolBar(Qt::TopToolBarArea, sv::ui::toolbar::BuildDocumentToolbar(*mRoad, qtWindow));
    if (SCFocusModeButton* focus = controller->GetDistractionFreeButton())
        focus->SetFocusModeAction(mRoad->GetRegistry().Find(kFocusModeCommand));
    // Scheduled after the menus and toolbar are in place, so that the pass finds the new window
    // complete.
    mRoad->ScheduleValidationPass();
    return window;
}

std::unique_ptr<SCWindow> SCTextDocumentWindows::MakeScriptWindow(SCSPDocument& document, SCNSDocument& owner) {
    return Furnish(SCSPWindow::MakeWindow(document), owner, true);
}

std::unique_ptr<SCWindow> SCTextDocumentWindows::MakeTextWindow(SCRTDocument& document, SCNSDocument& owner) {
    return Furnish(SCRTWindowController::MakeWindow(document), owner, false);
}

// Does nothing without a road or a Qt window, since the menu bar and the highlighter are both
// built over the road.
void SCTextDocumentWindows::FurnishTitlePage(SCTitlePageDlg& titlePage) {
    SCScrivoraDocumentWindow* qtWindow = titlePage.GetWindowController().GetMainWindow();
    if (!mRoad || !qtWindow)
        return;
    qtWindow->setMenuBar(sv::ui::menus::BuildMenuBar(*mRoad, qtWindow));
    // The Qt window is the toolbar's parent and the toolbar is the highlighter's, so Qt deletes
    // both along with the window.
    auto* toolbar = new SCTitlePageToolbar(qtWindow);
    toolbar->addAction(new SCHighLighterToolbarItemSub(*mRoad, toolbar));
    mRoad->AttachToolbar(toolbar);
    qtWindow->addToolBar(Qt::TopToolBarArea, toolbar);
    mRoad->ScheduleValidationPass();
}

namespace sv::ui {

// The road is kept as a plain pointer and may be null; windows made later use it, so it has to
// outlive them.
void InstallTextDocumentWindows(SCCommandRoad* road) {
    SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>(road));
    // Script windows show the outline as a panel.
    InstallScenePanels();
}

void AddTextWindowsStep(SVLaunchSteps& steps, SCCommandRoad* road) {
    // The road's pointer is copied into the step, which runs later than this call, so the road
    // must still exist when the launch gets there.
    steps.InsertAfter(kStepExports, {kStepTextWindows, false, [road] { InstallTextDocumentWindows(road); }});
}

} // namespace sv::ui
