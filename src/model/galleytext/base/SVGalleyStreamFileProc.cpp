#include "model/galleytext/base/SVGalleyStreamFileProc.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <climits>
#include <new>
#include <optional>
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

// The course both procedures share: the length verb, the verbs that do nothing, the argument
// checks, then the transfer with a memory_ref buffer locked; a failure of the stream becomes its
// engine code and only success moves the position. `check` answers 0 or the code that refuses
// the call; `move` transfers between the stream and the bytes.
template <class Check, class Move>
int64_t Procedure(void* buffer, int64_t verb, int64_t* position, int64_t* length, int64_t streamLength, bool writing,
    Check check, Move move)
{
    if (verb == gal_file_get_length) {
        *static_cast<int64_t*>(buffer) = streamLength;
        return 0;
    }
    if (verb != gal_file_transfer && verb != gal_file_transfer_ref)
        return 0;
    if (*position < 0 || *length < 0)
        return gal_err_position;
    if (const int64_t refused = check())
        return refused;
    std::optional<gal_locked<char>> locked;
    if (verb == gal_file_transfer_ref)
        locked.emplace(static_cast<memory_ref>(buffer));
    try {
        if (const int64_t failed = move(locked ? locked->get() : buffer))
            return failed;
    } catch (...) {
        return FailureCode(writing);
    }
    *position += *length;
    return 0;
}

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
    const int64_t end = ReadableEnd(stream);
    const auto check = [&]() -> int64_t {
        if (*position > end || *length > end - *position)
            return gal_err_end_of_file;
        if (verb == gal_file_transfer_ref) {
            memory_ref target = static_cast<memory_ref>(buffer);
            const int64_t record_size = std::max<int64_t>(1, gal_get_record_size(target));
            gal_set_memory_size(target, (*length + record_size - 1) / record_size);
        }
        return 0;
    };
    const auto move = [&](void* bytes) -> int64_t {
        const int at = static_cast<int>(*position);
        if (stream.GetPosition() != at)
            stream.SetPosition(at);
        stream.ReadBytes(bytes, static_cast<int>(*length));
        return int64_t(stream.GetPosition()) == *position + *length ? 0 : gal_err_end_of_file;
    };
    return Procedure(buffer, verb, position, length, end, false, check, move);
}

int64_t SVGalleyStreamFileProc::Write(void* data, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    auto& stream = *static_cast<SVOStream*>(file);
    const auto check = [&]() -> int64_t {
        return *position > INT_MAX || *length > INT_MAX - *position ? gal_err_disk_full : 0;
    };
    const auto move = [&](void* bytes) -> int64_t {
        const int size = stream.GetSize();
        if (*position > size) {
            stream.SetPosition(size);
            WriteZeros(stream, *position - size);
        } else if (stream.GetPosition() != *position) {
            stream.SetPosition(static_cast<int>(*position));
        }
        stream.WriteBytes(bytes, static_cast<int>(*length));
        return int64_t(stream.GetPosition()) == *position + *length ? 0 : gal_err_io;
    };
    return Procedure(data, verb, position, length, stream.GetSize(), true, check, move);
}
