/*
 * Builds the window object of a script document and ties its split view to the script window
 * controller. MakeWindow walks from the document to its shared text, makes the controller with its
 * two caption sources, then creates a window that owns the controller and decorates it. The
 * controller reaches the panels through callbacks that hold a plain pointer to the split view, so
 * ReleasePanels clears them before the split view is destroyed. The pane getters look the panels
 * up afresh on each call and give null or an empty list once the split view is gone.
 */
#include "ui/windows/SCSPWindow.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "core/services/display/SVDisplayPane.h"
#include "model/windows/SVSPDocumentCaptionSource.h"
#include "model/windows/SVSplitViewState.h"
#include "model/windows/SVStatusCaption.h"
#include "platform/documents/SCDocument.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/windows/support/SCKeyboardModifierSource.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/split/SCSplitView.h"
#include "ui/windows/views/SCTextView.h"

#include <QLayout>

namespace {

// A script window object that owns its controller: the window object goes first, then the
// controller with its Qt window.
class OwningSPWindow : public SCSPWindow {
public:
    // The base class is initialised before the members, so *controller is read while the pointer
    // still holds it; the move into mController happens afterwards.
    OwningSPWindow(std::unique_ptr<SCScriptWindowController> controller, SCDocument& document,
                   std::shared_ptr<SVSPText> text)
        : SCSPWindow(*controller, document, std::move(text)), mController(std::move(controller)) {}
    ~OwningSPWindow() override {
        // The base destructor runs only after this class's members are gone, so the steps that
        // need the controller are done here, while it is still alive.
        Retire();
        UndoDecorations();
        ReleasePanels();
        mController.reset();
    }
    OwningSPWindow(const OwningSPWindow&) = delete;
    OwningSPWindow& operator=(const OwningSPWindow&) = delete;

private:
    std::unique_ptr<SCScriptWindowController> mController;
};

// A null panel gives null, as does a panel of another kind, so callers may pass the result of a
// panel getter unchecked.
SCTextView* TextViewOf(SVView* panel) { return dynamic_cast<SCTextView*>(panel); }

// The keys of a window that does not take them: none is held.
class NoKeysHeld : public SVModifierSource {
public:
    bool IsModifierKeyDown(int) const override { return false; }
};

} // namespace

SCSPWindow::SCSPWindow(SCScriptWindowController& controller, SCDocument& document, std::shared_ptr<SVSPText> text)
    : SCDocumentWindow(controller, document), mText(std::move(text)) {
    auto* splitter = new SCSPSplitView(controller.GetPanelArea());
    if (QWidget* area = controller.GetPanelArea())
        area->layout()->addWidget(splitter);
    mSplitView = std::make_unique<SCSplitView>(*splitter, SCPanelContext{&document, mText});
    // A stored layout joins once documents store one; until then the default of the text's mode.
    mSplitView->ApplyState(SVSplitViewState::MakeDefault(mText ? DefaultPanelMode(*mText) : 1));
    RegisterNotifications();
    // Only the address of the text is handed on: it identifies the window's display modes and is
    // not used to reach the text.
    controller.SetDisplayModeOwner(mText.get());
    SCSplitView* split = mSplitView.get();
    // A panel made later (a split) is set up as the window's panels were; one that goes is undone
    // first.
    split->SetPanelListener([this, &controller](SCView& panel, bool added) {
        // Placards are hosted for text panels only; a removed panel gets a null host, so it no
        // longer refers to this controller.
        if (SCTextView* text = TextViewOf(&panel))
            if (SCGalleyTextViewController* viewController = text->GetViewController())
                viewController->SetPlacardsHost(added ? &controller : nullptr);
        auto* pane = dynamic_cast<SCGalleyTextPP*>(panel.GetPane());
        if (!pane)
            return;
        if (added)
            DecoratePane(*pane);
        else
            UndoPaneDecorations(*pane);
    });
    // The callback captures the split view as a plain pointer and is valid only while mSplitView
    // lives.
    controller.SetPanelSource([split] {
        std::vector<QObject*> panels;
        for (SVView* panel : {split->GetFirstPanel(), split->GetSecondPanel()}) {
            if (!panel)
                continue;
            SCTextView* text = TextViewOf(panel);
            // A panel that is not a text view still takes its place in the list as a null entry,
            // so with a text panel first and another kind second the result has two entries, the
            // second one null.
            panels.push_back(text ? static_cast<QObject*>(text->GetViewController()) : nullptr);
        }
        return panels;
    });
    controller.SetActivePanelSource([split]() -> QObject* {
        SVView* active = split->GetActivePanel();
        if (SCTextView* text = TextViewOf(active))
            return text->GetViewController();
        // With no active panel the cast yields null too, and the controller is told that there is
        // none.
        const auto* other = dynamic_cast<const SCView*>(active);
        return other ? other->GetPanelController() : nullptr;
    });
    // The first panels were made by ApplyState before the listener was set, so they get their
    // placards host here instead.
    for (SVView* panel : {split->GetFirstPanel(), split->GetSecondPanel()})
        if (SCTextView* view = TextViewOf(panel)) {
            if (SCGalleyTextViewController* viewController = view->GetViewController())
                viewController->SetPlacardsHost(&controller);
            if (auto* script = qobject_cast<SCScriptGalleyTextView*>(view->GetGalleyTextView()))
                controller.HandleEscapeIn(*script);
        }
}

SCSPWindow::~SCSPWindow() {
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    Retire();
    UndoDecorations();
    ReleasePanels();
}

// The speed view test comes first: a text in page view with no pages gives 1, while the same text
// with three pages gives 0. A text with pages that is in neither view gives 2.
int SCSPWindow::DefaultPanelMode(SVMultiPageText& text) {
    if (text.CountPages(0) == 0 || text.IsSpeedView())
        return 1;
    return text.IsPageView() ? 0 : 2;
}

SVSPDocument* SCSPWindow::GetSPDocument() const { return dynamic_cast<SVSPDocument*>(GetDocument()); }

void SCSPWindow::SetSplitViewState(const SVSplitViewState& state) {
    if (!mSplitView)
        return;
    if (state.IsValid()) {
        mSplitView->ApplyState(state);
        return;
    }
    // An invalid state still counts for its lock flag: the layout falls back to the default, and
    // the flag is then taken from the state that was passed in.
    mSplitView->ApplyState(SVSplitViewState::MakeDefault(mText ? DefaultPanelMode(*mText) : 1));
    mSplitView->SetCommandsLocked(state.GetCommandsLocked());
}

// May run more than once: the owning subclass calls it and the base destructor calls it again,
// when the split view is already null and the reset does nothing.
void SCSPWindow::ReleasePanels() {
    if (auto* controller = dynamic_cast<SCScriptWindowController*>(GetController())) {
        controller->SetPanelSource(nullptr);
        controller->SetActivePanelSource(nullptr);
    }
    mSplitView.reset();
}

std::unique_ptr<SCWindow> SCSPWindow::MakeWindow(SCDocument& document) {
    auto* core = dynamic_cast<SVSPDocument*>(document.GetDocument());
    SVScript* script = core ? core->GetScript() : nullptr;
    std::shared_ptr<SVSPText> text = script ? script->GetSharedText() : nullptr;
    // This one test covers a document of another kind, a missing script and a missing text; past
    // it, core is known to be non-null and can be dereferenced below.
    if (!text)
        return nullptr;
    auto controller = std::make_unique<SCScriptWindowController>(&document);
    // Both caption callbacks share this source, so the live and the resting caption differ only in
    // the modifier keys they are built with.
    const auto captions = std::make_shared<SVSPDocumentCaptionSource>(*core);
    controller->SetCaptionSource([modifiers = std::make_shared<SCKeyboardModifierSource>(), captions] {
        return SVStatusCaption(*modifiers, *captions).Build();
    });
    controller->SetRestingCaptionSource([captions] { return SVStatusCaption(NoKeysHeld(), *captions).Build(); });
    auto window = std::make_unique<OwningSPWindow>(std::move(controller), document, std::move(text));
    window->Decorate();
    return window;
}

SVSplitView* SCSPWindow::GetSplitView() const { return mSplitView.get(); }

SVView* SCSPWindow::GetActiveView() const { return mSplitView ? mSplitView->GetActivePanel() : nullptr; }

SCGalleyTextPP* SCSPWindow::GetTextPane() const {
    SVView* panel = GetActiveView();
    // With no panel active the first one answers, so callers still get a pane; the result is null
    // when the chosen panel does not show a text pane.
    if (!panel && mSplitView)
        panel = mSplitView->GetFirstPanel();
    return panel ? dynamic_cast<SCGalleyTextPP*>(panel->GetPane()) : nullptr;
}

// Gives the panes in panel order, first before second, and leaves out an absent panel or one
// without a text pane, so the list holds from zero to two entries, none of them null.
std::vector<SCGalleyTextPP*> SCSPWindow::GetTextPanes() const {
    std::vector<SCGalleyTextPP*> panes;
    if (mSplitView)
        for (SVView* panel : {mSplitView->GetFirstPanel(), mSplitView->GetSecondPanel()})
            if (auto* pane = panel ? dynamic_cast<SCGalleyTextPP*>(panel->GetPane()) : nullptr)
                panes.push_back(pane);
    return panes;
}

SVTextDisplay* SCSPWindow::GetTextDisplay() const { return GetTextPane(); }

SVMultiPageText* SCSPWindow::GetText() const { return mText.get(); }

std::shared_ptr<SVMultiPageText> SCSPWindow::GetSharedText() const { return mText; }
