/*
 * Checks single keys: what each packs for a given document, and what a document holds after
 * reading it. Most tests write a key from one document and hand its data, together with its extra
 * value, to read_key on a second one; the extra value often carries the record count, so the two
 * belong together. Layouts of older versions and damaged data are instead built by hand, with a
 * run_builder or as literal bytes. The version and state set on a document before a read steer how
 * its data is understood. The last test compares key_writer with run_builder, value by value.
 */
#include "galley/keys/GalKeyTestSupport.h"
#include "galley/keys/gal_key_pack.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>

using namespace gal_key_test;
using namespace std::string_literals;

namespace {

// Called anew for each access instead of being kept, because a pointer into the list need not
// survive a resize of it.
t_select* points_of(const GalleyTestDocument& doc) { return galley_record<t_select>(doc->selection, 0); }

// A paragraph record of a file stamped 0x10013 (before the paragraph identity) with `tabs` tab
// stops at 10, 20, ... and the values after the list set to recognisable ones.
bytes_t old_par_record(memory_manager* manager, int64_t tabs)
{
    // The values carry no field names, so a reader tells them apart by order alone: one value too
    // many or too few here shifts everything after it.
    run_builder run(manager);
    run.s(1).s(0).l(0);
    run.l(5).l(6).l(7).l(0).l(0).l(0); // indents, line spacing, leading, minimum height
    run.l(0);                          // exact height (from 0x1000B)
    run.repeat(0, 8);                  // spacing, insets, user values, carried 1 and 2
    run.s(0);                          // value 4 (from 0x10010)
    run.l(0).l(3);                     // carried 12, use count
    run.repeat(0, 8);                  // carried 4 to 11
    // The count is written as given, even above the 32 tab stops a paragraph keeps, so that a
    // caller can make a record with more than fit.
    run.s(tabs);
    for (int64_t i = 0; i < tabs; ++i)
        run.l(1).l(10 * (i + 1)).l(0).l(0);
    // Comes straight after the tab list, so it is the first value to go wrong if a reader loses
    // its place among the tab stops.
    run.l(36);                         // default tab spacing
    run.s(0x10);                       // flags
    run.l(0).s(0).s(0).s(0);           // carried 3, values 1 to 3
    run.l(0);                          // named style
    return run.end();
}

} // namespace

TEST(GalKeyContentTest, HelloInOneBlockWritesOneRecordAndTwelveBytesOfText)
{
    GalleyTestDocument doc;
    doc.append(u"Hello");
    // Starts at a value that neither call should give, so the 1 and the 0 expected below must have
    // been set by the writes.
    int64_t extra = -1;
    EXPECT_FALSE(write_key(doc.rec(), 1, &extra).empty());
    EXPECT_EQ(extra, 1);
    const bytes_t text = write_key(doc.rec(), 2, &extra, 0);
    EXPECT_EQ(extra, 0);
    // A zero byte opens a byte block, "C" is its size in hex (12: two bytes of mark and five units
    // of two bytes), and \x03 ends the run. The literal is split because "\x00C" would be read as
    // one escape, and the s suffix keeps the zero bytes that a plain C string would stop at.
    EXPECT_EQ(text, "\x00" "C," "\xFE\xFF" "H\0e\0l\0l\0o\0" "\x03"s);
}

TEST(GalKeyContentTest, DocumentWithoutTextWritesOneBlockRecordAndNoText)
{
    GalleyTestDocument doc;
    int64_t extra = -1;
    EXPECT_FALSE(write_key(doc.rec(), 1, &extra).empty());
    // Even an empty text has one block, so key 1 still writes a record while key 2 has nothing to
    // pack.
    EXPECT_EQ(extra, 1);
    EXPECT_TRUE(write_key(doc.rec(), 2, &extra, 0).empty());
    // A list with nothing in it packs nothing either, so that no block is written.
    EXPECT_TRUE(write_key(doc.rec(), 16, &extra).empty());
    EXPECT_TRUE(write_key(doc.rec(), 23, &extra).empty());
    EXPECT_TRUE(write_key(doc.rec(), 296, &extra).empty());
    EXPECT_TRUE(write_key(doc.rec(), 13, &extra).empty());
}

TEST(GalKeyContentTest, SelectionIsWrittenPointByPointAndReadWithTwoSparePoints)
{
    struct selection_case {
        int16_t ranges;
        std::vector<int64_t> offsets;
        int64_t extra;
        int64_t points_read;
    };
    // The extra value is the number of points in the file, and the reader makes room for two more.
    // A caret writes one of its two equal points, giving 1 and 3; one range gives 2 and 4; two
    // ranges give 4 and 6.
    for (const selection_case& c : {selection_case{0, {3, 3}, 1, 3}, selection_case{1, {1, 4}, 2, 4},
             selection_case{2, {0, 1, 2, 5}, 4, 6}}) {
        SCOPED_TRACE(c.ranges);
        GalleyTestDocument doc;
        doc.append(u"Hello");
        gal_set_memory_size(doc->selection, int64_t(c.offsets.size()));
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            points_of(doc)[i] = t_select{};
            points_of(doc)[i].offset = c.offsets[i];
            // Gives each point its own value, so the checks below can tell which point was read.
            // For the caret the second point must come back as 10, copied from the first, and not
            // as the 11 set here.
            points_of(doc)[i].primary_h = 10 + int64_t(i);
        }
        doc->select_count = c.ranges;
        int64_t extra = 0;
        const bytes_t data = write_key(doc.rec(), 12, &extra);
        EXPECT_EQ(extra, c.extra);

        GalleyTestDocument other;
        other.append(u"Hello");
        EXPECT_EQ(read_key(other.rec(), 12, data, extra), 1);
        ASSERT_EQ(gal_get_memory_size(other->selection), c.points_read);
        EXPECT_EQ(other->select_count, c.ranges);
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_EQ(points_of(other)[i].offset, c.offsets[i]);
            // An insertion point's second point is a copy of the one in the file.
            EXPECT_EQ(points_of(other)[i].primary_h, 10 + std::min<int64_t>(int64_t(i), c.extra - 1));
        }
        EXPECT_EQ(points_of(other)[c.points_read - 1].offset, 0);
    }
}

TEST(GalKeyContentTest, StylesMarkedNotToBeSavedAreLeftOutAndNotCounted)
{
    GalleyTestDocument doc;
    style_info unsaved = doc.plain_style();
    // This bit keeps the record out of the file. The document then holds three styles, plain,
    // unsaved and saved, of which two are counted, and the saved one moves from index 2 to index 1
    // when read.
    unsaved.class_bits |= 0x80000;
    unsaved.point = 0x180000;
    style_info saved = doc.plain_style();
    saved.point = 0x240000;
    *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = unsaved;
    *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = saved;
    // The two records went straight into the list, past the calls that normally add formats, so an
    // index built earlier would not know them.
    gal_forget_format_index(doc.rec());
    int64_t extra = 0;
    const bytes_t data = write_key(doc.rec(), 6, &extra);
    EXPECT_EQ(extra, 2);

    GalleyTestDocument other;
    EXPECT_EQ(read_key(other.rec(), 6, data, extra), 1);
    ASSERT_EQ(gal_get_memory_size(other->styles), 2);
    EXPECT_EQ(galley_record<style_info>(other->styles, 1)->point, 0x240000);
    // The procedures are the engine's defaults, never anything of the file's.
    EXPECT_EQ(galley_record<style_info>(other->styles, 1)->procs.init, doc.globals()->default_style.procs.init);
}

TEST(GalKeyContentTest, StampOfTimeStampsWithShortRecordsIsReadWithTheLayoutBeforeIt)
{
    // One record stamped 0x1000F: 190 bytes hold no time stamp, 298 bytes (the full layout) do.
    struct layout_case {
        bool with_time_stamp;
        uint64_t time_stamp;
        int64_t user_var;
        int64_t used;
    };
    // Both records carry the same version, so only their length can tell the layouts apart. The
    // same three values, 0x777, 5 and 9, then land in different fields. Without a time stamp,
    // 0x777 is the user value and 5 the use count, raised to 6. With one, 0x777 is the stamp, 5
    // the user value and 9 the use count, raised to 10.
    for (const layout_case& c : {layout_case{false, 0, 0x777, 6}, layout_case{true, 0x777, 5, 10}}) {
        SCOPED_TRACE(c.with_time_stamp);
        GalleyTestDocument doc;
        run_builder run(doc.engine().get());
        run.s(0);                                 // insert style
        run.s(0).s(0).s(0).s(9).s(3).s(1).s(0);   // font index ... shift verb
        run.l(0).l(0);                            // class bits, sheet id
        for (int i = 0; i < 8; ++i)
            run.s(0xFFFF);                        // colours
        run.l(0).l(0xC0000).repeat(0, 9);         // char width, point, overhangs ... user data 2
        run.l(0x777).l(5).l(9);                   // the values after them
        if (c.with_time_stamp)
            run.repeat(0, 7).repeat(0, 34).l(0);  // future, embed values, slots, small caps
        else
            run.l(0).l(0).l(0);
        const bytes_t data = run.end();
        // Must be set before the read, since a key's data doesn't say which version wrote it.
        doc->version = 0x1000F;
        EXPECT_EQ(read_key(doc.rec(), 6, data, 1), 1);
        ASSERT_EQ(gal_get_memory_size(doc->styles), 1);
        const style_info* style = galley_record<style_info>(doc->styles, 0);
        EXPECT_EQ(style->time_stamp, c.time_stamp);
        EXPECT_EQ(style->user_var.refcon, c.user_var);
        EXPECT_EQ(style->used_ctr, c.used); // files up to 0x10010 raise the first use count
        EXPECT_EQ(style->point, 0xC0000);
    }
}

TEST(GalKeyContentTest, ParagraphOfAnOldFileKeepsThirtyTwoTabsAndTheValuesAfterThem)
{
    GalleyTestDocument doc;
    doc->version = 0x10013;
    const bytes_t data = old_par_record(doc.engine().get(), 40);
    EXPECT_EQ(read_key(doc.rec(), 7, data, 1), 1);
    ASSERT_EQ(gal_get_memory_size(doc->pars), 1);
    const par_info* par = galley_record<par_info>(doc->pars, 0);
    // The file holds 40 tab stops and 32 are kept, the last at 10 * 32 = 320. The other eight must
    // still be read past: a reader that stopped after 32 would take the 1 that opens the next tab
    // stop as the default spacing, instead of 36.
    EXPECT_EQ(par->num_tabs, 32);
    EXPECT_EQ(par->tabs[31].tab_position, 320);
    EXPECT_EQ(par->def_tab_space, 36);
    EXPECT_EQ(par->par_flags, 0x10);
    EXPECT_EQ(par->left_indent, 5);
    EXPECT_EQ(par->par_used_ctr, 3);
}

TEST(GalKeyContentTest, BlocksWrittenWithoutLineRecordsAskForAllLinesAgain)
{
    GalleyTestDocument doc;
    doc.append(u"Hello\rworld");
    // Sends the text blocks through key 1 into a fresh document and gives back the flags of its
    // first block. It packs anew at each call, so it shows the effect of handlers registered in
    // between.
    auto flags_written = [&] {
        int64_t extra = 0;
        const bytes_t data = write_key(doc.rec(), 1, &extra);
        GalleyTestDocument other;
        other->version = gal_doc_version;
        EXPECT_EQ(read_key(other.rec(), 1, data, extra), 1);
        return galley_record<text_block>(other->text_blocks, 0)->flags;
    };
    // Sets the flags to this one bit, so that the comparisons below are exact and show just what
    // the write adds.
    galley_record<text_block>(doc->text_blocks, 0)->flags = gal_block_valid;
    EXPECT_EQ(flags_written(), gal_block_valid | gal_block_rebuild_all);
    // With a handler for key 3, line records can be saved too, and the blocks no longer have to
    // ask for their lines to be rebuilt.
    gal_set_file_handler(doc.globals(), 3, gal_read_key, gal_write_key, nullptr, nullptr);
    EXPECT_EQ(flags_written(), gal_block_valid);

    // Line records, when registered, travel with their block.
    int64_t extra = 0;
    const int64_t lines = gal_get_memory_size(galley_record<text_block>(doc->text_blocks, 0)->lines);
    const bytes_t data = write_key(doc.rec(), 3, &extra, 0);
    GalleyTestDocument other;
    other.append(u"Hello\rworld");
    EXPECT_EQ(read_key(other.rec(), 3, data, 0), 1);
    // Both documents hold the same text, so the number of lines has to survive the trip through
    // the key.
    EXPECT_EQ(gal_get_memory_size(galley_record<text_block>(other->text_blocks, 0)->lines), lines);
}

TEST(GalKeyContentTest, ReadingWithoutLineRecordsRebuildsEveryLine)
{
    GalleyTestDocument doc;
    doc.append(u"Hello\rworld");
    const bytes_t file = save(doc.ref());
    GalleyTestDocument other;
    EXPECT_EQ(load(other.ref(), file), 0);
    EXPECT_EQ(other.text(), u"Hello\rworld");
    for (int64_t i = 0; i < other.block_count(); ++i)
        EXPECT_TRUE(other.block(i)->flags & gal_block_rebuild_all);
    // The selection's place on its line can't be relied on before the lines are rebuilt, so its
    // first point is marked stale as well.
    EXPECT_TRUE(points_of(other)[0].flags & gal_select_stale);
}

TEST(GalKeyContentTest, DisposalAndExclusionBitsLeaveKeysOut)
{
    struct skip_case {
        int64_t disposal;
        int64_t exclusions;
        int64_t key;
    };
    // Each row gives the disposal bits, the exclusion bits and a key they leave out. One bit can
    // cover several keys, and one key can fall under several bits: key 10 is left out by exclusion
    // 0x8, by exclusion 0x10 and by disposal 0x8.
    const skip_case cases[] = {{0, 0x1, 1}, {0, 0x1, 2}, {0, 0x2, 4}, {0, 0x2, 6}, {0, 0x2, 8}, {0, 0x4, 5},
        {0, 0x4, 7}, {0, 0x8, 10}, {0, 0x8, 15}, {0, 0x10, 10}, {0, 0x10, 16}, {0, 0x400, 23}, {1, 0, 0},
        {1, 0, 6}, {1, 0, 7}, {1, 0, 8}, {1, 0, 15}, {1, 0, 19}, {1, 0, 23}, {0x4, 0, 9}, {0x8, 0, 10},
        {0x10, 0, 11}};
    for (const skip_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "disposal " << c.disposal << " exclusions " << c.exclusions << " key "
                                        << c.key);
        GalleyTestDocument doc;
        doc.append(u"Hello");
        // An empty list packs nothing, so the lists behind keys 16 and 23 get an entry each.
        // Without one, those keys would be empty with no bit set.
        gal_append_memory(doc->long_lists[0], 1, true);
        const char16_t name[] = u"Body";
        named_style_rec named{};
        // The size covers the terminating zero too: five units for "Body".
        std::memcpy(named.name, name, sizeof name);
        *static_cast<named_style_rec*>(gal_append_memory(doc->named_styles, 1, false)) = named;
        // Checked before any bit is set, so that the empty result below can only come from the
        // bits.
        EXPECT_FALSE(write_key(doc.rec(), c.key).empty());
        doc->disposal_bits = c.disposal;
        doc->file_exclusions = c.exclusions;
        EXPECT_TRUE(write_key(doc.rec(), c.key).empty());
        // Cleared before the document goes out of scope, so that its cleanup runs with no disposal
        // bits set.
        doc->disposal_bits = 0;
        doc->file_exclusions = 0;
    }
}

TEST(GalKeyContentTest, ExcludedKeysAreNotRead)
{
    GalleyTestDocument doc;
    style_info big = doc.plain_style();
    big.point = 0x300000;
    *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = big;
    int64_t extra = 0;
    const bytes_t data = write_key(doc.rec(), 6, &extra);
    // The data holds two styles and a new document has one, so a list still at one record shows
    // that the key was passed over. The read returns 1 all the same: leaving a key out on purpose
    // is no failure.
    for (auto [disposal, exclusions] : {std::pair<int64_t, int64_t>{1, 0}, {0, 2}}) {
        GalleyTestDocument other;
        other->disposal_bits = disposal;
        other->file_exclusions = exclusions;
        EXPECT_EQ(read_key(other.rec(), 6, data, extra), 1);
        EXPECT_EQ(gal_get_memory_size(other->styles), 1);
        other->disposal_bits = 0;
    }
}

TEST(GalKeyContentTest, FontNamesAreKeptWithinTheirField)
{
    struct name_case {
        const char* what;
        bool wide;
        bool swapped;
        std::u16string units;     // as in the file, unit 0 the length
        int16_t flags;
        std::u16string expected;  // the field's first units
    };
    // Claims 200 units but has only 70 after the length. The field keeps 63 of them, and its
    // length unit is lowered to 0x3F, which is 63, to match.
    const std::u16string long_name = u"\u00C8" + std::u16string(70, u'x'); // length unit 200
    const name_case cases[] = {
        {"16-bit", true, false, u"\u0005Arial", 0, u"\u0005Arial"},
        {"reversed mark", true, true, u"\u0005Arial", 0, u"\u0005Arial"},
        {"length beyond the field", true, false, long_name, 0, u"\u003F" + std::u16string(63, u'x')},
        {"8-bit", false, false, u"\u0007Courier", 0, u"\u0007Courier"},
        {"terminated", true, false, std::u16string(80, u'y'), 1, std::u16string(64, u'y')},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        // This bit makes the reader take text as 16-bit units. Without it each byte is one
        // character, as in the "8-bit" case.
        doc->state = c.wide ? 0x4000 : 0;
        doc->version = gal_doc_version;
        run_builder run(doc.engine().get());
        if (!c.wide) {
            bytes_t narrow;
            for (char16_t unit : c.units)
                narrow.push_back(char(unit));
            run.bytes(narrow);
        } else if (c.swapped) {
            // The reversed case turns round both the mark and the bytes of each unit, so the
            // reader has to swap them to get "Arial" back.
            bytes_t swapped = "\xFF\xFE"s;
            for (char16_t unit : c.units) {
                swapped.push_back(char(unit >> 8));
                swapped.push_back(char(unit & 0xFF));
            }
            run.bytes(swapped);
        } else {
            run.text(c.units);
        }
        // An empty second text and the flags follow the name. With flag 1, unit 0 is a character
        // and not a length: of 80 units of "y" the first 64 are kept.
        run.text(u"").s(c.flags).s(0).s(0).s(0).l(0).l(0).l(0).repeat(0, 8).l(3).s(0);
        EXPECT_EQ(read_key(doc.rec(), 8, run.end(), 1), 1);
        ASSERT_EQ(gal_get_memory_size(doc->fonts), 1);
        const font_rec* font = galley_record<font_rec>(doc->fonts, 0);
        EXPECT_EQ(std::u16string(font->font_name, c.expected.size()), c.expected);
        // Whatever the name's length, the last unit of the field stays zero, so code that looks
        // for a terminator stops inside the field.
        EXPECT_EQ(font->font_name[gal_font_name_units - 1], 0);
    }
}

TEST(GalKeyContentTest, CountsAboveTheDataReadOnlyWhatIsThere)
{
    GalleyTestDocument doc;
    doc.append(u"Hello world");
    // Splits the text at 5 into two formats, so that the style runs and the styles hold more than
    // an untouched document would.
    doc.format_as(0, 5, doc.style_with(1));
    gal_append_memory(doc->long_lists[1], 3, true);
    struct count_case {
        int64_t key;
        int64_t expected;
        memory_ref (*list)(galley_rec*);
    };
    // The expected number is what the document really packed for that key. The read below is told
    // 1000000000 instead, so it has to stop where the data ends.
    const count_case cases[] = {
        {4, 3, [](galley_rec* d) { return d->style_runs; }},
        {5, 2, [](galley_rec* d) { return d->par_runs; }},
        {6, 2, [](galley_rec* d) { return d->styles; }},
        {7, 1, [](galley_rec* d) { return d->pars; }},
        {8, 1, [](galley_rec* d) { return d->fonts; }},
        {1, 1, [](galley_rec* d) { return d->text_blocks; }},
        {17, 3, [](galley_rec* d) { return d->long_lists[1]; }},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.key);
        int64_t extra = 0;
        const bytes_t data = write_key(doc.rec(), c.key, &extra);
        GalleyTestDocument other;
        other->state |= 0x4000;
        EXPECT_EQ(read_key(other.rec(), c.key, data, 1000000000), 1);
        EXPECT_EQ(gal_get_memory_size(c.list(other.rec())), c.expected);
    }
}

// A header count far above the data, over a run whose next item is no value (a byte block or an
// unknown kind byte): the record loops stop there instead of serving the count as empty records.
TEST(GalKeyContentTest, ItemsThatAreNoValuesEndTheRecords)
{
    // The first run is a one-byte block, the second starts with an unknown kind, and the third
    // holds one proper value before a two-byte block, so the reading also has to stop partway
    // through a record.
    const std::string runs[] = {"\x00" "1,x\x03"s, "\x07" "12\x03"s, "\x01" "4\x00" "2,ab\x03"s};
    const int64_t keys[] = {4, 5, 6, 7, 8, 16, 17, 26};
    for (const std::string& data : runs) {
        for (int64_t key : keys) {
            SCOPED_TRACE(testing::Message() << "key " << key << ", run " << data.size());
            GalleyTestDocument other;
            other->state |= 0x4000;
            // The result is ignored, because what matters is how far the lists grow: at most two
            // records, where following the count would ask for 0x40000000.
            read_key(other.rec(), key, data, 0x40000000);
            for (memory_ref list : {other->style_runs, other->par_runs, other->styles, other->pars, other->fonts})
                EXPECT_LE(gal_get_memory_size(list), 2);
        }
    }
}

TEST(GalKeyContentTest, SignatureAndErrorFilter)
{
    GalleyTestDocument doc;
    int64_t extra = 0;
    const bytes_t signature = write_key(doc.rec(), gal_signature_key, &extra);
    EXPECT_EQ(signature, "\x01" "77AA\x03"s);
    EXPECT_EQ(extra, gal_doc_version);
    EXPECT_EQ(read_key(doc.rec(), gal_signature_key, signature, extra), 1);
    // One changed digit, or no data at all, must give 0, whereas the matching signature gives 1.
    EXPECT_EQ(read_key(doc.rec(), gal_signature_key, "\x01" "77AB\x03"s, extra), 0);
    EXPECT_EQ(read_key(doc.rec(), gal_signature_key, ""s, extra), 0);

    struct filter_case {
        int64_t error;
        int64_t after_read;
        int64_t after_write;
    };
    // Reading clears 768 and 1027 but lets 1028 through; writing does the opposite with these
    // three. An error in neither group, such as -39, passes both ways unchanged.
    for (const filter_case& c : {filter_case{768, 0, 768}, filter_case{1027, 0, 1027}, filter_case{1028, 1028, 0},
             filter_case{-39, -39, -39}}) {
        int64_t error = c.error;
        gal_read_key(doc.rec(), gal_key_error_filter, nullptr, &error, nullptr, nullptr);
        EXPECT_EQ(error, c.after_read);
        // Set again because the read filter may have cleared it. The error goes in and comes back
        // through the argument that carries the extra value for other keys.
        error = c.error;
        int64_t size = 0;
        gal_write_key(doc.rec(), gal_key_error_filter, nullptr, &error, nullptr, &size);
        EXPECT_EQ(error, c.after_write);
    }
}

TEST(GalKeyContentTest, EngineDefaultsAreReadIntoTheCopyTheReaderGives)
{
    GalleyTestDocument doc;
    // These two values are changed before the write, so that finding them in the copy shows they
    // came through the data and are not simply defaults.
    doc.globals()->special_chars[gal_special_bullet].chars[0] = u'*';
    doc.globals()->machine_values2[3] = 7;
    const bytes_t data = write_key(doc.rec(), 19);
    // Starts as all zeros and is handed to read_key as its last argument. What the checks below
    // find in it was therefore put there by the read, not left over from the document's own
    // globals.
    engine_globals copy{};
    EXPECT_EQ(read_key(doc.rec(), 19, data, 0, &copy), 1);
    EXPECT_EQ(copy.controls.cr_char, doc.globals()->controls.cr_char);
    EXPECT_EQ(copy.controls.escape_char, doc.globals()->controls.escape_char);
    EXPECT_EQ(copy.special_chars[gal_special_bullet].chars[0], u'*');
    EXPECT_EQ(std::memcmp(copy.special_chars, doc.globals()->special_chars, sizeof copy.special_chars), 0);
    EXPECT_EQ(copy.machine_values2[3], 7);
}

// Two roads to one answer: a key writer given values one by one, points, rectangles, gathered
// lists, byte blocks, text and direct packing into its state, in random courses longer than the
// values it holds waiting, packs the run the packer given every value one by one packs.
TEST(GalKeyContentTest, AKeyWriterPacksWhatItsValuesPackedOneByOneGive)
{
    GalleyTestDocument doc;
    memory_manager* manager = doc.globals()->manager;
    // The seed is fixed and the numbers are taken with a plain remainder, so each run takes the
    // same courses and a failing round can be repeated by its number.
    std::mt19937 random(20261222);
    // A mix of small, negative and large values; the last doesn't fit in 32 bits, so a writer that
    // cut values short would be found out.
    const int64_t values[] = {0, 1, -1, 7, 0xC0000, -0x100000000};
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        run_builder plain(manager);
        memory_ref output = gal_alloc_memory(manager, 1, 0, 0, true);
        {
            gal_keys::key_writer writer(output);
            const int steps = 1 + int(random() % 400);
            for (int step = 0; step < steps; ++step) {
                const int64_t value = values[random() % std::size(values)];
                // Each step gives the same values to both packers in the same order. Remainders 1
                // and 2 both pack a long, which makes that the most frequent step, and 7 falls to
                // the default.
                switch (random() % 8) {
                case 0: writer.s(value); plain.s(value); break;
                case 1:
                case 2: writer.l(value); plain.l(value); break;
                case 3: writer.point({value, 3}); plain.l(value).l(3); break;
                case 4: {
                    const rectangle rect{{value, value}, {value, 9}};
                    writer.rect(rect);
                    plain.l(value).l(value).l(value).l(9);
                    break;
                }
                case 5: {
                    gal_keys::value_list<12> list;
                    // Entries 0, 3, 6 and 9 are shorts and the rest longs. The longs change from
                    // `value` to 5 halfway, so the list holds both repeats and changes of value.
                    for (int i = 0; i < 12; ++i)
                        i % 3 ? list.l(i < 6 ? value : 5) : list.s(value);
                    writer.values(list);
                    for (int i = 0; i < 12; ++i)
                        i % 3 ? plain.l(i < 6 ? value : 5) : plain.s(value);
                    break;
                }
                case 6:
                    // The first byte is above 0x7F, so it also shows whether bytes are packed
                    // unchanged when char is signed.
                    writer.bytes("\x81xy", 3);
                    plain.bytes("\x81xy");
                    break;
                default:
                    // Goes past the writer's own calls into its packing state, and the writer is
                    // told so afterwards. Values it still holds waiting must come out before this
                    // one, or the order would differ from the plain run.
                    gal_pack_value(writer.state(), gal_pack_long, value);
                    writer.packed(true);
                    plain.l(value);
                    break;
                }
            }
            // Puts out what is still waiting and ends the run. The output may only be compared
            // after this, and the inner scope makes sure the writer is gone by then.
            writer.finish();
        }
        EXPECT_EQ(gal_file_test::bytes_of(output), plain.end());
        gal_dispose_memory(output);
    }
}
