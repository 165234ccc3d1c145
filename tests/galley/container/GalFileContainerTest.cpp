/*
 * Writes and reads the block container of a document and compares the files byte by byte. A
 * registry maps each key to procedures that pack or take the key's data, and to file procedures
 * that move bytes. The tests register recording procedures, write the keys they list, and read
 * back from memory or from real files. Calls, data and progress reports collect in one log owned
 * by the fixture. An error filter, registered under a key of its own, decides which of the errors
 * passed to it stand, and many tests turn on its setting.
 */
#include "galley/container/GalFileTestSupport.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include "galley/memory/gal_frame.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace gal_file_test;
using namespace std::string_literals;

namespace {

// A key that the standard registry does not hold, so it has a procedure only after a test has set
// one.
constexpr int16_t custom_key = 400;

// Offers short forms for registering procedures and for writing and reading whole files held in
// memory. Each file made here is a memory ref kept in owned, so tests need not free it, and a test
// that counts live refs has to allow for it.
class GalFileContainerTest : public ::testing::Test {
protected:
    // The recording procedures are plain functions and find the log through a shared pointer,
    // which must be set before any of them runs.
    void SetUp() override
    {
        set_log(&log);
        doc->hooks.progress = record_progress;
    }

    // The log dies with the fixture, so the shared pointer is taken back first. The refs are then
    // freed while doc, and with it the memory manager, still exists.
    void TearDown() override
    {
        set_log(nullptr);
        for (memory_ref ref : owned)
            gal_force_dispose_memory(ref);
    }

    engine_globals* globals() { return doc.globals(); }
    memory_manager* manager() { return doc.engine().get(); }

    memory_ref bytes(const bytes_t& data)
    {
        owned.push_back(new_bytes(manager(), data));
        return owned.back();
    }

    // Gives `key` the recording procedures.
    void handle(int64_t key, gal_key_write_proc write = pack_write)
    {
        gal_set_file_handler(globals(), key, record_read, write, nullptr, nullptr);
    }

    // Makes the filter let one code stand and drop the others it is asked about; -1 drops them
    // all. During a read or write the tests also list gal_key_error_filter among the keys. Some
    // errors do not depend on it: a file without a signature fails even with -1.
    void filter_keeping(int64_t code)
    {
        log.keep_error = code;
        gal_set_file_handler(globals(), gal_key_error_filter, filter_errors, filter_errors, nullptr, nullptr);
    }

    // Writes the document with the given keys (the end block after them) into memory.
    bytes_t write(const std::vector<int16_t>& keys, int64_t* result = nullptr, bool end = true)
    {
        // gal_write_doc ends after the block of the last key, so the end block needs the second
        // call, made only if the first one succeeded. The position must match the bytes in memory
        // even after a failure. With no result pointer, the write is expected to succeed.
        memory_ref out = bytes("");
        int64_t position = 0;
        const int64_t written = gal_write_doc(doc.ref(), &position, keys.data(), int64_t(keys.size()),
            gal_memory_write_proc, out, 0);
        if (result) {
            *result = written;
        } else {
            EXPECT_EQ(written, 0);
        }
        if (end && written == 0) {
            EXPECT_EQ(gal_write_doc_data(doc.ref(), &position, gal_memory_write_proc, out), 0);
        }
        EXPECT_EQ(position, gal_get_byte_size(out));
        return bytes_of(out);
    }

    int64_t read(const bytes_t& file, const std::vector<int16_t>& keys, int64_t* position_out = nullptr)
    {
        // Starts at the beginning of a fresh copy of the file. The structure of the document is
        // checked only when the read succeeds; after an error, just the code is returned.
        int64_t position = 0;
        const int64_t result = gal_read_doc(doc.ref(), &position, keys.data(), int64_t(keys.size()),
            gal_memory_read_proc, bytes(file));
        if (position_out)
            *position_out = position;
        if (result == 0) {
            EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
        }
        return result;
    }

    std::vector<int64_t> keys_read() const
    {
        std::vector<int64_t> keys;
        for (const read_entry& entry : log.reads)
            keys.push_back(entry.key);
        return keys;
    }

    GalleyTestDocument doc;
    key_log log;
    std::vector<memory_ref> owned;
};

std::vector<gal_file_handler> handlers_of(memory_ref list)
{
    // gal_get_memory_size counts records here, not bytes. The records are copied out, so a caller
    // can remove handlers from the list while it loops over the result.
    std::vector<gal_file_handler> records(size_t(gal_get_memory_size(list)));
    for (size_t i = 0; i < records.size(); ++i)
        gal_copy_memory_record(list, int64_t(i), &records[i]);
    return records;
}

// A file procedure that writes only part of what it is asked for, reporting success or failure.
template <int64_t Result>
int64_t short_write(void* data, int64_t verb, int64_t* position, int64_t* length, void* target)
{
    // Only this verb is cut, by three bytes; headers go through whole. The shorter count is kept
    // in a local variable, so *length still holds what was asked for. A real failure of the memory
    // procedure comes before the chosen Result.
    if (verb == gal_file_transfer_ref && *length > 3) {
        int64_t part = *length - 3;
        const int64_t result = gal_memory_write_proc(data, verb, position, &part, target);
        return result ? result : Result;
    }
    return gal_memory_write_proc(data, verb, position, length, target);
}

int64_t failing_write(void* data, int64_t verb, int64_t* position, int64_t* length, void* target)
{
    // Fails only the transfer of block data; the other verbs work as usual.
    if (verb == gal_file_transfer_ref)
        return gal_err_disk_full;
    return gal_memory_write_proc(data, verb, position, length, target);
}

} // namespace

TEST_F(GalFileContainerTest, TheStandardRegistryHoldsTheBuiltInKeysInOrder)
{
    gal_init_file_handlers(globals());
    std::vector<int64_t> keys;
    for (const gal_file_handler& h : handlers_of(globals()->file_handlers)) {
        keys.push_back(h.key);
        // The value 3 belongs to entries that use the standard procedures for both reading and
        // writing the key. An entry given its own two ends up with 0, as the next test shows.
        EXPECT_EQ(h.flags, 3);
        EXPECT_EQ(h.key_read, gal_read_key);
        EXPECT_EQ(h.key_write, gal_write_key);
        EXPECT_EQ(h.file_read, gal_file_read_proc);
        EXPECT_EQ(h.file_write, gal_file_write_proc);
    }
    const std::vector<int64_t> expected{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23,
        25, 26, 296, 297};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(gal_get_lock_count(globals()->file_handlers), 0);
}

TEST_F(GalFileContainerTest, HandlersAreSetFoundCopiedAndRemovedByKey)
{
    // Giving only a file procedure creates the entry and fills the rest with the standard
    // procedures.
    gal_set_file_handler(globals(), 3, nullptr, nullptr, nullptr, gal_stdio_write_proc);
    gal_set_file_handler(globals(), custom_key, record_read, nullptr, nullptr, nullptr);
    // A null argument leaves what an earlier call has set, so the entry now has the reader of the
    // first call and the writer of this one.
    gal_set_file_handler(globals(), custom_key, nullptr, pack_write, nullptr, nullptr);
    gal_set_file_handler(globals(), 0x8005, record_read, pack_write, nullptr, nullptr);   // ignored
    gal_set_file_handler(globals(), -1, record_read, pack_write, nullptr, nullptr);       // ignored

    gal_file_handler record{};
    record.key = 3;
    ASSERT_EQ(gal_get_file_handler(globals(), &record), 0);
    EXPECT_EQ(record.flags, 3);   // only a file procedure was given
    EXPECT_EQ(record.file_write, gal_stdio_write_proc);
    EXPECT_EQ(record.key_read, gal_read_key);
    record.key = custom_key;
    ASSERT_EQ(gal_get_file_handler(globals(), &record), 0);
    EXPECT_EQ(record.flags, 0);
    EXPECT_EQ(record.key_read, record_read);   // kept when the second call gave none
    EXPECT_EQ(record.key_write, pack_write);
    record.key = 5;
    EXPECT_EQ(gal_get_file_handler(globals(), &record), 0);
    // 0x8005 cut to 16 bits is -32763. Looking for that value shows that the ignored key was not
    // stored in its cut form either.
    record.key = 0x8005 - 0x10000;
    EXPECT_EQ(gal_get_file_handler(globals(), &record), gal_err_no_file_handler);

    int64_t index = -1;
    // A search that fails leaves the list unlocked and returns the place where the key would go.
    // With key 3 added, the keys 0 to 19 are all there, twenty entries, so key 20 belongs at index
    // 20.
    EXPECT_EQ(gal_find_file_handler(globals()->file_handlers, 20, &index), nullptr);
    EXPECT_EQ(gal_get_lock_count(globals()->file_handlers), 0);
    EXPECT_EQ(index, 20);   // after 0-19
    // A search that succeeds returns a pointer into the list and leaves the list locked, so the
    // caller has to unlock it once.
    gal_file_handler* found = gal_find_file_handler(globals()->file_handlers, custom_key, &index);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->key, custom_key);
    EXPECT_EQ(gal_get_lock_count(globals()->file_handlers), 1);
    gal_unlock_memory(globals()->file_handlers);

    // The copy follows the order asked for and not the sorted order of the registry, and it leaves
    // out a key that has no entry.
    const std::vector<int16_t> wanted{custom_key, 24, 1, 3};
    memory_ref copy = gal_copy_file_handlers(globals(), wanted.data(), int64_t(wanted.size()));
    owned.push_back(copy);
    EXPECT_EQ(gal_get_lock_count(copy), 0);
    std::vector<int64_t> copied;
    for (const gal_file_handler& h : handlers_of(copy))
        copied.push_back(h.key);
    EXPECT_EQ(copied, (std::vector<int64_t>{custom_key, 1, 3}));   // in the order given; 24 has none

    EXPECT_EQ(gal_remove_file_handler(globals(), custom_key), 0);
    EXPECT_EQ(gal_remove_file_handler(globals(), custom_key), gal_err_no_file_handler);
    for (const gal_file_handler& h : handlers_of(globals()->file_handlers))
        EXPECT_EQ(gal_remove_file_handler(globals(), h.key), 0);
    EXPECT_EQ(globals()->file_handlers, nullptr);   // the emptied list is freed
    EXPECT_EQ(gal_remove_file_handler(globals(), 0), gal_err_no_file_handler);
}

TEST_F(GalFileContainerTest, TheErrorFilterDecidesWhichErrorsStand)
{
    memory_ref data = bytes("");
    // No filter: the notifications pass, real failures stand.
    gal_init_file_handlers(globals());
    // The standard registry comes with a filter, so it has to be removed to see what happens
    // without one.
    ASSERT_EQ(gal_remove_file_handler(globals(), gal_key_error_filter), 0);
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_no_file_handler, false, data), 0);
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_globals_differ, false, data), 0);
    // The same code passes or stands depending on the fourth argument: true drops it here, false
    // keeps it.
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_custom_writer, true, data), 0);
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_custom_writer, false, data), gal_err_custom_writer);
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_disk_full, true, data), gal_err_disk_full);
    EXPECT_EQ(manager()->last_error, gal_err_disk_full);

    // Once a filter is set it has the last word: even the full disk that stood above is now
    // dropped.
    filter_keeping(gal_err_io);
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_disk_full, true, data), 0);
    EXPECT_EQ(gal_filter_file_error(doc.rec(), nullptr, gal_err_io, false, data), gal_err_io);
}

TEST_F(GalFileContainerTest, SkippingProceduresWriteNothingAndReadNothing)
{
    memory_ref data = bytes("abc");
    int64_t extra = 7;
    int64_t length = 3;
    // Both procedures answer 1 and set the length to 0. gal_skip_key leaves the memory as it is,
    // while gal_skip_key_clear empties it too.
    EXPECT_EQ(gal_skip_key(doc.rec(), 5, data, &extra, nullptr, &length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(bytes_of(data), "abc");
    length = 3;
    EXPECT_EQ(gal_skip_key_clear(doc.rec(), 5, data, &extra, nullptr, &length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(gal_get_byte_size(data), 0);

    // A key skipped when writing makes no block.
    gal_set_file_handler(globals(), custom_key, nullptr, gal_skip_key, nullptr, nullptr);
    EXPECT_EQ(write({custom_key}), signature() + end_block());
}

TEST_F(GalFileContainerTest, WritingPutsTheSignatureThenTheKeysInListOrder)
{
    handle(custom_key);
    handle(401);
    // 401 is listed before 400 and is also written first, so the order of the registry plays no
    // part. The data of each block is the run for a hundred times its key.
    EXPECT_EQ(write({401, custom_key}),
        signature() + block(401, 0, long_run(40100)) + block(custom_key, 0, long_run(40000)) + end_block());
    // A header is twenty hex digits: four for the key, eight for the length and eight for the
    // extra value. Here the key is -1, the length 6 and the extra value 0x00030003, the document
    // version.
    EXPECT_EQ(signature().substr(0, 20), "FFFF0000000600030003");
    EXPECT_EQ(end_block().substr(0, 20), "FFFE0000000600030003");
    EXPECT_EQ(doc->version, gal_doc_version);
    EXPECT_EQ(doc->reading_handlers, nullptr);
}

TEST_F(GalFileContainerTest, ExtraValuesFollowTheKey)
{
    // Key 0 carries the document value; keys 2 and 3 are written once per text block with its
    // begin; key 13 once per non-empty user slot with the slot's index.
    for (int64_t key : {0, 2, 3, 13})
        handle(key);
    // About 24,000 characters are meant to need more than one text block; the check below makes
    // sure, since a single block would not show that the writers are called for each.
    doc.append(std::u16string(12000, u'a') + u"\r" + std::u16string(12000, u'b'));
    ASSERT_GE(doc.block_count(), 2);
    gal_set_user_slot(doc.ref(), 11, -16);
    gal_set_user_slot(doc.ref(), 22, 3);

    memory_ref out = bytes("");
    int64_t position = 0;
    const std::vector<int16_t> keys{0, 2, 3, 13};
    ASSERT_EQ(gal_write_doc(doc.ref(), &position, keys.data(), 4, gal_memory_write_proc, out, 77), 0);

    // The expected calls as pairs of key and extra value. 77 is the last argument of
    // gal_write_doc. All blocks of key 2 come before those of key 3, and slot -16 comes before
    // slot 3.
    std::vector<std::pair<int64_t, int64_t>> expected{{0, 77}};
    for (int64_t key : {2, 3})
        for (int64_t b = 0; b < doc.block_count(); ++b)
            expected.emplace_back(key, doc.block(b)->begin);
    expected.emplace_back(13, -16);
    expected.emplace_back(13, 3);
    EXPECT_EQ(log.writes, expected);
    // For a user slot the writer is also handed a pointer to the slot's value, here the 22 set
    // above; for key 0 that pointer is null.
    EXPECT_EQ(*static_cast<int64_t*>(log.entries.back()), 22);
    EXPECT_EQ(log.entries.front(), nullptr);
}

TEST_F(GalFileContainerTest, LinesAreMarkedNotSavedOnlyWhileKeyThreeIsMissing)
{
    // The flag is set only during the write, so a writer has to look at it from inside. The
    // variable is static because the probe can capture nothing.
    static int64_t seen;
    auto probe = [](galley_rec* d, int64_t, memory_ref, int64_t*, void*, int64_t*) -> int64_t {
        seen = d->edit_flags & gal_edit_lines_not_saved;
        return 1;
    };
    gal_set_file_handler(globals(), custom_key, nullptr, probe, nullptr, nullptr);
    // Neither outcome is -1, so a probe that did not run would fail the check.
    seen = -1;
    write({custom_key});
    EXPECT_EQ(seen, gal_edit_lines_not_saved);
    EXPECT_EQ(doc->edit_flags & gal_edit_lines_not_saved, 0);
    gal_set_file_handler(globals(), gal_key_lines, nullptr, gal_skip_key, nullptr, nullptr);
    seen = -1;
    // The lines key comes second in the list, yet the first writer already finds the flag clear,
    // so the whole list counts and not just the keys written so far. That its writer skips the key
    // makes no difference.
    write({custom_key, gal_key_lines});
    EXPECT_EQ(seen, 0);
}

TEST_F(GalFileContainerTest, AWriterThatAsksAgainWritesSeveralBlocksOfItsKey)
{
    gal_set_file_handler(globals(), custom_key, nullptr, multi_write, nullptr, nullptr);
    filter_keeping(-1);
    // One key then gives three blocks, told apart by the extra values 1 to 3, each with data of
    // its own.
    log.blocks_per_call = 3;
    EXPECT_EQ(write({custom_key, gal_key_error_filter}),
        signature() + block(custom_key, 1, long_run(40000)) + block(custom_key, 2, long_run(40001))
            + block(custom_key, 3, long_run(40002)) + end_block());
}

TEST_F(GalFileContainerTest, BlocksOfNonStandardWritersAreReportedToTheFilter)
{
    handle(custom_key);
    filter_keeping(gal_err_custom_writer);
    int64_t result = 0;
    const bytes_t partial = write({custom_key, gal_key_error_filter}, &result);
    EXPECT_EQ(result, gal_err_custom_writer);
    // The block itself was written before the filter spoke.
    EXPECT_EQ(partial, signature() + block(custom_key, 0, long_run(40000)));
    // A failed write ends its progress reports with 0 of 0, whereas a good one ends with the total
    // for both.
    EXPECT_EQ(log.progress.back(), (std::pair<int64_t, int64_t>{0, 0}));
}

TEST_F(GalFileContainerTest, AShortWriteRewritesTheHeaderOnlyWhenTheProcedureReportsSuccess)
{
    handle(custom_key);
    filter_keeping(-1);
    const std::vector<int16_t> keys{custom_key, gal_key_error_filter};
    memory_ref out = bytes("");
    int64_t position = 0;
    ASSERT_EQ(gal_write_doc(doc.ref(), &position, keys.data(), 2, short_write<0>, out, 0), 0);
    const bytes_t run = long_run(40000);
    const bytes_t sig = signature();
    // The six bytes of the signature shrink to three and the run also loses its last three.
    // block() derives the length from the data it is given, so equality means that each header was
    // corrected to the bytes really written. There is no end block, because only gal_write_doc was
    // called.
    EXPECT_EQ(bytes_of(out), block(-1, gal_doc_version, sig.substr(20, 3)) + block(custom_key, 0, run.substr(0, run.size() - 3)));
    EXPECT_EQ(position, gal_get_byte_size(out));

    // A failing transfer is an error, whatever the filter says of other codes.
    filter_keeping(gal_err_disk_full);
    memory_ref failed = bytes("");
    position = 0;
    EXPECT_EQ(gal_write_doc(doc.ref(), &position, keys.data(), 2, failing_write, failed, 0), gal_err_disk_full);
    filter_keeping(gal_err_io);
    position = 0;
    // Here the same bytes are cut, but the procedure also reports an error, and that error is what
    // the write returns.
    EXPECT_EQ(gal_write_doc(doc.ref(), &position, keys.data(), 2, short_write<gal_err_io>, bytes(""), 0), gal_err_io);
}

TEST_F(GalFileContainerTest, WritingReportsProgressEndingAtTheTotal)
{
    handle(custom_key);
    handle(1);
    write({1, custom_key});
    ASSERT_GE(log.progress.size(), 3u);
    // The total is the size of the text block list and not that of the file. Only the last report
    // may reach it, so a hook can take reaching the total as the end.
    const int64_t total = gal_get_byte_size(doc->text_blocks);
    EXPECT_EQ(log.progress.front(), (std::pair<int64_t, int64_t>{0, total}));
    EXPECT_EQ(log.progress.back(), (std::pair<int64_t, int64_t>{total, total}));
    for (size_t i = 1; i + 1 < log.progress.size(); ++i)
        EXPECT_LT(log.progress[i].first, total);
}

TEST_F(GalFileContainerTest, AWriteWithoutAListeningProgressHookWritesTheSameBytes)
{
    handle(custom_key);
    handle(1);
    const std::vector<int16_t> keys{1, custom_key};
    const bytes_t heard = write(keys);
    ASSERT_FALSE(log.progress.empty());
    // The default hook hears nothing; the bytes are those of the write that was heard, for a
    // list of keys and for every key of the registry.
    doc->hooks.progress = gal_default_progress;
    log.progress.clear();
    EXPECT_EQ(write(keys), heard);
    EXPECT_TRUE(log.progress.empty());
    // An empty key list stands for every key in the registry. This write is silent and the next
    // one is heard, and both must give the same bytes.
    const bytes_t all = write({});
    doc->hooks.progress = record_progress;
    EXPECT_EQ(write({}), all);
    EXPECT_FALSE(log.progress.empty());
}

TEST_F(GalFileContainerTest, ReadingHandsEachBlockToItsKeysProcedure)
{
    handle(custom_key);
    handle(5);
    const bytes_t file = signature() + block(5, -3, long_run(5)) + block(custom_key, 9, long_run(400)) + end_block()
        + "appended by the application";
    int64_t position = 0;
    ASSERT_EQ(read(file, {5, custom_key}, &position), 0);
    // The appended text is 27 bytes long. The read leaves the position just after the end block,
    // so an application can go on there and read its own data.
    EXPECT_EQ(position, int64_t(file.size()) - 27);   // stops after the end block
    ASSERT_EQ(log.reads.size(), 2u);
    EXPECT_EQ(log.reads[0].key, 5);
    // The extra value goes through the eight hex digits of the header and comes back with its
    // sign.
    EXPECT_EQ(log.reads[0].extra, -3);
    EXPECT_EQ(log.reads[0].data, long_run(5));
    EXPECT_EQ(log.reads[0].doc, doc.rec());
    EXPECT_EQ(log.reads[1].data, long_run(400));
    EXPECT_EQ(doc->reading_handlers, nullptr);
    EXPECT_NE(doc->port.change_bits & gal_port_replaced, 0);
}

TEST_F(GalFileContainerTest, ReadingRoundTripsWhatWasWritten)
{
    handle(custom_key);
    const bytes_t file = write({custom_key});
    ASSERT_EQ(read(file, {custom_key}), 0);
    ASSERT_EQ(log.reads.size(), 1u);
    EXPECT_EQ(log.reads[0].data, long_run(40000));

    // The same through real files and the stdio procedures, at a position inside the file.
    SVTempFolder folder;
    // Real files are opened in binary mode, so that no line end conversion changes the bytes or
    // their positions.
    FILE* file_handle = std::fopen(folder.File("doc.gal").c_str(), "w+b");
    ASSERT_NE(file_handle, nullptr);
    std::fputs("prefix", file_handle);
    // With a null file procedure the engine is given a memory ref that holds the FILE pointer.
    // gal_stdio_read_proc, passed explicitly further down, takes the FILE pointer itself. Freeing
    // the ref does not close the file, so the test does that.
    memory_ref file_ref = gal_new_memory_from(manager(), &file_handle, sizeof(FILE*), 1);
    owned.push_back(file_ref);
    int64_t position = 6;
    const std::vector<int16_t> keys{custom_key};
    ASSERT_EQ(gal_write_doc(doc.ref(), &position, keys.data(), 1, nullptr, file_ref, 0), 0);
    ASSERT_EQ(gal_write_doc_data(doc.ref(), &position, nullptr, file_ref), 0);
    // The position runs from the start of the real file, so it is the six bytes of the prefix plus
    // the same length as in memory.
    EXPECT_EQ(position, 6 + int64_t(file.size()));
    EXPECT_EQ(gal_verify_file(file_ref, nullptr, 6), 0);
    log.reads.clear();
    position = 6;
    EXPECT_EQ(gal_read_doc(doc.ref(), &position, keys.data(), 1, nullptr, file_ref), 0);
    ASSERT_EQ(log.reads.size(), 1u);
    EXPECT_EQ(log.reads[0].data, long_run(40000));
    log.reads.clear();
    position = 6;
    EXPECT_EQ(gal_read_doc(doc.ref(), &position, keys.data(), 1, gal_stdio_read_proc, file_handle), 0);
    EXPECT_EQ(log.reads.size(), 1u);
    std::fclose(file_handle);
}

TEST_F(GalFileContainerTest, FilesThatAreNotEngineFilesOrEndEarlyGiveClearErrors)
{
    filter_keeping(-1);
    handle(5);
    handle(custom_key);
    const bytes_t sig = signature();
    struct Case {
        const char* name;
        bytes_t file;
        int64_t result;
        size_t blocks_read;
    };
    // The signature must come first and must be complete, but the end block may be missing. Blocks
    // before the damage have already been handed over when the error is found, so the last column
    // is 1 in some failing cases. Hex digits have to be upper case. A length beyond the end of the
    // file, whether 99 or four billion, gives the same end-of-file error.
    const Case cases[] = {
        {"first block key 5", block(5, 0, long_run(1)) + sig, gal_err_not_engine_file, 0},
        {"ends after the signature", sig, 0, 0},
        {"empty", "", gal_err_end_of_file, 0},
        {"signature only in part", sig.substr(0, 19), gal_err_end_of_file, 0},
        {"header past the end", sig + block(5, 0, long_run(1)) + block_with_length(5, 99, 0, long_run(2)),
            gal_err_end_of_file, 1},
        {"header cut short", sig + block(5, 0, long_run(1)) + "0005000", gal_err_end_of_file, 1},
        {"header not hex", sig + block(5, 0, long_run(1)) + "00:5" + block(5, 0, long_run(1)).substr(4),
            gal_err_not_engine_file, 1},
        {"lower-case hex", sig + "000500000003000000ab" + long_run(1), gal_err_not_engine_file, 0},
        {"empty signature", block(-1, 0, ""), gal_err_not_engine_file, 0},
        {"signature of another value", block(-1, 0, "\x01" "77AB\x03"), gal_err_not_engine_file, 0},
        {"length of 4 billion", sig + block_with_length(5, 0xFFFFFFFF, 0, ""), gal_err_end_of_file, 0},
        {"unknown key 400 skipped", sig + block(custom_key + 7, 0, long_run(1)) + block(5, 0, long_run(2)), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.reads.clear();
        log.progress.clear();
        EXPECT_EQ(read(c.file, {5, custom_key, gal_key_error_filter}), c.result);
        EXPECT_EQ(log.reads.size(), c.blocks_read);
        // Whatever the result, the reading mark must be gone and the document's lock count back
        // where it was.
        EXPECT_EQ(doc->attributes & gal_attr_reading, 0);
        EXPECT_EQ(gal_get_lock_count(doc.ref()), 1);   // the fixture's own lock
        if (!c.file.empty()) {
            ASSERT_FALSE(log.progress.empty());
            // A read ends its progress reports at the full size even when it fails, unlike a
            // write, which ends with 0 of 0.
            EXPECT_EQ(log.progress.back(), (std::pair<int64_t, int64_t>{int64_t(c.file.size()), int64_t(c.file.size())}));
        }
    }
}

TEST_F(GalFileContainerTest, AKeyWithoutHandlerIsSkippedUnlessTheFilterKeepsTheError)
{
    handle(5);
    // The key without a procedure comes first, so the rest of the read shows what was decided: key
    // 5 is read if the error is dropped, and nothing is read if it stands.
    const bytes_t file = signature() + block(custom_key, 0, long_run(1)) + block(5, 0, long_run(2)) + end_block();
    filter_keeping(-1);
    EXPECT_EQ(read(file, {5, gal_key_error_filter}), 0);
    EXPECT_EQ(keys_read(), (std::vector<int64_t>{5}));

    log.reads.clear();
    filter_keeping(gal_err_no_file_handler);
    EXPECT_EQ(read(file, {5, gal_key_error_filter}), gal_err_no_file_handler);
    EXPECT_TRUE(log.reads.empty());
}

TEST_F(GalFileContainerTest, AHandlersRequestToStopEndsTheReadWithoutError)
{
    handle(5);
    handle(6);
    log.raise_on_key = 5;
    // This code is a request and not a failure: the read stops after key 5, returns 0, clears the
    // last error and still reports the full size. The same path with an out-of-memory code returns
    // that code.
    log.raise_code = gal_err_stop_reading;
    const bytes_t file = signature() + block(5, 0, long_run(1)) + block(6, 0, long_run(2)) + end_block();
    EXPECT_EQ(read(file, {5, 6}), 0);
    EXPECT_EQ(keys_read(), (std::vector<int64_t>{5}));
    EXPECT_EQ(manager()->last_error, 0);
    EXPECT_EQ(log.progress.back(), (std::pair<int64_t, int64_t>{int64_t(file.size()), int64_t(file.size())}));

    log.reads.clear();
    log.raise_code = gal_err_out_of_memory;
    EXPECT_EQ(read(file, {5, 6}), gal_err_out_of_memory);
    EXPECT_EQ(keys_read(), (std::vector<int64_t>{5}));
}

TEST_F(GalFileContainerTest, ReadingReportsDoneAtTheSizeOnceItEnds)
{
    handle(5);
    const bytes_t file = signature() + block(5, 0, long_run(1)) + end_block();
    ASSERT_EQ(read(file, {5}), 0);
    const auto size = int64_t(file.size());
    ASSERT_GE(log.progress.size(), 2u);
    EXPECT_EQ(log.progress.front(), (std::pair<int64_t, int64_t>{0, size}));
    EXPECT_EQ(log.progress.back(), (std::pair<int64_t, int64_t>{size, size}));
}

TEST_F(GalFileContainerTest, GlobalsThatDifferFromTheRunningOnesAreReported)
{
    // The reader of this key works on a copy of the globals. Changing a field of the copy makes it
    // differ from the running globals, which keep their tab character 9.
    auto change = [](galley_rec*, int64_t, memory_ref, int64_t*, void* copy, int64_t*) -> int64_t {
        static_cast<engine_globals*>(copy)->controls.tab_char = 'T';
        return 1;
    };
    auto keep = [](galley_rec*, int64_t, memory_ref, int64_t*, void* copy, int64_t*) -> int64_t {
        return copy != nullptr;
    };
    const bytes_t file = signature() + block(gal_key_globals, 0, long_run(1)) + end_block();
    const std::vector<int16_t> keys{gal_key_globals, gal_key_error_filter};

    gal_set_file_handler(globals(), gal_key_globals, keep, nullptr, nullptr, nullptr);
    filter_keeping(gal_err_globals_differ);
    EXPECT_EQ(read(file, keys), 0);

    gal_set_file_handler(globals(), gal_key_globals, change, nullptr, nullptr, nullptr);
    // Each read() adds one memory ref for its file, and the fixture keeps it. After the two reads
    // that follow, the count may have grown by two and no more; anything further would be a copy
    // of the globals left behind.
    const int64_t live = doc.engine().live_refs();
    EXPECT_EQ(read(file, keys), gal_err_globals_differ);
    EXPECT_EQ(manager()->error_ref, nullptr);   // the copy is gone and nothing points at it
    EXPECT_EQ(globals()->controls.tab_char, 9);
    filter_keeping(-1);
    EXPECT_EQ(read(file, keys), 0);
    EXPECT_EQ(doc.engine().live_refs(), live + 2);   // only the two files of the test remain
}

TEST_F(GalFileContainerTest, KeyZeroWithAnExtraValueStartsASubDocument)
{
    // Static, so that the provider, which can capture nothing, can hand out the document and note
    // which extra value it was asked for.
    static memory_ref sub_ref;
    static int64_t asked;
    auto provide = [](galley_rec*, int64_t, memory_ref, int64_t* extra, void* out, int64_t*) -> int64_t {
        asked = *extra;
        *static_cast<memory_ref*>(out) = *extra == 1 ? sub_ref : nullptr;
        return 1;
    };
    sub_ref = gal_new(globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
    gal_set_file_handler(globals(), gal_key_sub_document, provide, nullptr, nullptr, nullptr);
    handle(0);
    handle(5);
    // The first block of key 5 goes to the main document. Key 0 with extra value 1 switches to the
    // sub-document, which takes that block and the next. For extra value 2 the provider returns
    // null, so the last two data blocks go nowhere.
    const bytes_t file = signature() + block(5, 0, long_run(1)) + block(0, 1, long_run(2)) + block(5, 0, long_run(3))
        + block(0, 2, long_run(4)) + block(5, 0, long_run(5)) + end_block();
    ASSERT_EQ(read(file, {0, 5, gal_key_sub_document}), 0);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(log.reads.size(), 3u);
    EXPECT_EQ(log.reads[0].doc, doc.rec());
    auto* sub = static_cast<galley_rec*>(gal_get_memory_record(sub_ref, 0, false));
    EXPECT_EQ(log.reads[1].doc, sub);
    EXPECT_EQ(log.reads[1].data, long_run(2));
    EXPECT_EQ(log.reads[2].doc, sub);
    EXPECT_EQ(log.reads[2].data, long_run(3));   // the blocks after extra value 2 are skipped
    // The read must give back its lock on the sub-document and drop its handler list there, since
    // the test still owns the document and disposes of it below.
    EXPECT_EQ(gal_get_lock_count(sub_ref), 0);
    EXPECT_EQ(sub->reading_handlers, nullptr);
    gal_dispose(sub_ref);
}

TEST_F(GalFileContainerTest, VerifyingAcceptsAnySignatureExtraValueAtAnyPosition)
{
    struct Case {
        const char* name;
        bytes_t file;
        int64_t position;
        int64_t result;
    };
    // The literal is split because a hex escape takes in every hex digit after it; unsplit, \x01
    // would run on into 77AA.
    const bytes_t body = "\x01" "77AA\x03";
    // Only the extra value may vary, so a file of another version still passes. The key, the
    // length and the six bytes must match. The last case keeps the twenty digits of the header but
    // only four of the six bytes.
    const Case cases[] = {
        {"at the start", signature() + end_block(), 0, 0},
        {"inside a file", "legacy header bytes." + signature(), 20, 0},
        {"another extra value", block(-1, 0x12345678, body), 0, 0},
        {"another value", block(-1, gal_doc_version, "\x01" "77AB\x03"), 0, gal_err_not_engine_file},
        {"another length", block(-1, gal_doc_version, body + "x"), 0, gal_err_not_engine_file},
        {"the end block", end_block(), 0, gal_err_not_engine_file},
        {"too short", signature().substr(0, 24), 0, gal_err_end_of_file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gal_verify_file(bytes(c.file), gal_memory_read_proc, c.position), c.result);
    }

    // The file is set back to the position: a stdio file is left there.
    SVTempFolder folder;
    FILE* file = std::fopen(folder.File("f").c_str(), "w+b");
    ASSERT_NE(file, nullptr);
    const bytes_t content = "ab" + signature();
    std::fwrite(content.data(), 1, content.size(), file);
    EXPECT_EQ(gal_verify_file(file, gal_stdio_read_proc, 2), 0);
    // Verifying has read past the signature by now, so a position of 2 means that it went back.
    EXPECT_EQ(std::ftell(file), 2);
    std::fclose(file);
}

TEST_F(GalFileContainerTest, TextLeftInTheFileIsHandedOverAsItsFileRange)
{
    handle(gal_key_text);
    // A zero byte, the length C in hex, a comma, twelve bytes of text and a closing 3. The twelve
    // bytes are the two-byte mark and five characters of two bytes. The s suffix keeps the zero
    // bytes, at which a plain literal would be cut short.
    const bytes_t text_block_data = "\x00" "C,"s + "\xFE\xFF" "H\0e\0l\0l\0o\0"s + "\x03";
    const bytes_t file = signature() + block(gal_key_text, 0, text_block_data) + end_block();
    int64_t position = 0;
    memory_ref file_ref = bytes(file);
    const std::vector<int16_t> keys{gal_key_text};
    ASSERT_EQ(gal_read_doc_attached(doc.ref(), &position, keys.data(), 1, gal_memory_read_proc, file_ref), 0);
    ASSERT_EQ(log.reads.size(), 1u);
    // The text starts after the signature, the twenty digits of the block's header and the three
    // bytes before the text itself.
    const int64_t text_start = int64_t(signature().size()) + 20 + 3;
    EXPECT_EQ(log.reads[0].range.begin, text_start);
    EXPECT_EQ(log.reads[0].range.end, text_start + 12);
    // The text stays in the file: the procedure gets only the first six bytes of the block,
    // together with the range where the text lies.
    EXPECT_EQ(log.reads[0].data, text_block_data.substr(0, 6));
    EXPECT_EQ(doc->doc_file, reinterpret_cast<int64_t>(file_ref));
    EXPECT_EQ(doc->text_read_proc, gal_memory_read_proc);
    ASSERT_NE(manager()->document_list, nullptr);
    EXPECT_EQ(gal_get_memory_size(manager()->document_list), 1);
    position = 0;
    ASSERT_EQ(gal_read_doc_attached(doc.ref(), &position, keys.data(), 1, gal_memory_read_proc, file_ref), 0);
    EXPECT_EQ(gal_get_memory_size(manager()->document_list), 1);   // listed once

    struct Case {
        const char* name;
        bytes_t data;
    };
    // Each of these fails on the first bytes of the block, where the kind and the length are read,
    // so the procedure must not be called at all.
    const Case bad[] = {
        {"no comma in six bytes", "\x00" "12345"s + bytes_t(0x12345, 'x')},
        {"not a byte block", "\x01" "C,abc" + bytes_t(12, 'x')},
        {"length past the block", "\x00" "FF,ab"s},
        {"shorter than a length", "\x00"s},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        log.reads.clear();
        position = 0;
        const bytes_t broken = signature() + block(gal_key_text, 0, c.data) + end_block();
        EXPECT_EQ(gal_read_doc_attached(doc.ref(), &position, keys.data(), 1, gal_memory_read_proc, bytes(broken)),
            gal_err_not_engine_file);
        EXPECT_TRUE(log.reads.empty());
    }
    // Reading with the text left in the file put the document on the manager's list and made it
    // point to file_ref. Both are undone here, because the ref is freed in TearDown.
    gal_dispose_memory(manager()->document_list);
    manager()->document_list = nullptr;
    doc->doc_file = 0;
}

TEST_F(GalFileContainerTest, WritingTextLeftInTheFileRecordsWhereEachBlockNowLies)
{
    // A key-2 writer of the block's text as one text byte block, as the standard one packs it.
    auto write_text = [](galley_rec* d, int64_t, memory_ref output, int64_t* extra, void*, int64_t* size) -> int64_t {
        // For this key the extra value is the offset at which the text block begins, and that is
        // how the writer finds its block. The search leaves the block list locked, so the writer
        // has to unlock it.
        int64_t index = 0;
        const text_block* b = gal_find_text_block(d, *extra, &index, true);
        gal_unlock_memory(d->text_blocks);
        gal_pack_state state;
        gal_unpack_init(&state, output, 0);
        gal_locked<char16_t> units(b->text);
        // The size counts 16-bit units, and the packing call wants bytes.
        gal_pack_text_bytes(&state, units.get(), 2 * gal_get_memory_size(b->text));
        gal_pack_end(&state);
        *size = 0;
        return 1;
    };
    gal_set_file_handler(globals(), gal_key_text, nullptr, write_text, nullptr, nullptr);
    doc.append(u"Hello");
    memory_ref out = bytes("");
    int64_t position = 0;
    const std::vector<int16_t> keys{gal_key_text};
    ASSERT_EQ(gal_write_doc_attached(doc.ref(), &position, keys.data(), 1, gal_memory_write_proc, out, 0), 0);
    const bytes_t file = bytes_of(out);
    const text_block* b = doc.block(0);
    ASSERT_GT(b->file_position, 0);
    // The recorded position points at the mark in front of the text and not at the start of the
    // block or its length.
    EXPECT_EQ(file.substr(size_t(b->file_position), 12), "\xFE\xFF" "H\0e\0l\0l\0o\0"s);
    EXPECT_NE(b->hold & gal_hold_wide_in_file, 0);
    EXPECT_EQ(doc->doc_file, reinterpret_cast<int64_t>(out));
    // The write was given only a writing procedure; the document records the matching reading one,
    // which it needs to fetch the text later.
    EXPECT_EQ(doc->text_read_proc, gal_memory_read_proc);

    // The text can go and be read back from there.
    text_block* held = static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false));
    // Puts the block in the state of text that lies only in the file: this one flag is set and the
    // memory is gone. gal_load_block_text then has to rebuild the text from the recorded position
    // alone.
    held->hold = gal_hold_wide_in_file;
    gal_dispose_memory(held->text);
    held->text = nullptr;
    EXPECT_EQ(gal_load_block_text(doc.rec(), held), 1);
    EXPECT_EQ(doc.text(), u"Hello");
    gal_dispose_memory(manager()->document_list);
    manager()->document_list = nullptr;
    doc->doc_file = 0;
}

TEST_F(GalFileContainerTest, RunningOutOfMemoryAnywhereIsReturnedAndLeavesNothingBehind)
{
    handle(custom_key);
    gal_set_file_handler(globals(), 401, record_read, multi_write, nullptr, nullptr);
    filter_keeping(-1);
    log.blocks_per_call = 2;
    const std::vector<int16_t> keys{custom_key, 401, gal_key_error_filter};
    // A complete file, written before any request fails, serves as input for every read and as the
    // reference for the bytes written.
    const bytes_t file = write(keys);
    memory_ref input = bytes(file);
    memory_ref output = bytes("");
    // Counted after all refs of the test have been made. Input and output are reused in each
    // round, so any difference later is a leak.
    const int64_t live = doc.engine().live_refs();
    bool wrote = false;
    bool read_all = false;
    int failures = 0;
    // Each round lets one more request succeed, so the failure moves through the write and the
    // read step by step. The loop ends once both have succeeded; 200 is only a limit in case they
    // never do.
    for (int64_t failing = 1; failing < 200 && !(wrote && read_all); ++failing) {
        SCOPED_TRACE(failing);
        log.writes.clear();
        log.progress.clear();
        doc.engine().failing(failing);   // this request and every later one
        int64_t position = 0;
        gal_set_memory_size(output, 0);
        const int64_t written = gal_write_doc(doc.ref(), &position, keys.data(), 3, gal_memory_write_proc, output, 0);
        if (written != 0) {
            EXPECT_EQ(log.progress.back(), (std::pair<int64_t, int64_t>{0, 0}));
        }
        position = 0;
        const int64_t read_back = gal_read_doc(doc.ref(), &position, keys.data(), 3, gal_memory_read_proc, input);
        // Failing is switched off before the checks, so that they judge the state left by the two
        // calls and do not run out of memory themselves.
        doc.engine().not_failing();
        EXPECT_TRUE(written == 0 || written == gal_err_out_of_memory) << written;
        EXPECT_TRUE(read_back == 0 || read_back == gal_err_out_of_memory) << read_back;
        failures += written != 0 || read_back != 0;
        wrote = wrote || written == 0;
        read_all = read_all || read_back == 0;
        EXPECT_EQ(doc->reading_handlers, nullptr);
        EXPECT_EQ(doc->edit_flags & gal_edit_lines_not_saved, 0);
        EXPECT_EQ(gal_get_lock_count(doc.ref()), 1);
        EXPECT_EQ(doc.engine().live_refs(), live);
    }
    EXPECT_TRUE(wrote);
    EXPECT_TRUE(read_all);
    // Guards against a loop that proves nothing: several rounds must really have failed before
    // both calls got through.
    EXPECT_GT(failures, 2);
    // The output has no end block, as gal_write_doc does not write one, so it is compared with the
    // beginning of the full file.
    EXPECT_EQ(bytes_of(output), file.substr(0, size_t(gal_get_byte_size(output))));
}
