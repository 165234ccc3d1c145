#include "core/streams/SVIStream.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVByteOrder.h"
#include "core/streams/SVFileStreamIMP.h"
#include "core/streams/text/SVLegacyEncoding.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVMemStreamIMP.h"
#include "core/streams/SVOStream.h"
#include "core/streams/SVStreamIMP.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVString.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

#include <algorithm>
#include <bit>

namespace sv {
void ThrowCorruptedFile() { throw SVException("Corrupted file", 0); }
} // namespace sv

namespace {

// The smallest stored forms of container elements, used to refuse counts the data cannot hold.
constexpr int kMinStringBytes = 4;
constexpr int kUUIDBytes = 40;
constexpr int kMinBlobEntryBytes = 8;
constexpr int kCopyPiece = 1024;

} // namespace

SVIStream::SVIStream(SVStreamIMP* storage) : mImp(storage) { mImp->SetPosition(0); }

SVIStream::SVIStream(SVMemObject& block)
    : mOwnedImp(std::make_unique<SVMemStreamIMP>(&block)), mImp(mOwnedImp.get()) {
    Rewind();
}

SVIStream::SVIStream(SVFileStream& file)
    : mOwnedImp(std::make_unique<SVFileStreamIMP>(&file)), mImp(mOwnedImp.get()) {
    Rewind();
}

SVIStream::~SVIStream() = default;

int SVIStream::GetPosition() const { return mImp->GetPosition(); }

void SVIStream::SetPosition(int position) { mImp->SetPosition(position); }

bool SVIStream::IsAtEnd() const { return GetPosition() == GetSize(); }

int SVIStream::GetSize() const { return mImp->GetSize(); }

void SVIStream::Rewind() {
    mImp->SetPosition(0);
    mEndLimit = -1;
}

int SVIStream::GetBytesLeft() const {
    const int size = mImp->GetSize();
    const int stop = (mEndLimit >= 0 && mEndLimit < size) ? mEndLimit : size;
    const int position = mImp->GetPosition();
    return stop > position ? stop - position : 0;
}

bool SVIStream::CanRead() const { return GetBytesLeft() > 0; }

SVIStream::ScopedEndLimit::ScopedEndLimit(SVIStream& stream, int end) : mStream(stream), mPrevious(stream.mEndLimit) {
    if (mPrevious < 0 || end < mPrevious)
        mStream.mEndLimit = end;
}

void SVIStream::TakeBytes(void* buffer, int count) {
    if (mImp->Read(buffer, count) != count)
        sv::ThrowCorruptedFile();
}

bool SVIStream::ReadFixed(void* buffer, int size) {
    const int left = GetBytesLeft();
    if (left <= 0)
        return false;
    if (left < size)
        sv::ThrowCorruptedFile();
    TakeBytes(buffer, size);
    return true;
}

bool SVIStream::ReadCount(int& count) {
    unsigned char b[4];
    if (!ReadFixed(b, 4))
        return false;
    count = static_cast<std::int32_t>(sv::bytes::LoadBE32(b));
    return true;
}

bool SVIStream::ReadCountedBytes(std::string& value, bool keepOnZero) {
    int count = -1;
    ReadCount(count);
    if (count < 0 || (count == 0 && keepOnZero))
        return false;
    if (count > GetBytesLeft())
        sv::ThrowCorruptedFile();
    value.resize(static_cast<std::size_t>(count));
    if (count > 0)
        TakeBytes(value.data(), count);
    return true;
}

SVIStream& SVIStream::ReadChar(char& value) {
    ReadFixed(&value, 1);
    return *this;
}

SVIStream& SVIStream::ReadShort(short& value) {
    unsigned char b[2];
    if (ReadFixed(b, 2))
        value = static_cast<short>(sv::bytes::LoadBE16(b));
    return *this;
}

SVIStream& SVIStream::ReadLong(long& value) {
    // Only the first four bytes carry the value; older data stored just those.
    unsigned char b[8];
    if (ReadFixed(b, mVersion >= 10 ? 8 : 4))
        value = static_cast<std::int32_t>(sv::bytes::LoadBE32(b));
    return *this;
}

SVIStream& SVIStream::ReadInt(int& value) {
    ReadCount(value);
    return *this;
}

SVIStream& SVIStream::ReadDouble(double& value) {
    unsigned char b[8];
    if (ReadFixed(b, 8))
        value = std::bit_cast<double>(sv::bytes::LoadLE64(b));
    return *this;
}

SVIStream& SVIStream::ReadBool(bool& value) {
    unsigned char b[2];
    if (ReadFixed(b, 2))
        value = sv::bytes::LoadBE16(b) != 0;
    return *this;
}

SVIStream& SVIStream::ReadInt64(std::int64_t& value) {
    unsigned char b[8];
    if (ReadFixed(b, 8))
        value = static_cast<std::int64_t>(sv::bytes::LoadLE64(b));
    return *this;
}

SVIStream& SVIStream::ReadString(std::string& value) {
    if (ReadCountedBytes(value, false) && mVersion <= 9 && mLegacyEncoding != 0)
        value = ConvertLegacyText(value, mLegacyEncoding);
    return *this;
}

SVIStream& SVIStream::ReadUTF16String(std::u16string& value) {
    int stored = 0;
    ReadCount(stored);
    const auto count = static_cast<std::uint32_t>(stored);
    if (count == 0)
        return *this;
    if (count > static_cast<std::uint32_t>(GetBytesLeft()) || count % 2 != 0)
        sv::ThrowCorruptedFile();
    std::string bytes(count, '\0');
    TakeBytes(bytes.data(), static_cast<int>(count));
    std::u16string units(count / 2, u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(sv::bytes::LoadLE16(in + 2 * i));
    value = std::move(units);
    return *this;
}

SVIStream& SVIStream::ReadSVString(SVString& value) {
    std::string bytes;
    ReadCountedBytes(bytes, true);
    if (!bytes.empty())
        value = SVString(std::move(bytes));
    return *this;
}

template <class Element, class Container>
void SVIStream::ReadStringElements(Container& values) {
    int count = 0;
    ReadCount(count);
    if (count < 0 || count > GetBytesLeft() / kMinStringBytes)
        sv::ThrowCorruptedFile();
    // Elements are made only as their data is read: a count makes nothing the data does not hold.
    for (int i = 0; i < count; ++i) {
        if (!CanRead())
            sv::ThrowCorruptedFile();
        Element element;
        if constexpr (std::is_same_v<Element, SVString>)
            ReadSVString(element);
        else
            ReadString(element);
        values.push_back(std::move(element));
    }
}

SVIStream& SVIStream::ReadSVStringVector(std::vector<SVString>& values) {
    ReadStringElements<SVString>(values);
    return *this;
}

SVIStream& SVIStream::ReadStringVector(std::vector<std::string>& values) {
    ReadStringElements<std::string>(values);
    return *this;
}

SVIStream& SVIStream::ReadUUIDList(std::list<SVUUID>& values) {
    int count = 0;
    ReadCount(count);
    if (count < 0 || count > GetBytesLeft() / kUUIDBytes)
        sv::ThrowCorruptedFile();
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (!CanRead())
            sv::ThrowCorruptedFile();
        text.clear();
        ReadString(text);
        SVUUID id = SVUUID::Nil();
        if (!SVUUID::FromString(text, id))
            id = SVUUID(); // text that does not parse gives a new identifier
        values.push_back(id);
    }
    return *this;
}

SVIStream& SVIStream::ReadBlobMap(SVBlobMap& blobs) {
    int count = 0;
    ReadCount(count);
    if (count < 0 || count > GetBytesLeft() / kMinBlobEntryBytes)
        sv::ThrowCorruptedFile();
    for (int i = 0; i < count; ++i) {
        if (!CanRead())
            sv::ThrowCorruptedFile();
        std::string name;
        ReadString(name);
        int size = 0;
        ReadCount(size);
        if (size < 0 || size > GetBytesLeft())
            sv::ThrowCorruptedFile();
        auto block = std::make_unique<SVMemObject>(0, 256);
        if (size > 0) {
            block->SetSize(size);
            TakeBytes(block->GetData(), size);
            block->SetPosition(0);
        }
        blobs[name] = std::move(block);
    }
    return *this;
}

namespace {
// The values of a pair or a rectangle are read as one value: all of them, or none when no data is
// left; a value cut inside raises "Corrupted file" and leaves the target as it was.
bool HasWholeValue(const SVIStream& stream, int size) {
    const int left = stream.GetBytesLeft();
    if (left <= 0)
        return false;
    if (left < size)
        sv::ThrowCorruptedFile();
    return true;
}
} // namespace

SVIStream& SVIStream::ReadOffset(SVGenericOffset<int>& value) {
    int v[2];
    if (HasWholeValue(*this, 8) && ReadCount(v[0]) && ReadCount(v[1])) {
        value.x = v[0];
        value.y = v[1];
    }
    return *this;
}

SVIStream& SVIStream::ReadPoint(SVGenericPoint<int>& value) {
    int v[2];
    if (HasWholeValue(*this, 8) && ReadCount(v[0]) && ReadCount(v[1])) {
        value.x = v[0];
        value.y = v[1];
    }
    return *this;
}

SVIStream& SVIStream::ReadRect(SVGenericRect<int>& value) {
    // Stored as corners; the arithmetic wraps like the 32-bit values it mirrors.
    int v[4];
    if (!HasWholeValue(*this, 16))
        return *this;
    for (int& corner : v)
        ReadCount(corner);
    value.x = v[0];
    value.y = v[1];
    value.width = static_cast<int>(static_cast<std::uint32_t>(v[2]) - static_cast<std::uint32_t>(v[0]));
    value.height = static_cast<int>(static_cast<std::uint32_t>(v[3]) - static_cast<std::uint32_t>(v[1]));
    return *this;
}

SVIStream& SVIStream::ReadDimension(SVGenericDimension<int>& value) {
    int v[2];
    if (HasWholeValue(*this, 8) && ReadCount(v[0]) && ReadCount(v[1])) {
        value.width = v[0];
        value.height = v[1];
    }
    return *this;
}

SVIStream& SVIStream::ReadRange(SVGenericRange<int>& value) {
    int v[2];
    if (HasWholeValue(*this, 8) && ReadCount(v[0]) && ReadCount(v[1])) {
        value.start = v[0];
        value.end = v[1];
        value.flag = false;
    }
    return *this;
}

SVIStream& SVIStream::ReadEmbeddedStream(SVOStream& output) {
    int count = 0;
    ReadCount(count);
    if (count < 0 || count > GetBytesLeft())
        sv::ThrowCorruptedFile();
    CopyTo(output, count);
    return *this;
}

SVIStream& SVIStream::ReadObject(SVStreamObject& object) {
    int count = -1;
    ReadCount(count);
    if (count == -1)
        return *this;
    if (count < -1 || count > GetBytesLeft())
        sv::ThrowCorruptedFile();
    const int end = mImp->GetPosition() + count;
    ScopedEndLimit limit(*this, end);
    object.Read(*this);
    if (mImp->GetPosition() != end)
        mImp->SetPosition(end);
    return *this;
}

SVIStream& SVIStream::ReadBytes(void* buffer, int count) {
    if (count <= 0)
        return *this;
    const int left = GetBytesLeft();
    if (left <= 0)
        return *this;
    if (count > left)
        sv::ThrowCorruptedFile();
    if (mProgress.IsOn()) [[unlikely]]
        mProgress.Report(mImp->GetPosition());
    TakeBytes(buffer, count);
    return *this;
}

bool SVIStream::BeginNamedValue(const std::string&) { return true; }

void SVIStream::EndNamedValue() {}

void SVIStream::BeginProgress() {
    const int position = mImp->GetPosition();
    mProgress.Begin(sv::GetString(sv::strings::kCore[sv::strings::kCoreInputProgressTitle]), position,
                    mImp->GetSize() - position);
}

void SVIStream::EndProgress() { mProgress.End(); }

void SVIStream::CopyTo(SVOStream& output, int count) {
    if (count > GetBytesLeft())
        sv::ThrowCorruptedFile();
    unsigned char piece[kCopyPiece];
    while (count > 0) {
        const int n = std::min(count, kCopyPiece);
        TakeBytes(piece, n);
        output.WriteBytes(piece, n);
        count -= n;
    }
}

void SVIStream::CopyAllTo(SVOStream& output) {
    Rewind();
    mImp->SetPosition(0);
    CopyTo(output, GetSize());
}
