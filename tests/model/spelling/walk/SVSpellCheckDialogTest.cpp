#include "model/spelling/walk/SVSpellCheckDialog.h"

#include "model/spelling/SpellTestSupport.h"
#include "model/spelling/commands/SpellingCommandPane.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/fakes/SVTestCollabSession.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingUserLiason.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using spelltest::SpellingCommandFixture;

// The panel's side of the walk: every control call written down.
class RecordingSpellCheckDialog : public SVSpellCheckDialog {
public:
    void ContinueCheck() override { log.push_back("continue"); }
    void EnableControls(bool on) override { log.push_back(std::string("controls ") + (on ? "on" : "off")); }
    void SelectionChanged() override { log.push_back("selection"); }
    void SetSpellingProblem(SVSpellProblemKind kind) override { log.push_back("problem " + std::to_string(kind)); }
    void EnableStartButton(bool on) override { log.push_back(std::string("start ") + (on ? "on" : "off")); }
    void EnableLearnButton(bool on) override { log.push_back(std::string("learn ") + (on ? "on" : "off")); }
    void EnableSkipAndReplaceAllButtons(bool on) override { log.push_back(std::string("all ") + (on ? "on" : "off")); }
    void EnableChangeToField(bool on) override { log.push_back(std::string("field ") + (on ? "on" : "off")); }
    void EnableGuessTable(bool on) override { log.push_back(std::string("guesses ") + (on ? "on" : "off")); }
    void ClearSuggestions() override { log.push_back("clear"); }
    void SetErrorWord(const std::string& word) override { log.push_back("error '" + word + "'"); }
    void SetChangeTo(const std::string& text) override { log.push_back("change to '" + text + "'"); }

    std::vector<std::string> log;
};

// A front window that shows the fixture's spell-checked pane (and, when given, the document).
class SpellDisplay : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    bool HasFrontTextDisplay() const override { return pane != nullptr; }
    SVTextDisplay* GetFrontTextDisplay() override { return pane; }
    SVDocument* GetFrontDocument() override { return document; }

    SVTextDisplay* pane = nullptr;
    SVDocument* document = nullptr;
};

class SVSpellCheckDialogTest : public SpellingCommandFixture {
protected:
    SVSpellCheckDialogTest() {
        auto display = std::make_unique<SpellDisplay>();
        mDisplay = display.get();
        SVDisplayMgr::GetInstance(std::move(display));
    }
    ~SVSpellCheckDialogTest() override { SVDisplayMgr::Reset(); }

    // The script in the front pane, the selection set, the walk started on it.
    RecordingSpellCheckDialog& Start(const std::vector<ScriptRow>& rows, int from, int to) {
        Build(rows);
        mDisplay->pane = pane.get();
        pane->SetSelection(SVRangeSpec(from, to), false);
        dialog = std::make_unique<RecordingSpellCheckDialog>();
        dialog->StartCheck();
        return *dialog;
    }
    // Walks as the panel does, ignoring each problem once: the words found, in order.
    std::vector<std::string> WalkIgnoring() {
        std::vector<std::string> found;
        for (int guard = 0; guard < 50; ++guard) {
            const SVSpellResult result = dialog->FindNextProblem();
            if (result.kind == kSpellNoProblem)
                return found;
            dialog->SelectFinding(result.GetRange());
            found.push_back(dialog->GetSelectedText());
            dialog->Ignore();
        }
        ADD_FAILURE() << "the walk does not end";
        return found;
    }
    // The alerts asked so far: "?" a question, "i" the information that the walk is done.
    std::string Alerts() const {
        std::string out;
        for (const SVRecordedAlert& alert : alerts->alerts)
            out += alert.buttonSet == 2 ? "?" : "i";
        return out;
    }

    SVScopedDialogFactory<> alerts;
    SVScopedRecordingUserLiason liaison;
    std::unique_ptr<RecordingSpellCheckDialog> dialog;

private:
    SpellDisplay* mDisplay = nullptr;

protected:
    SpellDisplay& Display() const { return *mDisplay; }
};

const std::vector<ScriptRow> kThreeParagraphs = {{"A", "Teh one."}, {"A", "Fine here."}, {"A", "Teh two."}};

} // namespace

// From a caret in the middle the walk runs to the end, asks, goes on from the beginning to the
// end and then says it is done; it does not stop at the paragraph it started in.
TEST_F(SVSpellCheckDialogTest, FromTheMiddleTheWalkWrapsOnceToTheEnd) {
    UseScripted().kinds["Teh"] = kSpellMisspelled;
    Start(kThreeParagraphs, 12, 12);
    alerts->answer = 2;
    EXPECT_EQ(WalkIgnoring(), (std::vector<std::string>{"Teh", "Teh"}));
    EXPECT_EQ(Alerts(), "?i");
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(alerts->alerts.front().message,
              "Scrivora has reached the end of your script. Do you want to continue from the beginning?");
    EXPECT_EQ(alerts->alerts.back().message, "The spelling check is complete.");
}

TEST_F(SVSpellCheckDialogTest, TheContinueQuestionDecidesWhetherTheWalkGoesOn) {
    struct Case {
        const char* name;
        int caret;
        int answer;
        std::vector<std::string> found;
        const char* alerts;
    };
    const std::vector<Case> cases = {{"caret at 0, no", 0, 3, {"Teh", "Teh"}, "?"},
                                     {"caret at 0, yes", 0, 2, {"Teh", "Teh"}, "?i"},
                                     {"caret in the last paragraph, no", 22, 3, {"Teh"}, "?"},
                                     {"caret at the end, yes", 28, 2, {"Teh", "Teh"}, "?i"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseScripted().kinds["Teh"] = kSpellMisspelled;
        alerts->alerts.clear();
        alerts->answer = c.answer;
        Start(kThreeParagraphs, c.caret, c.caret);
        EXPECT_EQ(WalkIgnoring(), c.found);
        EXPECT_EQ(Alerts(), c.alerts);
        EXPECT_TRUE(dialog->IsDone());
    }
}

// With words selected only the problems among them are shown, then the question comes.
TEST_F(SVSpellCheckDialogTest, ASelectionLimitsTheWalkToItsProblems) {
    ScriptedSpellEngine& engine = UseScripted();
    for (const char* word : {"Teh", "zzx", "qqv"})
        engine.kinds[word] = kSpellMisspelled;
    alerts->answer = 3;
    // Three words selected: "cat zzx sat".
    Start({{"A", "Teh cat zzx sat on qqv."}}, 4, 15);
    EXPECT_TRUE(dialog->IsSelectionOnly());
    EXPECT_EQ(WalkIgnoring(), (std::vector<std::string>{"zzx"}));
    EXPECT_EQ(Alerts(), "?");
}

// Consent after a selection goes on from the beginning and ends at the end of the text.
TEST_F(SVSpellCheckDialogTest, ConsentAfterASelectionWalksTheWholeTextOnce) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["Teh"] = kSpellMisspelled;
    engine.kinds["zzx"] = kSpellMisspelled;
    alerts->answer = 2;
    Start({{"A", "Teh one."}, {"A", "Cat zzx sat."}, {"A", "Teh two."}}, 13, 16);
    EXPECT_EQ(WalkIgnoring(), (std::vector<std::string>{"zzx", "Teh", "Teh"}));
    EXPECT_EQ(Alerts(), "?i");
}

// The panel's Replace on a repeated word deletes the second one with the space before it.
TEST_F(SVSpellCheckDialogTest, ReplaceOnARepeatedWordDeletesItWithItsSpace) {
    spelltest::UseHunspell();
    Start({{"A", "Say it again again now."}}, 0, 0);
    const SVSpellResult result = dialog->FindNextProblem();
    ASSERT_EQ(result.kind, kSpellRepeatedWord);
    dialog->SelectFinding(result.GetRange());
    EXPECT_EQ(dialog->GetSelectedText(), "again");
    dialog->DeleteWord(true);
    EXPECT_EQ(built->Dump(), "A|Say it again now.");
    alerts->answer = 3;
    EXPECT_EQ(dialog->FindNextProblem().kind, kSpellNoProblem);
}

// Learn leaves out one final full stop only.
TEST_F(SVSpellCheckDialogTest, LearnLeavesOutOneFinalFullStop) {
    struct Case {
        const char* selected;
        const char* learned;
    };
    for (const Case& c : {Case{"e.g.", "e.g"}, Case{"Mr.", "Mr"}, Case{"Mr", "Mr"}, Case{"U.S.A", "U.S.A"},
                          Case{"U.S.A.", "U.S.A"}}) {
        SCOPED_TRACE(c.selected);
        ScriptedSpellEngine& engine = UseScripted();
        const std::string selected = c.selected;
        Start({{"A", "Say " + selected + " now"}}, 4, 4 + static_cast<int>(selected.size()));
        dialog->Learn();
        ASSERT_EQ(engine.ignoredCalls.size(), 1U);
        EXPECT_EQ(engine.ignoredCalls.front().first, c.learned);
        EXPECT_EQ(dialog->GetCheckRange().start, 4 + static_cast<int>(selected.size()));
    }
}

// Ignore once leaves the other occurrences to be found; Ignore All accepts every one of them;
// both mark the document modified.
TEST_F(SVSpellCheckDialogTest, IgnoreOnceAndIgnoreAll) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        UseScripted().kinds["Teh"] = kSpellMisspelled;
        alerts->answer = 3;
        Start({{"A", "Teh and Teh and Teh."}}, 0, 0);
        const SVSpellResult first = dialog->FindNextProblem();
        ASSERT_EQ(first.kind, kSpellMisspelled);
        dialog->SelectFinding(first.GetRange());
        spelltest::NameCounter modified(SVSpellingCommand::kDocModified);
        if (all)
            dialog->IgnoreAll();
        else
            dialog->Ignore();
        EXPECT_EQ(modified.count, 1);
        const SVSpellResult next = dialog->FindNextProblem();
        EXPECT_EQ(next.kind, all ? kSpellNoProblem : kSpellMisspelled);
        if (!all) {
            EXPECT_EQ(next.start, 8);
        }
    }
}

TEST_F(SVSpellCheckDialogTest, ChangeAndChangeAllPutTheReplacementInTheCaseOfEachWord) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["Teh"] = kSpellMisspelled;
    engine.kinds["teh"] = kSpellMisspelled;
    engine.kinds["TEH"] = kSpellMisspelled;
    alerts->answer = 3;
    Start({{"A", "Teh and teh and TEH."}}, 0, 0);
    SVSpellResult found = dialog->FindNextProblem();
    dialog->SelectFinding(found.GetRange());
    dialog->Change("the");
    EXPECT_EQ(built->Dump(), "A|The and teh and TEH.");
    EXPECT_EQ(SVSpellCheckDialog::GetLastReplacement(), "the");
    found = dialog->FindNextProblem();
    ASSERT_EQ(found.start, 8);
    dialog->SelectFinding(found.GetRange());
    dialog->ChangeAll("the");
    EXPECT_EQ(built->Dump(), "A|The and the and THE.");
    // Change All is one undo step.
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(built->Dump(), "A|The and teh and TEH.");
    EXPECT_EQ(liaison->beeps, 0);
}

// A document secured against edits keeps its text: each change only beeps.
TEST_F(SVSpellCheckDialogTest, ASecuredTextRefusesEveryChange) {
    UseScripted().kinds["Teh"] = kSpellMisspelled;
    Start({{"A", "Teh and Teh."}}, 0, 0);
    const SVSpellResult found = dialog->FindNextProblem();
    dialog->SelectFinding(found.GetRange());
    Text().SetReadOnly(true);
    dialog->Change("The");
    dialog->ChangeAll("The");
    dialog->DeleteWord(true);
    EXPECT_EQ(built->Dump(), "A|Teh and Teh.");
    EXPECT_EQ(liaison->beeps, 3);
    EXPECT_FALSE(undo.CanUndo());
}

// A restart marker that leads back to the same place ends the walk instead of looping.
TEST_F(SVSpellCheckDialogTest, ARestartThatMakesNoProgressEndsTheWalk) {
    UseScripted().kinds["Again"] = kSpellRestart;
    Start({{"A", "Say Again now."}}, 0, 0);
    EXPECT_EQ(dialog->FindNextProblem().kind, kSpellNoProblem);
    EXPECT_TRUE(dialog->IsDone());
}

// Panes and documents: the walk follows the pane, starts over when the selection left the
// problem, and the panel is disabled when no document is left.
TEST_F(SVSpellCheckDialogTest, ThePanelFollowsPanesAndDocuments) {
    UseScripted().kinds["Teh"] = kSpellMisspelled;
    alerts->answer = 3;
    Start({{"A", "Teh and Teh."}}, 0, 0);
    const SVSpellResult found = dialog->FindNextProblem();
    dialog->SelectFinding(found.GetRange());
    EXPECT_FALSE(dialog->SelectionLeftFinding(&Text()));
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    dialog->log.clear();
    centre.PostNotification("Pane Activated");
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"start on", "field on", "guesses on"}));
    pane->SetSelection(SVRangeSpec(6, 6), false);
    EXPECT_TRUE(dialog->SelectionLeftFinding(&Text()));
    dialog->log.clear();
    centre.PostNotification("Active Panel Changed");
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"start on", "field on", "guesses on", "problem 3", "clear"}));
    EXPECT_EQ(dialog->GetCheckedText(), &Text());
    dialog->log.clear();
    centre.PostNotification("Active Document Changed");
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"change to ''", "error ''", "clear", "learn off", "start off",
                                                     "guesses off", "field off", "all off"}));
    EXPECT_EQ(dialog->GetCheckedText(), nullptr);
    EXPECT_EQ(dialog->FindNextProblem().kind, kSpellNoProblem);
}

// In a shared document the walk waits for its own change to come back from the session.
TEST_F(SVSpellCheckDialogTest, ASharedDocumentWaitsForTheEchoOfTheChange) {
    UseScripted().kinds["Teh"] = kSpellMisspelled;
    Start({{"A", "Teh cat."}}, 0, 0);
    auto document = std::make_shared<SVTestDocument>();
    Display().document = document.get();
    EXPECT_TRUE(dialog->MayContinueAfterChange());
    SVTestCollabSession session(document);
    EXPECT_TRUE(dialog->MayContinueAfterChange());
    SVSpellCheckDialog::SetSessionAllowsContinuing(false);
    EXPECT_FALSE(dialog->MayContinueAfterChange());
    SVSpellCheckDialog::SetSessionAllowsContinuing(true);

    const SVSpellResult found = dialog->FindNextProblem();
    dialog->SelectFinding(found.GetRange());
    dialog->Change("The");
    SVSpellCheckDialogHolder::GetInstance(std::make_unique<SVSpellCheckDialogHolder>());
    SVSpellCheckDialogHolder::GetInstance()->Set(std::move(dialog));
    auto& held = static_cast<RecordingSpellCheckDialog&>(*SVSpellCheckDialogHolder::GetSpellCheckDialog());
    held.log.clear();
    SVSpellCheckDialog::OnRemoteReplacement("Other");
    EXPECT_TRUE(held.log.empty());
    SVSpellCheckDialog::OnRemoteReplacement("The");
    EXPECT_EQ(held.log, (std::vector<std::string>{"controls on", "continue"}));
    SVSpellCheckDialogHolder::Reset();
    Display().document = nullptr;
}
