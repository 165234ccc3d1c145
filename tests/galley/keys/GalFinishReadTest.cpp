/*
 * Checks the repairs made to a document after it is read, when its records may disagree with its
 * text or with each other. Some tests call one repair directly on a small list or block; others
 * put odd values in a document and run gal_finish_read, or send the document through save and
 * load. Helpers turn run lists into plain pairs and back, so that expected lists can be written as
 * tables. Positions follow one rule throughout: a run or link list ends with a terminator two past
 * the length of the text.
 */
#include "galley/keys/GalKeyTestSupport.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace gal_key_test;
using namespace std::string_literals;

namespace {

// Copies the whole list, terminator included, so one comparison covers the offsets, the indices
// and the number of records.
std::vector<std::pair<int64_t, int64_t>> runs_of(memory_ref runs)
{
    std::vector<std::pair<int64_t, int64_t>> all;
    for (int64_t i = 0; i < gal_get_memory_size(runs); ++i) {
        const style_run* run = galley_record<style_run>(runs, i);
        all.emplace_back(run->offset, run->index);
    }
    return all;
}

// Replaces the whole list. The terminator is not added here: callers give it as the last pair, or
// leave it out to test its repair.
void set_runs(memory_ref runs, const std::vector<std::pair<int64_t, int64_t>>& values)
{
    gal_set_memory_size(runs, int64_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        *galley_record<style_run>(runs, int64_t(i)) = style_run{};
        galley_record<style_run>(runs, int64_t(i))->offset = values[i].first;
        // The index is kept in 16 unsigned bits, so the 0xFFFF used by the "negative index" case
        // is stored whole; it has the bit pattern of -1.
        galley_record<style_run>(runs, int64_t(i))->index = uint16_t(values[i].second);
    }
}

// Gives block 0 raw bytes as its text, as the text reader leaves them.
void set_block_bytes(GalleyTestDocument& doc, const bytes_t& bytes)
{
    text_block* block = galley_record<text_block>(doc->text_blocks, 0);
    gal_dispose_memory(block->text);
    // One-byte records mean text not yet converted; after gal_convert_block_text the record size
    // is 2.
    block->text = gal_new_memory_from(doc.engine().get(), bytes.data(), 1, int64_t(bytes.size()));
    block->begin = 0;
    // These lengths count bytes, byte order mark included. "Ab" as marked 16-bit text has an end
    // of 6 here, though it holds two characters.
    block->end = int64_t(bytes.size());
    doc->text_size = block->end;
}

// Takes the length from the memory itself and not from the block's begin and end, so it shows what
// the conversion really left. The records must be 16-bit by now.
std::u16string block_text(const GalleyTestDocument& doc)
{
    const text_block* block = doc.block(0);
    return std::u16string(galley_record<char16_t>(block->text, 0), size_t(gal_get_memory_size(block->text)));
}

// A conversion procedure that ignores its source bytes and writes one star for each, so the result
// shows which bytes were passed to it. It returns the number of units written.
int64_t star_bytes(const uint8_t*, char16_t* target, font_rec*, int64_t count, galley_rec*)
{
    for (int64_t i = 0; i < count; ++i)
        target[i] = u'*';
    return count;
}

// Kept outside the test because record_notice is a plain function and cannot capture a local. It
// outlives a test, so it must be cleared before use.
std::vector<int64_t> notices;

// The verb and size arrive twice, inside the record and through the pointers, and the two must
// agree. Only the verb is kept, in order of arrival.
int64_t record_notice(galley_rec*, int64_t key, memory_ref, int64_t* verb, void* record, int64_t* size)
{
    const auto* notice = static_cast<const gal_read_notice*>(record);
    EXPECT_EQ(key, gal_key_read_notify);
    EXPECT_EQ(notice->verb, *verb);
    EXPECT_EQ(notice->size, *size);
    notices.push_back(*verb);
    return 1;
}

} // namespace

TEST(GalFinishReadTest, RunListsAreRepairedAgainstTheText)
{
    struct run_case {
        const char* what;
        std::vector<std::pair<int64_t, int64_t>> runs;
        std::vector<std::pair<int64_t, int64_t>> repaired;
    };
    // The last record is the terminator whatever its offset, so 99 becomes 12. In the falling
    // case, 2 is raised to the 7 before it, 90 is cut to the text length of 10, and the terminator
    // stays at 12. A lone run at 0 is not taken for a terminator; one is added after it.
    const run_case cases[] = {
        {"sound", {{0, 1}, {4, 0}, {99, 0}}, {{0, 1}, {4, 0}, {12, 0}}},
        {"index past the list", {{0, 3}, {4, 0}, {12, 0}}, {{0, 0}, {4, 0}, {12, 0}}},
        {"negative index", {{0, 0}, {4, 0xFFFF}, {12, 0}}, {{0, 0}, {4, 0}, {12, 0}}},
        {"first run not at 0", {{3, 1}, {5, 0}, {12, 0}}, {{0, 1}, {5, 0}, {12, 0}}},
        {"offsets falling or past the text", {{0, 1}, {7, 0}, {2, 1}, {90, 0}, {12, 0}},
            {{0, 1}, {7, 0}, {7, 1}, {10, 0}, {12, 0}}},
        {"no terminator", {{0, 1}}, {{0, 1}, {12, 0}}},
        {"empty", {}, {{0, 0}, {12, 0}}},
    };
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        set_runs(doc->style_runs, c.runs);
        // Two formats and ten characters: indices 0 and 1 are valid, any other becomes 0, and the
        // terminator belongs at 10 + 2.
        gal_fix_run_list(doc->style_runs, 2, 10);
        EXPECT_EQ(runs_of(doc->style_runs), c.repaired);
    }
}

TEST(GalFinishReadTest, LinkListsStayWithinTheTextAndEndWithATerminator)
{
    GalleyTestDocument doc;
    gal_set_memory_size(doc->source_links, 3);
    link_rec* links = galley_record<link_rec>(doc->source_links, 0);
    for (int i = 0; i < 3; ++i)
        links[i] = link_rec{};
    // Both ends lie outside the text of ten characters: the start is raised to 0 and the end cut
    // to 10.
    links[0].start = -5;
    links[0].end = 40;
    // A link that ends before it starts keeps its start and becomes empty, 3 to 3, instead of
    // being removed.
    links[1].start = 3;
    links[1].end = 1;
    links[2].start = links[2].end = 2; // the terminator, wherever it was left
    gal_fix_link_list(doc->source_links, 10);
    ASSERT_EQ(gal_get_memory_size(doc->source_links), 3);
    // Fetched again because the repair can resize the list, as it does for the empty one below.
    links = galley_record<link_rec>(doc->source_links, 0);
    EXPECT_EQ(links[0].start, 0);
    EXPECT_EQ(links[0].end, 10);
    EXPECT_EQ(links[1].start, 3);
    EXPECT_EQ(links[1].end, 3);
    EXPECT_EQ(links[2].start, 12);
    EXPECT_EQ(links[2].end, 12);
    // An empty list gets its terminator.
    gal_set_memory_size(doc->target_links, 0);
    gal_fix_link_list(doc->target_links, 4);
    ASSERT_EQ(gal_get_memory_size(doc->target_links), 1);
    EXPECT_EQ(galley_record<link_rec>(doc->target_links, 0)->start, 6);
}

TEST(GalFinishReadTest, BlockTextBecomesSixteenBitText)
{
    struct text_case {
        const char* what;
        bytes_t bytes;
        std::u16string expected;
    };
    // The s suffix keeps the zero bytes: a plain literal would be cut at the first one. In the
    // odd-length case three bytes follow the mark, which make one whole unit, and the last byte is
    // dropped.
    const text_case cases[] = {
        {"mark in this machine's order", "\xFE\xFF" "A\0b\0"s, u"Ab"},
        {"reversed mark", "\xFF\xFE" "\0A\0b"s, u"Ab"},
        {"odd length", "\xFE\xFF" "A\0b"s, u"A"},
        {"mark alone", "\xFE\xFF"s, u""},
        {"8-bit", "Plain"s, u"Plain"},
    };
    for (const text_case& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        set_block_bytes(doc, c.bytes);
        text_block* block = galley_record<text_block>(doc->text_blocks, 0);
        gal_convert_block_text(doc.rec(), block);
        EXPECT_EQ(gal_get_record_size(block->text), 2);
        EXPECT_EQ(block_text(doc), c.expected);
        // Text that is 16-bit already is left alone.
        gal_convert_block_text(doc.rec(), block);
        EXPECT_EQ(block_text(doc), c.expected);
    }
}

TEST(GalFinishReadTest, EightBitTextIsConvertedByTheProcedureOfEachStyleRun)
{
    GalleyTestDocument doc;
    style_info starred = doc.plain_style();
    starred.procs.bytes_to_unicode = star_bytes;
    *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = starred;
    set_block_bytes(doc, "abcdef"s);
    // Format 1 covers bytes 2 and 3, so only "cd" goes through star_bytes. The last run is the
    // terminator, 6 + 2.
    set_runs(doc->style_runs, {{0, 0}, {2, 1}, {4, 0}, {8, 0}});
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(block_text(doc), u"ab**ef");
}

TEST(GalFinishReadTest, BlocksTakeTheLengthOfTheTextThatArrived)
{
    GalleyTestDocument doc;
    doc.append(u"Hello world");
    const bytes_t file = save(doc.ref());
    // The text block record says eleven characters; the text block holds three.
    bytes_t damaged;
    // Rebuilds the saved file block by block with the same keys and extras, changing only the text
    // data, so every other record still describes eleven characters.
    for (const file_block& b : blocks_of(file)) {
        bytes_t data = b.data;
        if (b.key == gal_key_text)
            data = run_builder(doc.engine().get()).text(u"abc").end();
        damaged += gal_file_test::block(b.key, b.extra, data);
    }
    GalleyTestDocument other;
    EXPECT_EQ(load(other.ref(), damaged), 0);
    EXPECT_EQ(other.text(), u"abc");
    EXPECT_EQ(other->text_size, 3);
    EXPECT_EQ(other.block(0)->end, 3);
    // The terminator has moved with the text: 3 + 2.
    EXPECT_EQ(galley_record<style_run>(other->style_runs, gal_get_memory_size(other->style_runs) - 1)->offset, 5);
    // The selection was saved for the longer text, so it has to be brought back within three
    // characters.
    EXPECT_LE(galley_record<t_select>(other->selection, 0)->offset, 3);
}

TEST(GalFinishReadTest, FormatsGetIndicesInRangeAndObjectsNoOneConnectedBecomeText)
{
    struct font_index_case {
        int16_t read;
        int16_t repaired;
    };
    // With two fonts, 0 and 1 are in range. The repair is not a simple clamp: 2 comes back as 1,
    // but 9 and the negative values come back as 0.
    for (const font_index_case& c : {font_index_case{-1, 0}, font_index_case{2, 1}, font_index_case{9, 0},
             font_index_case{-7, 0}, font_index_case{1, 1}}) {
        SCOPED_TRACE(c.read);
        GalleyTestDocument doc;
        // Copied by value first, so the append does not read from the list it is enlarging.
        font_rec second = *galley_record<font_rec>(doc->fonts, 0);
        *static_cast<font_rec*>(gal_append_memory(doc->fonts, 1, false)) = second;
        style_info* style = galley_record<style_info>(doc->styles, 0);
        style->font_index = c.read;
        gal_finish_read(doc.rec(), nullptr);
        EXPECT_EQ(galley_record<style_info>(doc->styles, 0)->font_index, c.repaired);
    }

    GalleyTestDocument doc;
    style_info object = doc.plain_style();
    object.embed_object = 77;         // a number from a file that no object block connected
    object.class_bits = 0x2004;
    object.char_bytes = 1;
    object.named_style_index = 5;     // the document has no named styles
    object.small_caps_index = -3;
    *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = object;
    gal_finish_read(doc.rec(), nullptr);
    const style_info* text = galley_record<style_info>(doc->styles, 1);
    // The object number, its entry, both class bits and the unit length are cleared together,
    // since any one left behind would still describe an object. The two format links, 5 and -3,
    // fall back to 0.
    EXPECT_EQ(text->embed_object, 0u);
    EXPECT_EQ(text->embed_entry, nullptr);
    EXPECT_EQ(text->class_bits & 0x2004, 0);
    EXPECT_EQ(text->char_bytes, 0);
    EXPECT_EQ(text->named_style_index, 0);
    EXPECT_EQ(text->small_caps_index, 0);
}

TEST(GalFinishReadTest, FormatListsKeepOneRecordEach)
{
    GalleyTestDocument doc;
    for (memory_ref list : {doc->styles, doc->pars, doc->fonts})
        gal_set_memory_size(list, 0);
    gal_finish_read(doc.rec(), nullptr);
    // Index 0 is what the repairs fall back to, so each list needs at least one record for it to
    // name.
    for (memory_ref list : {doc->styles, doc->pars, doc->fonts})
        EXPECT_EQ(gal_get_memory_size(list), 1);
}

TEST(GalFinishReadTest, DocumentLaidOutForAnotherResolutionIsConverted)
{
    GalleyTestDocument doc;
    const int64_t port = doc->port.h_resolution;
    // If this were 0, the doubled value below would be 0 as well, which counts as the port's own
    // resolution, and nothing would be converted.
    ASSERT_GT(port, 0);
    galley_record<par_info>(doc->pars, 0)->left_indent = 200;
    // The horizontal resolution sits above the low 16 bits. At twice the port's resolution, an
    // indent of 200 units is the same distance as 100 at the port's.
    doc->resolution = (2 * port) << 16 | (2 * port);
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(galley_record<par_info>(doc->pars, 0)->left_indent, 100);
    EXPECT_EQ(doc->resolution >> 16, port);

    // A resolution of 0 is the port's: nothing to convert.
    galley_record<par_info>(doc->pars, 0)->left_indent = 200;
    doc->resolution = 0;
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(galley_record<par_info>(doc->pars, 0)->left_indent, 200);
}

TEST(GalFinishReadTest, ReadNotificationHearsOfEveryRecordInOrder)
{
    GalleyTestDocument doc;
    const font_rec font = *galley_record<font_rec>(doc->fonts, 0);
    *static_cast<font_rec*>(gal_append_memory(doc->fonts, 1, false)) = font;
    gal_set_file_handler(doc.globals(), gal_key_read_notify, record_notice, nullptr, nullptr, nullptr);
    notices.clear();
    gal_finish_read(doc.rec(), nullptr);
    // The font list was given a second record, and one verb comes twice in a row: records are
    // announced one by one, not once for a list.
    EXPECT_EQ(notices, (std::vector<int64_t>{0, 2, 2, 1, 3, 4}));
}

TEST(GalFinishReadTest, FormatsAreSetUpAgainUnlessAnInsertionBatchIsOpen)
{
    GalleyTestDocument doc;
    doc->charset_word = 0x10000101;
    doc->version = 0x10010;
    // Only the difference from this value counts, as creating the document or an earlier test may
    // have moved the counter.
    const int64_t before = gal_test_style_init_calls();
    doc->insert_batch = 1;
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(gal_test_style_init_calls(), before);
    EXPECT_EQ(doc->charset_word, 0x10000101);
    // The same document is finished again with the batch closed, and now the steps held back above
    // take place: one set-up call, and new character set and version values.
    doc->insert_batch = 0;
    gal_finish_read(doc.rec(), nullptr);
    EXPECT_EQ(gal_test_style_init_calls(), before + 1);
    EXPECT_EQ(doc->charset_word, gal_charset_default);
    EXPECT_EQ(doc->version, gal_doc_version);
    EXPECT_TRUE(doc->state & gal_state_at_creation);
}

// Use counts, the typing format, small-capitals companions and the selection come from files
// that may be damaged: a read answering 0 leaves a sound document, and the edits after it find
// every record its runs name.
TEST(GalFinishReadTest, ReadDocumentsAreSoundWhateverCountsTheFileGives)
{
    // The damage is a plain function pointer, so the lambdas below capture nothing and work only
    // on the document they are given.
    struct damage_case {
        const char* what;
        void (*damage)(GalleyTestDocument& doc);
    };
    const damage_case cases[] = {
        {"no uses at all",
            [](GalleyTestDocument& doc) {
                for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i)
                    galley_record<style_info>(doc->styles, i)->used_ctr = 0;
                for (int64_t i = 0; i < gal_get_memory_size(doc->pars); ++i)
                    galley_record<par_info>(doc->pars, i)->par_used_ctr = 0;
            }},
        {"too many uses",
            [](GalleyTestDocument& doc) { galley_record<style_info>(doc->styles, 1)->used_ctr = 90; }},
        {"a typing format past the list", [](GalleyTestDocument& doc) { doc->insert_style = 40; }},
        {"a small-capitals format that is its own companion",
            [](GalleyTestDocument& doc) {
                // Position 3 lies in the first formatted run, 0 to 5. A companion link that leads
                // back to its own format would never end for code that follows it.
                const int64_t small = doc.style_index_at(3);
                galley_record<style_info>(doc->styles, small)->small_caps_index = small;
            }},
        {"a ranged selection", [](GalleyTestDocument& doc) { gal_set_selection(doc.ref(), 2, 9, 0, gal_draw_none); }},
        {"a format of units longer than its run",
            [](GalleyTestDocument& doc) { galley_record<style_info>(doc->styles, doc.style_index_at(7))->char_bytes = 900; }},
        {"a format of units that do not fill its run",
            [](GalleyTestDocument& doc) { galley_record<style_info>(doc->styles, doc.style_index_at(7))->char_bytes = 3; }},
    };
    // Each case builds a fresh source, so one kind of damage cannot hide or cause another.
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument source;
        source.append(u"first line\rsecond, centred\rthird\r");
        source.format_as(0, 5, source.style_with(17));
        source.format_as(6, 20, source.style_with(1));
        par_info centred = source.plain_par();
        centred.justification = 1;
        source.format_pars_as(11, 26, centred);
        // Done after all the formatting, because some of the lambdas find their format by a
        // position in the text. The run from 6 to 20 has 14 characters, so a unit of 900 exceeds
        // it and a unit of 3 does not divide it.
        c.damage(source);
        GalleyTestDocument doc(0, true);
        // Loaded into a second document, so what is checked has come through the file and its
        // repairs, not the source's own lists.
        ASSERT_EQ(load(doc.ref(), save(source.ref())), 0);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        EXPECT_GT(gal_total_height(doc.ref(), true), 0);
        // Deleting the formatted text lets the tidy-up remove what no run uses any more, and
        // only that.
        const gal_select_pair pair{0, 20};
        gal_delete(doc.ref(), &pair, gal_draw_none);
        EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        // The deletion takes both specially formatted runs but only the first nine characters of
        // the centred paragraph. Its paragraph format is still in use and must survive the
        // tidy-up.
        EXPECT_EQ(doc.text(), u"entred\rthird\r");
        EXPECT_GT(gal_total_height(doc.ref(), true), 0);
    }
}
