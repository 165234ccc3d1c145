// The laid-out line against the same line laid out the long way (GalleyReferenceLine): the glyph
// runs, bounds and direction must be equal to the last bit, over the text of a real screenplay and
// over the edge cases of fonts, fallback, marks and direction.

#include "galley/GalleyTestFonts.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_face.h"
#include "galley/glue/gal_text_line.h"
#include "galley/support/GalleyReferenceLine.h"

#include "core/strings/SVEncodings.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two null fonts count as different, so a run without a font on either side fails the comparison.
// Name and traits are checked besides same_font, because same_font also holds between fonts asked
// for under different family names, such as Courier Scrivora and Courier Prime.
bool SameFont(const std::shared_ptr<const gal_font>& a, const std::shared_ptr<const gal_font>& b)
{
    return a && b && a->same_font(*b) && a->family_name() == b->family_name() &&
           a->symbolic_traits() == b->symbolic_traits();
}

// Lays out the text twice from the same runs and compares with plain equality, so even a rounding
// difference in the last bit fails. A failed ASSERT leaves only this helper: the calling loop goes
// on with its next text, and the label tells which one failed.
void ExpectSameLine(std::u16string_view text, const std::vector<gal_text_font_run>& runs, const std::string& label)
{
    const gal_text_line line(text, runs);
    const GalleyReferenceLine reference(text, runs);
    // Must be fatal: the loop below indexes the line's runs by the reference's count.
    ASSERT_EQ(line.glyph_runs().size(), reference.glyph_runs.size()) << label;
    for (size_t r = 0; r < reference.glyph_runs.size(); ++r) {
        const gal_glyph_run& got = line.glyph_runs()[r];
        const gal_glyph_run& want = reference.glyph_runs[r];
        EXPECT_TRUE(SameFont(got.font, want.font)) << label << " run " << r;
        EXPECT_EQ(got.start, want.start) << label << " run " << r;
        EXPECT_EQ(got.length, want.length) << label << " run " << r;
        EXPECT_EQ(got.right_to_left, want.right_to_left) << label << " run " << r;
        EXPECT_EQ(got.origin, want.origin) << label << " run " << r;
        EXPECT_EQ(got.glyphs, want.glyphs) << label << " run " << r;
        EXPECT_EQ(got.string_indices, want.string_indices) << label << " run " << r;
        // Fatal for the same reason, as advances and positions are indexed up to the reference's
        // glyph count.
        ASSERT_EQ(got.glyph_count(), want.glyph_count()) << label << " run " << r;
        for (size_t g = 0; g < want.glyph_count(); ++g) {
            EXPECT_EQ(got.advances[g].x, want.advances[g].x) << label << " run " << r << " glyph " << g;
            EXPECT_EQ(got.advances[g].y, want.advances[g].y) << label << " run " << r << " glyph " << g;
            EXPECT_EQ(got.positions[g].x, want.positions[g].x) << label << " run " << r << " glyph " << g;
            EXPECT_EQ(got.positions[g].y, want.positions[g].y) << label << " run " << r << " glyph " << g;
        }
    }
    EXPECT_EQ(line.typographic_bounds().width, reference.bounds.width) << label;
    EXPECT_EQ(line.typographic_bounds().ascent, reference.bounds.ascent) << label;
    EXPECT_EQ(line.typographic_bounds().descent, reference.bounds.descent) << label;
    EXPECT_EQ(line.typographic_bounds().leading, reference.bounds.leading) << label;
    // Past the text the caret stands at the line's end in the paragraph's direction.
    EXPECT_EQ(line.offset_for_string_index(int64_t(text.size())),
        reference.right_to_left ? 0.0 : reference.bounds.width)
        << label;
}

// The paragraph texts of the sample script, entities decoded.
std::vector<std::u16string> SampleScriptTexts()
{
    // A file that can't be opened gives an empty string here and so an empty list, which the
    // calling test rejects by its minimum count.
    std::ifstream file(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx", std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::u16string> texts;
    for (size_t at = xml.find("<Text>"); at != std::string::npos; at = xml.find("<Text>", at)) {
        // Steps over the six characters of the opening tag, so that at is where the content
        // starts.
        at += 6;
        const size_t end = xml.find("</Text>", at);
        // An element without a closing tag ends the scan; the texts found before it are kept.
        if (end == std::string::npos)
            break;
        std::string text = xml.substr(at, end - at);
        // The ampersand comes last so that nothing is decoded twice: "&amp;lt;" holds no "&lt;"
        // while that entity is searched for, and ends as the literal text "&lt;". Decoded first,
        // it would go on to become "<".
        for (const auto& [entity, plain] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"},
                 {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (size_t found = text.find(entity); found != std::string::npos; found = text.find(entity, found + 1))
                text.replace(found, entity.size(), plain);
        texts.push_back(sv::ToUTF16(text));
        at = end;
    }
    return texts;
}

// Holds the three fonts the tests lay text out in. A fatal failure in SetUp keeps the test body
// from running, so the tests use the fonts without null checks.
class GalTextLineReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GalleyTestFonts::Load());
        courier = gal_font::with_name(u"Courier Scrivora", 12);
        sans = gal_font::with_name(u"DejaVu Sans", 12);
        ASSERT_NE(courier, nullptr);
        ASSERT_NE(sans, nullptr);
        bold_italic = gal_font::with_family(u"Courier Scrivora", gal_font::trait_bold | gal_font::trait_italic, 9, 12);
        ASSERT_NE(bold_italic, nullptr);
    }

    // One run over the whole text. Its length counts UTF-16 units, not characters, so a character
    // outside the basic plane counts as two.
    std::vector<gal_text_font_run> Whole(std::u16string_view text, std::shared_ptr<const gal_font> font) const
    {
        return {{0, int64_t(text.size()), std::move(font)}};
    }

    std::shared_ptr<const gal_font> courier;
    std::shared_ptr<const gal_font> sans;
    std::shared_ptr<const gal_font> bold_italic;
};

TEST_F(GalTextLineReferenceTest, EveryParagraphOfTheSampleScriptLaysOutAsTheLongWayDoes)
{
    const std::vector<std::u16string> texts = SampleScriptTexts();
    // Without this floor, a missing or unreadable sample would leave the loop nothing to compare
    // and the test would pass.
    ASSERT_GT(texts.size(), 40u);
    size_t index = 0;
    for (const std::u16string& text : texts) {
        const std::string label = "paragraph " + std::to_string(index++);
        ExpectSameLine(text, Whole(text, courier), label);
        // As a printed line is drawn: in pieces of up to 61 characters, in capitals too.
        for (size_t start = 0; start < text.size(); start += 61) {
            // Cuts by UTF-16 units wherever the count falls, even inside a word or between a
            // letter and its mark. A text of 130 units gives pieces of 61, 61 and 8.
            const std::u16string piece = text.substr(start, 61);
            ExpectSameLine(piece, Whole(piece, courier), label + " piece");
        }
        ExpectSameLine(text, Whole(text, bold_italic), label + " in bold italics");
        ExpectSameLine(text, Whole(text, sans), label + " in the sans face");
    }
}

TEST_F(GalTextLineReferenceTest, EdgeCasesOfFallbackMarksAndDirectionLayOutAsTheLongWayDoes)
{
    const std::u16string cases[] = {
        u"INT. KITCHEN - DAY",
        u"a\tb\r\nc\x0B" u"d\x1F" u"e\x7F",
        u"\u201CQuoted\u201D \u2018and\u2019 dashed \u2014 with an ellipsis\u2026 caf\u00E9 se\u00F1or stra\u00DFe",
        u"\u2002en\u2003em\u2009thin\u200Bzero\u2060joiner\u2028line\u2029para",
        u"a\u03B1b \u03A9mega \u0416\u0438\u0437\u043D\u044C",
        u"\u6F22\u5B57 and \U0001F600 smile \U0001F44D\U0001F3FD",
        std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)},
        u"xe\u0301 e\u0301\u0302 \u0301lead q\u0323\u0307 a\u20DD",
        u"ab \u05D0\u05D1 12 \u05D2",
        u"\u05E9\u05DC\u05D5\u05DD, world 3.14",
        u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0661\u0662\u0663 abc",
        u"left \u202Bembedded \u05D0\u202C \u2067isolated\u2069 \u200Fmark\u200E",
        u"\u202Eoverride\u202C and \u2066\u05D0\u2069 and \u2068x\u2069",
        u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937",
        u"zero\u200Dwidth\u200Cjoiners \u2764\uFE0F \u0030\uFE0F\u20E3",
        u"\u05D0\n\u05D1\nabc\n",
        u"12:40 \u2013 10% \u00A3 \u20AC 3/4 #1 @ ^",
    };
    size_t index = 0;
    for (const std::u16string& text : cases) {
        const std::string label = "case " + std::to_string(index++);
        ExpectSameLine(text, Whole(text, courier), label);
        ExpectSameLine(text, Whole(text, bold_italic), label + " in bold italics");
        ExpectSameLine(text, Whole(text, sans), label + " in the sans face");
    }
    // Every ASCII character, controls among them, next to every other.
    std::u16string ascii;
    // The second character steps by seven from the first: 'a' (0x61) is paired with 0x61, 0x68,
    // 0x6F, 0x76 and 0x7D. NUL is among the characters, which is why the string is built from
    // units and not from a literal.
    for (char16_t first = 0; first < 0x80; ++first)
        for (char16_t second = first; second < 0x80; second += 7)
            ascii += {first, second};
    for (size_t start = 0; start < ascii.size(); start += 61) {
        const std::u16string piece = ascii.substr(start, 61);
        ExpectSameLine(piece, Whole(piece, courier), "ASCII from " + std::to_string(start));
        ExpectSameLine(piece, Whole(piece, sans), "ASCII in the sans face from " + std::to_string(start));
    }
    // Several runs: gaps, overlaps, runs past the text, a run without a font, mixed faces and sizes.
    const std::u16string mixed = u"Bold \u05D0\u05D1 and e\u0301 in \u03B1 three \U0001F600 faces";
    const auto large = courier->copy_at_size(24);
    // Each run is start, length, font, against a text of 34 units. {15, 40} and {8, 100} reach
    // past the end, {-4, 6} starts before the text and covers only units 0 and 1 of it, and {30,
    // 0} is empty. {12, 1} takes the "e" at 12 but not its accent at 13. The second list is not in
    // text order, and the fourth gives the same two units to two fonts.
    const std::vector<std::vector<gal_text_font_run>> attributions = {
        {{0, 5, courier}, {5, 10, sans}, {15, 40, large}},
        {{3, 4, large}, {0, 2, sans}, {20, 3, courier}},
        {{0, 8, nullptr}, {8, 100, sans}},
        {{6, 2, sans}, {6, 2, courier}, {12, 1, large}},
        {{-4, 6, large}, {30, 0, courier}},
    };
    for (size_t a = 0; a < attributions.size(); ++a)
        ExpectSameLine(mixed, attributions[a], "attribution " + std::to_string(a));
}

// Checks what the layout without the shaper rests on: which faces are marked as mapping glyph by
// glyph, and that the face's own glyph and advance lookups give what HarfBuzz gives for the same
// font.
TEST_F(GalTextLineReferenceTest, TheFacesGlyphTablesAnswerAsTheFaceDoes)
{
    // The script font's faces have no layout table, so their lines above are laid out without
    // the shaper; the sans face's are shaped.
    EXPECT_TRUE(courier->face().maps_glyph_by_glyph());
    EXPECT_TRUE(bold_italic->face().maps_glyph_by_glyph());
    EXPECT_FALSE(sans->face().maps_glyph_by_glyph());
    for (const auto& font : {courier, bold_italic, sans}) {
        hb_font_t* shaper = font->face().shaping_font();
        for (char32_t c = 0; c < 0x2100; ++c) {
            hb_codepoint_t glyph = 0;
            // A character the face lacks is expected as glyph 0, whatever HarfBuzz leaves in glyph
            // when the lookup fails.
            const uint32_t want = hb_font_get_nominal_glyph(shaper, c, &glyph) ? glyph : 0;
            ASSERT_EQ(font->face().glyph_for(c), want) << " U+" << std::hex << uint32_t(c);
            if (c < 0x80) {
                // The advance is that of the expected glyph, so an ASCII character the face lacks
                // must answer with the advance of glyph 0.
                ASSERT_EQ(font->face().ascii_advance(char16_t(c)), hb_font_get_glyph_h_advance(shaper, want));
            }
        }
    }
}

// A line below the Hebrew block is laid out without running the bidirectional algorithm: no
// character there raises a level.
TEST_F(GalTextLineReferenceTest, NoCharacterBelowTheHebrewBlockIsRightToLeftOrADirectionControl)
{
    // Stops at U+058F, just before the Hebrew block. The classes come from the linked ICU's
    // tables, so a change of that data shows here. European digits are allowed: with no
    // right-to-left character before them in a left-to-right paragraph, the bidirectional
    // algorithm treats them as left-to-right.
    for (UChar32 c = 0; c < 0x590; ++c) {
        const UCharDirection direction = u_charDirection(c);
        EXPECT_TRUE(direction != U_RIGHT_TO_LEFT && direction != U_RIGHT_TO_LEFT_ARABIC &&
                    direction != U_ARABIC_NUMBER && direction != U_LEFT_TO_RIGHT_EMBEDDING &&
                    direction != U_LEFT_TO_RIGHT_OVERRIDE && direction != U_RIGHT_TO_LEFT_EMBEDDING &&
                    direction != U_RIGHT_TO_LEFT_OVERRIDE && direction != U_POP_DIRECTIONAL_FORMAT &&
                    direction != U_LEFT_TO_RIGHT_ISOLATE && direction != U_RIGHT_TO_LEFT_ISOLATE &&
                    direction != U_FIRST_STRONG_ISOLATE && direction != U_POP_DIRECTIONAL_ISOLATE)
            << std::hex << c;
    }
}

} // namespace
