#include "model/galleytext/base/SVGalleyStreamFileProc.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// The engine code for a failure of the stream underneath.
int64_t FailureCode(bool writing)
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return gal_err_out_of_memory;
    } catch (const std::length_error&) {
        return gal_err_disk_full;
    } catch (const SVFileException& error) {
        const int64_t code = error.GetCode() > 0 ? gal_file_error(gal_errno_result(error.GetCode())) : 0;
        return code ? code : gal_err_io;
    } catch (const SVException&) {
        // The streams' "Corrupted file": the data ends before the length asked for.
        return writing ? gal_err_io : gal_err_end_of_file;
    } catch (...) {
        return gal_err_io;
    }
}

// Where an input stream's readable data ends: the end of its data or of the block it reads in.
int64_t ReadableEnd(const SVIStream& stream)
{
    const int at = stream.GetPosition();
    const int left = stream.GetBytesLeft();
    return left > 0 ? int64_t(at) + left : std::min(at, stream.GetSize());
}

bool Transfers(int64_t verb) { return verb == gal_file_transfer || verb == gal_file_transfer_ref; }

// Locks a memory_ref buffer for the extent of a transfer.
class LockedBuffer {
public:
    LockedBuffer(void* buffer, int64_t verb)
        : mRef(verb == gal_file_transfer_ref ? static_cast<memory_ref>(buffer) : nullptr),
          mBytes(mRef ? gal_lock_memory(mRef) : buffer)
    {
    }
    ~LockedBuffer()
    {
        if (mRef)
            gal_unlock_memory(mRef);
    }
    LockedBuffer(const LockedBuffer&) = delete;
    LockedBuffer& operator=(const LockedBuffer&) = delete;

    void* bytes() const { return mBytes; }

private:
    memory_ref mRef;
    void* mBytes;
};

void WriteZeros(SVOStream& stream, int64_t count)
{
    const std::vector<char> zeros(static_cast<size_t>(std::min<int64_t>(count, 0x10000)), 0);
    while (count > 0) {
        const int step = static_cast<int>(std::min<int64_t>(count, int64_t(zeros.size())));
        stream.WriteBytes(zeros.data(), step);
        count -= step;
    }
}

} // namespace

int64_t SVGalleyStreamFileProc::Read(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    auto& stream = *static_cast<SVIStream*>(file);
    if (verb == gal_file_get_length) {
        *static_cast<int64_t*>(buffer) = ReadableEnd(stream);
        return 0;
    }
    if (!Transfers(verb))
        return 0;
    if (*position < 0 || *length < 0)
        return gal_err_position;
    const int64_t end = ReadableEnd(stream);
    if (*position > end || *length > end - *position)
        return gal_err_end_of_file;
    if (verb == gal_file_transfer_ref) {
        memory_ref target = static_cast<memory_ref>(buffer);
        const int64_t record_size = std::max<int64_t>(1, gal_get_record_size(target));
        gal_set_memory_size(target, (*length + record_size - 1) / record_size);
    }
    const LockedBuffer target(buffer, verb);
    try {
        const int at = static_cast<int>(*position);
        if (stream.GetPosition() != at)
            stream.SetPosition(at);
        stream.ReadBytes(target.bytes(), static_cast<int>(*length));
        if (int64_t(stream.GetPosition()) != *position + *length)
            return gal_err_end_of_file;
    } catch (...) {
        return FailureCode(false);
    }
    *position += *length;
    return 0;
}

int64_t SVGalleyStreamFileProc::Write(void* data, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    auto& stream = *static_cast<SVOStream*>(file);
    if (verb == gal_file_get_length) {
        *static_cast<int64_t*>(data) = stream.GetSize();
        return 0;
    }
    if (!Transfers(verb))
        return 0;
    if (*position < 0 || *length < 0)
        return gal_err_position;
    if (*position > INT_MAX || *length > INT_MAX - *position)
        return gal_err_disk_full;
    const LockedBuffer source(data, verb);
    try {
        const int size = stream.GetSize();
        if (*position > size) {
            stream.SetPosition(size);
            WriteZeros(stream, *position - size);
        } else if (stream.GetPosition() != *position) {
            stream.SetPosition(static_cast<int>(*position));
        }
        stream.WriteBytes(source.bytes(), static_cast<int>(*length));
        if (int64_t(stream.GetPosition()) != *position + *length)
            return gal_err_io;
    } catch (...) {
        return FailureCode(true);
    }
    *position += *length;
    return 0;
}
