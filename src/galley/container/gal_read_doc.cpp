// Reading a document from the keyed file format, and recognising the format.
//
// The bytes come from outside (files, the clipboard, old documents): every header is checked to
// be hex and to describe a block that fits in the bytes left before anything is allocated or
// read, and a failure keeps and finishes what was read before it.

#include "galley/container/gal_file_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace gal_file_internal;

namespace {

// Reads a file of keyed blocks into a document, or checks that a file begins with the expected
// signature. read_document drives a document_reader: read() walks the headers and hands each
// block's data to the handler of its key, and finish() then runs whether or not read() raised an
// error. Both work on the caller's position and on one handler list, which is also set as the
// current list of the documents being read. Raised errors become the returned code.
// gal_verify_file stands apart and reads into a local buffer without touching a document.
constexpr uint8_t signature_header[] = "FFFF00000006";
constexpr uint8_t signature_run[gal_signature_size] = {0x01, 0x37, 0x37, 0x41, 0x41, 0x03};

// Carries one read from the first header to finish(). While it lives, the document's
// reading_handlers points at the reader's own list; the destructor body puts the earlier list back
// before mHandlers lets that one go.
class document_reader {
public:
    document_reader(memory_ref doc_ref, galley_rec* doc, int64_t* position, gal_file_proc read_proc, void* file,
        bool attached)
        : mDoc(doc), mDocRef(doc_ref), mManager(doc->globals->manager), mPosition(position), mGivenProc(read_proc),
          mProc(read_proc ? read_proc : gal_file_read_proc), mFile(file), mAttached(attached),
          mPreviousHandlers(doc->reading_handlers)
    {
    }
    ~document_reader()
    {
        if (mSub) {
            mSub->reading_handlers = nullptr;
            gal_unlock_memory(mSubRef);
        }
        mDoc->reading_handlers = mPreviousHandlers;
    }
    document_reader(const document_reader&) = delete;
    document_reader& operator=(const document_reader&) = delete;

    void read(const int16_t* keys, int64_t key_count)
    {
        gal_init_file_handlers(mDoc->globals);
        mHandlers.reset(gal_copy_file_handlers(mDoc->globals, keys, key_count));
        mDoc->reading_handlers = mHandlers.get();
        gal_clear_document_cache(mDoc);
        if (mAttached) {
            mDoc->doc_file = reinterpret_cast<int64_t>(mFile);
            mDoc->text_read_proc = mProc;
            add_to_document_list(mManager, mDocRef);
        }
        int64_t unused = 0;
        check(mProc(&mSize, gal_file_get_length, mPosition, &unused, mFile), nullptr);
        // A position at or past the end is an error, so an empty file fails here instead of giving
        // an empty document.
        if (mSize <= *mPosition)
            gal_raise_error(mManager, gal_err_end_of_file, nullptr);
        report_progress(mDoc, gal_progress_reading, 0, mSize);
        bool first = true;
        while (*mPosition < mSize) {
            const block_header header = read_header();
            // The next header is found from this start and the header's length, not from where a
            // procedure or handler left the position. Data starting at 100 with length 40 puts the
            // next header at 140, even if less was read.
            const int64_t data_start = *mPosition;
            // The end block stops the loop even when bytes follow it. The position is left just
            // after its data, and no handler sees it.
            if (header.key == gal_end_key) {
                *mPosition = data_start + header.length;
                break;
            }
            // A file has to open with a key of zero or below; one that starts with a text block,
            // key 2, is refused before any handler runs.
            if (first && header.key > 0)
                gal_raise_error(mManager, gal_err_not_engine_file, nullptr);
            first = false;
            // The switch comes before read_block, so the key-0 block itself already goes to the
            // document it opens, or is skipped with the rest.
            if (header.key == gal_key_header && header.extra != 0)
                open_sub_document(header);
            if (!mSkipping)
                read_block(header);
            *mPosition = data_start + header.length;
            report_progress(mDoc, gal_progress_reading, *mPosition, mSize);
        }
    }

    // Finishes the documents read so far; run on every way out of a read.
    void finish()
    {
        close_sub_document();
        gal_finish_read(mDoc, mHandlers.get());
    }

    int64_t size() const { return mSize; }

private:
    // A failed transfer passes through the error filter; what survives is raised.
    void check(int64_t error, memory_ref data)
    {
        // The filter can turn an error into 0. check() then returns normally and the caller
        // carries on as if the transfer had worked.
        if (error)
            error = gal_filter_file_error(target(), mHandlers.get(), error, false, data);
        if (error)
            gal_raise_error(mManager, error, nullptr);
    }

    galley_rec* target() const { return mSub ? mSub : mDoc; }

    block_header read_header()
    {
        if (mSize - *mPosition < gal_block_header_size)
            gal_raise_error(mManager, gal_err_end_of_file, nullptr);
        uint8_t bytes[gal_block_header_size];
        int64_t length = gal_block_header_size;
        const int64_t start = *mPosition;
        check(mProc(bytes, gal_file_transfer, mPosition, &length, mFile), nullptr);
        *mPosition = start + gal_block_header_size;
        block_header header{};
        if (!parse_header(bytes, &header))
            gal_raise_error(mManager, gal_err_not_engine_file, nullptr);
        // Tested before read_block allocates or reads anything for the data: with 40 bytes left
        // after the header, a length of 41 raises end of file.
        if (header.length > mSize - *mPosition)
            gal_raise_error(mManager, gal_err_end_of_file, nullptr);
        if (header.key == gal_signature_key && header.length != gal_signature_size)
            gal_raise_error(mManager, gal_err_not_engine_file, nullptr);
        return header;
    }

    // A key-0 block with a non-zero extra value starts another document of the same file: key 18
    // names the document that takes the blocks up to the next such key-0 block, or none, and
    // then those blocks are skipped.
    void open_sub_document(const block_header& header)
    {
        close_sub_document();
        // Set before the lookup so that each early return for a missing handler or an unnamed
        // document leaves the blocks skipped.
        mSkipping = true;
        const gal_file_handler* found = gal_find_file_handler(mHandlers.get(), gal_key_sub_document, nullptr);
        if (!found)
            return;
        // A successful lookup leaves the handler list locked and returns a pointer into it, so the
        // record is copied first and the list unlocked before the procedure is called.
        const gal_file_handler provider = *found;
        gal_unlock_memory(mHandlers.get());
        memory_ref sub = nullptr;
        int64_t extra = header.extra;
        int64_t length = header.length;
        while (!provider.key_read(mDoc, gal_key_sub_document, nullptr, &extra, &sub, &length)) {
        }
        if (!sub)
            return;
        mSkipping = false;
        // With mSub left null, target() answers the main document. Locking it as a sub-document
        // would make the next switch finish it too early.
        if (sub == mDocRef)
            return;   // the main document takes the blocks again
        mSubRef = sub;
        mSub = static_cast<galley_rec*>(gal_lock_memory(sub));
        mSub->reading_handlers = mHandlers.get();
    }

    void close_sub_document()
    {
        if (!mSub)
            return;
        galley_rec* sub = mSub;
        // Both members are cleared before the finishing call. If that call raises, the release
        // guard still unlocks the document once, and neither a second close nor the destructor
        // unlocks it again.
        mSub = nullptr;
        struct release {
            galley_rec* sub;
            memory_ref ref;
            ~release()
            {
                sub->attributes &= ~gal_attr_reading;
                sub->port.change_bits |= gal_port_replaced;
                sub->reading_handlers = nullptr;
                gal_unlock_memory(ref);
            }
        } done{sub, std::exchange(mSubRef, nullptr)};
        gal_finish_read(sub, mHandlers.get());
    }

    void read_block(const block_header& header)
    {
        gal_file_handler handler;
        if (header.key == gal_signature_key) {
            handler = builtin_handler(gal_signature_key);
        } else if (const gal_file_handler* found = gal_find_file_handler(mHandlers.get(), header.key, nullptr)) {
            handler = *found;
            gal_unlock_memory(mHandlers.get());
        } else {
            // If the filter excuses the missing handler, the block is dropped and read() steps
            // over its data.
            check(gal_err_no_file_handler, nullptr);
            return;
        }
        gal_file_proc data_proc = mGivenProc ? mGivenProc : handler.file_read ? handler.file_read : gal_file_read_proc;
        gal_owned_ref data(gal_alloc_memory(mManager, 1, 0, 0, true));
        int64_t extra = header.extra;
        int64_t length = header.length;
        gal_file_range range{};
        void* extra_record = nullptr;
        // An attached document gets the file range of its text in place of the text. Other blocks,
        // and text when not attached, are loaded whole.
        if (mAttached && header.key == gal_key_text) {
            range = text_range(header, data.get(), data_proc);
            extra_record = &range;
        } else {
            int64_t count = header.length;
            check(data_proc(data.get(), gal_file_transfer_ref, mPosition, &count, mFile), data.get());
        }
        galley_rec* doc = target();
        // For the signature a result of 0 means a mismatch, whereas for other keys 0 means "call
        // again". It therefore has to be handled before the loops below, which would otherwise
        // repeat a failed comparison.
        if (header.key == gal_signature_key) {
            if (!handler.key_read(doc, header.key, data.get(), &extra, nullptr, &length))
                gal_raise_error(mManager, gal_err_not_engine_file, nullptr);
            return;
        }
        if (header.key == gal_key_globals) {
            read_globals(doc, handler, data.get(), &extra, &length);
            return;
        }
        // The handler is called until it answers non-zero. extra and length are passed by address
        // and not reset between calls, so changes it makes to them reach its next call.
        while (!handler.key_read(doc, header.key, data.get(), &extra, extra_record, &length)) {
        }
    }

    // Key 19 reads into a copy of the running globals; a copy that differs is reported as 1027.
    void read_globals(galley_rec* doc, const gal_file_handler& handler, memory_ref data, int64_t* extra,
        int64_t* length)
    {
        engine_globals* running = mDoc->globals;
        gal_owned_ref copy(gal_new_memory_from(mManager, running, sizeof(engine_globals), 1));
        {
            // The inner scope ends the lock on the copy before the copy is offered to the error
            // filter.
            gal_locked<engine_globals> globals(copy.get());
            while (!handler.key_read(doc, gal_key_globals, data, extra, globals.get(), length)) {
            }
            if (gal_equal_shorts(globals.get(), running, sizeof(engine_globals)))
                return;
        }
        // Lets the filter reach the copy that was read while it decides. If it excuses the
        // difference, nothing here copies those values into the running globals.
        mManager->error_ref = copy.get();
        int64_t error = gal_filter_file_error(doc, mHandlers.get(), gal_err_globals_differ, false, data);
        // The copy goes with this scope: nothing may keep pointing at it.
        mManager->error_ref = nullptr;
        if (error)
            gal_raise_error(mManager, error, nullptr);
    }

    // The text of a key-2 block stays in the file: only the start of its byte block is read, to
    // find where its bytes lie (the length before the comma takes at most 4 digits).
    gal_file_range text_range(const block_header& header, memory_ref data, gal_file_proc data_proc)
    {
        const int64_t data_start = *mPosition;
        int64_t count = std::min<int64_t>(gal_signature_size, header.length);
        check(data_proc(data, gal_file_transfer_ref, mPosition, &count, mFile), data);
        const int64_t got = std::min<int64_t>(gal_get_byte_size(data), gal_signature_size);
        const auto* bytes = static_cast<const uint8_t*>(gal_get_memory_record(data, 0, false));
        int64_t text_length = 0;
        const int64_t digits = got > 1 ? gal_parse_hex(bytes + 1, got - 1, &text_length) : 0;
        const int64_t comma = 1 + digits;
        // The order guards the reads: got covers the first two bytes before they are looked at,
        // and comma is checked against got before bytes[comma]. The last test keeps the text
        // inside its block.
        if (got < 2 || bytes[0] != gal_pack_block || digits < 1 || bytes[1] == '-' || comma >= got || bytes[comma] != ','
            || text_length > header.length - comma - 1)
            gal_raise_error(mManager, gal_err_not_engine_file, nullptr);
        // With data at 100 and a length written "2A", digits is 2 and comma is 3, so the range
        // runs from 104 up to but not including 146.
        return gal_file_range{data_start + comma + 1, data_start + comma + 1 + text_length};
    }

    galley_rec* mDoc;
    memory_ref mDocRef;
    memory_manager* mManager;
    // Points at the caller's own variable, so after a failed read the caller sees how far it got.
    int64_t* mPosition;
    gal_file_proc mGivenProc;   // null: each block's data through its handler's own procedure
    gal_file_proc mProc;        // headers and the file size
    void* mFile;
    bool mAttached;
    memory_ref mPreviousHandlers;
    gal_owned_ref mHandlers;
    int64_t mSize = 0;
    memory_ref mSubRef = nullptr;
    // Non-null just while a sub-document other than the main one is open and locked.
    galley_rec* mSub = nullptr;
    bool mSkipping = false;
};

int64_t read_document(memory_ref doc_ref, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc read_proc, void* file, bool attached)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    int64_t result = 0;
    int64_t size = 0;
    {
        // The block around the reader ends before the closing steps below, so the earlier handler
        // list is current again when the last progress report is made.
        document_reader reader(doc_ref, doc.get(), position, read_proc, file, attached);
        gal_frame frame(manager);
        try {
            reader.read(keys, key_count);
            frame.pop();
        } catch (const gal_error& error) {
            result = error.code();
        }
        size = reader.size();
        // What was read is finished on every path, so that its runs and indices are sound.
        gal_frame finishing(manager);
        try {
            reader.finish();
            finishing.pop();
        } catch (const gal_error& error) {
            // The first error wins: when reading failed with 1027 and finishing fails too, 1027 is
            // returned.
            if (result == 0)
                result = error.code();
        }
    }
    // This code ends a read early on purpose. What was read so far counts as a success, and the
    // manager's last_error is cleared to match.
    if (result == gal_err_stop_reading) {
        manager->last_error = 0;
        result = 0;
    }
    report_progress(doc.get(), gal_progress_reading, size, size);
    doc->attributes &= ~gal_attr_reading;
    doc->port.change_bits |= gal_port_replaced;
    // What was read replaced the document's content, on success or not.
    ++doc->revision;
    return result;
}

} // namespace

int64_t gal_read_doc(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc read_proc, void* file)
{
    return read_document(doc, position, keys, key_count, read_proc, file, false);
}

// Leaves the text in the file and records the file and its read procedure in the document, so the
// file has to stay readable after the call.
int64_t gal_read_doc_attached(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc read_proc, void* file)
{
    return read_document(doc, position, keys, key_count, read_proc, file, true);
}

int64_t gal_verify_file(void* file, gal_file_proc read_proc, int64_t position)
{
    if (!read_proc)
        read_proc = gal_file_read_proc;
    uint8_t bytes[gal_block_header_size + gal_signature_size];
    // Reads move this copy, so the caller's position is unaffected.
    int64_t at = position;
    int64_t length = gal_block_header_size;
    int64_t result = read_proc(bytes, gal_file_transfer, &at, &length, file);
    if (result == 0) {
        at = position + gal_block_header_size;
        length = gal_signature_size;
        result = read_proc(bytes + gal_block_header_size, gal_file_transfer, &at, &length, file);
    }
    if (result == 0 && (std::memcmp(bytes, signature_header, 12) != 0
            || std::memcmp(bytes + gal_block_header_size, signature_run, gal_signature_size) != 0))
        result = gal_err_not_engine_file;
    at = position;
    length = 0;
    // Sends the file back to where the check began, without moving data. Its result is ignored so
    // that it cannot replace the verdict.
    read_proc(nullptr, gal_file_no_transfer, &at, &length, file);
    return result;
}
