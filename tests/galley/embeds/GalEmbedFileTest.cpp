/*
 * Saves objects embedded in a source document as file blocks with key 20, reads them into a second
 * document and compares the records. The target's text already holds "[]" where an object belongs,
 * and a format that names the object by its file number; reading the block ties the two together.
 * A recording callback logs save, read and connect events and supplies the object's own data. Logs
 * are cleared between saving and reading where calls are counted. Other tests feed cut, unmatched
 * or overstated blocks and check that memory use and counts stay in bounds.
 */
#include "galley/embeds/GalEmbedFixture.h"
#include "galley/container/GalFileTestSupport.h"
#include "galley/support/GalleyDocumentCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace gal_file_test;

namespace {

// A procedure value no program procedure has: a file may carry anything there.
const gal_embed_callback junk_entry = reinterpret_cast<gal_embed_callback>(intptr_t(0x5EED));

// A format stores its object as a plain number; in a live document that number is the memory
// reference itself.
memory_ref as_object(uint64_t number) { return reinterpret_cast<memory_ref>(static_cast<uintptr_t>(number)); }

// One block of the file: a header of 20 hexadecimal digits, made of a key of 4, a length of 8 and
// an extra value of 8, followed by as many data bytes as the length says.
struct file_block {
    int64_t key;
    int64_t extra;
    bytes_t data;
};

int64_t hex(const bytes_t& text)
{
    return int64_t(std::stoull(text, nullptr, 16));
}

// Walks the file from header to header. A block with 7 bytes of data starting at 0 puts the next
// header at 20 + 7 = 27. The walk ends when fewer than 20 bytes are left, so a trailing fragment
// is not reported.
std::vector<file_block> blocks_of(const bytes_t& file)
{
    std::vector<file_block> out;
    for (size_t at = 0; at + 20 <= file.size();) {
        const int64_t length = hex(file.substr(at + 4, 8));
        out.push_back({hex(file.substr(at, 4)), hex(file.substr(at + 12, 8)), file.substr(at + 20, size_t(length))});
        at += 20 + size_t(length);
    }
    return out;
}

class GalEmbedFileTest : public ::testing::Test {
protected:
    void SetUp() override { gal_init_embeds(source.globals(), gal_recording_embed_callback, nullptr); }

    void TearDown() override
    {
        // This runs before the members are destroyed, while the source's engine that supplied the
        // memory still exists. Tests therefore do not dispose of what bytes() gave them.
        for (memory_ref ref : owned)
            gal_force_dispose_memory(ref);
    }

    memory_ref bytes(const bytes_t& data)
    {
        owned.push_back(new_bytes(source.engine().get(), data));
        return owned.back();
    }

    // The key-20 blocks of the source document.
    bytes_t save(EmbedDocument& doc)
    {
        memory_ref out = bytes("");
        int64_t position = 0;
        EXPECT_EQ(gal_save_doc_parts(doc.ref(), gal_memory_write_proc, nullptr, &position, out), 0);
        // The writer advances the position itself, so it must agree with the number of bytes that
        // arrived.
        EXPECT_EQ(position, gal_get_byte_size(out));
        return bytes_of(out);
    }

    // A format of the target as the file's styles give it back: the saved format's fields with
    // the standard procedures, and a procedure value of the file.
    // The file number is the saved object's unless one is given.
    int64_t file_format(EmbedDocument& target, const style_info& saved, int64_t start, int64_t number = 0)
    {
        // The callback has to be registered with the target before anything is read, because the
        // reader puts it in the place of the file's procedure value.
        gal_init_embeds(target.globals(), gal_recording_embed_callback, nullptr);
        style_info format = saved;
        format.procs = target.globals()->default_style.procs;
        // The font index and the bookkeeping fields describe the source document's tables and mean
        // nothing in the target, so they start from 0.
        format.font_index = 0;
        format.maintenance = 0;
        format.used_ctr = 0;
        // Replaces the source's memory reference by the number that the block carries as well;
        // this is the value by which the reader matches block and format.
        format.embed_object = uint64_t(number ? number : gal_embed_file_number(source.rec(), as_object(saved.embed_object)));
        format.embed_entry = junk_entry;
        // An object of char_bytes 1 covers two characters, the "[]" of the target's text, hence
        // the + 1.
        return target.format_as(start, start + saved.char_bytes + 1, format);
    }

    int64_t read(EmbedDocument& target, const bytes_t& parts)
    {
        int64_t position = 0;
        // The bare blocks are wrapped into a complete file, since the document reader expects a
        // signature in front and an end block behind.
        const bytes_t file = signature() + parts + end_block();
        const int64_t result = gal_read_doc(target.ref(), &position, nullptr, 0, gal_memory_read_proc, bytes(file));
        gal_finish_embeds(target.rec());
        if (result == 0) {
            EXPECT_GALLEY_DOCUMENT_SOUND(target.ref());
        }
        return result;
    }

    // The objects of these tests are 30 wide and 20 high with a descent of 4 and a refcon of 77,
    // the numbers looked for after reading.
    memory_ref object(EmbedDocument& doc, const std::string& data, int64_t flags = 0)
    {
        return doc.data_object(30, 20, 4, data, flags, 77);
    }

    EmbedDocument source{u"abcdef"};
    std::vector<memory_ref> owned;
};

TEST_F(GalEmbedFileTest, EachObjectIsOneBlockAndItsOwnDataComesBack)
{
    memory_ref ref = object(source, "payload");
    source.insert_object(ref, 1, 0x42);
    gal_embed_log().saved_data = "own bytes";
    // Copied by value, so the format can be used to prepare the target independently of the
    // source's style table.
    const style_info saved = *source.format_at(1);
    const std::vector<file_block> blocks = blocks_of(save(source));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].key, 20);
    EXPECT_EQ(blocks[0].extra, 0);
    EXPECT_EQ(gal_embed_log().of(gal_embed_save).size(), 1u);

    EmbedDocument target(u"a[]bcdef");
    // Drops the calls made while saving, so that the counts below belong to the read.
    gal_embed_log().calls.clear();
    const int64_t index = file_format(target, saved, 1);
    const bytes_t parts = block(20, 0, blocks[0].data);
    ASSERT_EQ(read(target, parts), 0);

    const style_info* format = target.format_at(1);
    memory_ref read_ref = gal_format_embed(format);
    ASSERT_NE(read_ref, nullptr);
    // The target gets a record of its own; sharing the source's would leave two documents owning
    // one piece of memory.
    EXPECT_NE(read_ref, ref);
    // The program's own callback serves it, never the file's value.
    EXPECT_EQ(format->embed_entry, gal_recording_embed_callback);
    EXPECT_EQ(format->procs.insert_proc, gal_embed_clear_insert_proc);
    const gal_embed_rec* read_object = target.object(read_ref);
    EXPECT_EQ(read_object->width, 30);
    EXPECT_EQ(read_object->height, 20);
    EXPECT_EQ(read_object->descent, 4);
    EXPECT_EQ(read_object->refcon, 77);
    EXPECT_EQ(read_object->record_version, 13);
    EXPECT_EQ(read_object->use_count, 1);
    ASSERT_NE(read_object->data, nullptr);
    EXPECT_EQ(std::string(galley_record<char>(read_object->data), 7), "payload");
    // The value beside the data is its length in bytes, 7 for "payload".
    EXPECT_EQ(read_object->data_value, 7);

    const auto reads = gal_embed_log().of(gal_embed_read);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].own_data, "own bytes");
    const auto connected = gal_embed_log().of(gal_embed_connected);
    ASSERT_EQ(connected.size(), 1u);
    // The connect event carries the index of the format that the object was attached to.
    EXPECT_EQ(connected[0].param1, index);

    // Measuring and drawing the read text go through the object procedures.
    target.lay_out();
    rectangle rect{};
    EXPECT_EQ(gal_get_char_rect(target.ref(), nullptr, 1, &rect), 1);
    EXPECT_EQ(rect.bot_right.h - rect.top_left.h, 30);
}

TEST_F(GalEmbedFileTest, TwoFormatsOfOneObjectWriteOneBlockAndShareTheReadRecord)
{
    memory_ref ref = object(source, "x");
    source.insert_object(ref, 1);
    // A second format of the same object: the same object with another colour.
    style_info other = *source.format_at(1);
    other.fg_color.red = 0x1234;
    other.used_ctr = 0;
    other.maintenance = 0;
    const int64_t index = gal_find_or_add_style(source.rec(), source.rec(), 9, &other);
    // No text uses this format, so its use is counted by hand; otherwise it would be a style
    // record without a user.
    ++galley_record<style_info>(source->styles, index)->used_ctr;
    // The count is of formats that name the object, not of places in the text.
    EXPECT_EQ(source.object(ref)->use_count, 2);
    const std::vector<file_block> blocks = blocks_of(save(source));
    ASSERT_EQ(blocks.size(), 1u);

    EmbedDocument target(u"a[]b[]");
    file_format(target, *source.format_at(1), 1);
    file_format(target, *galley_record<style_info>(source->styles, index), 4);
    ASSERT_EQ(read(target, block(20, 0, blocks[0].data)), 0);
    memory_ref first = gal_format_embed(target.format_at(1));
    ASSERT_NE(first, nullptr);
    // Both formats carried the same file number, so one block serves them both and they must end
    // up with the same reference, counted twice.
    EXPECT_EQ(gal_format_embed(target.format_at(4)), first);
    EXPECT_EQ(target.object(first)->use_count, 2);
}

TEST_F(GalEmbedFileTest, AChainOfThreeWritesThreeBlocksAndReadsBackAsAChain)
{
    memory_ref head = object(source, "1");
    memory_ref second = object(source, "2");
    memory_ref third = object(source, "3");
    // The objects are linked by hand and just the head is inserted into the text. The other two
    // are reached through next_object alone.
    galley_record<gal_embed_rec>(head)->next_object = second;
    galley_record<gal_embed_rec>(second)->next_object = third;
    source.insert_object(head, 0);
    const std::vector<file_block> blocks = blocks_of(save(source));
    ASSERT_EQ(blocks.size(), 3u);
    // A chained block starts with the packed value -1 where the head has its number. It belongs to
    // the block before it, so the order of the blocks is the order of the chain and must be kept
    // when they are joined below.
    EXPECT_NE(blocks[0].data.substr(0, 3), "\x02-1");
    EXPECT_EQ(blocks[1].data.substr(0, 3), "\x02-1");
    EXPECT_EQ(blocks[2].data.substr(0, 3), "\x02-1");

    EmbedDocument target(u"[]ab");
    file_format(target, *source.format_at(0), 0);
    bytes_t parts;
    for (const file_block& b : blocks)
        parts += block(20, 0, b.data);
    ASSERT_EQ(read(target, parts), 0);
    memory_ref read_head = gal_format_embed(target.format_at(0));
    ASSERT_NE(read_head, nullptr);
    memory_ref read_second = target.object(read_head)->next_object;
    ASSERT_NE(read_second, nullptr);
    memory_ref read_third = target.object(read_second)->next_object;
    ASSERT_NE(read_third, nullptr);
    EXPECT_EQ(target.object(read_third)->next_object, nullptr);
    EXPECT_EQ(std::string(galley_record<char>(target.object(read_third)->data), 1), "3");
}

TEST_F(GalEmbedFileTest, ObjectsNoFormatNamesAreGivenUpAndNamesNoBlockBacksBecomeText)
{
    memory_ref ref = object(source, "lost");
    source.insert_object(ref, 0);
    const std::vector<file_block> blocks = blocks_of(save(source));
    ASSERT_EQ(blocks.size(), 1u);

    EmbedDocument target(u"[]ab[]");
    // The first format names an object of no block; the block's own object matches nothing, and
    // a chained block after it has nothing to follow.
    style_info stray = *source.format_at(0);
    file_format(target, stray, 0, 0x7777);
    // Measured after the target is prepared. Both blocks are read and then given up, so the count
    // has to come back to this value.
    const int64_t live = target.engine().live_refs();
    bytes_t chained = blocks[0].data;
    // The identity is the first packed value, and the \x01 after it opens the record version.
    // Replacing what lies before that byte turns a copy of the block into a chained one and leaves
    // the rest intact.
    chained.replace(0, chained.find('\x01'), "\x02-1");
    ASSERT_EQ(read(target, block(20, 0, blocks[0].data) + block(20, 0, chained)), 0);
    const style_info* format = target.format_at(0);
    EXPECT_EQ(gal_format_embed(format), nullptr);
    EXPECT_EQ(format->embed_object, 0u);
    EXPECT_EQ(format->embed_entry, nullptr);
    // Clearing the object reference is not enough: with char_bytes still at 1 the two characters
    // would go on being treated as one unit.
    EXPECT_EQ(format->char_bytes, 0);
    EXPECT_EQ(target.engine().live_refs(), live);
    // The text is plain text again and lays out as such.
    target.lay_out();
    rectangle a{};
    gal_char_rect(target.ref(), 0, false, false, &a);
    // The bracket is measured as an ordinary character 7 wide, not as an object 30 wide.
    EXPECT_EQ(a.bot_right.h - a.top_left.h, 7);
}

TEST_F(GalEmbedFileTest, DamagedBlocksReadAsFarAsTheyGoAndLoseNothing)
{
    memory_ref ref = object(source, "some data");
    source.insert_object(ref, 0);
    gal_embed_log().saved_data = "mine";
    const style_info saved = *source.format_at(0);
    const std::vector<file_block> blocks = blocks_of(save(source));
    ASSERT_EQ(blocks.size(), 1u);
    const bytes_t& data = blocks[0].data;

    // Cuts the block after each possible length, from nothing at all to the whole, so the end
    // falls within and between the packed values. A new target is built for each length to keep
    // one reading from helping the next.
    for (size_t length = 0; length <= data.size(); ++length) {
        EmbedDocument target(u"[]ab");
        file_format(target, saved, 0);
        const int64_t live = target.engine().live_refs();
        memory_ref piece = gal_new_memory_from(target.engine().get(), data.data(), 1, int64_t(length));
        int64_t extra = 0;
        // Called directly with the bare data. It answers 1 for any length, because a short block
        // still counts as handled.
        EXPECT_EQ(gal_read_embed(target.rec(), 20, piece, &extra, nullptr, nullptr), 1);
        // The reader locks the piece while unpacking and must let go on the early ways out too;
        // the piece stays with the caller, who disposes of it next.
        EXPECT_EQ(gal_get_lock_count(piece), 0);
        gal_dispose_memory(piece);
        memory_ref read_ref = gal_format_embed(target.format_at(0));
        if (read_ref) {
            const gal_embed_rec* record = target.object(read_ref);
            // "some data" is 9 bytes long. A cut may leave less of it or none, but the recorded
            // length must match what is really there.
            EXPECT_LE(record->data ? gal_get_byte_size(record->data) : 0, 9);
            EXPECT_EQ(record->data_value, record->data ? gal_get_byte_size(record->data) : 0);
        } else {
            // When no object came of it, the half-read record and its data must have been
            // released.
            EXPECT_EQ(target.engine().live_refs(), live) << length;
        }
        gal_finish_embeds(target.rec());
    }
}

TEST_F(GalEmbedFileTest, CountsInTheFileAreBoundedByTheBytesThere)
{
    // A polygon that claims 30000 points and holds two.
    gal_pack_state state;
    memory_ref run = bytes("");
    gal_unpack_init(&state, run, 0);
    // The record is packed by hand in the order in which the reader takes the values. The identity
    // is the number given to file_format below, so the block finds its format.
    gal_pack_value(&state, 2, 0x4444);       // identity
    gal_pack_value(&state, 1, 13);           // record version
    gal_pack_value(&state, 2, 6);            // type 6
    for (int i = 0; i < 6; ++i)
        gal_pack_value(&state, 2, 0);        // width ... refcon
    gal_pack_value(&state, 2, 1);            // data follows
    gal_pack_value(&state, 2, 0);
    const int16_t extras[4] = {1, 1, 1, 1};
    gal_pack_values(&state, extras, 4, 1);
    const char16_t label[44] = {};
    gal_pack_text_bytes(&state, label, 88);
    const uint8_t border[16] = {};
    gal_pack_bytes(&state, border, 16);
    // The last of the four values is the number of points claimed, but just two pairs follow it.
    for (const int64_t value : {10, 10, 0, 30000})
        gal_pack_value(&state, 1, value);
    gal_pack_long_pair(&state, 1, 2);
    gal_pack_long_pair(&state, 3, 4);
    memory_ref packed = gal_pack_end(&state);

    EmbedDocument target(u"[]");
    style_info saved = target.plain_style();
    // With this the plain style covers the two characters of "[]" as an object's format would.
    saved.char_bytes = 1;
    file_format(target, saved, 0, 0x4444);
    int64_t extra = 0;
    EXPECT_EQ(gal_read_embed(target.rec(), 20, packed, &extra, nullptr, nullptr), 1);
    memory_ref read_ref = gal_format_embed(target.format_at(0));
    ASSERT_NE(read_ref, nullptr);
    const gal_embed_rec* record = target.object(read_ref);
    ASSERT_NE(record->data, nullptr);
    const auto* header = galley_record<gal_polygon_header>(record->data);
    EXPECT_LE(header->count, 2);
    // A point takes 16 bytes, so two of them need 32 behind the header. The stored count has to
    // describe the memory really held, or later code that walks the points would run past its end.
    EXPECT_EQ(gal_get_byte_size(record->data), int64_t(sizeof(gal_polygon_header)) + header->count * 16);
}

TEST_F(GalEmbedFileTest, TypeDataRoundTrips)
{
    // A label, a rectangle type and a label-value type come back with their fields.
    memory_ref text_like = gal_new_embed_ref(source.engine().get(), 11, nullptr, 0, 0, 0, 5, false);
    const std::u16string name = u"Label";
    std::memcpy(galley_record<gal_embed_rec>(text_like)->label_area, name.data(), name.size() * 2);
    galley_record<gal_embed_rec>(text_like)->data = gal_new_memory_from(source.engine().get(), "ab", 1, 2);
    const rectangle frame{{0, 0}, {9, 11}};
    memory_ref framed = gal_new_embed_ref(source.engine().get(), 0, &frame, 0, 0, 0, 6, false);
    // For this type the data field holds the number 99 itself and not a memory reference, so it is
    // compared as an integer below and never followed.
    memory_ref valued = gal_new_embed_ref(source.engine().get(), 23, reinterpret_cast<const void*>(intptr_t(99)), 0, 0,
        0, 7, false);
    // A 64-bit value and two 16-bit values at the start of the label area; values are 32 bits in
    // the file.
    const struct {
        int64_t value;
        int16_t shorts[2];
    } values{0x01020304, {5, -6}};
    // 8 bytes of value and two 16-bit numbers make 12. The structure may be padded beyond that,
    // and the padding is neither copied nor compared. The value 0x01020304 fits the 32 bits that
    // the file keeps.
    std::memcpy(galley_record<gal_embed_rec>(valued)->label_area, &values, 12);
    // Each object takes two characters, so the offsets 0, 2 and 4 put the three side by side in
    // front of the text.
    source.insert_object(text_like, 0);
    source.insert_object(framed, 2);
    source.insert_object(valued, 4);
    std::vector<style_info> saved;
    for (int64_t at : {0, 2, 4})
        saved.push_back(*source.format_at(at));
    bytes_t parts;
    for (const file_block& b : blocks_of(save(source)))
        parts += block(20, 0, b.data);

    EmbedDocument target(u"[][][]");
    for (size_t i = 0; i < saved.size(); ++i)
        file_format(target, saved[i], int64_t(2 * i));
    ASSERT_EQ(read(target, parts), 0);
    memory_ref label_ref = gal_format_embed(target.format_at(0));
    memory_ref frame_ref = gal_format_embed(target.format_at(2));
    memory_ref value_ref = gal_format_embed(target.format_at(4));
    ASSERT_TRUE(label_ref && frame_ref && value_ref);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(target.object(label_ref)->label_area)), name);
    ASSERT_NE(target.object(label_ref)->data, nullptr);
    EXPECT_EQ(std::string(galley_record<char>(target.object(label_ref)->data), 2), "ab");
    // The width was never given separately: it comes from the frame, 11 - 0.
    EXPECT_EQ(target.object(frame_ref)->width, 11);
    EXPECT_EQ(std::memcmp(target.object(frame_ref)->label_area, &frame, sizeof(frame)), 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(target.object(value_ref)->data), 99);
    EXPECT_EQ(std::memcmp(target.object(value_ref)->label_area, &values, 12), 0);
}

TEST_F(GalEmbedFileTest, ADocumentWithObjectsSavesAndReadsBackWhole)
{
    memory_ref ref = object(source, "whole");
    source.insert_object(ref, 3, 0x99);
    gal_embed_log().saved_data = "app";
    memory_ref out = bytes("");
    int64_t position = 0;
    // The three writers run in this order on one output and share one position, so each goes on
    // where the one before it stopped. The last of them adds the end block, key 0xFFFE, which
    // therefore follows the object's block.
    ASSERT_EQ(gal_write_doc(source.ref(), &position, nullptr, 0, gal_memory_write_proc, out, 0), 0);
    ASSERT_EQ(gal_save_doc_parts(source.ref(), gal_memory_write_proc, nullptr, &position, out), 0);
    ASSERT_EQ(gal_write_doc_data(source.ref(), &position, gal_memory_write_proc, out), 0);
    const bytes_t file = bytes_of(out);
    const std::vector<file_block> blocks = blocks_of(file);
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[blocks.size() - 2].key, 20);
    EXPECT_EQ(blocks.back().key, 0xFFFE);
    // The object is numbered by its place among the document's objects, never by its address, in
    // its block and its format.
    gal_pack_state state;
    memory_ref run = bytes(blocks[blocks.size() - 2].data);
    gal_unpack_init(&state, run, 0);
    // The first packed value of the block is the object's identity, read here straight from the
    // file's bytes.
    EXPECT_EQ(gal_unpack_value(&state), gal_embed_file_number(source.rec(), ref));
    // Unpacking left the memory locked, and this test stops after one value, so it undoes the lock
    // itself.
    gal_unlock_memory(run);
    EXPECT_EQ(gal_embed_file_number(source.rec(), ref), 1);

    EmbedDocument target(u"");
    gal_init_embeds(target.globals(), gal_recording_embed_callback, nullptr);
    gal_embed_log().calls.clear();
    int64_t at = 0;
    // This target starts empty and has no prepared format: text, formats and objects all come from
    // the file.
    ASSERT_EQ(gal_read_doc(target.ref(), &at, nullptr, 0, gal_memory_read_proc, bytes(file)), 0);
    EXPECT_EQ(target.text(), u"abc[]def");
    const style_info* format = target.format_at(3);
    memory_ref read_ref = gal_format_embed(format);
    ASSERT_NE(read_ref, nullptr);
    EXPECT_EQ(format->embed_entry, gal_recording_embed_callback);
    EXPECT_EQ(format->embed_style_refcon, 0x99);
    EXPECT_EQ(format->class_bits & 0x200000, 0);
    EXPECT_EQ(std::string(galley_record<char>(target.object(read_ref)->data), 5), "whole");
    EXPECT_EQ(target.object(read_ref)->use_count, 1);
    ASSERT_EQ(gal_embed_log().of(gal_embed_read).size(), 1u);
    EXPECT_EQ(gal_embed_log().of(gal_embed_read)[0].own_data, "app");
    // Typing after it is text, and the text around it is untouched.
    EXPECT_EQ(gal_format_embed(target.format_at(5)), nullptr);
    target.lay_out();
    rectangle rect{};
    // Offset 4 is the second of the object's two characters and still gives the full width of 30.
    EXPECT_EQ(gal_get_char_rect(target.ref(), nullptr, 4, &rect), 1);
    EXPECT_EQ(rect.bot_right.h - rect.top_left.h, 30);
}

TEST_F(GalEmbedFileTest, APixelMapIsPassedOverSoThatTheObjectsOwnDataIsFound)
{
    memory_ref map = gal_alloc_memory(source.engine().get(), 1, 0, 0, true);
    const rectangle rect{{0, 0}, {2, 4}};
    gal_new_pixel_map(nullptr, &rect, 8, nullptr, 0, 1, map);
    memory_ref picture = gal_new_embed_ref(source.engine().get(), 5, galley_record<uint8_t>(map), 0, 0, 0, 0, false);
    gal_dispose_memory(map);
    source.insert_object(picture, 0);
    // The callback's data is written behind the pixels, so it is found only if the reader steps
    // over exactly the bytes that the pixel map takes up in the block.
    gal_embed_log().saved_data = "after the pixels";
    const style_info saved = *source.format_at(0);
    const std::vector<file_block> blocks = blocks_of(save(source));
    ASSERT_EQ(blocks.size(), 1u);

    EmbedDocument target(u"[]");
    file_format(target, saved, 0);
    gal_embed_log().calls.clear();
    ASSERT_EQ(read(target, block(20, 0, blocks[0].data)), 0);
    memory_ref read_ref = gal_format_embed(target.format_at(0));
    ASSERT_NE(read_ref, nullptr);
    // The pixels are not restored; the object's own data after them is.
    EXPECT_EQ(target.object(read_ref)->data, nullptr);
    ASSERT_EQ(gal_embed_log().of(gal_embed_read).size(), 1u);
    EXPECT_EQ(gal_embed_log().of(gal_embed_read)[0].own_data, "after the pixels");
}

} // namespace
