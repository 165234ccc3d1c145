#include "model/textpanes/SCScriptDisplay.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/keys/KeysTestPane.h"
#include "model/textpanes/RecordingViewHost.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/documents/SVWriter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/keys/SVScriptPaneKeyHandlerFactory.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class SCScriptDisplayTest : public GalleyEngineFixture {
protected:
    void Load(const std::vector<ScriptRow>& rows)
    {
        pane.reset();
        built = std::make_unique<ScriptBuilder>(rows);
        built->Script().SetScriptLoaded();
        built->Script().ForceBuildSceneList();
        pane = std::make_unique<SCScriptDisplay>(&view);
        pane->Connect(built->Script().GetSharedText());
        pane->StartObserving();
    }
    ~SCScriptDisplayTest() override { pane.reset(); }

    ScopedManualPeriodicActionFactory timers;
    ScopedManualMainThreadQueue queue;
    SVScopedTypingState typing;
    RecordingViewHost view;
    std::unique_ptr<ScriptBuilder> built;
    std::unique_ptr<SCScriptDisplay> pane;
};

const std::vector<ScriptRow> kTwoScenes{{"SH", "INT. HOUSE - DAY"}, {"A", "He waves."},
                                        {"SH", "EXT. GARDEN - NIGHT"}, {"A", "Rain."}};

} // namespace

// A scene typed through the pane: the script's keys run, a return after a heading goes on with
// an action.
TEST_F(SCScriptDisplayTest, AFullSceneTypedThroughThePaneFollowsTheElementFlow)
{
    Load({{"SH", "|"}});
    EXPECT_EQ(typeid(*pane->GetKeyHandlerFactory()), typeid(SVScriptPaneKeyHandlerFactory));
    for (const char c : std::string("INT. HOUSE - DAY"))
        pane->HandleKey(SVKey(std::string(1, c)));
    pane->HandleKey(SVKey(SVKey::kEnter));
    for (const char c : std::string("He waves."))
        pane->HandleKey(SVKey(std::string(1, c)));
    EXPECT_EQ(built->Dump(), "SH|INT. HOUSE - DAY / A|He waves.");
    EXPECT_EQ(pane->GetStoredRange().start, built->Text().GetTextSize());
    EXPECT_EQ(pane->GetCurrentScene().GetOffset(), 0);
}

// A selection up to the return that ends a scene does not take the next scene; a caret placed
// after that return at the end of a selection belongs to the scene the return ends.
TEST_F(SCScriptDisplayTest, AReturnAtTheSelectionsEndStaysInItsScene)
{
    Load(kTwoScenes);
    const int second = built->ParagraphStart(2);
    pane->SetSelection(SVRangeSpec(0, second), false);
    ASSERT_EQ(pane->GetSelectedScenes().size(), 1u);
    EXPECT_EQ(pane->GetCurrentScene().GetOffset(), 0);
    pane->SetSelection(SVRangeSpec(0, second + 1), false);
    EXPECT_EQ(pane->GetSelectedScenes().size(), 2u);
    pane->SetSelection(SVRangeSpec(second + 2), false);
    EXPECT_EQ(pane->GetCurrentScene().GetOffset(), second);
    EXPECT_EQ(pane->GetScript(), &built->Script());
}

// The view modes and the page-data modes: 0 page view, 1 speed view, 2 normal view; once set,
// the same mode again changes nothing.
TEST_F(SCScriptDisplayTest, ViewModesSwitchTheScriptsPageView)
{
    Load(kTwoScenes);
    EXPECT_FALSE(pane->IsViewModeSet());
    for (const int mode : {0, 2, 1, 0}) {
        EXPECT_EQ(pane->SetViewMode(mode), mode);
        EXPECT_EQ(pane->GetViewMode(), mode);
        EXPECT_EQ(pane->GetDisplayMode(), mode);
    }
    EXPECT_TRUE(pane->IsViewModeSet());
    EXPECT_EQ(built->Text().GetViewMode(), 1);
    EXPECT_EQ(pane->SetViewMode(0), 0);
    EXPECT_EQ(built->Text().GetViewMode(), 1);
}

// In revision mode, many text changes arm one header refresh; its first tick ends it, its timer
// released after the tick; the next change arms a new one. Out of revision mode none is armed.
TEST_F(SCScriptDisplayTest, TextChangesInRevisionModeArmOneHeaderRefresh)
{
    Load(kTwoScenes);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const std::size_t before = timers->GetInvokerCount();
    centre.PostNotification("Text Changed", &built->Text());
    EXPECT_FALSE(pane->HasPendingHeaderRefresh()) << "revision mode off";

    built->Text().GetRevisionMgr().SetRevisionMode(true);
    for (int i = 0; i < 5; ++i)
        centre.PostNotification("Text Changed", &built->Text());
    EXPECT_TRUE(pane->HasPendingHeaderRefresh());
    EXPECT_EQ(timers->GetInvokerCount(), before + 1);

    int ticks = 0;
    for (ManualPeriodicActionInvoker* invoker : timers->GetInvokers())
        if (dynamic_cast<SVHeaderRefresher*>(invoker->GetAction())) {
            EXPECT_EQ(invoker->GetInterval(), 500);
            ticks += timers->FireInvoker(*invoker) ? 1 : 0;
        }
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(pane->HasPendingHeaderRefresh()) << "not released inside its own tick";
    queue->RunPending();
    EXPECT_FALSE(pane->HasPendingHeaderRefresh());
    EXPECT_EQ(timers->GetInvokerCount(), before);

    view.firstResponder = false;
    centre.PostNotification("Text Changed", &built->Text());
    EXPECT_FALSE(pane->HasPendingHeaderRefresh()) << "an unfocused pane arms nothing";
}

// The script's command factory comes from the installed maker, told the text's secure flag;
// without a maker the pane keeps the text pane's factory.
TEST_F(SCScriptDisplayTest, TheScriptsCommandFactoryComesFromTheInstalledMaker)
{
    class ScriptFactory : public SVTextPaneCommandFactory {};
    Load(kTwoScenes);
    EXPECT_EQ(typeid(pane->GetCommandFactory()), typeid(SVTextPaneCommandFactory));

    bool secure = true;
    SVSPText* made = nullptr;
    const SCScriptDisplay::CommandFactoryMaker before =
        SCScriptDisplay::SetCommandFactoryMaker([&](SVSPText& text, bool isSecure) {
            made = &text;
            secure = isSecure;
            return std::make_unique<ScriptFactory>();
        });
    pane->Connect(built->Script().GetSharedText());
    SCScriptDisplay::SetCommandFactoryMaker(before);
    EXPECT_EQ(typeid(pane->GetCommandFactory()), typeid(ScriptFactory));
    EXPECT_EQ(made, &built->Text());
    EXPECT_FALSE(secure);
}

// A press on a note's flag opens the note and leaves the caret; a press in the text places it.
TEST_F(SCScriptDisplayTest, APressOnANotesFlagOpensTheNoteInsteadOfPlacingTheCaret)
{
    Load(kTwoScenes);
    SVSPText& text = built->Text();
    SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    auto made = std::make_shared<SVScriptNote>(-1);
    const SVScriptNote::Time now = SVScriptNote::Now();
    const int id = notes.RegisterScriptNote(made, {built->ParagraphStart(1), built->ParagraphStart(1) + 2}, made->GetRefID(),
                                            "Wave", SVColor(), "", SVWriter(), now, now, false, SVUUID::Nil());
    // The note dialogs, as far as the flag reaches them: which notes they are asked to show.
    class OpenedNotes : public SVScriptNoteDialogsHooks {
    public:
        void ShowDialog(const std::shared_ptr<SVScriptNote>& note, bool, bool) override { ids.push_back(note->GetID()); }
        int GetShownNoteID() const override { return -1; }
        void CloseOmittedSceneWindow() override {}
        void PrepareForUndo(int) override {}
        void FinishUndo(int, int) override {}
        std::vector<int> ids;
    };
    const auto dialogs = std::make_shared<OpenedNotes>();
    notes.SetDialogsHooks(dialogs);
    const std::vector<int>& opened = dialogs->ids;
    pane->SetSelection(SVRangeSpec(3, 3), false);
    const SVGenericRect<int> flag = notes.GetAnchorRect(notes.GetScriptNote(id).get());
    ASSERT_GT(flag.width, 0);
    const auto press = [this](const SVGenericPoint<int>& at) {
        pane->MouseDown(SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, at, 1), at);
        pane->MouseUp(SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, at, 1));
    };
    press({flag.x + flag.width / 2, flag.y + flag.height / 2});
    EXPECT_EQ(opened, std::vector<int>{id});
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION).start, 3);

    const SVGenericRect<int> word = text.GetCharacterRect(0, 0, SVPositionSpec(built->ParagraphStart(3) + 2));
    press({word.x + word.width / 2, word.y + word.height / 2});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_NE(text.GetRange(sv::textinterface::range::SELECTION).start, 3);
}
