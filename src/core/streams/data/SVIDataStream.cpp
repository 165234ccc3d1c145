#include "core/streams/data/SVIDataStream.h"

#include "core/streams/data/SVDataFileCode.h"

namespace {

constexpr int kHeaderBytes = 8;
constexpr int kRecordHeaderBytes = 12;
constexpr int kPrefixBytes = 128;

bool IsFileCode(int code) {
    const auto value = static_cast<std::uint32_t>(code);
    return value == sv::kDataFileCode || value == sv::kOlderDataFileCode;
}

} // namespace

SVIDataStream::SVIDataStream(SVStreamIMP* storage) : SVIStream(storage) { Rewind(); }

SVIDataStream::SVIDataStream(SVMemObject& block) : SVIStream(block) { Rewind(); }


bool SVIDataStream::ReadHeaderField(int& value) { return GetBytesLeft() >= 4 && ReadCount(value); }

SVIDataStream::SVIDataStream(SVFileStream& file) : SVIStream(file) { Rewind(); }

void SVIDataStream::Rewind() {
    SVIStream::Rewind();
    if (mBase > 0)
        SetPosition(mBase);
    int code = 0;
    mNextRecord = -1;
    if (ReadHeaderField(code))
        ReadHeaderField(mNextRecord);
}

SVIStream& SVIDataStream::ReadObject(SVStreamObject& object) {
    int next = -1;
    int version = -1;
    ReadCount(next);
    ReadCount(version);
    return SVIStream::ReadObject(object);
}

bool SVIDataStream::HasDataFileCode() {
    SVIStream::Rewind();
    int code = 0;
    ReadHeaderField(code);
    Rewind();
    return IsFileCode(code);
}

bool SVIDataStream::HasOlderFileCode() {
    SVIStream::Rewind();
    int code = 0;
    ReadHeaderField(code);
    Rewind();
    return static_cast<std::uint32_t>(code) == sv::kOlderDataFileCode;
}

bool SVIDataStream::ReadHeaderAt(int base) {
    if (GetSize() <= base)
        return false;
    SVIStream::Rewind();
    SetPosition(base);
    int code = 0;
    if (!ReadHeaderField(code) || !IsFileCode(code))
        return false;
    mBase = base;
    mNextRecord = -1;
    ReadHeaderField(mNextRecord);
    return true;
}

bool SVIDataStream::Open() {
    if (ReadHeaderAt(0) || ReadHeaderAt(kPrefixBytes))
        return true;
    mBase = 0;
    Rewind();
    return false;
}

bool SVIDataStream::ReadRecord(SVStreamObject& object, int structureVersion) {
    Rewind();
    int previous = -1;
    while (mNextRecord != -1) {
        // Each link must move forward to a whole record header inside the data.
        const int offset = mNextRecord;
        if (offset < kHeaderBytes || offset <= previous || offset > GetSize() - mBase - kRecordHeaderBytes)
            sv::ThrowCorruptedFile();
        previous = offset;
        SetPosition(mBase + offset);
        ReadCount(mNextRecord);
        int version = -1;
        ReadCount(version);
        if (version == structureVersion) {
            SVIStream::ReadObject(object);
            return true;
        }
    }
    return false;
}
