/*
 * Writes SVFontDesc values to a text and reads them back. A descriptor carries its fields together
 * with marks of which are valid: on writing, the valid ones are applied, and on reading, a field
 * is valid where the whole range agrees on it. The quick query for one style bit is held against
 * that full read, first over small ranges and then over a long screenplay. The last tests turn to
 * the caret, whose format waits for the next typed character, and to the change notices that
 * SetFontDesc sends.
 */
#include "model/galleytext/text/FormatTestText.h"
#include "model/LongScreenplay.h"

#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

class SVGalleyTextFontsTest : public FormatTextFixture {};

// Without a mapping manager the name is answered unchanged. Expected names go through here so that
// the tests hold whichever fonts the mapping picks.
std::string Mapped(const std::string& name) {
    auto& manager = SVFontMappingMgr::GetInstance();
    return manager ? manager->GetMappedFontName(name) : name;
}

TEST_F(SVGalleyTextFontsTest, AFieldIsValidOnlyWhereTheRangeHasOneValue)
{
    Fill(u"abcdef");
    // Three overlapping differences are laid down: bold on the first half, size 18 on the second,
    // and red on the first character alone.
    EXPECT_TRUE(text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(0, 3), false));
    EXPECT_TRUE(text.ApplyFontDesc(SVFontDesc::OnlySize(18), SVRangeSpec(3, 6), false));
    EXPECT_TRUE(text.ApplyFontDesc(SVFontDesc::OnlyTextColor(SVColor::Red()), SVRangeSpec(0, 1), false));

    const SVFontDesc whole = text.GetFontDesc(SVRangeSpec(0, 6));
    EXPECT_EQ(whole.GetValidStyles() & SVFontSpec::kBold, 0u);
    // Valid does not mean set: no character is italic, so the range agrees, and the common answer
    // is off.
    EXPECT_NE(whole.GetValidStyles() & SVFontSpec::kItalic, 0u);
    EXPECT_FALSE(whole.HasStyles(SVFontSpec::kItalic));
    EXPECT_EQ(whole.GetValidStyles() & ~SVFontDesc::kAllStyles, 0u);
    EXPECT_FALSE(whole.IsSizeValid());
    EXPECT_FALSE(whole.IsTextColorValid());
    EXPECT_TRUE(whole.IsBackgroundColorValid());
    EXPECT_TRUE(whole.IsFontValid());

    // Starts at 1 to leave out the red character; both remaining characters are bold, black and of
    // size 12.
    const SVFontDesc first = text.GetFontDesc(SVRangeSpec(1, 3));
    EXPECT_NE(first.GetValidStyles() & SVFontSpec::kBold, 0u);
    EXPECT_TRUE(first.HasStyles(SVFontSpec::kBold));
    EXPECT_TRUE(first.IsSizeValid());
    EXPECT_EQ(first.GetSize(), 12);
    EXPECT_TRUE(first.IsTextColorValid());
    EXPECT_EQ(first.GetTextColor(), SVColor::Black());

    const SVFontDesc last = text.GetFontDesc(SVRangeSpec(3, 6));
    EXPECT_EQ(last.GetSize(), 18);
    EXPECT_FALSE(last.HasStyles(SVFontSpec::kBold));
}

// GetCommonStyleBit against the valid styles and the styles of the whole format read, for the
// bits a text carries, one it never carries, a bit past the style bits and two bits at once.
void ExpectTheCommonStyleBitOfTheFormatRead(const SVGalleyText& text, const SVRangeSpec& range, const char* where)
{
    const SVFontDesc desc = text.GetFontDesc(range);
    for (const std::uint64_t bit : {std::uint64_t{SVFontSpec::kBold}, std::uint64_t{SVFontSpec::kItalic},
                                    std::uint64_t{SVFontSpec::kUnderline}, std::uint64_t{SVFontSpec::kHiddenText},
                                    std::uint64_t{1} << 20, std::uint64_t{1} << 33, std::uint64_t{3}}) {
        // No value means that the range does not agree on the bit, which differs from a value of
        // false.
        const std::optional<bool> common = text.GetCommonStyleBit(bit, range);
        // For the value 3, which has two bits, this holds as soon as one of them is common, and
        // GetCommonStyleBit has to answer in the same way.
        const bool valid = (desc.GetValidStyles() & bit) != 0;
        EXPECT_EQ(common.has_value(), valid) << where << " bit " << bit;
        // A failed EXPECT does not end the function, so this guard keeps an empty optional from
        // being dereferenced.
        if (common && valid) {
            EXPECT_EQ(*common, (desc.GetStyle() & bit) != 0) << where << " bit " << bit;
        }
    }
}

TEST_F(SVGalleyTextFontsTest, TheCommonStyleBitOfARangeIsWhatTheFormatReadTells)
{
    // Empty; then bold, italic and hidden stretches that meet, overlap a break and end the text;
    // every range of it, empty, reversed and past the end too, and the caret's typing format.
    ExpectTheCommonStyleBitOfTheFormatRead(text, SVRangeSpec(0, 0), "empty");
    // The paragraph ends sit at 7 and 18 of 23 characters. Italic on 2..12 therefore crosses the
    // first one, hidden text on 8..19 takes in the second, and the range 20..24 below runs one
    // past the end.
    Fill(u"one two\rthree four\rfive");
    text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(0, 3), false);
    text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(2, 12), false);
    text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kHiddenText), SVRangeSpec(8, 19), false);
    text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold | SVFontSpec::kUnderline), SVRangeSpec(20, 24), false);
    text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kHiddenText), SVRangeSpec(5, 6), false);
    const int size = text.SVGalleyWrapper::GetTextSize();
    // Both loops overshoot on purpose: start begins at -1, and end begins two below start, so
    // negative, reversed, empty and overlong ranges all occur.
    for (int start = -1; start <= size + 1; ++start)
        for (int end = start - 2; end <= size + 2; ++end) {
            const std::string where = std::to_string(start) + "-" + std::to_string(end);
            ExpectTheCommonStyleBitOfTheFormatRead(text, SVRangeSpec(start, end), where.c_str());
        }
    // Gives the caret a format that no character carries, so the query has to take typing formats
    // into account just as the full read does.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(4, 4), false);
    ExpectTheCommonStyleBitOfTheFormatRead(text, SVRangeSpec(4, 4), "typing");
}

TEST_F(SVGalleyTextFontsTest, TheCommonStyleBitAgreesWithTheFormatReadOverAWholeScreenplay)
{
    // Every paragraph, every stretch of ten paragraphs and the whole text.
    LongScreenplay play;
    const SVSPText& script = play.Text();
    const std::vector<int>& starts = play.ParagraphStarts();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // One less than the next start leaves out the paragraph end; the last paragraph has no
        // successor and runs to the text size.
        const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : script.GetTextSize();
        ExpectTheCommonStyleBitOfTheFormatRead(script, SVRangeSpec(starts[i], end), "paragraph");
        if (i + 10 < starts.size())
            ExpectTheCommonStyleBitOfTheFormatRead(script, SVRangeSpec(starts[i], starts[i + 10]), "stretch");
        // Stops at the first paragraph that disagrees, since later ones would mostly repeat the
        // same message.
        if (HasFailure())
            return;
    }
    ExpectTheCommonStyleBitOfTheFormatRead(script, SVRangeSpec(0, script.GetTextSize()), "whole");
}

TEST_F(SVGalleyTextFontsTest, TheMarksOfOtherFeaturesAndTheFontNameGoThroughTheRuns)
{
    Fill(u"abcdef");
    // All marks go into one descriptor, so a field that overwrote another on its way through the
    // text would show when they are read back.
    SVFontDesc marks;
    marks.SetCustomStyle(4);
    marks.SetAdornmentStyle(-1);
    marks.SetTagNumber(7);
    marks.SetTrackedAdditionNumber(2);
    marks.SetTrackedDeletionNumber(3);
    marks.SetTrackedAdditionTimestamp(1700000000);
    marks.SetAutocorrectTypo("teh");
    marks.SetName("Times New Roman");
    marks.SetSize(-14); // the size applied is its absolute value
    EXPECT_TRUE(text.ApplyFontDesc(marks, SVRangeSpec(2, 4), false));

    const SVFontDesc read = text.GetFontDesc(SVRangeSpec(2, 4));
    EXPECT_EQ(read.GetCustomStyle(), 4);
    EXPECT_EQ(read.GetAdornmentStyle(), -1);
    EXPECT_EQ(read.GetTagNumber(), 7);
    EXPECT_EQ(read.GetTrackedAdditionNumber(), 2);
    EXPECT_EQ(read.GetTrackedDeletionNumber(), 3);
    EXPECT_EQ(read.GetTrackedAdditionTimestamp(), 1700000000);
    EXPECT_EQ(read.GetAutocorrectTypo(), "teh");
    EXPECT_EQ(read.GetSize(), 14);
    // Names reach the engine through the font mapping.
    EXPECT_EQ(read.GetName(), Mapped("Times New Roman"));
    EXPECT_TRUE(read.IsFontValid());

    // Reads marked and unmarked characters together, so the marks are no longer common and have to
    // come back as invalid.
    const SVFontDesc mixed = text.GetFontDesc(SVRangeSpec(0, 6));
    EXPECT_FALSE(mixed.IsTagNumberValid());
    EXPECT_FALSE(mixed.IsCustomStyleValid());
    // The mapping may turn the applied name into the font the rest of the text already has. The
    // font is then common to the whole range, so the expected value has to be worked out here.
    EXPECT_EQ(mixed.IsFontValid(), Mapped("Times New Roman") == text.GetFontDesc(SVRangeSpec(0, 1)).GetName());
}

TEST_F(SVGalleyTextFontsTest, ApplyingWhatIsThereChangesNothingAndStylesOffClearsOnlyTheirBits)
{
    Fill(u"abc");
    EXPECT_TRUE(text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold | SVFontSpec::kItalic), SVRangeSpec(0, 3), false));
    // Bold is already on in the whole range, so the answer is false: it tells whether something
    // changed, not whether the call was valid.
    EXPECT_FALSE(text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(0, 3), false));
    // Only the bold bit is named, so italic has to survive.
    EXPECT_TRUE(text.ApplyFontDesc(SVFontDesc::StylesOff(SVFontSpec::kBold), SVRangeSpec(0, 3), false));
    const SVFontDesc read = text.GetFontDesc(SVRangeSpec(0, 3));
    EXPECT_FALSE(read.HasStyles(SVFontSpec::kBold));
    EXPECT_TRUE(read.HasStyles(SVFontSpec::kItalic));
    // A descriptor defining nothing, and a range that does not resolve, change nothing.
    EXPECT_FALSE(text.ApplyFontDesc(SVFontDesc(), SVRangeSpec(0, 3), false));
    EXPECT_FALSE(text.ApplyFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(), false));
    EXPECT_FALSE(text.GetFontDesc(SVRangeSpec()).HasAnyValid());
}

TEST_F(SVGalleyTextFontsTest, SetFontDescOnTheCaretSetsTheTypingFormat)
{
    Fill(u"abc");
    // A caret has no characters to format, so the style is kept for the next one typed there.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(3), false);
    EXPECT_TRUE(text.GetFontDesc(SVRangeSpec(3)).HasStyles(SVFontSpec::kItalic));
    // The text itself keeps its format; what is typed next takes the new one.
    EXPECT_FALSE(text.GetFontDesc(SVRangeSpec(0, 3)).HasStyles(SVFontSpec::kItalic));
    gal_insert(text.GetGalleyRef(), u"d", 1, -1, gal_insert_key, 0, gal_draw_none);
    // The character went in as a key, so pending keys are flushed before the text is read.
    gal_flush_keys(text.GetGalleyRef());
    ASSERT_EQ(wrappertest::TextOf(text), u"abcd");
    EXPECT_TRUE(text.GetFontDesc(SVRangeSpec(3, 4)).HasStyles(SVFontSpec::kItalic));
    // The one notice comes from SetFontDesc; the character was inserted through the engine and
    // adds none.
    EXPECT_EQ(text.notices, (std::vector<int>{65}));
}

TEST_F(SVGalleyTextFontsTest, TheChangeNoticeTellsWhetherTheRangeStartsAtTheSelection)
{
    Fill(u"abcdef");
    wrappertest::Select(text, 2, 4);
    // This range starts where the selection 2-4 starts and gives notice 65; the next one starts at
    // 0 and gives 1.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(2, 4), false);
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(0, 2), false);
    // Nothing changed: no notice.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kUnderline), SVRangeSpec(0, 2), false);
    // A caret away from the selection's caret takes no format.
    EXPECT_FALSE(text.DoSetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(5), false));
    // Four calls, two notices: the repeated style and the refused caret send nothing.
    EXPECT_EQ(text.notices, (std::vector<int>{65, 1}));
}

} // namespace
