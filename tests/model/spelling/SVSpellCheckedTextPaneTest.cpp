/*
 * Builds the spelling section of a text pane's context menu and compares it, written out as text,
 * with the expected items. MenuAt creates a script, attaches a spell manager and an automatic
 * checker to the pane, places the caret and asks for the menu. The tests install an engine before
 * that, scripted except in the one that uses Hunspell, and the checker is released before the
 * engine is reset. The last test looks at the policies of two panes and at what happens to the
 * checker when its pane goes.
 */
#include "model/spelling/SVSpellCheckedTextPane.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/SpellTestSupport.h"
#include "model/scripttext/display/DisplayTestSupport.h"
#include "model/spelling/ScriptedSpellEngine.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/SVIgnoreUncapInParentheticals.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/textpanes/SCScriptDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A menu written one item a line: title, command, type, and "off" for a disabled item; a
// separator is "-".
std::string Describe(const SVContextMenuItem::List& items) {
    std::string out;
    for (const SVContextMenuItem::Ptr& item : items) {
        // Separators are known by their name and written without title or command.
        if (item->GetName() == SVContextMenuItem::kSeparatorName) {
            out += "-\n";
            continue;
        }
        out += item->GetTitle().GetText() + " " + std::to_string(item->GetCommandID()) + " " + item->GetName() +
               (item->IsEnabled() ? "" : " off") + "\n";
    }
    return out;
}

class SVSpellCheckedTextPaneTest : public GalleyEngineFixture {
protected:
    // This body runs before the members are destroyed, so the checker is released while the script
    // it points into still exists.
    ~SVSpellCheckedTextPaneTest() override {
        pane.ReleaseAutoSpellChecker();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }
    ScriptedSpellEngine& UseScripted() { return spelltest::InstallScriptedEngine(); }
    // The pane over a one-paragraph script with the caret at the offset.
    std::string MenuAt(const std::string& action, int caret) {
        built = displaytest::PagedScript({{"A", action}});
        manager = std::make_shared<SVGalleyTextSpellMgr>(built->Script().GetSharedText(), nullptr);
        pane.SetAutoSpellChecker(std::make_shared<SVAutoSpellChecker>(&built->Text(), manager));
        // An empty selection is a caret; the menu is built for the word around it.
        built->Text().SetSelection(SVRangeSpec(caret, caret), false);
        return Describe(pane.BuildSpellingMenu(&built->Text()));
    }

    ScopedManualPeriodicActionFactory timers;
    SVScopedProgramStrings strings;
    std::unique_ptr<ScriptBuilder> built;
    std::shared_ptr<SVGalleyTextSpellMgr> manager;
    SVSpellCheckedTextPane pane;
};

// The fixed start of the section for a misspelled word; suggestions follow its closing separator.
const char kFixes[] = "-\nIgnore 10000 command\nLearn 10001 command\nIgnore All 10003 command\n-\n";

} // namespace

TEST_F(SVSpellCheckedTextPaneTest, TheSectionFollowsTheFindingAtTheCaret) {
    struct Case {
        const char* name;
        SVSpellProblemKind kind;
        std::vector<std::string> guesses;
        std::string menu;
    };
    // Twelve guesses meet nine places, with the ids 1250 to 1258, so "j", "k" and "l" are not
    // offered. In the duplicates case the guess "Ignore" is missing as well: a command in the
    // section already has that title.
    const std::vector<std::string> twelve{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    const std::vector<Case> cases{
        {"nine of twelve", kSpellMisspelled, twelve,
         std::string(kFixes) + "a 1250 spelling\nb 1251 spelling\nc 1252 spelling\nd 1253 spelling\n"
                               "e 1254 spelling\nf 1255 spelling\ng 1256 spelling\nh 1257 spelling\ni 1258 spelling\n"},
        // A repeated suggestion takes no id and no place.
        {"duplicates", kSpellMisspelled, {"The", "The", "Ignore", "Tea"},
         std::string(kFixes) + "The 1250 spelling\nTea 1251 spelling\n"},
        {"repeated word", kSpellRepeatedWord, {}, "-\nIgnore 10000 command\nDelete Repeated Word 10002 command\n"},
        {"capitalisation", kSpellCapitalization, {}, "-\nIgnore 10000 command\nCapitalize 10004 command\n"},
        {"correct word", kSpellNoProblem, {}, "-\nNo Spelling Problem 61558 command off\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSpellEngine& engine = UseScripted();
        // A right word must stay out of the table, because the scripted engine turns each listed
        // word into a finding of its kind.
        if (c.kind != kSpellNoProblem)
            engine.kinds["Teh"] = c.kind;
        engine.guesses["Teh"] = c.guesses;
        EXPECT_EQ(MenuAt("Go Teh way.", 4), c.menu);
        if (c.kind != kSpellNoProblem) {
            // The caret at 4 lies inside "Teh", and the remembered range covers the whole word, 3
            // to 6.
            EXPECT_EQ(pane.GetMenuWordRange(), (SVGenericRange<int>{3, 6, false}));
        }
        // The next MenuAt replaces the script, and this round's checker points into the old one,
        // so it has to be released first.
        pane.ReleaseAutoSpellChecker();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }
}

TEST_F(SVSpellCheckedTextPaneTest, TehGetsNineRealSuggestions) {
    spelltest::UseHunspell();
    const std::string menu = MenuAt("Teh cat.", 1);
    // rfind from position 0 can match only at the very start, so this checks the prefix. The
    // suggestions themselves depend on the installed dictionary; the test therefore looks at their
    // ids, where 1258 is the ninth and 1259 would be a tenth.
    EXPECT_EQ(menu.rfind(kFixes, 0), 0u) << menu;
    EXPECT_NE(menu.find(" 1250 spelling\n"), std::string::npos);
    EXPECT_NE(menu.find(" 1258 spelling\n"), std::string::npos) << menu;
    EXPECT_EQ(menu.find(" 1259 "), std::string::npos);
}

TEST_F(SVSpellCheckedTextPaneTest, APaneWithoutACheckerOffersNothing) {
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Teh"}});
    // The list is empty altogether, without even the disabled item that a correct word gets.
    EXPECT_TRUE(pane.BuildSpellingMenu(&script.Text()).empty());
}

TEST_F(SVSpellCheckedTextPaneTest, AWordGivenByTheCallerGetsItsSection) {
    ScriptedSpellEngine& engine = UseScripted();
    engine.kinds["Teh"] = kSpellMisspelled;
    engine.guesses["Teh"] = {"The"};
    // No checker is attached here, so the section can be made from a word alone, without a text or
    // a caret.
    EXPECT_EQ(Describe(pane.AppendSpellingMenuForWord("Teh")), std::string(kFixes) + "The 1250 spelling\n");
    EXPECT_EQ(Describe(pane.AppendSpellingMenuForWord("fine")), "-\nNo Spelling Problem 61558 command off\n");
}

// The panes of texts and scripts check spelling; the script's exempts uncapitalised words in
// parentheticals. A pane that goes detaches its checker from the text.
TEST_F(SVSpellCheckedTextPaneTest, ThePanesCheckSpellingAndDetachTheirChecker) {
    UseScripted();
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "x"}});
    auto manager = std::make_shared<SVGalleyTextSpellMgr>(script.Script().GetSharedText(), nullptr);
    auto checker = std::make_shared<SVAutoSpellChecker>(&script.Text(), manager);
    {
        // The inner scope destroys the display while the shared pointer outside keeps the checker
        // alive, so the checker can still be asked for its text afterwards.
        SCScriptDisplay display;
        // The caller owns the policy it gets, hence the unique_ptr.
        const std::unique_ptr<SVIgnoreUncapPolicy> policy(display.CreateIgnoreUncapPolicy());
        EXPECT_NE(dynamic_cast<SVIgnoreUncapInParentheticals*>(policy.get()), nullptr);
        display.SetAutoSpellChecker(checker);
    }
    EXPECT_EQ(checker->GetText(), nullptr);
    SCGalleyTextPP plain;
    const std::unique_ptr<SVIgnoreUncapPolicy> policy(plain.CreateIgnoreUncapPolicy());
    EXPECT_EQ(dynamic_cast<SVIgnoreUncapInParentheticals*>(policy.get()), nullptr);
}
