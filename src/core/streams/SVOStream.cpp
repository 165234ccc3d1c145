/*
 * Turns typed values into the binary encoding and appends them at the storage's position. The
 * typed writers build big-endian or little-endian bytes and pass them to PutFixed or PutBytes,
 * which try the plain memory block's room first and fall back to the storage. Compound values are
 * built from the simpler writers, and variable-length ones put a 32-bit count first. WriteObject
 * relies on moving the position back to fill in its count, so the storage must allow overwriting
 * earlier bytes.
 */
#include "core/streams/SVOStream.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVByteOrder.h"
#include "core/streams/SVFileStreamIMP.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVMemStreamIMP.h"
#include "core/streams/SVStreamIMP.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVString.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <stdexcept>
#include <typeinfo>

// Counts are stored as signed 32-bit values, so 3000000000 would turn negative in the cast; it
// throws instead.
int SVOStream::StoredLength(std::size_t length) {
    if (length > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("value too long for a stream");
    return static_cast<int>(length);
}

SVOStream::SVOStream(SVStreamIMP* storage) : mImp(storage) {
    mImp->SetSize(0);
    mImp->SetPosition(0);
}

// The exact type is compared because the direct path would bypass whatever a derived block
// overrides. mImp reads mOwnedImp, so the member order in the class matters.
SVOStream::SVOStream(SVMemObject& block)
    : mOwnedImp(std::make_unique<SVMemStreamIMP>(&block)),
      mImp(mOwnedImp.get()),
      mBlock(typeid(block) == typeid(SVMemObject) ? &block : nullptr) {
    mImp->SetSize(0);
    mImp->SetPosition(0);
}

SVOStream::SVOStream(SVFileStream& file)
    : mOwnedImp(std::make_unique<SVFileStreamIMP>(&file)), mImp(mOwnedImp.get()) {
    mProgress.SwitchOn();
    SVOStream::Rewind();
}

// Defined here, where SVStreamIMP is a complete type, as the owning pointer needs it to delete the
// storage.
SVOStream::~SVOStream() = default;

void SVOStream::SetPosition(int position) { mImp->SetPosition(position); }

int SVOStream::GetPosition() const { return mImp->GetPosition(); }

bool SVOStream::IsAtEnd() const { return GetPosition() == GetSize(); }

int SVOStream::GetSize() const { return mImp->GetSize(); }

void SVOStream::Rewind() {
    mImp->SetSize(0);
    mImp->SetPosition(0);
}

// The qualified call empties this storage even when a derived class overrides Rewind.
void SVOStream::RewindForOlderFormat() { SVOStream::Rewind(); }

void SVOStream::PutBytes(const void* buffer, int count) {
    // Within the block's room the position plus the count stays within 32 bits.
    if (mBlock && mBlock->WriteInRoom(buffer, count))
        return;
    // A zero or negative count writes nothing, which is how empty strings end after their count.
    if (count <= 0)
        return;
    // Every storage raises its size to the end of what it writes; raising it first would only
    // zero the bytes about to be written.
    if (count > INT_MAX - mImp->GetPosition())
        throw std::length_error("stream too long");
    mImp->Write(buffer, count);
}

// N is known at compile time, so the copy into the block's room can have a constant size. When the
// bytes do not fit there, PutBytes takes over and goes through the storage.
template <std::size_t N>
void SVOStream::PutFixed(const unsigned char (&bytes)[N]) {
    if (mBlock && mBlock->WriteInRoom(bytes, static_cast<int>(N)))
        return;
    PutBytes(bytes, static_cast<int>(N));
}

void SVOStream::PutInt32(std::int32_t value) {
    unsigned char b[4];
    sv::bytes::StoreBE32(b, static_cast<std::uint32_t>(value));
    PutFixed(b);
}

SVOStream& SVOStream::WriteChar(char value) {
    const unsigned char b[1] = {static_cast<unsigned char>(value)};
    PutFixed(b);
    return *this;
}

SVOStream& SVOStream::WriteShort(short value) {
    unsigned char b[2];
    sv::bytes::StoreBE16(b, static_cast<std::uint16_t>(value));
    PutFixed(b);
    return *this;
}

// For example, 200 is 0xC8 with bit 7 set, so the bytes are 00 00 00 C8 FF FF FF FF; 100 is 0x64
// and is followed by four zero bytes.
SVOStream& SVOStream::WriteLong(long value) {
    // The stored form keeps 32 bits; the second word follows bit 7 of the lowest byte, as
    // readers of this form have always expected.
    assert(value >= INT32_MIN && value <= INT32_MAX);
    unsigned char b[8];
    sv::bytes::StoreBE32(b, static_cast<std::uint32_t>(value));
    sv::bytes::StoreBE32(b + 4, (value & 0x80) ? 0xFFFFFFFFu : 0u);
    PutFixed(b);
    return *this;
}

SVOStream& SVOStream::WriteInt(int value) {
    PutInt32(value);
    return *this;
}

// The bit pattern is stored unchanged, so negative zero and NaN values keep their bits.
SVOStream& SVOStream::WriteDouble(double value) {
    unsigned char b[8];
    sv::bytes::StoreLE64(b, std::bit_cast<std::uint64_t>(value));
    PutFixed(b);
    return *this;
}

SVOStream& SVOStream::WriteBool(bool value) { return WriteShort(value ? 1 : 0); }

SVOStream& SVOStream::WriteUInt(unsigned value) {
    PutInt32(static_cast<std::int32_t>(value));
    return *this;
}

SVOStream& SVOStream::WriteInt64(std::int64_t value) {
    unsigned char b[8];
    sv::bytes::StoreLE64(b, static_cast<std::uint64_t>(value));
    PutFixed(b);
    return *this;
}

SVOStream& SVOStream::WriteString(const std::string& value) {
    const int length = StoredLength(value.size());
    PutInt32(length);
    PutBytes(value.data(), length);
    return *this;
}

// The count is in bytes, not characters, hence the limit of half INT_MAX. The count is big-endian
// but the characters are little-endian: "ab" gives 00 00 00 04, then 61 00 62 00.
SVOStream& SVOStream::WriteUTF16String(const std::u16string& value) {
    if (value.size() > static_cast<std::size_t>(INT_MAX / 2))
        throw std::length_error("value too long for a stream");
    std::string bytes(value.size() * 2, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < value.size(); ++i)
        sv::bytes::StoreLE16(out + 2 * i, value[i]);
    PutInt32(static_cast<std::int32_t>(bytes.size()));
    PutBytes(bytes.data(), static_cast<int>(bytes.size()));
    return *this;
}

SVOStream& SVOStream::WriteSVString(const SVString& value) {
    const int length = StoredLength(value.str().size());
    PutInt32(length);
    PutBytes(value.c_str(), length);
    return *this;
}

SVOStream& SVOStream::WriteCString(const char* value) { return WriteSVString(SVString(value)); }

// The leading count is the number of strings; each string then carries its own byte count.
SVOStream& SVOStream::WriteStringVector(const std::vector<std::string>& values) {
    PutInt32(StoredLength(values.size()));
    for (const auto& value : values)
        WriteString(value);
    return *this;
}

SVOStream& SVOStream::WriteSVStringVector(const std::vector<SVString>& values) {
    PutInt32(StoredLength(values.size()));
    for (const auto& value : values)
        WriteSVString(value);
    return *this;
}

SVOStream& SVOStream::WriteUUIDList(const std::list<SVUUID>& values) {
    PutInt32(StoredLength(values.size()));
    std::string text;
    for (const auto& id : values) {
        id.ToStringInto(text);
        WriteString(text);
    }
    return *this;
}

// The map has no fixed order, so pointers to its entries are sorted by name; the blocks have a
// single owner and stay in the map. A null block is stored with size 0, the same bytes as an empty
// one.
SVOStream& SVOStream::WriteBlobMap(const SVBlobMap& blobs) {
    std::vector<const SVBlobMap::value_type*> entries;
    entries.reserve(blobs.size());
    for (const auto& entry : blobs)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    PutInt32(StoredLength(entries.size()));
    for (const auto* entry : entries) {
        WriteString(entry->first);
        const SVMemObject* block = entry->second.get();
        const int size = block ? block->GetSize() : 0;
        PutInt32(size);
        if (size > 0)
            PutBytes(block->GetData(), size);
    }
    return *this;
}

SVOStream& SVOStream::WriteOffset(const SVGenericOffset<int>& value) {
    PutInt32(value.x);
    PutInt32(value.y);
    return *this;
}

SVOStream& SVOStream::WritePoint(const SVGenericPoint<int>& value) {
    PutInt32(value.x);
    PutInt32(value.y);
    return *this;
}

// Stores the right and bottom edges instead of the size: x 10 with width 5 gives 15. The sums are
// unsigned because signed overflow is undefined; they wrap instead.
SVOStream& SVOStream::WriteRect(const SVGenericRect<int>& value) {
    PutInt32(value.x);
    PutInt32(value.y);
    PutInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.x) + static_cast<std::uint32_t>(value.width)));
    PutInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.y) + static_cast<std::uint32_t>(value.height)));
    return *this;
}

SVOStream& SVOStream::WriteDimension(const SVGenericDimension<int>& value) {
    PutInt32(value.width);
    PutInt32(value.height);
    return *this;
}

SVOStream& SVOStream::WriteRange(const SVGenericRange<int>& value) {
    PutInt32(value.start);
    PutInt32(value.end);
    return *this;
}

// GetSize covers the whole input while the copy starts at its position, so the input has to stand
// at its start with no tighter end limit. With size 100 and position 20 only 80 bytes are left,
// and it throws with nothing written.
SVOStream& SVOStream::WriteStreamContents(SVIStream& input) {
    // The count promises the input's whole size: refuse before writing when it cannot be met.
    const int size = input.GetSize();
    if (input.GetBytesLeft() < size)
        sv::ThrowCorruptedFile();
    PutInt32(size);
    input.CopyTo(*this, size);
    return *this;
}

SVOStream& SVOStream::WriteObject(const SVStreamObject& object) {
    // The block is of the plain class: its own position functions are those the storage calls.
    const auto position = [this] { return mBlock ? mBlock->SVMemObject::GetPosition() : mImp->GetPosition(); };
    const auto move = [this](int at) {
        if (mBlock)
            mBlock->SVMemObject::SetPosition(at);
        else
            mImp->SetPosition(at);
    };
    // The byte count is known only after the object has written itself, so -1 holds its place and
    // is overwritten afterwards. With the count at 10 the object starts at 14; if it ends at 34,
    // 20 is stored at 10.
    const int countAt = position();
    PutInt32(-1);
    const int start = position();
    object.Write(*this);
    const int end = position();
    move(countAt);
    PutInt32(end - start);
    // Returns to the end so that the next value follows the object. This also lets objects nest:
    // an inner object leaves the position where the outer one measures its own end.
    move(end);
    return *this;
}

// Only this raw write reports progress; the typed writers go to PutBytes or PutFixed directly.
SVOStream& SVOStream::WriteBytes(const void* buffer, int count) {
    if (count <= 0)
        return *this;
    if (mProgress.IsOn()) [[unlikely]]
        mProgress.Report(mImp->GetPosition());
    PutBytes(buffer, count);
    return *this;
}

void SVOStream::BeginProgress(int total) {
    mProgress.Begin(sv::GetString(sv::strings::kCore[sv::strings::kCoreOutputProgressTitle]), mImp->GetPosition(),
                    total);
}

void SVOStream::EndProgress() { mProgress.End(); }

void SVOStream::BeginNamedValue(const std::string&) {}

void SVOStream::EndNamedValue() {}
