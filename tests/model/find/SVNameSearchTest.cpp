/*
 * Tests the search that counts or replaces a character's name in a script text. Each test builds a
 * one-paragraph script, calls ReplaceNames and compares the returned count with the text left
 * behind. Together they cover the matching rules, the counting mode, and an edit that is refused
 * or meets a read-only text.
 */
#include "model/find/SVNameSearch.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVNameSearchTest : public GalleyEngineFixture {
protected:
    // The count and the script text after ReplaceNames over a one-paragraph action.
    struct Result {
        int count;
        std::string text;
    };
    // The flags come in another order here than in ReplaceNames, which takes matchCase, wholeWord,
    // replace. All three are bool, so a swap would compile unnoticed.
    static Result Run(const std::string& line, const std::string& pattern, const std::string& replacement,
                      bool wholeWord, bool replace = true, bool matchCase = false)
    {
        ScriptBuilder script(std::vector<ScriptRow>{{"A", line}});
        SVGenericRange<int> range(0, 0, false);
        const int count = SVNameSearch::ReplaceNames(pattern, replacement, script.Text(), range, matchCase, wholeWord, replace);
        return {count, script.Text().GetText(SVRangeSpec(0, script.Text().GetTextSize()), 0, 0, 0, 0)};
    }
};

// Turns down each edit request, so a replacement can find its names but not write them.
class RefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher*) override { return false; }
};

TEST_F(SVNameSearchTest, NamesAreReplacedByTheRulesOfCharacterNames)
{
    struct Case {
        const char* line;
        const char* pattern;
        const char* replacement;
        // With false a possessive matches, so JOHN'S becomes PETER'S; with true it does not. A
        // longer name such as JOHNNY is left alone even with false.
        bool wholeWord;
        int count;
        const char* after;
    };
    // The replacement follows the capitals of the name found: JOHN gives PETER, John gives Peter.
    // U+0141 has the low byte 0x41, the code of 'A', so comparing low bytes alone would take the
    // first word for ANNA. JOHN SMITH contains JOHN, so the search has to go on after the inserted
    // text to end at 2.
    const Case cases[] = {
        {"JOHN'S hat.", "JOHN", "PETER", false, 1, "PETER'S hat."},
        {"JOHN'S hat.", "JOHN", "PETER", true, 0, "JOHN'S hat."},
        {"JOHNNY and JOHN.", "JOHN", "PETER", false, 1, "JOHNNY and PETER."},
        {"He said \u201CJOHN\u201D twice.", "JOHN", "Peter", true, 1, "He said \u201CPETER\u201D twice."},
        {"JOHN and John.", "john", "Peter", true, 2, "PETER and Peter."},
        {"\u0141NNA met ANNA.", "ANNA", "EVE", true, 1, "\u0141NNA met EVE."},
        {"JOHN meets JOHN.", "JOHN", "JOHN SMITH", true, 2, "JOHN SMITH meets JOHN SMITH."},
        {"Zo\u00EB is here.", "zo\u00EB", "Ann", true, 1, "Ann is here."},
        {"Nothing.", "", "X", true, 0, "Nothing."},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.line, c.pattern, c.replacement, c.wholeWord);
        EXPECT_EQ(result.count, c.count) << c.line;
        EXPECT_EQ(result.text, c.after) << c.line;
    }
}

TEST_F(SVNameSearchTest, CountingLeavesTheTextAndTheSelectionAlone)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "BOB, BOB's and BOBBY."}});
    SVSPText& text = script.Text();
    text.SetSelection(SVRangeSpec(5, 8), false);
    SVGenericRange<int> range(3, 0, false);
    // BOB and BOB's count, BOBBY does not. The name at 0 is counted though the range starts at 3;
    // the call keeps that start and sets the end to the text size.
    EXPECT_EQ(SVNameSearch::ReplaceNames("BOB", "", text, range, false, false, false), 2);
    EXPECT_EQ(text.GetSelectionRange().start, 5);
    EXPECT_EQ(text.GetSelectionRange().end, 8);
    EXPECT_EQ(range.start, 3);
    EXPECT_EQ(range.end, text.GetTextSize());
}

TEST_F(SVNameSearchTest, AReplacementGoesThroughTheTextsEditTokenAndARefusalChangesNothing)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "BOB and BOB."}});
    SVSPText& text = script.Text();
    RefusingDelegate refusing(text);
    text.SetCommandDelegate(&refusing);
    SVGenericRange<int> range(0, 0, false);
    // A refused edit is not counted, so the result is 0 although two names match.
    EXPECT_EQ(SVNameSearch::ReplaceNames("BOB", "ROBERT", text, range, false, true, true), 0);
    EXPECT_EQ(script.Dump(), "A|BOB and BOB.");
    // The next call needs the text's own delegate, and the refusing one is a local destroyed
    // before the script.
    text.SetCommandDelegate(&text.GetLocalCommandDelegate());
    text.SetReadOnly(true);
    // Unlike a refusal, a read-only text still reports the 2 names found while staying as it was.
    EXPECT_EQ(SVNameSearch::ReplaceNames("BOB", "ROBERT", text, range, false, true, true), 2);
    EXPECT_EQ(script.Dump(), "A|BOB and BOB.");
}

} // namespace
