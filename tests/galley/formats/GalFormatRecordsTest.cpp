/*
 * Exercises the engine's record helpers on small records built in memory: format masks, masked
 * compare and merge, font name forms, tab lookup, text conversion, byte order marks and scaling.
 * Style, font and paragraph records are zero-filled by the engine's fill functions before a test
 * sets the few members it is about, so a difference found comes from those members. Many tests
 * reuse one record through several calls, so the order of the lines within a test matters. The
 * records are local to each test.
 */
#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The record is declared without initialisers, so the fill has to come before any member is read.
// Tests also compare two of these records with memcmp, which works only if both start from the
// same bytes.
style_info cleared_style()
{
    style_info style;
    gal_fill_style_info(&style, 0);
    return style;
}

// Length-prefixed form: unit 0 holds the character count, the characters start at unit 1, and no
// terminator is written. "Courier" puts 7 in field[0] and 'C' in field[1]. Nothing is bounded
// here, so the caller's name must leave room for the prefix.
void set_prefixed(char16_t* field, const std::u16string& name)
{
    field[0] = static_cast<char16_t>(name.size());
    std::memcpy(field + 1, name.data(), name.size() * sizeof(char16_t));
}

void set_terminated(char16_t* field, const std::u16string& name)
{
    std::memcpy(field, name.data(), name.size() * sizeof(char16_t));
    // A name that fills all gal_font_name_units gets no terminator, because the zero would land
    // one unit past them. The 64-character name used further down depends on this helper accepting
    // long names.
    if (name.size() < gal_font_name_units)
        field[name.size()] = 0;
}

font_rec font_named(const std::u16string& name, bool terminated)
{
    font_rec font;
    gal_fill_font_info(&font, 0);
    if (terminated) {
        set_terminated(font.font_name, name);
        // This bit marks the name as zero-terminated. Without it the first character would be
        // taken for a length: the 'C' of "Courier" would read as 67. It is set after the fill,
        // which would otherwise clear it.
        font.font_flags = 0x1;
    } else {
        set_prefixed(font.font_name, name);
    }
    return font;
}

// Slot n corresponds to bit n, and any non-zero slot value sets the bit, as 1 and 5 both do. The
// way back writes -1 for a set bit, so a trip through the bits does not preserve the slot's
// original value.
TEST(GalFormatRecordsTest, SlotBitsMapOneSlotToOneBit)
{
    style_info style = cleared_style();
    style.styles[0] = 1;
    EXPECT_EQ(gal_styles_to_bits(&style), 1);
    style.styles[0] = 0;
    style.styles[33] = 5;
    // The 1 is widened before the shift because bit 33 does not fit in a 32-bit int.
    EXPECT_EQ(gal_styles_to_bits(&style), int64_t(1) << 33);

    style.point = 0xC0000;
    // Slot 33 still holds 5 from the step above, so its zero afterwards shows that clear bits
    // overwrite their slots too, not just set ones.
    gal_bits_to_styles((int64_t(1) << 12) | 1, &style);
    EXPECT_EQ(style.styles[0], -1);
    EXPECT_EQ(style.styles[12], -1);
    EXPECT_EQ(style.styles[33], 0);
    gal_bits_to_styles(0, &style);
    for (int16_t slot : style.styles)
        EXPECT_EQ(slot, 0);
    EXPECT_EQ(style.point, 0xC0000) << "only the slots change";
}

// The comparison covers the first gal_style_format_bytes of the record. The two bookkeeping
// members lie outside that prefix and point lies inside it, so moving a member across the boundary
// changes which styles count as equal.
TEST(GalFormatRecordsTest, TheFormatPartLeavesOutMaintenanceAndUseCount)
{
    style_info a = cleared_style();
    style_info b = cleared_style();
    b.maintenance = 0x2;
    b.used_ctr = 7;
    EXPECT_EQ(std::memcmp(&a, &b, size_t(gal_style_format_bytes)), 0);
    b.point = 1;
    EXPECT_NE(std::memcmp(&a, &b, size_t(gal_style_format_bytes)), 0);
}

// The fourth argument picks the layout: 0 for a style, 1 for a paragraph, 2 for a font, and a
// negative number for that many bytes of longs. The last argument picks the mode: 0 clears mask
// members that differ and leaves the rest, so the mask starts full; 1 sets members that are equal,
// so it starts empty.
TEST(GalFormatRecordsTest, CommonFormatMasksClearWhatDiffersAndSetWhatIsEqual)
{
    style_info a = cleared_style();
    style_info b = cleared_style();
    b.styles[0] = -1;                 // a slot
    b.point = 0xD0000;                // a long
    b.autocorrect_typo[3] = 9;        // past the compared units
    b.fg_color.green = 1;             // one unit of a colour
    style_info mask;
    gal_fill_style_info(&mask, 0xFF);
    gal_build_mask(&a, &b, &mask, 0, 0);
    EXPECT_EQ(mask.styles[0], 0);
    EXPECT_EQ(mask.styles[1], -1);
    // The member is cleared as a whole: 0 against 0xD0000 differs in three bits, yet no bit of the
    // mask's point survives.
    EXPECT_EQ(mask.point, 0);
    EXPECT_EQ(mask.char_width, -1);
    EXPECT_EQ(mask.fg_color.green, 0);
    EXPECT_EQ(mask.fg_color.red, 0xFFFF);
    EXPECT_EQ(mask.autocorrect_typo[3], 0xFFFF) << "units after the third are not compared";

    style_info found = cleared_style();
    gal_build_mask(&a, &b, &found, 0, 1);
    EXPECT_EQ(found.styles[0], 0);
    EXPECT_EQ(found.styles[1], -1);
    EXPECT_EQ(found.point, 0);
    // In both modes a unit that is not compared keeps what the caller filled in: 0xFFFF in the
    // full mask above, 0 here.
    EXPECT_EQ(found.autocorrect_typo[3], 0);

    par_info pa;
    par_info pb;
    gal_fill_par_info(&pa, 0);
    gal_fill_par_info(&pb, 0);
    pb.tabs[3].tab_position = 72;
    pb.par_values8[7] = 1;
    par_info par_mask;
    gal_fill_par_info(&par_mask, 0xFF);
    gal_build_mask(&pa, &pb, &par_mask, 1, 0);
    EXPECT_EQ(par_mask.tabs[3].tab_position, 0);
    // Position and kind of the same tab are compared separately, so a moved tab still counts as
    // having a common kind.
    EXPECT_EQ(par_mask.tabs[3].tab_kind, -1);
    EXPECT_EQ(par_mask.par_values8[7], 0);
    EXPECT_EQ(par_mask.par_values8[6], -1);

    int64_t la[3] = {1, 2, 3};
    int64_t lb[3] = {1, 5, 3};
    int64_t long_mask[3] = {-1, -1, -1};
    gal_build_mask(la, lb, long_mask, -16, 0);
    EXPECT_EQ(long_mask[0], -1);
    EXPECT_EQ(long_mask[1], 0);
    EXPECT_EQ(long_mask[2], -1) << "-16 compares two longs";
}

// Unit by unit these names differ at once, 7 against 'C', yet they are one name. The mask is
// therefore set across units 0 to 63 as a block, while unit 64 keeps its zero fill.
TEST(GalFormatRecordsTest, FontMasksCompareNamesWhateverTheirForm)
{
    font_rec prefixed = font_named(u"Courier", false);
    font_rec terminated = font_named(u"Courier", true);
    font_rec mask;
    gal_fill_font_info(&mask, 0);
    gal_build_mask(&prefixed, &terminated, &mask, 2, 1);
    EXPECT_EQ(mask.font_name[0], 0xFFFF);
    EXPECT_EQ(mask.font_name[63], 0xFFFF);
    EXPECT_EQ(mask.font_name[64], 0);
    EXPECT_EQ(mask.font_flags, 0) << "the flags differ";
    EXPECT_EQ(mask.font_charset, -1);
}

TEST(GalFormatRecordsTest, MaskedCompareAndMerge)
{
    style_info record = cleared_style();
    record.styles[0] = 0x0F0F;
    style_info key = cleared_style();
    key.styles[0] = 0x000F;
    style_info mask = cleared_style();
    mask.styles[0] = -1;
    // The answer is 1 for a match and 0 for none. The mask picks slot 0, where 0x0F0F and 0x000F
    // differ.
    EXPECT_EQ(gal_masked_compare(&record, &key, &mask, nullptr, gal_style_format_bytes), 0);
    style_info filter = cleared_style();
    filter.styles[0] = 0x00FF;
    // The filter is applied to the record's bits before comparing: 0x0F0F & 0x00FF is 0x000F,
    // which equals the key.
    EXPECT_EQ(gal_masked_compare(&record, &key, &mask, &filter, gal_style_format_bytes), 1);
    // The same value passed as the mask gives no match, since a non-zero mask unit selects the
    // whole unit instead of single bits.
    EXPECT_EQ(gal_masked_compare(&record, &key, &filter, nullptr, gal_style_format_bytes), 0);
    // With no key the question becomes whether a selected unit of the record is non-zero: slot 0
    // is, slot 1 below is not.
    EXPECT_EQ(gal_masked_compare(&record, nullptr, &mask, nullptr, gal_style_format_bytes), 1);
    mask.styles[0] = 0;
    mask.styles[1] = -1;
    EXPECT_EQ(gal_masked_compare(&record, nullptr, &mask, nullptr, gal_style_format_bytes), 0);

    style_info target = cleared_style();
    EXPECT_EQ(gal_merge_by_mask(&target, &record, &mask, gal_style_format_bytes), 0) << "slot 1 is equal";
    mask.styles[0] = -1;
    EXPECT_EQ(gal_merge_by_mask(&target, &record, &mask, gal_style_format_bytes), 1);
    EXPECT_EQ(target.styles[0], 0x0F0F);
}

// Two roads to one record: a masked merge gives the target each unit the mask selects from the
// source and keeps the others, and answers whether any unit changed, as a merge unit by unit
// does, for masks selecting nothing, a unit here and there, whole stretches or everything, over
// lengths of whole blocks of units and of blocks and a few units more, odd byte counts and a style
// format part included, at records starting on and off a block's boundary.
TEST(GalFormatRecordsTest, AMaskedMergeTakesTheSelectedUnitsAsAMergeUnitByUnit)
{
    // A fixed seed makes a failing case repeat exactly. The upper half of the state is returned
    // because the low bits of such a generator repeat after short periods.
    std::uint32_t seed = 99;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint16_t>(seed >> 16);
    };
    constexpr int kUnits = 400;
    struct Mask {
        std::string what;
        bool (*selects)(int unit, std::uint16_t random);
    };
    const Mask masks[] = {
        {"nothing", [](int, std::uint16_t) { return false; }},
        {"one unit in a hundred", [](int unit, std::uint16_t) { return unit % 100 == 37; }},
        {"scattered", [](int, std::uint16_t random) { return random % 7 == 0; }},
        {"a stretch", [](int unit, std::uint16_t) { return unit >= 60 && unit < 140; }},
        {"the last unit", [](int unit, std::uint16_t) { return unit == kUnits - 1; }},
        {"everything", [](int, std::uint16_t) { return true; }},
    };
    constexpr int kShifts = 3;
    for (const Mask& m : masks) {
        // A length counts whole units only, so an odd last byte is ignored: 65 bytes merge 32
        // units, and 1 byte merges none.
        for (const std::int64_t bytes : {std::int64_t(0), std::int64_t(1), std::int64_t(2), std::int64_t(62),
                                         std::int64_t(64), std::int64_t(65), std::int64_t(130), gal_style_format_bytes,
                                         std::int64_t(640), std::int64_t(2 * kUnits - 1), std::int64_t(2 * kUnits)}) {
            for (const bool sameSource : {false, true}) {
                for (const int shift : {0, 1, kShifts}) {
                    std::uint16_t target[kUnits + kShifts];
                    std::uint16_t source[kUnits + kShifts];
                    std::uint16_t mask[kUnits + kShifts];
                    // All units are filled, including those outside the merged run. The pattern is
                    // asked for u - shift, so it stays tied to the start of the run: with a shift
                    // of 3, "the last unit" is index 402, the end of the array.
                    for (int u = 0; u < kUnits + kShifts; ++u) {
                        target[u] = next();
                        source[u] = sameSource ? target[u] : next();
                        // Any non-zero unit selects, not only all ones.
                        mask[u] = m.selects(u - shift, next()) ? static_cast<std::uint16_t>(next() | 1) : 0;
                    }
                    std::uint16_t expected[kUnits + kShifts];
                    std::memcpy(expected, target, sizeof target);
                    bool changed = false;
                    for (std::int64_t u = shift; u < shift + bytes / 2; ++u) {
                        if (mask[u] != 0) {
                            // The comparison has to precede the assignment; afterwards the two
                            // units would be equal and no change would be noticed.
                            changed = changed || expected[u] != source[u];
                            expected[u] = source[u];
                        }
                    }
                    const std::string trace = m.what + ", " + std::to_string(bytes) + " bytes" +
                        (sameSource ? ", same" : "") + ", " + std::to_string(shift) + " units in";
                    EXPECT_EQ(gal_merge_by_mask(target + shift, source + shift, mask + shift, bytes), changed ? 1 : 0)
                        << trace;
                    // The whole array is compared, not just the run, so a write before the shift
                    // or after the last merged unit fails as well.
                    EXPECT_EQ(std::memcmp(target, expected, sizeof target), 0) << trace;
                }
            }
        }
    }
}

// Slot 8 gives 4, or 8 when class bit 0x1000 is set, and slot 2 gives a code only with that bit.
// Codes of several slots add up: slots 7 and 18 together give 1 + 16 = 17.
TEST(GalFormatRecordsTest, DecorationCodes)
{
    struct decoration_case {
        int slot;
        int64_t class_bits;
        int64_t code;
    };
    for (const decoration_case& c : {decoration_case{7, 0, 1}, decoration_case{9, 0, 2}, decoration_case{8, 0, 4},
             decoration_case{18, 0, 16}, decoration_case{8, 0x1000, 8}, decoration_case{2, 0x1000, 8},
             decoration_case{2, 0, 0}}) {
        style_info style = cleared_style();
        style.styles[c.slot] = -1;
        style.class_bits = c.class_bits;
        EXPECT_EQ(gal_style_decorations(&style), c.code) << "slot " << c.slot << " class " << c.class_bits;
    }
    style_info both = cleared_style();
    both.styles[7] = -1;
    both.styles[18] = -1;
    EXPECT_EQ(gal_style_decorations(&both), 17);
}

TEST(GalFormatRecordsTest, FontNamesInEitherFormAreTheSameName)
{
    const font_rec prefixed = font_named(u"Courier", false);
    const font_rec terminated = font_named(u"Courier", true);
    EXPECT_EQ(gal_same_font_name(&prefixed, &terminated, 0), 1);
    EXPECT_EQ(gal_same_font_name(&prefixed, &terminated, 1), 1) << "both second names are empty";
    const font_rec other = font_named(u"Courie", false);
    EXPECT_EQ(gal_same_font_name(&prefixed, &other, 0), 0);

    font_rec normalised = terminated;
    // Normalising rewrites the name as length-prefixed and clears the form bit. The two must
    // change together, since the bit decides how the first unit is read.
    gal_normalize_font_names(&normalised);
    EXPECT_EQ(normalised.font_flags & 0x1, 0);
    EXPECT_EQ(normalised.font_name[0], 7);
    EXPECT_EQ(std::u16string(normalised.font_name + 1, 7), u"Courier");
}

TEST(GalFormatRecordsTest, NamesFromOutsideNeverLeadAScanOutOfTheirField)
{
    // A name field full of characters (no terminator) and a length prefix far above 64.
    font_rec unterminated;
    gal_fill_font_info(&unterminated, 0);
    for (char16_t& unit : unterminated.font_name)
        unit = u'x';
    unterminated.font_flags = 0x1;
    font_rec oversized;
    gal_fill_font_info(&oversized, 0);
    for (char16_t& unit : oversized.font_name)
        unit = u'x';
    oversized.font_name[0] = 0xFFFF;
    EXPECT_EQ(gal_same_font_name(&unterminated, &unterminated, 0), 1);
    EXPECT_EQ(gal_same_font_name(&oversized, &oversized, 0), 1);
    EXPECT_EQ(gal_same_font_name(&unterminated, &oversized, 0), 0) << "65 characters against 64";

    gal_normalize_font_names(&unterminated);
    // The normalised name keeps 64 units in all: the length in unit 0, 62 characters in units 1 to
    // 62 and a zero in unit 63.
    EXPECT_EQ(unterminated.font_name[0], 62);
    EXPECT_EQ(unterminated.font_name[62], u'x');
    EXPECT_EQ(unterminated.font_name[63], 0);

    // A zero-terminated name of more than 62 characters keeps 62 of them.
    font_rec seventy = font_named(std::u16string(64, u'n'), true);
    gal_normalize_font_names(&seventy);
    EXPECT_EQ(seventy.font_name[0], 62);
}

TEST(GalFormatRecordsTest, TabsAreReadOnlyBelowTheCountInUse)
{
    par_info par;
    gal_fill_par_info(&par, 0);
    par.tabs[2].tab_position = 144;
    par.num_tabs = 3;
    EXPECT_EQ(gal_par_tab(&par, 2)->tab_position, 144);
    // Index 3 equals the count and is already out of use. The lookup then still returns a readable
    // empty tab, not null, so the result can be dereferenced directly.
    EXPECT_EQ(gal_par_tab(&par, 3)->tab_position, 0);
    EXPECT_EQ(gal_par_tab(&par, -1)->tab_position, 0);
    // The count alone is no sufficient bound: 40 is below 4000 but beyond the array, while 31 is
    // still a real tab.
    par.num_tabs = 4000; // from a damaged file
    par.tabs[31].tab_position = 9;
    EXPECT_EQ(gal_par_tab(&par, 31)->tab_position, 9);
    EXPECT_EQ(gal_par_tab(&par, 40)->tab_kind, 0) << "an index past the tab array is the empty tab";
}

TEST(GalFormatRecordsTest, WideStringHelpers)
{
    char16_t target[4] = {1, 1, 1, 1};
    const char16_t ten[] = u"abcdefghij";
    // The capacity includes the terminator, so 4 units hold "abc" and a zero although ten
    // characters were offered.
    EXPECT_EQ(gal_copy_wide_string(target, 4, ten, 10), target);
    EXPECT_EQ(std::u16string(target), u"abc");
    EXPECT_EQ(gal_copy_wide_string(nullptr, 4, ten, 10), nullptr);
    EXPECT_EQ(gal_text_length(nullptr), 0);
    EXPECT_EQ(gal_text_length(ten), 10);
    EXPECT_EQ(gal_wide_byte_size(ten), 20);

    char16_t text[8] = u"font";
    // Works in place: the characters move up one unit to make room for the length, so the buffer
    // needs a unit beyond the text.
    gal_cstring_to_pstring(text);
    EXPECT_EQ(text[0], 4);
    EXPECT_EQ(std::u16string(text + 1, 4), u"font");
    char16_t back[8];
    gal_pstring_to_cstring(back, text);
    EXPECT_EQ(std::u16string(back), u"font");

    char16_t pair[4] = {u'a', u'b', 0, u'z'};
    char16_t copied[4] = {};
    EXPECT_EQ(gal_copy_wide_short(pair, copied, 1), 1);
    EXPECT_EQ(gal_copy_wide_short(pair, copied, 5), 2) << "stops at the terminator";
    EXPECT_EQ(copied[1], u'b');
}

TEST(GalFormatRecordsTest, BytesBecomeUnitsByTheCharacterSet)
{
    const uint8_t abc[] = {'a', 'b', 'c'};
    char16_t units[4] = {};
    EXPECT_EQ(gal_bytes_to_unicode(abc, units, nullptr, 3, nullptr), 3);
    EXPECT_EQ(std::u16string(units, 3), u"abc");
    EXPECT_EQ(gal_bytes_to_unicode(abc, nullptr, nullptr, 3, nullptr), 0);
    EXPECT_EQ(gal_bytes_to_unicode(nullptr, units, nullptr, 3, nullptr), 0);

    alignas(2) const uint8_t marked[] = {0xFF, 0xFE, 'h', 0, 'i', 0};
    char16_t copied[3] = {};
    // Bytes that begin with this mark are already units and are copied as they are. The mark is
    // kept and counted, giving 3 units for 6 bytes.
    EXPECT_EQ(gal_bytes_to_unicode(marked, copied, nullptr, 6, nullptr), 3);
    EXPECT_EQ(std::memcmp(copied, marked, 6), 0);

    galley_rec doc{};
    doc.state = 0; // the document's own character-set word counts
    const uint8_t upper[] = {0x80, 0x9D, 0xE9};
    char16_t converted[3] = {};
    doc.charset_word = 0x10000001; // Mac OS Roman
    gal_bytes_to_unicode(upper, converted, nullptr, 3, &doc);
    EXPECT_EQ(converted[0], 0x00C4);
    doc.charset_word = 0x100; // Windows 1252
    gal_bytes_to_unicode(upper, converted, nullptr, 3, &doc);
    EXPECT_EQ(converted[0], 0x20AC);
    // 0x9D has no character in Windows 1252 and becomes a visible placeholder.
    EXPECT_EQ(converted[1], 0x25AF);
    EXPECT_EQ(converted[2], 0x00E9);
    // In this state charset_word is ignored: it still says Windows 1252, yet 0x80 stays 0x0080.
    doc.state = gal_state_at_creation; // Latin-1
    gal_bytes_to_unicode(upper, converted, nullptr, 3, &doc);
    EXPECT_EQ(converted[0], 0x0080);

    // The conversion may run in place, the bytes at the start of the units' buffer.
    char16_t in_place[3];
    // Three bytes occupy the first half of a six-byte buffer. Writing unit 0 covers bytes 0 and 1,
    // so a plain front-to-back pass would destroy byte 1 before reading it.
    std::memcpy(in_place, upper, 3);
    doc.state = 0;
    doc.charset_word = 0x10000001;
    gal_bytes_to_unicode(reinterpret_cast<uint8_t*>(in_place), in_place, nullptr, 3, &doc);
    EXPECT_EQ(in_place[0], 0x00C4);
    EXPECT_EQ(in_place[2], 0x00C8);
}

TEST(GalFormatRecordsTest, ByteOrderMarksSayWhichOrderTheUnitsAreIn)
{
    // The engine's writer marks text with 0xFFFE in its own order: the mark goes, nothing is swapped.
    char16_t host[] = {0xFFFE, u'a', u'b'};
    EXPECT_EQ(gal_unswap_unicode(host, 3, 0), 2);
    EXPECT_EQ(std::u16string(host, 2), u"ab");
    // The text moves down over the mark, and the unit freed at the end is zeroed.
    EXPECT_EQ(host[2], 0);
    // Even when the caller asked for swapping: the mark knows better.
    char16_t host_asked[] = {0xFFFE, u'a'};
    EXPECT_EQ(gal_unswap_unicode(host_asked, 2, 1), 1);
    EXPECT_EQ(host_asked[0], u'a');
    // Text from a writer of the other byte order reads the mark as 0xFEFF and is swapped back.
    char16_t foreign[] = {0xFEFF, 0x6100, 0x6200};
    EXPECT_EQ(gal_unswap_unicode(foreign, 3, 0), 2);
    EXPECT_EQ(std::u16string(foreign, 2), u"ab");
    // Without a mark, the caller decides.
    char16_t unmarked[] = {0x6100};
    EXPECT_EQ(gal_unswap_unicode(unmarked, 1, 1), 1);
    EXPECT_EQ(unmarked[0], u'a');
    char16_t lone_mark[] = {0xFFFE};
    EXPECT_EQ(gal_unswap_unicode(lone_mark, 1, 0), 0);
    EXPECT_EQ(gal_unswap_unicode(lone_mark, 0, 0), 0);

    uint8_t bytes[4] = {};
    const char16_t host_text[] = {0xFFFE, u'x', u'y'};
    EXPECT_EQ(gal_unicode_to_bytes(host_text, bytes, nullptr, 3), 2);
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(bytes[1], 'y');
    const char16_t foreign_text[] = {0xFEFF, 0x7800, 0x7900};
    EXPECT_EQ(gal_unicode_to_bytes(foreign_text, bytes, nullptr, 3), 2);
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(bytes[1], 'y');
    const char16_t plain[] = {u'p', 0x0151};
    EXPECT_EQ(gal_unicode_to_bytes(plain, bytes, nullptr, 2), 2);
    EXPECT_EQ(bytes[0], 'p');
    // Only the low byte of a unit is kept, so 0x0151 becomes 0x51.
    EXPECT_EQ(bytes[1], 0x51);
}

TEST(GalFormatRecordsTest, TypingAfterHiddenTextIsVisible)
{
    galley_rec doc{};
    style_info style = cleared_style();
    style.styles[10] = -1;
    style.styles[33] = -1;
    EXPECT_EQ(gal_default_insert_proc(&doc, &style), 0) << "hidden text is shown";
    doc.attributes = gal_attr_hide_hidden | gal_attr_hide_slot33;
    // Each call clears at most one hiding slot and answers 1 if it did, so a style hidden in both
    // ways needs two calls before the third answers 0.
    EXPECT_EQ(gal_default_insert_proc(&doc, &style), 1);
    EXPECT_EQ(style.styles[10], 0);
    EXPECT_EQ(style.styles[33], -1);
    EXPECT_EQ(gal_default_insert_proc(&doc, &style), 1);
    EXPECT_EQ(style.styles[33], 0);
    EXPECT_EQ(gal_default_insert_proc(&doc, &style), 0);
}

TEST(GalFormatRecordsTest, ScalingAParagraphScalesPositionsAboutTheOriginAndLengthsAsLengths)
{
    par_info par;
    gal_fill_par_info(&par, 0);
    par.left_indent = 150;
    par.first_indent = 110;
    par.tabs[0].tab_position = 200;
    par.spacing_before = 12;
    par.def_tab_space = 24;
    // The ratio is packed with the numerator in the high 16 bits and the denominator in the low
    // ones, here 2/1 about the origin 100. A position of 150 becomes 100 + 50 * 2 = 200, while a
    // length of 12 simply becomes 24.
    const scale_record twice{{0, 100}, (2 << 16) | 1};
    gal_scale_par_info(&twice, &par);
    EXPECT_EQ(par.left_indent, 200);
    EXPECT_EQ(par.first_indent, 120);
    EXPECT_EQ(par.tabs[0].tab_position, 300);
    EXPECT_EQ(par.spacing_before, 24);
    EXPECT_EQ(par.def_tab_space, 48);
    // A ratio of zero means no scaling, so the values stay as the first call left them.
    const scale_record none{{0, 100}, 0};
    gal_scale_par_info(&none, &par);
    EXPECT_EQ(par.left_indent, 200);
}

TEST(GalFormatRecordsTest, RomanCharacterSetsAndColours)
{
    EXPECT_EQ(gal_is_roman_charset(0x10000001), 1);
    EXPECT_EQ(gal_is_roman_charset(3), 1);
    EXPECT_EQ(gal_is_roman_charset(0x100), 0);
    const color_value a{1, 2, 3, 0};
    const color_value b{1, 2, 3, 99};
    const color_value c{1, 2, 4, 0};
    EXPECT_EQ(gal_same_color(&a, &b), 1) << "alpha takes no part";
    EXPECT_EQ(gal_same_color(&a, &c), 0);
    engine_globals globals{};
    globals.page_bk_color = color_value{0xFFFF, 0xFFFF, 0xFFFF, 0};
    // Differs from the page colour in alpha alone, so it still counts as the default background.
    const color_value white{0xFFFF, 0xFFFF, 0xFFFF, 7};
    EXPECT_EQ(gal_is_default_bk_color(&globals, &white), 1);
    EXPECT_EQ(gal_is_default_bk_color(&globals, &a), 0);
}

} // namespace
