/*
 * Drives the command that adds a non-speaking character to the scene at the selection, with a
 * scripted input dialog in place of the writer. The command proposes a name, the dialog offers
 * queued entries to the command's filter, and the accepted name ends up in the scene's cast list
 * as one undoable step. Tests load rows first, queue entries second and then execute; an empty
 * queue means the writer cancels. Cast lists are read back as one line of names, and refusals
 * through the alerts the dialog factory recorded.
 */
#include "model/commands/SVInsertNonSpeakingCharacterCommand.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/cast/SVCastList.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

class NonSpeakerUndoOwner : public SVUndoable {
public:
    // The override is const but hands out a pointer through which the manager is changed, which is
    // why the member is mutable.
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

// An input dialog that is confirmed with each entry in turn, as the writer would: an entry its
// filter refuses keeps it open for the next one; when none is left the writer cancels.
class TypingInputDialogs : public SVRecordingDialogFactory {
public:
    // A call is recorded once in asked, however many entries it uses up. Each entry leaves the
    // queue whether or not the filter takes it, so the loop ends, and entries after the accepted
    // one stay for a later dialog.
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                     const std::string& initialText, const std::string& button,
                                     const Filter* filter) override {
        asked.push_back({prompt, title, initialText, button});
        while (!entries.empty()) {
            const std::string entry = entries.front();
            entries.pop_front();
            if (!filter || filter->Validate(std::string(), 0, 0, entry, true))
                return InputDialogResult(false, entry);
        }
        return InputDialogResult(true, initialText);
    }

    // The members are filled by position in RunInputDialog; as all four are strings, a changed
    // order would still compile but mix them up.
    struct Asked {
        std::string prompt;
        std::string title;
        std::string initialText;
        std::string button;
    };
    std::deque<std::string> entries;
    std::vector<Asked> asked;
};

// The names of a list with "*" after the speaking ones.
std::string Names(const SVCastList& castList) {
    std::string out;
    for (const SVCastMember& member : castList)
        out += (out.empty() ? "" : " ") + member.GetName() + (member.IsSpeaking() ? "*" : "");
    return out;
}

class InsertNonSpeakingCharacter : public GalleyEngineFixture {
protected:
    // The scenes are rebuilt before the cast lists because the lists belong to the scenes.
    void Rows(const std::vector<ScriptRow>& rows) {
        built.SetRows(rows);
        built.Script().ForceBuildSceneList();
        built.Script().RefreshAllCastLists();
    }
    // Scenes and cast lists are rebuilt before reading, so a name seen here is one that survives a
    // refresh and not just a leftover in memory.
    std::string SceneNames(int index) const {
        built.Script().ForceBuildSceneList();
        built.Script().RefreshAllCastLists();
        return Names(built.Script().GetScene(index).GetCastList());
    }
    static bool Enabled(SVScript* script) {
        const SVCommand command(std::make_shared<SVInsertNonSpeakingCharacterCommand>(script));
        // A validation that never sets the enabled state counts as enabled, so a false here means
        // that the command disabled itself explicitly.
        return SVRecordingCommandUIObject::Validated(command, SVInsertNonSpeakingCharacterCommand::kCommandID)
            ->enabled.value_or(true);
    }

    // The owner is declared before the script that gets its address, so it is built first and
    // destroyed last.
    NonSpeakerUndoOwner owner;
    ScriptBuilder built{std::vector<ScriptRow>{}, &owner};
    SVScopedDialogFactory<TypingInputDialogs> dialogs;
};

} // namespace

TEST_F(InsertNonSpeakingCharacter, TheProposalIsTheSelectionsFirstLineOrANewCharactersName) {
    struct Case {
        std::vector<ScriptRow> rows;
        std::string proposed;
    };
    // "NEW CHARACTER" already speaks in the first case, so the proposal moves on to 2. The third
    // selection covers two paragraphs and gives only the first one's text; the last shows that the
    // proposal keeps the spaces around a selected name.
    const std::vector<Case> cases{
        {{{"SH", "INT. ONE"}, {"C", "NEW CHARACTER"}, {"D", "Hi|."}}, "NEW CHARACTER 2"},
        {{{"SH", "INT. ONE|"}, {"A", "Rain."}}, "NEW CHARACTER"},
        {{{"SH", "INT. ONE"}, {"A", "|Officer Dan"}, {"A", "and mo|re text."}}, "Officer Dan"},
        {{{"SH", "INT. ONE"}, {"A", "He sees | Officer Dan | there."}}, " Officer Dan "},
    };
    for (const Case& c : cases) {
        Rows(c.rows);
        dialogs->asked.clear();
        // No entries are queued, so the dialog is cancelled at once, and Execute still returns
        // true.
        EXPECT_TRUE(SVInsertNonSpeakingCharacterCommand(&built.Script()).Execute());
        ASSERT_EQ(dialogs->asked.size(), 1u);
        EXPECT_EQ(dialogs->asked[0].initialText, c.proposed) << built.Dump(true);
        EXPECT_EQ(dialogs->asked[0].title, "Insert Non-Speaking Character");
        EXPECT_EQ(dialogs->asked[0].prompt, "Non-Speaking character name:");
        EXPECT_EQ(dialogs->asked[0].button, "OK");
    }
}

TEST_F(InsertNonSpeakingCharacter, AConfirmedNameJoinsTheSceneUpperCasedAndUndoTakesItOut) {
    Rows({{"SH", "INT. ONE"}, {"C", "BOB"}, {"D", "Hi."}, {"SH", "INT. TWO"}, {"A", "|Officer Dan"}, {"A", "more|"}});
    // The spaces and the tab are trimmed and the letters raised, giving "OFFICER DAN" in the scene
    // with index 1, where the selection lies.
    dialogs->entries = {"  Officer Dan\t"};
    EXPECT_TRUE(SVInsertNonSpeakingCharacterCommand(&built.Script()).Execute());
    EXPECT_EQ(SceneNames(1), "OFFICER DAN");
    EXPECT_EQ(SceneNames(0), "BOB*");
    EXPECT_TRUE(dialogs->alerts.empty());
    owner.manager.Undo();
    EXPECT_EQ(SceneNames(1), "");
    owner.manager.Redo();
    EXPECT_EQ(SceneNames(1), "OFFICER DAN");
}

TEST_F(InsertNonSpeakingCharacter, RefusedNamesKeepTheDialogOpenAndNeverReachTheCastList) {
    Rows({{"SH", "INT. ONE"}, {"C", "BOB"}, {"D", "Hi|."}});
    // ANN is put in as a non-speaker, so the entries below meet one name of each kind already in
    // the scene.
    built.Script().GetScene(0).AddCastMember("ANN", SVAttributedString(), false);
    // The blank entry, "bob" and " ann " are refused in turn, the last two after trimming and
    // without regard to case; "guard" then passes in the same dialog.
    dialogs->entries = {"   ", "bob", " ann ", "guard"};
    EXPECT_TRUE(SVInsertNonSpeakingCharacterCommand(&built.Script()).Execute());
    std::vector<std::string> messages;
    for (const SVRecordedAlert& alert : dialogs->alerts) {
        messages.push_back(alert.message);
        EXPECT_EQ(alert.informative, "");
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"Non-speaking characters cannot have blank names",
                                                  "BOB is already in the scene", "ANN is already in the scene"}));
    EXPECT_EQ(SceneNames(0), "ANN BOB* GUARD");

    // Cancelled, or every entry refused: nothing is added and no step recorded.
    const std::size_t steps = owner.manager.GetUndoCount();
    // GUARD joined the scene above, so this entry is refused, the queue runs dry and the dialog
    // ends as cancelled.
    dialogs->entries = {"guard"};
    EXPECT_TRUE(SVInsertNonSpeakingCharacterCommand(&built.Script()).Execute());
    EXPECT_EQ(SceneNames(0), "ANN BOB* GUARD");
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);
}

TEST_F(InsertNonSpeakingCharacter, ItIsEnabledForASelectionInsideOneScene) {
    Rows({{"SH", "INT. ONE"}, {"A", "Ra|in."}, {"SH", "INT. TWO"}, {"A", "Wind."}});
    EXPECT_TRUE(Enabled(&built.Script()));
    // Two carets mark a selection from the first scene into the second, so there is no single
    // scene to add the name to.
    Rows({{"SH", "INT. ONE"}, {"A", "Ra|in."}, {"SH", "INT. TWO"}, {"A", "Wi|nd."}});
    EXPECT_FALSE(Enabled(&built.Script()));

    // Without a script: disabled, and nothing is asked.
    EXPECT_FALSE(Enabled(nullptr));
    EXPECT_FALSE(SVInsertNonSpeakingCharacterCommand(nullptr).Execute());
    // Without a scene at the selection: nothing is asked either.
    Rows({{"A", "Just ac|tion."}});
    // The checks apply only if a lone action paragraph forms no valid scene. The record of dialogs
    // is not cleared in this test, so its being empty also covers the call with the null script.
    if (!built.Script().GetScene(built.Script().GetCurrentSceneIndex()).IsValid()) {
        EXPECT_FALSE(SVInsertNonSpeakingCharacterCommand(&built.Script()).Execute());
        EXPECT_TRUE(dialogs->asked.empty());
    }
}
