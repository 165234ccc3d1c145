#include "model/galleytext/base/SVGalleyStreamFileProc.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstring>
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

namespace {

// Room for the blocks of a small document, and the most gathered before it goes to the stream.
constexpr std::size_t kGatheredRoom = 4096;
constexpr std::size_t kGatheredMost = std::size_t(1) << 20;

} // namespace

SVGalleyStreamFileProc::Gathered::Gathered(SVOStream& stream)
    : mStream(stream), mGathering(!stream.IsProgressOn()), mStart(stream.GetSize())
{
    if (mGathering)
        mBytes.reserve(kGatheredRoom);
}

int64_t SVGalleyStreamFileProc::Gathered::GatheredWrite(void* data, int64_t verb, int64_t* position, int64_t* length,
    void* gathered)
{
    return static_cast<Gathered*>(gathered)->Write(data, verb, position, length);
}

int64_t SVGalleyStreamFileProc::Gathered::Write(void* data, int64_t verb, int64_t* position, int64_t* length)
{
    const int64_t end = mStart + int64_t(mBytes.size());
    // What nearly every write is, a header or a block's data after what was gathered: appended
    // as the course below appends it, without its checks of the other cases.
    if (mGathering && (verb == gal_file_transfer || verb == gal_file_transfer_ref) && *position == end &&
        *length >= 0 && *length <= INT_MAX - *position) {
        const auto count = static_cast<std::size_t>(*length);
        try {
            if (verb == gal_file_transfer_ref) {
                const gal_locked<unsigned char> bytes(static_cast<memory_ref>(data));
                mBytes.insert(mBytes.end(), bytes.get(), bytes.get() + count);
            } else {
                const auto* bytes = static_cast<const unsigned char*>(data);
                mBytes.insert(mBytes.end(), bytes, bytes + count);
            }
        } catch (...) {
            return FailureCode(true);
        }
        *position += *length;
        return mBytes.size() > kGatheredMost ? Flush() : 0;
    }
    if (!mGathering || (verb != gal_file_get_length && *position < mStart)) {
        if (const int64_t failed = Flush())
            return failed;
        const int64_t code = SVGalleyStreamFileProc::Write(data, verb, position, length, &mStream);
        mStart = mStream.GetSize();
        return code;
    }
    const auto check = [&]() -> int64_t {
        return *position > INT_MAX || *length > INT_MAX - *position ? gal_err_disk_full : 0;
    };
    const auto move = [&](void* bytes) -> int64_t {
        // A write past the end fills the gap with zeros, as the stream's own write does.
        const auto at = static_cast<std::size_t>(*position - mStart);
        const auto count = static_cast<std::size_t>(*length);
        const auto* from = static_cast<const unsigned char*>(bytes);
        if (at == mBytes.size()) {
            mBytes.insert(mBytes.end(), from, from + count);
            return 0;
        }
        if (at + count > mBytes.size())
            mBytes.resize(at + count);
        std::memcpy(mBytes.data() + at, from, count);
        return 0;
    };
    const int64_t code = Procedure(data, verb, position, length, end, true, check, move);
    if (code == 0 && mBytes.size() > kGatheredMost)
        return Flush();
    return code;
}

int64_t SVGalleyStreamFileProc::Gathered::Flush()
{
    if (mBytes.empty())
        return 0;
    try {
        mStream.SetPosition(static_cast<int>(mStart));
        mStream.WriteBytes(mBytes.data(), static_cast<int>(mBytes.size()));
    } catch (...) {
        mBytes.clear();
        return FailureCode(true);
    }
    mStart += int64_t(mBytes.size());
    mBytes.clear();
    return 0;
}
