// Writing a document in the keyed file format: blocks, all blocks of one key, the whole document
// and the end block.

#include "galley/container/gal_file_internal.h"
#include "galley/container/gal_write_doc_whole.h"
#include "galley/container/gal_pack_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

using namespace gal_file_internal;

namespace {

// Whether the key's handler in the document's current list has a non-standard write procedure.
bool custom_writer(const galley_rec* doc, int64_t key)
{
    memory_ref list = doc ? doc->reading_handlers : nullptr;
    const gal_file_handler* handler = gal_find_file_handler(list, key, nullptr);
    if (!handler)
        return false;
    const bool custom = !(handler->flags & gal_handler_default_write);
    gal_unlock_memory(list);
    return custom;
}

// What the document holds in memory for a key, for the progress reports.
int64_t in_memory_size(const galley_rec* doc, int64_t key)
{
    switch (key) {
    case gal_key_text: return doc->text_size;
    case gal_key_lines: {
        int64_t total = 0;
        const int64_t count = doc->text_blocks ? gal_get_memory_size(doc->text_blocks) : 0;
        for (int64_t i = 0; i < count; ++i)
            total += gal_file_internal::list_bytes(
                static_cast<const text_block*>(gal_get_memory_record(doc->text_blocks, i, false))->lines);
        return total;
    }
    case 12: return int64_t(sizeof(t_select)) * (doc->select_count == 0 ? 1 : 2 * doc->select_count);
    case gal_key_user_slots: return gal_file_internal::list_bytes(doc->user_slots);
    default: return std::max<int64_t>(gal_file_internal::held_bytes(doc, key), 0);
    }
}

int64_t block_count(const galley_rec* doc) { return doc->text_blocks ? gal_get_memory_size(doc->text_blocks) : 0; }

text_block* block_at(const galley_rec* doc, int64_t index)
{
    return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, index, false));
}

// For a document whose text stays in its file: where the text of the key-2 block just written
// lies in the file (the bytes after the byte block's comma), or -1 when the output holds none.
int64_t text_position_in_file(memory_ref output, int64_t data_start)
{
    gal_pack_item item{};
    const int64_t bytes = gal_get_byte_size(output);
    const auto* data = static_cast<const uint8_t*>(gal_get_memory_record(output, 0, false));
    if (bytes <= 0 || data[0] != gal_pack_block || !gal_scan_pack_item(data, bytes, &item))
        return -1;
    return data_start + item.data;
}

// Bytes the output of a write gains beyond those a key needs whenever it grows.
constexpr int64_t output_spare = 4096;

int64_t write_block(int64_t key, memory_ref data, int64_t length, int64_t extra, gal_file_proc data_write,
    gal_file_proc header_write, int64_t* position, void* file, bool custom);

// Bytes written in one transfer through a procedure that writes each transfer whole: its error,
// or an input-output error when it moved the position by other than their count.
int64_t transfer_whole(gal_file_proc proc, const uint8_t* bytes, int64_t count, int64_t* position, void* file)
{
    const int64_t start = *position;
    int64_t length = count;
    const int64_t error = proc(const_cast<uint8_t*>(bytes), gal_file_transfer, position, &length, file);
    return error ? error : *position != start + count ? gal_err_io : 0;
}

// The most keys written as one run; a longer run is written as several.
constexpr int max_run_keys = 32;

// The state one write of a document keeps, so that every path out of it leaves the document as
// it found it.
class document_writer {
public:
    document_writer(
        galley_rec* doc, int64_t* position, gal_file_proc write_proc, void* file, bool attached, bool whole)
        : mDoc(doc), mManager(doc->globals->manager), mPosition(position), mProc(write_proc), mFile(file),
          mAttached(attached), mWhole(whole), mReporting(doc->hooks.progress && doc->hooks.progress != gal_default_progress),
          mPreviousHandlers(doc->reading_handlers), mPreviousFlags(doc->edit_flags)
    {
    }
    ~document_writer()
    {
        mDoc->reading_handlers = mPreviousHandlers;
        mDoc->edit_flags = (mDoc->edit_flags & ~gal_edit_lines_not_saved) | (mPreviousFlags & gal_edit_lines_not_saved);
    }
    document_writer(const document_writer&) = delete;
    document_writer& operator=(const document_writer&) = delete;

    void write(const int16_t* keys, int64_t key_count, int64_t doc_value)
    {
        gal_init_file_handlers(mDoc->globals);
        mHandlers.reset(gal_copy_file_handlers(mDoc->globals, keys, key_count));
        mDoc->reading_handlers = mHandlers.get();
        // The list is the write's own: no key procedure changes it, and it stays where it lies
        // while the write holds it locked.
        const gal_locked<gal_file_handler> records(mHandlers.get());
        const std::span<const gal_file_handler> handlers(records.get(),
            static_cast<std::size_t>(gal_get_memory_size(mHandlers.get())));
        if (std::none_of(handlers.begin(), handlers.end(),
                [](const gal_file_handler& handler) { return handler.key == gal_key_lines; }))
            mDoc->edit_flags |= gal_edit_lines_not_saved;
        // The bytes to write are counted for a progress hook that listens; the default one does
        // nothing with them.
        if (mReporting) {
            for (const gal_file_handler& handler : handlers)
                mTotal += in_memory_size(mDoc, handler.key);
            report_progress(mDoc, gal_progress_writing, 0, mTotal);
        }
        // Room to spare whenever the output grows, so that it grows once or twice for all keys;
        // what is packed into it is written before it is read, so it is not cleared.
        mOutput.reset(gal_alloc_memory(mManager, 1, 0, output_spare, false));

        // The signature's key is below every key a list holds: its handler is the standard one.
        const gal_file_handler signature = builtin_handler(gal_signature_key);
        if (!join_run(signature, 0, false, false))
            write_key(signature, 0, nullptr, false);
        for (const gal_file_handler& handler : handlers) {
            // Whether the key writes with a procedure of its own, as the first handler of the key
            // in the list tells: every handler of a key is a copy of its one registry record.
            const bool custom = !(handler.flags & gal_handler_default_write);
            if (join_run(handler, handler.key == gal_key_header ? doc_value : 0, custom, true))
                continue;
            write_run();
            switch (handler.key) {
            case gal_key_text:
            case gal_key_lines:
                for (int64_t b = 0; b < block_count(mDoc); ++b) {
                    const int64_t start = *mPosition;
                    write_key(handler, block_at(mDoc, b)->begin, nullptr, custom);
                    if (mAttached && handler.key == gal_key_text && *mPosition > start)
                        record_text_position(b, start);
                    report();
                }
                break;
            case gal_key_user_slots:
                write_user_slots(handler, custom);
                break;
            case gal_key_header:
                write_key(handler, doc_value, nullptr, custom);
                break;
            default:
                write_key(handler, 0, nullptr, custom);
                break;
            }
            report();
        }
        write_run();
        if (mReporting)
            report_progress(mDoc, gal_progress_writing, mTotal, mTotal);
    }

private:
    // The keys whose data the standard procedure packs from bytes of the document and the
    // globals alone, or packs nothing for, wait in a run: their blocks are written together, from
    // those of a run written before when its keys were packed from equal bytes. False when the
    // key goes alone; a run is written when the key after it goes alone and at the end.
    bool join_run(const gal_file_handler& handler, int64_t extra, bool custom, bool reported)
    {
        if (custom || handler.key_write != gal_write_key || !key_in_kept_run(mDoc, handler.key))
            return false;
        const gal_file_proc proc = proc_of(handler);
        if (mRunCount > 0 && proc != mRunProc)
            write_run();
        if (mRunCount == max_run_keys)
            write_run();
        mRunProc = proc;
        mRun[mRunCount] = run_key{&handler, extra, reported};
        ++mRunCount;
        return true;
    }

    // The procedure a key's blocks are written with, as write_key_blocks chooses it.
    gal_file_proc proc_of(const gal_file_handler& handler) const
    {
        if (mProc)
            return mProc;
        return handler.file_write ? handler.file_write : gal_file_write_proc;
    }

    void write_run()
    {
        const int count = mRunCount;
        if (count == 0)
            return;
        mRunCount = 0;
        // Only the first `count` entries are read: the arrays are left uninitialised past them.
        int64_t keys[max_run_keys];
        int64_t extras[max_run_keys];
        int64_t sizes[max_run_keys];
        for (int i = 0; i < count; ++i) {
            keys[i] = mRun[i].handler->key;
            extras[i] = mRun[i].extra;
        }
        int64_t bytes = 0;
        // The keys' sizes only count towards the progress reports.
        const uint8_t* blocks =
            kept_run_blocks(mDoc, keys, extras, count, mOutput.get(), mReporting ? sizes : nullptr, &bytes);
        if (!blocks) {
            // A key of the run depends on more than its bytes: each goes as it would alone.
            for (int i = 0; i < count; ++i) {
                write_key(*mRun[i].handler, mRun[i].extra, nullptr, false);
                if (mRun[i].reported)
                    report();
            }
            return;
        }
        write_blocks(blocks, bytes);
        if (!mReporting)
            return;
        for (int i = 0; i < count; ++i) {
            mDone += sizes[i];
            if (mRun[i].reported)
                report();
        }
    }

    // Blocks written one after another: in one transfer through a procedure that writes each
    // whole, else each as write_key_blocks writes it, its data from the write's output.
    void write_blocks(const uint8_t* blocks, int64_t bytes)
    {
        if (bytes == 0)
            return;
        if (mWhole) {
            raise_unexcused(transfer_whole(mRunProc, blocks, bytes, mPosition, mFile));
            return;
        }
        for (int64_t at = 0; at < bytes;) {
            block_header header{};
            parse_header(blocks + at, &header);
            gal_set_memory_size(mOutput.get(), header.length);
            if (header.length > 0) {
                gal_locked<uint8_t> data(mOutput.get());
                std::memcpy(data.get(), blocks + at + gal_block_header_size, std::size_t(header.length));
            }
            raise_unexcused(write_block(header.key, mOutput.get(), header.length, header.extra, mRunProc, mRunProc,
                mPosition, mFile, false));
            at += gal_block_header_size + header.length;
        }
    }

    // A failed block write as write_key_blocks answers it: what the error filter leaves stands.
    void raise_unexcused(int64_t error)
    {
        if (error)
            error = gal_filter_file_error(mDoc, mHandlers.get(), error, true, mOutput.get());
        if (error)
            gal_raise_error(mManager, error, nullptr);
    }

    void write_key(const gal_file_handler& handler, int64_t extra, void* entry, bool custom)
    {
        int64_t size = 0;
        if (const int64_t error = write_key_blocks(mDoc, mHandlers.get(), custom ? 1 : 0, &handler, mOutput.get(),
                extra, mProc, mPosition, mFile, entry, &size))
            gal_raise_error(mManager, error, nullptr);
        mDone += size;
    }

    void write_user_slots(const gal_file_handler& handler, bool custom)
    {
        memory_ref slots = mDoc->user_slots;
        if (!slots)
            return;
        const int64_t count = gal_get_memory_size(slots);
        gal_locked<int64_t> values(slots);
        for (int64_t i = 0; i < count; ++i) {
            if (values[i] != 0)
                write_key(handler, i - 16, &values[i], custom);
        }
    }

    void record_text_position(int64_t block_index, int64_t block_start)
    {
        const int64_t text_start = text_position_in_file(mOutput.get(), block_start + gal_block_header_size);
        if (text_start < 0)
            return;
        text_block* block = block_at(mDoc, block_index);
        block->file_position = text_start;
        block->hold |= gal_hold_wide_in_file;
    }

    // Progress so far, held below the total until the write ends.
    void report()
    {
        if (!mReporting)
            return;
        const int64_t shown = std::max<int64_t>(0, std::min(mDone, mTotal - 1));
        report_progress(mDoc, gal_progress_writing, shown, mTotal);
    }

    galley_rec* mDoc;
    memory_manager* mManager;
    int64_t* mPosition;
    gal_file_proc mProc;
    void* mFile;
    bool mAttached;
    bool mWhole;   // the procedure writes each transfer whole or answers an error
    bool mReporting;   // the document had a progress hook other than the default, empty one
    memory_ref mPreviousHandlers;
    int64_t mPreviousFlags;
    gal_owned_ref mHandlers;
    gal_owned_ref mOutput;
    int64_t mTotal = 0;
    int64_t mDone = 0;
    struct run_key {
        // A record of the write's own handler list, which stays locked while the write runs, or
        // the signature's handler, which lives as long as the write.
        const gal_file_handler* handler;
        int64_t extra;
        bool reported;   // progress is reported after the key
    };
    run_key mRun[max_run_keys];
    int mRunCount = 0;
    gal_file_proc mRunProc = nullptr;
};

int64_t write_document(memory_ref doc_ref, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value, bool attached, bool whole)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    doc->version = gal_doc_version;
    gal_frame frame(manager);
    try {
        // A file holds no paragraph record kept unused for reuse.
        gal_remove_kept_pars(doc.get());
        document_writer writer(doc.get(), position, write_proc, file, attached, whole);
        writer.write(keys, key_count, doc_value);
        frame.pop();
        return 0;
    } catch (const gal_error& error) {
        report_progress(doc.get(), gal_progress_writing, 0, 0);
        return error.code();
    }
}

// A document whose text stays in its file must have every block's text in memory before its file
// is written over: the old ranges are gone afterwards.
int64_t load_all_text(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_frame frame(doc->globals->manager);
    try {
        for (int64_t i = 0; i < block_count(doc.get()); ++i) {
            text_block* block = static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, i, true));
            struct unlock {
                memory_ref ref;
                ~unlock() { gal_unlock_memory(ref); }
            } unlock_blocks{doc->text_blocks};
            gal_load_block_text(doc.get(), block);
        }
        frame.pop();
        return 0;
    } catch (const gal_error& error) {
        return error.code();
    }
}

} // namespace

namespace {

// A block written as gal_write_block writes it, `custom` telling whether the key's handler in the
// document's current list has a write procedure of its own.
int64_t write_block(int64_t key, memory_ref data, int64_t length, int64_t extra, gal_file_proc data_write,
    gal_file_proc header_write, int64_t* position, void* file, bool custom)
{
    uint8_t header[gal_block_header_size];
    format_header(header, key, length, extra);
    const int64_t start = *position;
    int64_t count = gal_block_header_size;
    if (const int64_t error = header_write(header, gal_file_transfer, position, &count, file))
        return error;
    // A header is written whole or the block is lost.
    if (*position != start + gal_block_header_size)
        return gal_err_io;
    if (data && length > 0) {
        int64_t bytes = length;
        if (const int64_t error = data_write(data, gal_file_transfer_ref, position, &bytes, file))
            return error;
    }
    const int64_t written = *position - start - gal_block_header_size;
    if (written < 0)
        return gal_err_io;
    if (written != length) {
        // The data procedure chose to write another amount: the header tells what is there.
        format_header(header, key, written, extra);
        int64_t at = start;
        count = gal_block_header_size;
        if (const int64_t error = header_write(header, gal_file_transfer, &at, &count, file))
            return error;
    }
    return custom ? gal_err_custom_writer : 0;
}

} // namespace

int64_t gal_write_block(galley_rec* doc, int64_t key, memory_ref data, int64_t length, int64_t extra,
    gal_file_proc data_write, gal_file_proc header_write, int64_t* position, void* file)
{
    const int64_t error = write_block(key, data, length, extra, data_write, header_write, position, file, false);
    if (error)
        return error;
    return custom_writer(doc, key) ? gal_err_custom_writer : 0;
}

int64_t gal_write_blocks(galley_rec* doc, memory_ref handlers, const gal_file_handler* handler, memory_ref output,
    int64_t extra, gal_file_proc write_proc, int64_t* position, void* file, void* entry, int64_t* size)
{
    return gal_file_internal::write_key_blocks(doc, handlers, -1, handler, output, extra, write_proc, position, file,
        entry, size);
}

int64_t gal_file_internal::write_key_blocks(galley_rec* doc, memory_ref handlers, int custom,
    const gal_file_handler* handler, memory_ref output, int64_t extra, gal_file_proc write_proc, int64_t* position,
    void* file, void* entry, int64_t* size)
{
    struct current_list {
        galley_rec* doc;
        memory_ref previous;
        ~current_list() { doc->reading_handlers = previous; }
    } current{doc, doc->reading_handlers};
    if (handlers)
        doc->reading_handlers = handlers;
    gal_file_proc proc = write_proc ? write_proc : handler->file_write;
    if (!proc)
        proc = gal_file_write_proc;
    // Unless the caller knows it, looked up for the first block written: the current list stays
    // the same while the key's blocks are written.
    int64_t total = 0;
    for (;;) {
        gal_set_memory_size(output, 0);
        int64_t packed_size = 0;
        const int64_t done = handler->key_write(doc, handler->key, output, &extra, entry, &packed_size);
        total += packed_size;
        const int64_t bytes = gal_get_byte_size(output);
        if (bytes > 0) {
            if (custom < 0)
                custom = custom_writer(doc, handler->key) ? 1 : 0;
            int64_t error = write_block(handler->key, output, bytes, extra, proc, proc, position, file, custom != 0);
            if (error)
                error = gal_filter_file_error(doc, handlers, error, true, output);
            if (error) {
                if (size)
                    *size = total;
                return error;
            }
        }
        if (done)
            break;
    }
    if (size)
        *size = total;
    return 0;
}

int64_t gal_write_doc(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value)
{
    return write_document(doc, position, keys, key_count, write_proc, file, doc_value, false, false);
}

int64_t gal_write_doc_whole(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value)
{
    return write_document(doc, position, keys, key_count, write_proc, file, doc_value, false, true);
}

int64_t gal_write_doc_data(memory_ref doc_ref, int64_t* position, gal_file_proc write_proc, void* file)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    gal_frame frame(manager);
    try {
        gal_owned_ref output(gal_alloc_memory(manager, 1, 0, 0, true));
        const gal_file_handler end = builtin_handler(gal_end_key);
        const int64_t error = gal_write_blocks(doc.get(), nullptr, &end, output.get(), 0, write_proc, position, file,
            nullptr, nullptr);
        frame.pop();
        return error;
    } catch (const gal_error& error) {
        return error.code();
    }
}

int64_t gal_write_doc_data_whole(memory_ref doc_ref, int64_t* position, gal_file_proc write_proc, void* file)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    gal_frame frame(manager);
    try {
        const gal_file_handler end = builtin_handler(gal_end_key);
        const int64_t key = end.key;
        const int64_t extra = 0;
        int64_t size = 0;
        int64_t bytes = 0;
        // The block kept for the end block of a document like this one, else the block packed
        // and kept; a document whose block cannot be kept writes it as a lone key.
        gal_owned_ref output;
        const uint8_t* block = kept_run_blocks(doc.get(), &key, &extra, 1, nullptr, &size, &bytes);
        if (!block) {
            output.reset(gal_alloc_memory(manager, 1, 0, 0, true));
            block = kept_run_blocks(doc.get(), &key, &extra, 1, output.get(), &size, &bytes);
        }
        int64_t error = 0;
        if (!block) {
            error = gal_write_blocks(doc.get(), nullptr, &end, output.get(), 0, write_proc, position, file, nullptr,
                nullptr);
        } else if (bytes > 0) {
            const gal_file_proc proc = write_proc ? write_proc : end.file_write ? end.file_write : gal_file_write_proc;
            error = transfer_whole(proc, block, bytes, position, file);
            if (error) {
                if (!output.get())
                    output.reset(gal_alloc_memory(manager, 1, 0, 0, true));
                error = gal_filter_file_error(doc.get(), nullptr, error, true, output.get());
            }
        }
        frame.pop();
        return error;
    } catch (const gal_error& error) {
        return error.code();
    }
}

int64_t gal_write_doc_attached(memory_ref doc_ref, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value)
{
    if (const int64_t error = load_all_text(doc_ref))
        return error;
    const int64_t error = write_document(doc_ref, position, keys, key_count, write_proc, file, doc_value, true, false);
    gal_locked<galley_rec> doc(doc_ref);
    const bool own_file = doc->doc_file == reinterpret_cast<int64_t>(file);
    const gal_file_proc reader = reader_for(write_proc ? write_proc : gal_file_write_proc);
    for (int64_t i = 0; i < block_count(doc.get()); ++i) {
        text_block* block = block_at(doc.get(), i);
        if (error || !reader)
            block->hold |= gal_hold_touched;   // the text in memory is the only good copy
        else if (own_file)
            block->hold &= uint8_t(~(gal_hold_touched | 0x02));
    }
    if (reader) {
        doc->doc_file = reinterpret_cast<int64_t>(file);
        doc->text_read_proc = reader;
        memory_manager* manager = doc->globals->manager;
        gal_frame frame(manager);
        try {
            add_to_document_list(manager, doc_ref);
            frame.pop();
        } catch (const gal_error& failure) {
            return error ? error : failure.code();
        }
    } else {
        // A file the engine cannot read back never becomes the source of released text.
        doc->doc_file = 0;
    }
    return error;
}
