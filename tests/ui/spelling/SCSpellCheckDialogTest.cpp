/*
 * Drives the Spelling panel over a script in a real text view and checks the controller's state,
 * the widgets and the script's text against each other. Each test calls Open first, which sets up
 * the engine, the script, the caret and the panel, and then presses buttons by object name. A
 * press goes through the controller to the engine and comes back as a new state, a new selection
 * or changed text. The engine and the panel's holder are shared singletons, so the fixture resets
 * both when a test ends.
 */
#include "ui/spelling/SCSpellCheckDialog.h"

#include "model/spelling/SpellTestSupport.h"
#include "support/SVDoubleClick.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/textcommands/SVTextCommandDisplayMgr.h"
#include "ui/textview/TextViewFixture.h"

#include "core/strings/SVSpellCheckEngine.h"
#include "core/strings/SVSpellResult.h"
#include "core/strings/SVSpellCheckEngineImp.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "platform/windows/SCNSWindow.h"
#include "ui/spelling/SCSpellingController.h"
#include "ui/spelling/SCSpellingTitles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// An engine without languages that records every language it is given.
class NoLanguages : public SVSpellCheckEngineImp {
public:
    SVSpellProblemKind CheckWord(const std::string&, SVSpellCheckContext, Tag) override { return kSpellNoProblem; }
    void SetSpellingLanguage(const std::string& language) override { given.push_back(language); }
    std::vector<std::string> given;
};

// A script in the front text view, the real en_US engine and the Spelling panel over them.
class SCSpellCheckDialogTest : public TextViewFixture {
protected:
    // The order matters: the engine and its two checks are set before the panel opens, and the new
    // view is made the front text display before that too, because the panel is given no view of
    // its own. The caret decides where the walk starts; it is 0 unless a test says otherwise.
    void Open(const std::vector<ScriptRow>& rows, int caret = 0) {
        spelltest::UseHunspell();
        GetSpellCheckEngine()->SetCheckRepeatedWords(true);
        GetSpellCheckEngine()->SetCheckCapitalization(true);
        Show(rows);
        displays->frontTextDisplay = view->GetDisplayPane();
        Text().SetSelection(SVRangeSpec(caret), false);
        SCSpellCheckDialog::ShowSpellCheckDialog(false);
        Settle();
    }
    // Resetting the engine also drops one that a test has put in its place, so the next test does
    // not start with a leftover.
    ~SCSpellCheckDialogTest() override {
        SVSpellCheckDialogHolder::Reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }

    static SCSpellCheckDialog& Panel() { return SCSpellCheckDialog::GetSpellCheckDialog(); }
    static SCSpellingController& Controller() { return Panel().GetController(); }
    static const SCSpellingState& State() { return Controller().GetState(); }
    template <class T = QPushButton>
    static T* Find(const char* name) {
        // Looks the widget up by object name and type together, so a right name with the wrong
        // type gives null as well. A miss is recorded as a failure and null goes back to the
        // caller.
        T* found = Controller().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string Plain() const { return Text().GetText(SVDocumentRangeSpec(), 0, 0, 0, 0); }
    SVGenericRange<int> Selection() const { return Text().GetRange(SVSelectionRangeSpec()); }
    void Click(const char* button) {
        // click() does nothing on a disabled button, so a test that presses one sees the state
        // stay as it was.
        Find(button)->click();
        Settle();
    }

    SVScopedTextCommandDisplayMgr displays;
    SVScopedDialogFactory<> alerts;
};

TEST_F(SCSpellCheckDialogTest, AFindingIsShownWithItsLabelGuessesAndReturnOnReplace) {
    Open({{"A", "He waits in the hosue."}});
    // Nothing found yet: Start answers Return, the finding buttons are off.
    EXPECT_EQ(State().problem, kSpellNoProblem);
    // An empty word gives the title for starting; the same button gets another title once a word
    // is found, which is checked below.
    EXPECT_EQ(Find("startSkip")->text().toStdString(), sv::ui::spelling::StartSkipTitle({}));
    EXPECT_TRUE(Find("startSkip")->isDefault());
    EXPECT_FALSE(Find("learn")->isEnabled());
    EXPECT_FALSE(Find("skipAll")->isEnabled());

    Click("startSkip");
    EXPECT_EQ(State().problem, kSpellMisspelled);
    EXPECT_EQ(State().errorWord, "hosue");
    EXPECT_EQ(State().replacement, "hosue");
    EXPECT_EQ(Find<QLabel>("problemLabel")->text().toStdString(), sv::ui::spelling::ProblemLabel(kSpellMisspelled));
    EXPECT_FALSE(Find<QLabel>("problemLabel")->text().isEmpty());
    EXPECT_NE(sv::ui::spelling::ProblemLabel(kSpellMisspelled), sv::ui::spelling::ProblemLabel(kSpellRepeatedWord));
    EXPECT_EQ(Find("startSkip")->text().toStdString(), sv::ui::spelling::StartSkipTitle("hosue"));
    EXPECT_NE(std::find(State().guesses.begin(), State().guesses.end(), "house"), State().guesses.end());
    // The list must show every guess of the state, no more and no fewer.
    EXPECT_EQ(Find<QListWidget>("guesses")->count(), static_cast<int>(State().guesses.size()));
    EXPECT_TRUE(Find("replace")->isDefault());
    EXPECT_FALSE(Find("startSkip")->isDefault());
    EXPECT_TRUE(Find("learn")->isEnabled());
    EXPECT_TRUE(Find("skipAll")->isEnabled());
    // The finding is selected in the script.
    const int at = static_cast<int>(Plain().find("hosue"));
    // The range is half open: "hosue" begins at offset 16 in this line, so the selection runs from
    // 16 to 21.
    EXPECT_EQ(Selection().start, at);
    EXPECT_EQ(Selection().end, at + 5);

    // Return in the change-to field presses Replace: the word typed there goes in.
    auto* field = Controller().findChild<QLineEdit*>("changeTo");
    ASSERT_NE(field, nullptr);
    // The field is emptied first so that "home" stands alone and is not added to text already
    // there.
    field->clear();
    QTest::keyClicks(field, "home");
    // Set before the key is pressed, since Replace moves on to look for the next finding and may
    // raise an alert at the end of the script while the key is still being handled.
    alerts->answer = 0;
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Plain().substr(0, 21), "He waits in the home.");
}

TEST_F(SCSpellCheckDialogTest, ARepeatedWordOffersDeleteAndRemovesTheSecond) {
    Open({{"A", "She ran the the race."}});
    Click("startSkip");
    ASSERT_EQ(State().problem, kSpellRepeatedWord);
    EXPECT_EQ(State().errorWord, "the");
    EXPECT_EQ(Find("replace")->text().toStdString(), sv::ui::spelling::ReplaceTitle(kSpellRepeatedWord));
    EXPECT_NE(sv::ui::spelling::ReplaceTitle(kSpellRepeatedWord), sv::ui::spelling::ReplaceTitle(kSpellMisspelled));
    // Of the finding's buttons only those that make sense for a single place stay on: the word
    // itself is spelled correctly, so there is nothing to learn, skip or replace everywhere.
    EXPECT_FALSE(Find("skipAll")->isEnabled());
    EXPECT_FALSE(Find("replaceAll")->isEnabled());
    EXPECT_FALSE(Find("learn")->isEnabled());
    alerts->answer = 0;
    Click("replace");
    // One "the" goes together with one space: the 21 characters become 17, with no double space
    // left behind.
    EXPECT_EQ(Plain().substr(0, 17), "She ran the race.");
}

TEST_F(SCSpellCheckDialogTest, ADoubleClickedGuessReplacesAndMovesOn) {
    Open({{"A", "The hosue and the wrold."}});
    Click("startSkip");
    ASSERT_EQ(State().errorWord, "hosue");
    auto* guesses = Find<QListWidget>("guesses");
    const QList<QListWidgetItem*> house = guesses->findItems("house", Qt::MatchExactly);
    ASSERT_EQ(house.size(), 1);
    // Taken before the clicks, because the list is filled anew for "wrold" once the replacement is
    // made.
    const QRect cell = guesses->visualItemRect(house.front());
    QTest::mouseClick(guesses->viewport(), Qt::LeftButton, {}, cell.center());
    // A single click only chooses the replacement; the double click below carries it out.
    EXPECT_EQ(State().replacement, "house");
    DoubleClick(guesses->viewport(), cell.center());
    Settle();
    EXPECT_EQ(Plain().substr(0, 24), "The house and the wrold.");
    // No further button was pressed: replacing by double click finds the next word by itself.
    EXPECT_EQ(State().errorWord, "wrold");
}

TEST_F(SCSpellCheckDialogTest, ASelectionMovedAwayResetsThePanelAndTheWalkEndsWithItsMessage) {
    Open({{"A", "One hosue here."}, {"A", "Fine words."}});
    Click("startSkip");
    ASSERT_EQ(State().errorWord, "hosue");
    // The panel's own selection of the finding keeps it; the writer's click elsewhere does not.
    view->GetDisplayPane()->SetSelection(SVRangeSpec(1), true);
    Settle();
    EXPECT_EQ(State().errorWord, "");
    EXPECT_EQ(State().problem, kSpellNoProblem);
    EXPECT_TRUE(Find("startSkip")->isDefault());

    // From the start: the one finding, ignored, then the end of the script: not going on.
    Text().SetSelection(SVRangeSpec(0), false);
    view->GetDisplayPane()->SetSelection(SVRangeSpec(0), true);
    // The same button has two roles: this press starts the walk, while the next one, with a
    // finding shown, skips it.
    Click("startSkip");
    ASSERT_EQ(State().errorWord, "hosue");
    // With this answer the walk ends at the alert, so the panel is closed and its state is empty
    // afterwards.
    alerts->answer = 2;
    Click("startSkip");
    ASSERT_FALSE(alerts->alerts.empty());
    EXPECT_EQ(alerts->alerts.back().message, "The spelling check is complete.");
    EXPECT_TRUE(Controller().WalkFinished());
    EXPECT_EQ(State().problem, kSpellNoProblem);
    EXPECT_FALSE(Panel().IsVisible());
}

TEST_F(SCSpellCheckDialogTest, TheLanguageChoiceKeepsToTheList) {
    Open({{"A", "Fine."}});
    const std::vector<std::string> codes = GetSpellCheckEngine()->GetLanguages();
    ASSERT_FALSE(codes.empty());
    const std::string before = GetSpellCheckEngine()->GetSpellingLanguage();
    auto* language = Find<QComboBox>("language");
    EXPECT_TRUE(language->isEnabled());
    EXPECT_EQ(language->count(), static_cast<int>(codes.size()));
    // Valid indices run from 0 to size - 1, so these are one below, one above and far above the
    // range. Saving after each must keep the old language.
    for (const int outside : {-1, static_cast<int>(codes.size()), 1000}) {
        Controller().SetCurrentLanguage(outside);
        Controller().SaveOptions();
        EXPECT_EQ(GetSpellCheckEngine()->GetSpellingLanguage(), before) << outside;
    }

    // An engine with no language: nothing to choose, and saving leaves the language alone.
    auto engine = std::make_unique<NoLanguages>();
    // The reference is taken before the pointer is moved. Moving hands over ownership but leaves
    // the object where it is, so it can still be read while the singleton holds it.
    const NoLanguages& none = *engine;
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(engine));
    // The menu was filled from the earlier engine and has to be built again to follow the new one.
    Controller().RebuildLanguageMenu();
    EXPECT_FALSE(language->isEnabled());
    EXPECT_EQ(language->count(), 0);
    EXPECT_EQ(State().currentLanguage, -1);
    // Index 0 is out of range here too, as the list is empty; no language may reach the engine on
    // saving.
    Controller().SetCurrentLanguage(0);
    Controller().SaveOptions();
    EXPECT_TRUE(none.given.empty());
}

} // namespace
