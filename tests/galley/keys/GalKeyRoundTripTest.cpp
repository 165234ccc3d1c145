/*
 * Checks that what one document writes under a key arrives in another, and that hand-built runs of
 * older layouts still read into the current records. In the copying tests the settings are put
 * straight into one document, then copy_key packs a key and hands the data with its extra value to
 * a second document. The remaining reads take runs made by run_builder or typed as bytes, and the
 * old-layout ones set the version on the document beforehand. Text is compared only after
 * gal_finish_read.
 */
#include "galley/keys/GalKeyTestSupport.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace gal_key_test;
using namespace std::string_literals;

namespace {

// Writes one key of a document and reads it into another.
int64_t copy_key(GalleyTestDocument& from, GalleyTestDocument& to, int64_t key, int64_t in_extra = 0)
{
    // write_key overwrites this with the extra value the writer answered, so the reader gets the
    // one that belongs to the data; in_extra only seeds the writer.
    int64_t extra = in_extra;
    const bytes_t data = write_key(from.rec(), key, &extra, in_extra);
    return read_key(to.rec(), key, data, extra);
}

// The block is new and made of one-byte items, so its size equals the byte count; the caller has
// to dispose of it.
memory_ref bytes_ref(GalleyTestDocument& doc, const bytes_t& bytes)
{
    return gal_new_memory_from(doc.engine().get(), bytes.data(), 1, int64_t(bytes.size()));
}

} // namespace

TEST(GalKeyRoundTripTest, HeaderCarriesTheDocumentsSettingsButNotItsTransientState)
{
    GalleyTestDocument doc;
    doc->scroll_origin = co_ordinate{40, 12};
    doc->scale_given = 0x00030002;
    doc->scale.origin = co_ordinate{5, 6};
    doc->doc_bounds = rectangle{{0, 0}, {700, 500}};
    doc->user_ref = 77;
    doc->insert_style = 0xFFFF;
    doc->tab_base = -1;
    doc->h_scroll_unit = 9;
    // Of these four bits only 0x2000 is expected in the reader. The 0x4000 checked beside it below
    // is not set anywhere in this test.
    doc->state |= 0x2000 | 0x40000 | 0x200000 | 0x100;
    doc->attributes |= gal_attr_caret_shown | gal_attr_printing | 0x4;
    GalleyTestDocument other;
    EXPECT_EQ(copy_key(doc, other, 0), 1);
    EXPECT_EQ(other->version, gal_doc_version);
    EXPECT_EQ(other->scroll_origin.v, 40);
    // The test sets scroll_origin alone, so the reader's scroll_pos has to follow from it, as
    // scale.scale has to follow from scale_given.
    EXPECT_EQ(other->scroll_pos.h, 12);
    EXPECT_EQ(other->scale_given, 0x00030002);
    EXPECT_EQ(other->scale.scale, 0x00030002);
    EXPECT_EQ(other->scale.origin.h, 6);
    EXPECT_EQ(other->doc_bounds.bot_right.v, 700);
    EXPECT_EQ(other->user_ref, 77);
    EXPECT_EQ(other->insert_style, 0xFFFF);
    EXPECT_EQ(other->tab_base, -1);
    EXPECT_EQ(other->h_scroll_unit, 9);
    // Layout settings and the form of names come along; an applied sheet, refused keys, a running
    // undo and the caret or printing state of the writer do not.
    EXPECT_EQ(other->state & (0x2000 | 0x4000), 0x2000 | 0x4000);
    EXPECT_EQ(other->state & (0x40000 | 0x200000 | 0x100), 0);
    EXPECT_EQ(other->attributes & (gal_attr_caret_shown | gal_attr_printing), 0);
    EXPECT_TRUE(other->attributes & 0x4);
    // copy_key does not call gal_finish_read, and the reader is expected to carry the reading flag
    // at this point.
    EXPECT_TRUE(other->attributes & gal_attr_reading);
}

TEST(GalKeyRoundTripTest, ScaleFactorsThatCannotBeDividedByAreNotTaken)
{
    struct scale_case {
        int64_t given;
        int64_t kept;
        int64_t factor;
    };
    // Each value is a pair of 16-bit halves, and a zero half refuses the whole value: 0x00020000
    // has a zero low half and 0x00000003 a zero high half, so both end as 0. The negative value
    // has no zero half and is kept. Equal halves, as in 0x00040004, keep the given value but leave
    // the working factor at 0.
    for (const scale_case& c : {scale_case{0x00020001, 0x00020001, 0x00020001}, scale_case{0x00020000, 0, 0},
             scale_case{0x00000003, 0, 0}, scale_case{-0x00020001, -0x00020001, -0x00020001},
             scale_case{0x00040004, 0x00040004, 0}}) {
        SCOPED_TRACE(c.given);
        GalleyTestDocument doc;
        doc->scale_given = c.given;
        GalleyTestDocument other;
        EXPECT_EQ(copy_key(doc, other, 0), 1);
        EXPECT_EQ(other->scale_given, c.kept);
        EXPECT_EQ(other->scale.scale, c.factor);
    }
}

TEST(GalKeyRoundTripTest, DocumentInfoKeepsEachDataBlockInItsPlace)
{
    GalleyTestDocument doc;
    gal_doc_info& info = doc->doc_info;
    info.info_flags = 0x15;
    info.page_gap_v = 18;
    info.info_points33[9] = co_ordinate{3, 4};
    info.info_values42[6] = 42;
    // Only the second and the last references hold data.
    info.info_refs34[1] = bytes_ref(doc, "second"s);
    info.info_ref41 = bytes_ref(doc, "last"s);
    GalleyTestDocument other;
    EXPECT_EQ(copy_key(doc, other, 15), 1);
    const gal_doc_info& read = other->doc_info;
    EXPECT_EQ(read.info_flags, 0x15);
    EXPECT_EQ(read.page_gap_v, 18);
    EXPECT_EQ(read.info_points33[9].h, 4);
    EXPECT_EQ(read.info_values42[6], 42);
    // Empty slots have to stay null instead of closing up: a reader that skipped the gaps would
    // put "second" into slot 0.
    for (int i : {0, 2, 3, 4, 5})
        EXPECT_EQ(read.info_refs34[i], nullptr) << i;
    ASSERT_NE(read.info_refs34[1], nullptr);
    EXPECT_EQ(gal_file_test::bytes_of(read.info_refs34[1]), "second");
    ASSERT_NE(read.info_ref41, nullptr);
    EXPECT_EQ(gal_file_test::bytes_of(read.info_ref41), "last");
    // The test made these two blocks itself, so it disposes of them and clears the references
    // before doc is destroyed with them still in its record.
    gal_dispose_memory(info.info_refs34[1]);
    gal_dispose_memory(info.info_ref41);
    info.info_refs34[1] = info.info_ref41 = nullptr;
}

TEST(GalKeyRoundTripTest, ListsTravelWhole)
{
    GalleyTestDocument doc;
    doc.append(u"Some text to point into.");
    gal_set_memory_size(doc->long_lists[0], 2);
    galley_record<int64_t>(doc->long_lists[0])[1] = -9;
    gal_set_memory_size(doc->long_lists[1], 1);
    galley_record<int64_t>(doc->long_lists[1])[0] = 1 << 30;
    doc->highlight_pairs = gal_alloc_memory(doc.engine().get(), 16, 2, 4, true);
    // Two items of 16 bytes make four 64-bit values, so index 3 is the second half of the last
    // pair; losing the tail of the list would show here.
    galley_record<int64_t>(doc->highlight_pairs)[3] = 8;
    const gal_offset_entry entry{5, 0};
    *static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, false)) = entry;

    GalleyTestDocument other;
    for (int64_t key : {14, 16, 17, 26})
        EXPECT_EQ(copy_key(doc, other, key), 1) << key;
    EXPECT_EQ(gal_get_memory_size(other->long_lists[0]), 2);
    EXPECT_EQ(galley_record<int64_t>(other->long_lists[0])[1], -9);
    EXPECT_EQ(galley_record<int64_t>(other->long_lists[1])[0], 1 << 30);
    ASSERT_NE(other->highlight_pairs, nullptr);
    EXPECT_EQ(gal_get_memory_size(other->highlight_pairs), 2);
    EXPECT_EQ(galley_record<int64_t>(other->highlight_pairs)[3], 8);
    ASSERT_EQ(gal_get_memory_size(other->offset_list), 1);
    EXPECT_EQ(galley_record<gal_offset_entry>(other->offset_list)->offset, 5);

    // No pairs in the file: the reader's list goes.
    EXPECT_EQ(read_key(other.rec(), 14, "\x03"s, 0), 1);
    EXPECT_EQ(other->highlight_pairs, nullptr);
}

TEST(GalKeyRoundTripTest, TextOfABlockArrivesInPiecesOrPastTheLastBlock)
{
    GalleyTestDocument doc;
    const bytes_t first = run_builder(doc.engine().get()).text(u"Hel").end();
    // The units are stored high byte first, 00 6C 00 6F, and still have to arrive as "lo". The
    // literal is split after \x00 because the 6 would otherwise be taken as another hex digit, and
    // the s suffix keeps the zero bytes.
    const bytes_t second = "\x00" "6,\xFF\xFE" "\0l\0o"s + "\x03"s; // the other byte order
    EXPECT_EQ(read_key(doc.rec(), 2, first, 0), 1);
    // Both pieces carry the extra value 0, so the second has to continue the first, 3 + 2 = 5
    // characters, and not replace it.
    EXPECT_EQ(read_key(doc.rec(), 2, second, 0), 1);
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(doc.text(), u"Hello");
    EXPECT_EQ(doc->text_size, 5);

    // Text for an offset past the last block gets a block of its own.
    EXPECT_EQ(read_key(doc.rec(), 2, run_builder(doc.engine().get()).text(u" world").end(), 5), 1);
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(doc.text(), u"Hello world");
    EXPECT_EQ(doc.block_count(), 2);
    // The extra value 5 equals the text size reached above, so no block holds that offset and the
    // new one begins there.
    EXPECT_EQ(doc.block(1)->begin, 5);
}

TEST(GalKeyRoundTripTest, TextLeftInTheFileRecordsItsRange)
{
    GalleyTestDocument doc;
    doc.append(u"0123456789");
    // The range spans 10 bytes, 100 to 110: 2 bytes ahead of four 16-bit units, which matches the
    // block end of 4 checked below.
    const gal_file_range range{100, 100 + 2 + 2 * 4};
    EXPECT_EQ(read_key(doc.rec(), 2, "\x00" "A,"s, 0, const_cast<gal_file_range*>(&range)), 1);
    const text_block* block = doc.block(0);
    // The ten characters appended earlier are replaced by a reference to the file: no text in
    // memory, only the position where the range starts and a hold that says the text is wide.
    EXPECT_EQ(block->text, nullptr);
    EXPECT_EQ(block->file_position, 100);
    EXPECT_EQ(block->hold, gal_hold_wide_in_file);
    EXPECT_EQ(block->end, 4);
}

TEST(GalKeyRoundTripTest, FormatsOfTheOldestFilesReadWithTheirLayout)
{
    GalleyTestDocument doc;
    // The version has to be in place before the read, because the run itself does not say which
    // layout it follows.
    doc->version = 0xFF;
    run_builder styles(doc.engine().get());
    styles.s(0);                                  // insert style
    styles.s(0).s(0).s(0).s(9).s(3).s(1).s(0);    // font index ... shift verb
    styles.l(0x44).l(0);                          // class bits, sheet id
    for (int i = 0; i < 8; ++i)
        styles.s(0);                              // colours
    styles.l(0x55);                               // machine value of the oldest files
    styles.l(0).l(0xA0000).repeat(0, 9);          // char width, point, ... user data 2
    styles.l(0x66);                               // class bits again, replacing the first
    styles.l(0).l(2);                             // user value, use count
    styles.repeat(0, 8);                          // future, embed values
    // Only the last slot is non-zero, so a reader that takes one value too many or too few before
    // it will not find 7 in styles[15].
    for (int i = 0; i < 16; ++i)
        styles.s(i == 15 ? 7 : 0);                // 16 slots
    styles.s(123);                                // nothing more in such a file
    EXPECT_EQ(read_key(doc.rec(), 6, styles.end(), 1), 1);
    const style_info* style = galley_record<style_info>(doc->styles, 0);
    EXPECT_EQ(style->class_bits, 0x66);
    EXPECT_EQ(style->point, 0xA0000);
    EXPECT_EQ(style->styles[15], 7);
    // The run ends its slots at index 15; the record has more, and those have to come out as 0.
    EXPECT_EQ(style->styles[16], 0);
    EXPECT_EQ(style->small_caps_index, 0);
    // The run gives a use count of 2, and the read leaves it one higher.
    EXPECT_EQ(style->used_ctr, 3);

    run_builder fonts(doc.engine().get());
    fonts.bytes("\x05" "Times"s);                 // 8-bit name, no alternate name yet
    fonts.s(0x3).s(0).s(0).s(0);                  // flags, values, script code
    fonts.l(0x1234);                              // character set
    fonts.l(0).repeat(0, 8).l(5).s(9);            // extra, platform values, charset flag, value 3
    EXPECT_EQ(read_key(doc.rec(), 8, fonts.end(), 1), 1);
    const font_rec* font = galley_record<font_rec>(doc->fonts, 0);
    // The length byte and the five letters each become one 16-bit unit, hence 6 units.
    EXPECT_EQ(std::u16string(font->font_name, 6), u"\u0005Times");
    EXPECT_EQ(font->font_charset_flag, gal_charset_default);
    // The run holds 0x3; bit 0x2 is dropped by the read, and so is the 9 that ends the run as
    // value 3.
    EXPECT_EQ(font->font_flags, 0x1);
    EXPECT_EQ(font->font_value3, 0);
    EXPECT_EQ(font->font_charset, 0x34); // the flag of such files names no platform

    // Files up to 0x10011 with a character-set flag of no platform keep the low byte only.
    doc->version = 0x10011;
    // This bit goes with names stored as 16-bit text, which the next run uses in place of the
    // 8-bit name above.
    doc->state |= 0x4000;
    run_builder later(doc.engine().get());
    // Besides the wide name, this layout has a second, here empty, name and one more long before
    // the character set 0x1234.
    later.text(u"\u0005Times").text(u"").s(0).s(0).s(0).s(0).l(0).l(0x1234).l(0).repeat(0, 8).l(3).s(0);
    EXPECT_EQ(read_key(doc.rec(), 8, later.end(), 1), 1);
    EXPECT_EQ(galley_record<font_rec>(doc->fonts, 0)->font_charset, 0x34);
}
