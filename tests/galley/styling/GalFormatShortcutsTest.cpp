/*
 * Drives the shortcuts that format text directly (style bits, point size, colours, font name,
 * class bits) and reads the outcome from the style records or the matching getters. The setters
 * get an explicit range, while the getters answer for the selection, so text is selected before
 * they are asked. A getter that answers 1 or 0 tells whether the whole selection agrees. Each test
 * ends with the document check, which also catches damage to runs and use counts.
 */
#include "galley/glue/gal_context.h"
#include "galley/selection/GalSelectionFixture.h"

#include <gtest/gtest.h>

namespace {

int16_t shortcut_slot_at(GalleyTestDocument& doc, int64_t offset, int slot)
{
    return galley_record<style_info>(doc->styles, doc.style_index_at(offset))->styles[slot];
}

// Slot n of a style's array is bit n of the masks, so bit(17) is 0x20000. The 1 is widened before
// the shift, which keeps slots from 31 up from overflowing an int.
constexpr int64_t bit(int slot) { return int64_t(1) << slot; }

TEST(GalFormatShortcutsTest, StyleBitsToggleWhereTheSelectionAgreesAndSetWhereItIsMixed)
{
    const struct {
        const char* name;
        int bold_from, bold_to; // bold text before, over "abcdef"
        int16_t after;          // bold over [0, 6) afterwards
    } cases[] = {
        {"all bold switches off", 0, 6, 0},
        {"all plain switches on", 0, 0, -1},
        {"mixed switches on", 2, 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionDocument doc(u"abcdef");
        if (c.bold_to > c.bold_from)
            doc.format_as(c.bold_from, c.bold_to, doc.style_with(0));
        const gal_select_pair all{0, 6};
        // The same call gives both outcomes. With bold over [2, 4) the characters disagree and
        // bold is set; with bold over [0, 6) they agree on it and it is cleared.
        gal_set_style_bits(doc.ref(), bit(0), bit(0), &all, 0);
        for (int64_t offset = 0; offset < 6; ++offset)
            EXPECT_EQ(shortcut_slot_at(doc, offset, 0), c.after) << offset;
        // The mixed case starts as three runs, 0-2, 2-4 and 4-6; once their formats are equal they
        // have to be joined.
        EXPECT_EQ(doc.style_runs().size(), 1u);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
    }
}

TEST(GalFormatShortcutsTest, StyleBitsKeepCaseSlotsApartAndGiveAmountsTheirOnValues)
{
    SelectionDocument doc(u"abcdef");
    doc.format_as(0, 6, doc.style_with(16));
    const gal_select_pair all{0, 6};
    // Capitals take lower case off although the mask does not name slot 16.
    gal_set_style_bits(doc.ref(), bit(15), bit(15), &all, 0);
    EXPECT_EQ(shortcut_slot_at(doc, 0, 15), -1);
    EXPECT_EQ(shortcut_slot_at(doc, 0, 16), 0);
    // Small capitals at 75 percent and a raise of 3; switched off again they are 0, never the
    // complement of their amount.
    gal_set_style_bits(doc.ref(), bit(17) | bit(12), bit(17) | bit(12), &all, 0);
    EXPECT_EQ(shortcut_slot_at(doc, 2, 17), 75);
    EXPECT_EQ(shortcut_slot_at(doc, 2, 12), 3);
    gal_set_style_bits(doc.ref(), bit(17) | bit(12), bit(17) | bit(12), &all, 0);
    EXPECT_EQ(shortcut_slot_at(doc, 2, 17), 0);
    EXPECT_EQ(shortcut_slot_at(doc, 2, 12), 0);
    // Plain text clears every slot but the relative size and the overlay sheet.
    style_info kept = doc.style_with(20, 14);
    kept.styles[21] = 2;
    kept.styles[0] = -1;
    doc.format_as(0, 6, kept);
    gal_set_style_bits(doc.ref(), 0, -1, &all, 0);
    const style_info* plain = galley_record<style_info>(doc->styles, doc.style_index_at(3));
    EXPECT_EQ(plain->styles[0], 0);
    EXPECT_EQ(plain->styles[20], 14);
    EXPECT_EQ(plain->styles[21], 2);
    int64_t bits = 0;
    int64_t common = 0;
    doc.select(0, 6);
    gal_get_style_bits(doc.ref(), &bits, &common);
    // An amount shows up as one bit whatever its value: 14 in slot 20 and 2 in slot 21 read as
    // 0x300000.
    EXPECT_EQ(bits, bit(20) | bit(21));
    // Being off throughout also counts as agreement, so bit 0 is in common although it is missing
    // from bits.
    EXPECT_EQ(common & bit(0), bit(0));
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalFormatShortcutsTest, PointSizeColoursFontNameAndClassBitsRoundTrip)
{
    SelectionDocument doc(u"abcdef");
    const gal_select_pair first{0, 3};
    gal_set_point_size(doc.ref(), 18, &first, 0);
    const gal_rgba red{1.0, 0.0, 0.0, 1.0};
    gal_set_text_color(doc.ref(), &red, &first, 0);
    gal_set_back_color(doc.ref(), &red, &first, 0);
    gal_set_font_name(doc.ref(), u"Courier", &first, 0);
    gal_set_class_bits(doc.ref(), &first, ~int64_t(0), 0x40, 0);

    doc.select(0, 3);
    int64_t points = 0;
    EXPECT_EQ(gal_get_point_size(doc.ref(), &points), 1);
    EXPECT_EQ(points, 18);
    gal_rgba color;
    EXPECT_EQ(gal_get_text_color(doc.ref(), &color), 1);
    EXPECT_DOUBLE_EQ(color.red, 1.0);
    EXPECT_DOUBLE_EQ(color.green, 0.0);
    EXPECT_EQ(gal_get_back_color(doc.ref(), &color), 1);
    EXPECT_DOUBLE_EQ(color.blue, 0.0);
    char16_t name[gal_font_name_units] = {};
    EXPECT_EQ(gal_get_font_name(doc.ref(), name), 1);
    // The first unit holds the length and the characters follow it, so the name is built from a
    // count.
    EXPECT_EQ(std::u16string(name + 1, name[0]), u"Courier");
    EXPECT_EQ(gal_style_class_at(doc.ref(), 1, nullptr) & 0x40, 0x40);

    // Over both parts nothing is common; the second part kept its format.
    doc.select(2, 5);
    EXPECT_EQ(gal_get_point_size(doc.ref(), &points), 0);
    EXPECT_EQ(gal_get_text_color(doc.ref(), &color), 0);
    EXPECT_EQ(gal_get_font_name(doc.ref(), name), 0);
    EXPECT_EQ(gal_style_class_at(doc.ref(), 4, nullptr) & 0x40, 0);
    // The record keeps its size in 16.16 fixed point, whereas the getter above answers whole
    // points.
    EXPECT_EQ(galley_record<style_info>(doc->styles, doc.style_index_at(4))->point, 12 << 16);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

} // namespace
