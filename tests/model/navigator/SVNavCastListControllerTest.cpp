// The cast-list pane over a windowless script document: its rows are the current scene's cast
// list, its arc-beat field the real field editor.
#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/cast/SVCastList.h"
#include "model/navigator/castlist/SVNavCastListControllerProtocol.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

namespace {

using namespace navigatortest;


class SVNavCastListControllerTest : public NavigatorFixture {
protected:
    SVNavCastListControllerTest() : window(ThreeScenes())
    {
        Front(&window);
        // The selection is made before the cast list exists, so the list comes up showing scene 1,
        // whose cast is then BOB, who speaks, and a second character who does not.
        window.pane->selected = {1};
        // Added straight to the scene, which leaves no undo step; the tests that expect CanUndo()
        // to be false depend on that.
        window.Script().GetScene(1).AddCastMember("NEW CHARACTER 2", SVAttributedString(std::string()), false);
        castList = std::make_unique<TestCastList>();
        castList->AttachToPane(nullptr);
    }
    // Shows the scene as the navigator's scene selection does.
    void ShowScene(int index)
    {
        // The selection is changed as well as announced, because the list takes its scenes from
        // the pane: a later RefreshData() reads the selection again without any message.
        window.pane->selected = {index};
        const SVSelectSceneMessage select(index);
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&select, nullptr));
    }
    SVUndoMgr& Undo() const { return *window.Script().GetUndoMgr(); }
    std::vector<std::string> Cast(int scene) const
    {
        std::vector<std::string> names;
        for (const SVCastMember& member : window.Script().GetScene(scene).GetCastList())
            names.push_back(member.GetName());
        return names;
    }

    ScriptWindow window;
    std::unique_ptr<TestCastList> castList;
};

TEST_F(SVNavCastListControllerTest, TheScenesCastListHeadingAndArcBeatAreShown)
{
    EXPECT_EQ(castList->GetSceneIndex(), 1);
    EXPECT_EQ(castList->heading, "EXT. GARDEN - NIGHT");
    EXPECT_EQ(castList->GetCurrentCharacter(), "BOB");
    EXPECT_TRUE(castList->addEnabled);
    EXPECT_FALSE(castList->removeEnabled) << "BOB speaks";

    // Scene 2 has an empty cast. There is no character to remove or to write an arc beat for, but
    // adding one stays possible.
    ShowScene(2);
    EXPECT_EQ(castList->GetCurrentCharacter(), "");
    EXPECT_EQ(castList->ArcText(), "");
    EXPECT_FALSE(castList->arcEnabled);
    EXPECT_FALSE(castList->removeEnabled);
    EXPECT_TRUE(castList->addEnabled);

    // With two scenes selected the heading gives way to a fixed text and is disabled.
    window.pane->selected = {0, 1};
    castList->RefreshData();
    EXPECT_EQ(castList->heading, "Multiple Scenes Selected");
    EXPECT_FALSE(castList->headingEnabled);
}

TEST_F(SVNavCastListControllerTest, AnAddedCharacterTakesTheNextFreeNumber)
{
    // The scene already has "NEW CHARACTER 2", so the next one gets 3. Scene 2 has no such name
    // and starts with the plain one, so the names are counted per scene and not over the script.
    castList->AddCharacter();
    EXPECT_EQ(castList->edited, (std::vector<std::string>{"NEW CHARACTER 3"}));
    EXPECT_EQ(Cast(1), (std::vector<std::string>{"BOB", "NEW CHARACTER 2", "NEW CHARACTER 3"}));

    ShowScene(2);
    castList->AddCharacter();
    EXPECT_EQ(castList->edited.back(), "NEW CHARACTER");
}

TEST_F(SVNavCastListControllerTest, ARenameRightAfterTheAddIsUndoneWithIt)
{
    ShowScene(2);
    castList->AddCharacter();
    // The first rename after an add joins the add's undo step. Once it is done RecordsRenameUndo()
    // is true again, and the next rename gets a step of its own.
    castList->RenameCharacter("NEW CHARACTER", "GUARD");
    EXPECT_EQ(Cast(2), (std::vector<std::string>{"GUARD"}));
    EXPECT_TRUE(castList->RecordsRenameUndo());

    Undo().Undo();
    EXPECT_TRUE(Cast(2).empty()) << "one step takes the new character out";
    // The redo brings the character back under its new name, not the one it was added with.
    Undo().Redo();
    EXPECT_EQ(Cast(2), (std::vector<std::string>{"GUARD"}));

    // A later rename is a step of its own.
    castList->RefreshData();
    castList->RenameCharacter("GUARD", "WATCHMAN");
    EXPECT_EQ(Cast(2), (std::vector<std::string>{"WATCHMAN"}));
    Undo().Undo();
    EXPECT_EQ(Cast(2), (std::vector<std::string>{"GUARD"}));
}

TEST_F(SVNavCastListControllerTest, ARefusedOrCancelledFirstRenameLeavesLaterRenamesTheirOwnStep)
{
    // An add leaves the list waiting for its first rename. Both an empty name, which is refused,
    // and an ended row edit must finish that wait; otherwise the next rename would join the add,
    // and one undo would take the character out as well.
    for (bool cancelled : {false, true}) {
        ShowScene(2);
        castList->AddCharacter();
        const std::string added = castList->edited.back();
        if (cancelled)
            castList->EndRowEdit();
        else
            castList->RenameCharacter(added, "");
        EXPECT_TRUE(castList->RecordsRenameUndo());
        castList->RenameCharacter(added, cancelled ? "GUARD" : "PORTER");
        Undo().Undo();
        EXPECT_NE(std::find(Cast(2).begin(), Cast(2).end(), added), Cast(2).end())
            << (cancelled ? "cancelled" : "refused") << ": the undo takes back only the rename";
    }
}

TEST_F(SVNavCastListControllerTest, ASpeakingCharacterIsNeitherRemovedNorRenamed)
{
    // BOB has dialogue in this scene. The calls go straight to the list, past any disabled button,
    // so it is the list itself that refuses them, and a refused call leaves no undo step behind.
    castList->SelectCharacter("BOB");
    ASSERT_EQ(castList->GetSelectedName(), "BOB");
    EXPECT_FALSE(castList->CanRemoveCharacter("BOB"));
    castList->RemoveSelectedCharacter();
    castList->RenameCharacter("BOB", "ROBERT");
    EXPECT_EQ(Cast(1), (std::vector<std::string>{"BOB", "NEW CHARACTER 2"}));
    EXPECT_FALSE(Undo().CanUndo());
}

TEST_F(SVNavCastListControllerTest, RemovingARowSelectsTheRowBeforeIt)
{
    ShowScene(2);
    for (int added = 0; added < 3; ++added)
        castList->AddCharacter();
    ASSERT_EQ(Cast(2).size(), 3u);
    // Rows count from 0, so this is the last of three. After its removal the selection goes to row
    // 1.
    castList->SelectRow(2);
    castList->RemoveSelectedCharacter();
    EXPECT_EQ(castList->selectedRow, 1);
    EXPECT_EQ(Cast(2).size(), 2u);

    // No row comes before row 0, so the selection stays at 0, where the former second row has
    // moved up. Its name is noted before the removal to compare with.
    castList->SelectRow(0);
    const std::string second = castList->GetStringAtRow(1);
    castList->RemoveSelectedCharacter();
    EXPECT_EQ(castList->selectedRow, 0);
    EXPECT_EQ(castList->GetSelectedName(), second);
}

// The script's cast-list dialog hands its renames to the pane the navigator shows, or to the one
// its bottom pane embeds.
TEST_F(SVNavCastListControllerTest, TheDialogsRenamesGoThroughThePane)
{
    // No navigator window is installed yet, so there is no pane to show.
    EXPECT_EQ(SVNavCastListController::GetShown(), nullptr);
    FakeNavWindow& live = InstallWindow();
    live.bottomPane = castList.get();
    ASSERT_EQ(SVNavCastListController::GetShown(), castList.get());
    // A bottom pane that is no cast list itself but offers one through the protocol. GetShown()
    // has to find the embedded list behind it.
    struct Embedding : RecordingBottomPane, SVNavCastListControllerProtocol {
        SVNavCastListController* GetCastListController() override { return embedded; }
        SVNavCastListController* embedded = nullptr;
    } embedding;
    embedding.embedded = castList.get();
    live.bottomPane = &embedding;
    EXPECT_EQ(SVNavCastListController::GetShown(), castList.get());

    // The dialog knows the pane only as a renamer. The rename still reaches the scene's cast and
    // can be undone, as one typed into the list can.
    SVCastListRenamer& renamer = *SVNavCastListController::GetShown();
    renamer.RenameCharacter("NEW CHARACTER 2", "GARDENER");
    EXPECT_EQ(Cast(1), (std::vector<std::string>{"BOB", "GARDENER"}));
    EXPECT_TRUE(Undo().CanUndo());
}

TEST_F(SVNavCastListControllerTest, AReadOnlyScriptTakesNoEdit)
{
    castList->SelectCharacter("NEW CHARACTER 2");
    // Changing the text's flag does not by itself update the list; RefreshData() reads it again
    // and turns the controls off.
    window.Script().GetText()->SetReadOnly(true);
    castList->RefreshData();
    EXPECT_FALSE(castList->addEnabled);
    EXPECT_FALSE(castList->removeEnabled);
    EXPECT_FALSE(castList->arcEnabled);

    // Every edit is tried although its control is off, since the list has to refuse each one
    // itself. The checks that follow cover the cast, the arc beat and the undo stack.
    castList->AddCharacter();
    castList->RenameCharacter("NEW CHARACTER 2", "GARDENER");
    castList->RemoveSelectedCharacter();
    castList->TypeArc("Waters the roses.");
    castList->CommitArcBeat(window.pane.get());
    window.Script().GetText()->SetReadOnly(false);
    EXPECT_EQ(Cast(1), (std::vector<std::string>{"BOB", "NEW CHARACTER 2"}));
    EXPECT_EQ(window.Script().GetScene(1).GetCharacterText("NEW CHARACTER 2").GetText(), "");
    EXPECT_FALSE(Undo().CanUndo());
}

// The arc beat is stored by the pane that owns the field, as one undo step, when the navigator's
// edits are saved; a save keeps it, and the saved bytes come back the same.
TEST_F(SVNavCastListControllerTest, TheArcBeatIsCommittedUndoneAndKeptThroughASave)
{
    FakeNavWindow& live = InstallWindow();
    live.bottomPane = castList.get();
    // The commit depends on the navigator window's state, so the window is shown before the first
    // save.
    live.Show();
    castList->SelectCharacter("BOB");
    castList->TypeArc("Gets soaked.");
    // Typing alone changes only the field; this call stores the text in the scene. A single undo
    // then takes the whole sentence back, not one letter.
    castList->SaveEverything();
    EXPECT_EQ(window.Script().GetScene(1).GetCharacterText("BOB").GetText(), "Gets soaked.");
    Undo().Undo();
    EXPECT_EQ(window.Script().GetScene(1).GetCharacterText("BOB").GetText(), "");
    // Redone so that the script holds both arc beats when it is saved.
    Undo().Redo();

    castList->SelectCharacter("NEW CHARACTER 2");
    castList->TypeArc("Hides.");
    castList->SavePending();
    ASSERT_EQ(window.Script().GetScene(1).GetCharacterText("NEW CHARACTER 2").GetText(), "Hides.");

    // The save time differs from one save to the next, so it is taken out before the texts are
    // compared. The script is saved twice and then once more after reopening, and all three must
    // agree.
    const std::string saved = characterstest::WithoutSaveTime(window.document.Save());
    EXPECT_EQ(window.Script().GetScene(1).GetCharacterText("BOB").GetText(), "Gets soaked.");
    EXPECT_EQ(window.Script().GetScene(1).GetCharacterText("NEW CHARACTER 2").GetText(), "Hides.");
    EXPECT_EQ(characterstest::WithoutSaveTime(window.document.Save()), saved);
    ScriptWindow reopened(saved);
    EXPECT_EQ(reopened.Script().GetScene(1).GetCharacterText("BOB").GetText(), "Gets soaked.");
    EXPECT_EQ(characterstest::WithoutSaveTime(reopened.document.Save()), saved);

    // The edit-save flag off: nothing is committed.
    Front(&window);
    // "NEW CHARACTER 2" is still selected, so a commit would replace "Hides." with this text.
    castList->TypeArc("Dries off.");
    SVNotificationCenter::GetInstance().PostNotification("Edit Save Disabled", &window.Script());
    // The window is checked to be visible so that the missing commit can only be due to the flag.
    ASSERT_TRUE(live.IsVisible());
    ASSERT_FALSE(live.IsEditSaveEnabled());
    castList->SaveEverything();
    EXPECT_EQ(window.Script().GetScene(1).GetCharacterText("NEW CHARACTER 2").GetText(), "Hides.");
}

} // namespace
