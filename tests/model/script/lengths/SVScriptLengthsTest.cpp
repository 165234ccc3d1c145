/*
 * Checks how a script is measured: heights written as eighths of a page and read back, words
 * counted, line heights summed over a range, and page lengths within one page and across a break.
 * The format tests work on plain strings and numbers, while the fixture tests build a script,
 * switch it to page view and compare the measures with line rectangles read from the text. Two
 * slower references stand beside the code under test: a regular expression for the word count, and
 * a line-by-line walk for the summed heights. Expected page fractions rest on the fixed paper
 * size, so the print factory must be in place before a script is built.
 */
#include "model/LongScreenplay.h"
#include "model/SaveReadRoads.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

// US Letter whatever the locale's default printer paper is.
std::unique_ptr<FakePrintFactory> LetterFactory()
{
    auto factory = std::make_unique<FakePrintFactory>();
    // The page rectangle is the paper less 72 points on each side: 612 - 144 = 468 and 792 - 144 =
    // 648. The paper height of 792 is used again as a literal in the page length test, so the two
    // must change together.
    factory->paperRect = {0, 0, 612, 792};
    factory->pageRect = {72, 72, 468, 648};
    return factory;
}

int RegexCount(const std::string& text)
{
    // The lazy quantifier stops at the first word boundary, so a dash between two word characters
    // is a match of its own. In "a--b" the matches are a, the two dashes together, and b, which
    // makes 3.
    static const std::regex words("\\b([\\w-]+?)\\b");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), words), std::sregex_iterator()));
}

TEST(SVScriptLengthsFormatTest, FormatEighthsOfAPrintablePage)
{
    // 720 printable points: one eighth is 90.
    const struct {
        // Heights round up to the next eighth, and eight eighths carry into a whole page. 91
        // points need a second eighth, giving "2/8"; 1500 / 90 is 16.7, so 17 eighths, which is "2
        // 1/8".
        int height;
        const char* text;
    } cases[] = {{0, "0"}, {90, "1/8"}, {91, "2/8"}, {180, "2/8"}, {720, "1"}, {810, "1 1/8"}, {1, "1/8"}, {1500, "2 1/8"}};
    for (const auto& c : cases)
        EXPECT_EQ(SVScriptUtils::FormatEighths(c.height, 720), c.text) << c.height;
    // An eighth under one point is no length at all, not a division by zero.
    EXPECT_EQ(SVScriptUtils::FormatEighths(100, 7), "0");
    // A negative printable height needs the same answer: -40 / 8 is -5, which a test for zero
    // alone would let through as a divisor.
    EXPECT_EQ(SVScriptUtils::FormatEighths(100, -40), "0");
}

TEST(SVScriptLengthsFormatTest, ParseEighthsReadsOnlyTheDigitBeforeTheSlash)
{
    // The whole part may have several digits but has to stand apart from the fraction. "13/8"
    // therefore gives 3/8 = 0.375, neither 1 3/8 nor 13/8, and text without a usable digit gives
    // 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1 3/8", 1.375}, {"13/8", 0.375}, {"5/8", 0.625}, {"2", 2.0}, {"0", 0.0}, {"", 0.0}, {"x", 0.0},
                 {"12 7/8", 12.875}, {"x/8", 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SVScriptUtils::ParseEighths(c.text), c.value) << c.text;
    // Every text FormatEighths makes reads back as its eighths.
    for (int n = 0; n < 40; ++n)
        EXPECT_DOUBLE_EQ(SVScriptUtils::ParseEighths(SVScriptUtils::FormatEighths(n * 90, 720)), n / 8.0) << n;
}

TEST(SVScriptLengthsFormatTest, CountWordsInTextMatchesTheExpression)
{
    // Only dashes that touch a word character at both ends of their run count. In "a- b" the dash
    // has a blank after it, so just a and b remain.
    const struct {
        const char* text;
        int words;
    } cases[] = {
        {"well-known", 3},      // well, the dash, known
        {"a - b", 2},           // a dash between spaces is no word
        {"", 0},
        {"--a--", 1},           // dashes at either end touch no word on their other side
        {"a--b", 3},
        {"a- b", 2},
        {"caf\xC3\xA9 ok", 2},  // a UTF-8 sequence ends a word
        {"x_1\r\rY2", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SVScriptUtils::CountWordsInText(c.text), c.words) << c.text;
        // The expression is held to the same hand-counted table, because the generated corpus
        // below relies on it as the reference.
        EXPECT_EQ(RegexCount(c.text), c.words) << c.text;
    }
}

TEST(SVScriptLengthsFormatTest, CountWordsInTextAgreesWithTheRegularExpressionOnAGeneratedCorpus)
{
    // Pieces weighted towards the bytes that decide boundaries: word bytes, dashes, blanks, marks
    // and multi-byte sequences.
    const std::vector<std::string> pieces = {"a", "Z", "9", "_", "-", "-", " ", "\r", "\n", ".", "'", "\xC3\xA9",
                                             "\xE2\x80\x94", "\t", "\x7F", "\x80"};
    // A fixed seed repeats the same texts on each run with one standard library, so a failing
    // sample can be reproduced. Another library may draw different texts, as the distributions'
    // algorithms are not standardised.
    std::mt19937 random(5309);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // The length counts pieces, not bytes, and may be 0, so empty texts are drawn as well.
    std::uniform_int_distribution<int> length(0, 40);
    for (int sample = 0; sample < 400; ++sample) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        ASSERT_EQ(SVScriptUtils::CountWordsInText(text), RegexCount(text)) << '"' << text << '"';
    }
}

class SVScriptLengthsTest : public GalleyEngineFixture {
protected:
    SVScriptLengthsTest() : printScope(LetterFactory()) {}

    // As a member, the scope is built after the engine fixture's base and destroyed before it, and
    // it lasts for the whole test body.
    const PrintFactoryTestScope printScope;
};

TEST_F(SVScriptLengthsTest, CountWordsTakesTheWholeScriptText)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "A well-known fact."}, {"C", "JOHN"}, {"D", "Yes - no."}});
    const std::string all = built.Text().GetText(SVDocumentRangeSpec(), 0, 0, 0, 0);
    EXPECT_EQ(SVScriptUtils::CountWords(built.Text()), RegexCount(all));
    // The heading gives 3 (its spaced dash is no word), the action 5 (A, well, the dash, known,
    // fact), the name 1 and the dialogue 2. The literal catches an error that both counters would
    // share.
    EXPECT_EQ(SVScriptUtils::CountWords(built.Text()), 11);
}

TEST_F(SVScriptLengthsTest, LineHeightsMeasureEveryLineOnce)
{
    // Wrapped paragraphs of every length around the line width, so that some end in a line of one
    // character, and empty paragraphs between them: every paragraph measures as far as its lines
    // reach on the page.
    std::vector<ScriptRow> rows;
    for (int extra = 0; extra < 8; ++extra) {
        std::string words;
        // The loop stops at 60 characters, twelve times "word ", and the x's then stretch the
        // paragraph to between 60 and 67.
        while (words.size() < 56)
            words += "word ";
        rows.push_back({"A", words + std::string(static_cast<std::size_t>(extra), 'x')});
        rows.push_back({"A", ""});
    }
    ScriptBuilder built(rows);
    SVSPText& text = built.Text();
    text.SetPageView();
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, built.ParagraphStart(index), 0);
        // The range's end is exclusive, so its last position is end - 1. For an empty range that
        // would fall before the start, hence the maximum.
        const int last = std::max(paragraph.start, paragraph.end - 1);
        // A paragraph split over two pages is skipped: the distance between its first and last
        // line would also take in the margins and the page gap, which are no line heights.
        if (text.GetPageIndexAt(SVPositionSpec(paragraph.start), 0) != text.GetPageIndexAt(SVPositionSpec(last), 0))
            continue;
        const SVGenericRect<int> first = text.GetLineRect(SVPositionSpec(paragraph.start));
        const SVGenericRect<int> end = text.GetLineRect(SVPositionSpec(last));
        EXPECT_EQ(SVScriptUtils::SumLineHeights({paragraph.start, paragraph.end}, text), end.Bottom() - first.y)
            << index;
    }
    // An empty range measures its one line; a reversed one nothing.
    const int one = text.GetLineRect(SVPositionSpec(0)).height;
    EXPECT_GT(one, 0);
    EXPECT_EQ(SVScriptUtils::SumLineHeights({0, 0}, text), one);
    EXPECT_EQ(SVScriptUtils::SumLineHeights({5, 2}, text), 0);
    // Two empty paragraphs are two lines.
    ScriptBuilder blanks({{"A", "One"}, {"A", ""}, {"A", ""}, {"A", "Two"}});
    blanks.Text().SetPageView();
    // The end is the start of "Two" and is exclusive, so that paragraph's line must not be added.
    EXPECT_EQ(SVScriptUtils::SumLineHeights({blanks.ParagraphStart(1), blanks.ParagraphStart(3)}, blanks.Text()),
              2 * blanks.Text().GetLineRect(SVPositionSpec(blanks.ParagraphStart(1))).height);
}

TEST_F(SVScriptLengthsTest, PageLengthsOfOnePageAndAcrossAPageBreak)
{
    std::vector<ScriptRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.push_back({"A", "Line " + std::to_string(i)});
    ScriptBuilder built(rows);
    SVSPText& text = built.Text();
    text.SetPageView();
    // Without a second page the page range asked for below would have nothing to resolve to, so
    // the test stops here.
    ASSERT_GE(text.CountPages(0), 2);
    // The two heights serve different measures. The printable height comes from the paper and
    // divides summed line heights; the page height comes from the text's page rectangle and
    // divides distances between lines.
    const int printable = 792 - text.GetTopMargin() - text.GetBottomMargin();
    const int pageHeight = text.GetPageRect().height - text.GetTopMargin() - text.GetBottomMargin();

    // Inside the first page: the line distance over the printable page height.
    const int secondStart = text.GetRange(SVPageRangeSpec(1)).start;
    // The end is the last position still on the first page. With secondStart itself, the bottom
    // rectangle would be read from the second page.
    const SVGenericRange<int> firstPage{0, secondStart - 1};
    const SVGenericRect<int> top = text.GetLineRect(SVPositionSpec(0));
    const SVGenericRect<int> bottom = text.GetLineRect(SVPositionSpec(firstPage.end));
    EXPECT_FLOAT_EQ(SVScriptUtils::CalcPageLengthOfRange(firstPage, text),
                    static_cast<float>(bottom.Bottom() - top.y) / static_cast<float>(pageHeight));

    // Across the break the margins and the gap are left out once: the two pages' lengths add up.
    const SVGenericRange<int> across{0, text.GetTextSize()};
    const SVGenericRange<int> secondPage{secondStart, text.GetTextSize()};
    // The measure over the break is a distance, so it also holds the unfilled strip under the last
    // line of the first page. The third term adds that strip: the distance between the two lines
    // less both margins and the gap. The tolerance allows for rounding in the separate float
    // divisions.
    EXPECT_NEAR(SVScriptUtils::CalcPageLengthOfRange(across, text),
                SVScriptUtils::CalcPageLengthOfRange(firstPage, text) +
                    SVScriptUtils::CalcPageLengthOfRange(secondPage, text) +
                    static_cast<float>(text.GetLineRect(SVPositionSpec(secondStart)).y -
                                       text.GetLineRect(SVPositionSpec(firstPage.end)).Bottom() -
                                       (text.GetTopMargin() + text.GetBottomMargin() + text.GetPageGap())) /
                        static_cast<float>(pageHeight),
                1e-5);

    // Line-height measures take the paper of the print area.
    const int lines = SVScriptUtils::SumLineHeights(across, text);
    EXPECT_FLOAT_EQ(SVScriptUtils::CalcLineHeightPages(across, text),
                    static_cast<float>(lines) / static_cast<float>(printable));
    EXPECT_EQ(SVScriptUtils::GetLengthText(across, text), SVScriptUtils::FormatEighths(lines, printable));
}

TEST_F(SVScriptLengthsTest, APrintableHeightUnderEightPointsMeasuresNothing)
{
    ScriptBuilder built({{"A", "One"}, {"A", "Two"}});
    SVSPText& text = built.Text();
    text.SetPageView();
    // The margins leave 792 - 400 - 388 = 4 points, and an eighth of that is 0 in whole points.
    text.SetTopMargin(400);
    text.SetBottomMargin(388);
    const SVGenericRange<int> all{0, text.GetTextSize()};
    EXPECT_EQ(SVScriptUtils::GetLengthText(all, text), "0");
    const float pages = SVScriptUtils::CalcLineHeightPages(all, text);
    EXPECT_TRUE(std::isfinite(pages));
    EXPECT_EQ(pages, 0.0f);
    // This measure divides by the text's page height instead of the paper's, so only a finite
    // result is asked for, not a particular value.
    EXPECT_TRUE(std::isfinite(SVScriptUtils::CalcPageLengthOfRange(all, text)));
}

TEST_F(SVScriptLengthsTest, ScenesAndTheTextBeforeThemGiveTheirLengthTexts)
{
    ScriptBuilder built({{"A", "Before."}, {"SH", "INT. HOUSE - DAY"}, {"A", "One."}, {"SH", "EXT. YARD - NIGHT"}});
    SVScript& script = built.Script();
    built.Text().SetPageView();
    // The list is built explicitly before scenes, their count or their lengths are read.
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 2);
    EXPECT_EQ(script.GetLengthTextBeforeFirstScene(),
              SVScriptUtils::GetLengthText({0, built.ParagraphStart(1)}, built.Text()));
    EXPECT_NE(script.GetLengthTextBeforeFirstScene(), "0");
    EXPECT_EQ(script.GetScene(0).GetLengthText(), SVScriptUtils::GetLengthText(script.GetSceneRange(0), built.Text()));
    EXPECT_NE(script.GetScene(0).GetLengthText(), "0");

    ScriptBuilder sceneFirst({{"SH", "INT. HOUSE - DAY"}, {"A", "One."}});
    sceneFirst.Script().ForceBuildSceneList();
    // An empty range {0, 0} still sums to one line's height, so a script that opens with a scene
    // must answer "0" without measuring that range.
    EXPECT_EQ(sceneFirst.Script().GetLengthTextBeforeFirstScene(), "0");
    ScriptBuilder none(std::vector<ScriptRow>{{"A", "No scene."}});
    none.Script().ForceBuildSceneList();
    // With no scene at all the answer is "0" too, although the script has text.
    EXPECT_EQ(none.Script().GetLengthTextBeforeFirstScene(), "0");
}

TEST_F(SVScriptLengthsTest, TheOnePassLineWalkSumsWhatTheLineByLineWalkSums)
{
    // Over a whole screenplay: every scene, every paragraph, ranges that start inside a line or
    // end inside one, and the text end.
    LongScreenplay play;
    SVSPText& text = play.Text();
    const int size = text.GetTextSize();
    ASSERT_GE(text.CountPages(0), 100);
    std::vector<SVGenericRange<int>> ranges;
    for (const int start : play.SceneStarts())
        ranges.push_back(SVScene(&text, start).GetRange());
    const std::vector<int>& paragraphs = play.ParagraphStarts();
    // Adding 1 to the index, not subtracting it from the unsigned size, keeps an empty list from
    // wrapping round to a huge bound.
    for (std::size_t i = 0; i + 1 < paragraphs.size(); ++i) {
        ranges.push_back({paragraphs[i], paragraphs[i + 1]});
        // Both ends move into their paragraphs. Where a paragraph is a single character, say from
        // 10 to 11, this gives [13, 13): empty and already past it, but not reversed.
        ranges.push_back({paragraphs[i] + 3, paragraphs[i + 1] + 2});
        ranges.push_back({paragraphs[i], paragraphs[i]});
    }
    // The edges take in the text end, a range reaching 5 past it, and a reversed one, where both
    // walks must still give the same sum.
    for (const SVGenericRange<int> edge : std::vector<SVGenericRange<int>>{
             {0, size}, {size - 1, size}, {size, size}, {size, size + 5}, {0, 0}, {0, 1}, {7, 3}})
        ranges.push_back(edge);
    for (const SVGenericRange<int>& range : ranges)
        ASSERT_EQ(SVScriptUtils::SumLineHeights(range, text), save_roads::LineByLineHeights(range, text))
            << "[" << range.start << ", " << range.end << ")";
}

TEST_F(SVScriptLengthsTest, TheLineWalkAgreesOnShortTextsOfEveryKindOfLine)
{
    // A table of small scripts: wrapped lines, empty paragraphs, a text that ends in a break, a
    // line-ending mark inside a paragraph, a tab, a larger word; every range of each.
    std::string words;
    while (words.size() < 70)
        words += "word ";
    const std::vector<std::vector<ScriptRow>> scripts = {
        {{"A", words}, {"A", ""}, {"A", "Two"}},
        {{"SH", "INT. HOUSE - DAY"}, {"A", "One\nline\ttwo"}, {"A", ""}},
        {{"A", ""}},
        {{"A", words + words}, {"D", "x"}},
    };
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        ScriptBuilder built(scripts[k]);
        SVSPText& text = built.Text();
        // The larger font covers a few characters inside the first wrapped paragraph, so its lines
        // differ in height and a walk that multiplied one height by a line count would fail.
        if (k == 3)
            text.SetFontDesc(SVFontDesc::OnlySize(30), SVRangeSpec(12, 16), false);
        text.SetPageView();
        const int size = text.GetTextSize();
        // The bounds run past both ends of the text, and each end begins one below its start, so
        // reversed, empty and out-of-range cases are all met. The number of ranges grows with the
        // square of the text size, which is why the scripts are kept short.
        for (int start = -1; start <= size + 1; ++start)
            for (int end = start - 1; end <= size + 2; ++end)
                ASSERT_EQ(SVScriptUtils::SumLineHeights({start, end}, text),
                          save_roads::LineByLineHeights({start, end}, text))
                    << k << ": [" << start << ", " << end << ")";
    }
}

} // namespace
