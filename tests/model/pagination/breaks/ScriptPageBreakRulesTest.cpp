/*
 * Pins the page break rules with small scripts whose first page is filled so that a chosen line
 * lands at the page foot. Each table row is laid out three times from the same rows: by the engine
 * alone, then under the rules with sentence splits off and on. The start of page two is compared
 * as text, so a row shows both the break the rules meet and where they move it. The offsets rest
 * on the 54-line page and line widths that the first test checks.
 */
#include "model/pagination/breaks/PageBreakTestSupport.h"

#include <string>
#include <vector>

using breakstest::AtLine;
using breakstest::Paragraph;
using breakstest::PageStartInTail;
using breakstest::Words;

namespace {

// A tail placed on the first page so that its first text line lands on `line`; where the second
// page starts as the engine alone breaks it, and with the rules with sentence splits off and on.
struct RuleCase {
    const char* name;
    int line;
    // Must not be empty: AtLine reads the first element to subtract its space before.
    std::vector<ScriptRow> tail;
    // Written as "i@k": "1@60" means page two starts 60 characters into the second tail paragraph.
    const char* engine;
    const char* off;
    const char* on;
};

class ScriptPageBreakRulesTest : public breakstest::BreaksFixture {
protected:
    void Check(const std::vector<RuleCase>& cases)
    {
        for (const RuleCase& c : cases) {
            const int tail = static_cast<int>(c.tail.size());
            int filler = 0;
            const std::vector<ScriptRow> rows = AtLine(c.line, c.tail, &filler);
            // The fixture first: the engine breaks the page where the case says.
            auto engine = Make(rows, true, false);
            EXPECT_EQ(PageStartInTail(*engine, filler, tail), c.engine) << c.name << " (engine)";
            auto off = Make(rows, false);
            EXPECT_EQ(PageStartInTail(*off, filler, tail), c.off) << c.name << " (sentences off)";
            auto on = Make(rows, true);
            EXPECT_EQ(PageStartInTail(*on, filler, tail), c.on) << c.name << " (sentences on)";
        }
    }
};

TEST_F(ScriptPageBreakRulesTest, EngineLinesMatchTheFixture)
{
    auto built = Make(std::vector<ScriptRow>(60, ScriptRow{"G", "x"}));
    EXPECT_EQ(breakstest::LinesOnPage(built->Text(), 0), 54);
    // Paragraphs of exactly n lines for the element widths.
    for (const auto& [element, width] : std::vector<std::pair<const char*, int>>{{"A", 61}, {"D", 36}, {"G", 61}}) {
        for (const int n : {1, 2, 5}) {
            auto one = Make({{element, Paragraph(n, width)}});
            EXPECT_EQ(static_cast<int>(breakstest::Lines(one->Text()).size()), n) << element << " " << n;
        }
    }
}

TEST_F(ScriptPageBreakRulesTest, SceneHeadingNeverEndsAPage)
{
    Check({
        {"heading last, action next", 53, {{"SH", "INT. HOUSE - DAY"}, {"A", "x"}}, "1@0", "0@0", "0@0"},
        {"its space before counts", 52, {{"SH", "INT. HOUSE - DAY"}, {"A", "x"}}, "1@0", "0@0", "0@0"},
        {"two headings stay", 53, {{"SH", "INT. HOUSE - DAY"}, {"SH", "EXT. YARD - DAY"}}, "1@0", "1@0", "1@0"},
        // With sentence splits on, an Action paragraph without a sentence end on the page moves
        // whole, and the heading above it then goes along.
        {"heading above a long action", 40, {{"SH", "INT. HOUSE - DAY"}, {"A", Paragraph(20, 61)}}, "1@720", "1@720", "0@0"},
    });
}

TEST_F(ScriptPageBreakRulesTest, ActionKeepsTwoLinesOnEachSide)
{
    Check({
        {"two lines split", 53, {{"A", Paragraph(2, 61)}}, "0@60", "0@0", "0@0"},
        {"two lines under a heading", 51, {{"SH", "INT. HOUSE - DAY"}, {"A", Paragraph(2, 61)}}, "1@60", "0@0", "0@0"},
        {"three lines, two on the page", 52, {{"A", Paragraph(3, 61)}}, "0@120", "0@0", "0@0"},
        {"last line alone, a sentence end before", 51, {{"A", Words(31, {13})}, {"A", "x"}}, "0@180", "0@120", "0@84"},
        {"last line alone, the line before ends one", 51, {{"A", Words(31, {19})}, {"A", "x"}}, "0@180", "0@120", "0@120"},
        {"last line alone, no sentence end", 51, {{"A", Words(31)}, {"A", "x"}}, "0@180", "0@120", "0@0"},
        {"long paragraph split late", 46, {{"A", Words(100, {75})}}, "0@480", "0@480", "0@456"},
    });
}

TEST_F(ScriptPageBreakRulesTest, CharacterCueStaysWithItsSpeech)
{
    Check({
        {"cue last", 53, {{"C", "JOHN"}, {"D", "Hello."}}, "1@0", "0@0", "0@0"},
        {"cue under a heading", 51, {{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hello."}}, "2@0", "0@0", "0@0"},
        {"cue before action stays", 53, {{"C", "JOHN"}, {"A", "x"}}, "1@0", "1@0", "1@0"},
    });
}

TEST_F(ScriptPageBreakRulesTest, SpeechNeverLeavesOneLineAlone)
{
    Check({
        {"last speech line alone, cue near", 51, {{"C", "JOHN"}, {"D", Paragraph(3, 36)}, {"A", "x"}}, "1@72", "0@0", "0@0"},
        {"last speech line alone, cue far", 48, {{"C", "JOHN"}, {"D", Words(31, {9})}, {"A", "x"}}, "1@180", "1@144",
            "1@60"},
        {"cue and one speech line at the bottom", 52, {{"C", "JOHN"}, {"D", Paragraph(3, 36)}}, "1@36", "0@0", "0@0"},
        {"parentheticals under the cue", 51, {{"C", "JOHN"}, {"P", "(quietly)"}, {"P", "(then)"}, {"D", Paragraph(2, 36)}},
            "3@0", "0@0", "0@0"},
        {"three parentheticals under the cue", 50,
            {{"C", "JOHN"}, {"P", "(quietly)"}, {"P", "(then)"}, {"P", "(beat)"}, {"D", Paragraph(2, 36)}}, "4@0", "0@0", "0@0"},
        {"speech split at a sentence", 49, {{"C", "JOHN"}, {"D", Words(31, {20})}}, "1@144", "1@144", "1@126"},
        {"parenthetical moves whole", 50, {{"C", "JOHN"}, {"D", Paragraph(2, 36)}, {"P", "(a parenthetical that runs to two. lines)"},
            {"D", Paragraph(2, 36)}}, "2@27", "2@27", "2@0"},
    });
}

TEST_F(ScriptPageBreakRulesTest, TransitionNeverBeginsAPageAlone)
{
    // Three action lines cannot leave two on each side, so the whole paragraph goes with the
    // transition.
    Check({
        {"action above", 51, {{"A", Paragraph(3, 61)}, {"T", "CUT TO:"}}, "1@0", "0@0", "0@0"},
        {"speech above", 52, {{"C", "JOHN"}, {"D", "Hello."}, {"T", "CUT TO:"}}, "2@0", "0@0", "0@0"},
        {"general above", 53, {{"G", "x"}, {"T", "CUT TO:"}}, "1@0", "0@0", "0@0"},
    });
}

} // namespace
