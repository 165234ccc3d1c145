/*
 * Moves embedded objects between engine records and C++ values. Decoding locks the record, takes
 * the stream version from it and reads the data block through Read; WriteToRecord serialises the
 * object, then swaps the new block into the record. FromRecord adds a second step, looking up a
 * reader by the decoded kind in a process-wide table that SetKindReader fills. Read and Write must
 * stay in step, because subclasses append their members after the fields handled here.
 */
#include "model/galleytext/embeds/SVEmbeddedRef.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/wrapper/SVEngineReadHooks.h"

#include <array>
#include <map>
#include <cstring>

namespace {

std::map<int, SVEmbeddedRef::KindReader>& KindReaders()
{
    // Built on the first call, so a reader can be installed during static initialisation of
    // another source file, whatever the order.
    static std::map<int, SVEmbeddedRef::KindReader> readers;
    return readers;
}

// Unlocks an engine block when the scope ends.
class BlockLock {
public:
    explicit BlockLock(memory_ref block) : mBlock(block), mData(gal_lock_memory(block)) {}
    ~BlockLock() { gal_unlock_memory(mBlock); }
    // A copy would unlock the same block a second time.
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    void* Get() const { return mData; }

private:
    memory_ref mBlock;
    void* mData;
};

// 8 bytes, most significant first; 0 when the stream has nothing left.
std::int64_t ReadValue64(SVIStream& stream)
{
    if (!stream.CanRead())
        return 0;
    std::array<unsigned char, 8> bytes{};
    stream.ReadBytes(bytes.data(), int(bytes.size()));
    std::uint64_t value = 0;
    // The bytes 00 00 00 00 00 00 01 02 give 1 * 256 + 2 = 258.
    for (unsigned char byte : bytes)
        value = (value << 8) | byte;
    return static_cast<std::int64_t>(value);
}

void WriteValue64(SVOStream& stream, std::int64_t value)
{
    std::array<unsigned char, 8> bytes{};
    // Shifting the unsigned form keeps negative values exact: -1 is written as eight FF bytes and
    // reads back as -1.
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 7; i >= 0; --i) {
        bytes[std::size_t(i)] = static_cast<unsigned char>(bits & 0xFF);
        bits >>= 8;
    }
    stream.WriteBytes(bytes.data(), int(bytes.size()));
}

// A 32-bit integer of an older stream, sign-extended; 0 when nothing is left.
std::int64_t ReadValue32(SVIStream& stream)
{
    int value = 0;
    stream.ReadInt(value);
    return value;
}

constexpr int kOlderValueVersion = 9;

} // namespace

SVEmbeddedRef::SVEmbeddedRef() = default;

SVEmbeddedRef::SVEmbeddedRef(memory_ref record) : mRecord(record)
{
    // While a base constructor runs, virtual calls stop at this class, so even when a subclass is
    // being built only the kind and the values are decoded here. A subclass has to read its own
    // members in its own constructor.
    Refresh();
}

SVEmbeddedRef::SVEmbeddedRef(const gal_embed_rec* record)
{
    if (record)
        ReadRecord(*record);
}

SVEmbeddedRef::SVEmbeddedRef(int kind, std::int64_t firstValue, std::int64_t secondValue)
    : mKind(kind), mFirstValue(firstValue), mSecondValue(secondValue)
{
}

SVEmbeddedRef::~SVEmbeddedRef() = default;

void SVEmbeddedRef::Read(SVIStream& stream)
{
    const int version = stream.GetVersion();
    // The kind comes first because it decides whether a second value follows: kind 5 is followed
    // by one value, kind 7 by two. mKind is assigned only after the values have been read.
    int kind = 0;
    stream.ReadInt(kind);
    if (version > kOlderValueVersion) {
        mFirstValue = ReadValue64(stream);
        if (kind > 6)
            mSecondValue = ReadValue64(stream);
    } else {
        mFirstValue = ReadValue32(stream);
        if (kind > 6)
            mSecondValue = ReadValue32(stream);
    }
    mKind = kind;
}

void SVEmbeddedRef::Write(SVOStream& stream) const
{
    stream.WriteInt(mKind);
    WriteValue64(stream, mFirstValue);
    if (mKind > 6)
        WriteValue64(stream, mSecondValue);
}

bool SVEmbeddedRef::IsValid() const
{
    return mKind != kEmbeddedNone;
}

SVGenericDimension<int> SVEmbeddedRef::GetSize(SVGraphics*) const
{
    return SVGenericDimension<int>(0, 0);
}

void SVEmbeddedRef::Draw(SVGraphics&, const SVGenericRect<int>&) const {}

int SVEmbeddedRef::GetDescent(SVGraphics* graphics) const
{
    // GetSize is virtual, so a subclass that overrides only the size gets a matching descent. The
    // division truncates: a height of 14 gives 2.
    return GetSize(graphics).height / 5;
}

std::string SVEmbeddedRef::GetText(const int&) const
{
    return "hidden";
}

void SVEmbeddedRef::Refresh()
{
    if (!mRecord)
        return;
    // ReadRecord may point mRecord at another block; the lock keeps its own copy of the reference,
    // so the block unlocked is the one that was locked.
    BlockLock lock(mRecord);
    ReadRecord(*static_cast<const gal_embed_rec*>(lock.Get()));
}

void SVEmbeddedRef::ReadRecord(const gal_embed_rec& record)
{
    // Must precede the reading of the data block, since Read chooses between 32-bit and 64-bit
    // values by the stream version.
    SetStreamVersion(record.record_version);
    // The engine text this object came with was read as it is (2) or converted from another
    // platform (1); its data's strings are read with the same legacy encoding.
    mUserValue = SVEngineReadHooks::LegacyEncoding();
    SetLegacyEncoding(static_cast<std::int16_t>(mUserValue));
    if (record.data)
        SVGalleyUtils::ReadStreamObject(*this, record.data);
    if (record.current_format) {
        // A null answer leaves the present mRecord in place.
        if (memory_ref own = gal_format_embed(record.current_format))
            mRecord = own;
    }
}

void SVEmbeddedRef::WriteToRecord() const
{
    if (!mRecord)
        return;
    // The bytes are made before the record changes, so that a failing write leaves it whole.
    SVMemObject block;
    {
        SVOStream stream(block);
        stream.WriteObject(*this);
    }
    BlockLock lock(mRecord);
    auto* record = static_cast<gal_embed_rec*>(lock.Get());
    // The new block shares the record's memory manager and id. The old one is disposed of only
    // after the new one has been filled, and the record then points at the new one.
    memory_ref data = gal_alloc_memory_id(gal_get_memory_manager(mRecord), 1, block.GetSize(), 0,
                                          gal_get_memory_id(mRecord));
    if (block.GetSize() > 0) {
        BlockLock bytes(data);
        std::memcpy(bytes.Get(), block.GetData(), std::size_t(block.GetSize()));
    }
    if (record->data)
        gal_dispose_memory(record->data);
    record->data = data;
    // Write always stores 64-bit values; a version above 9 makes the next Read expect them.
    record->record_version = kRecordVersion;
}

void SVEmbeddedRef::WriteReserved(SVOStream& stream)
{
    const std::array<unsigned char, kReservedBytes> zeros{};
    stream.WriteBytes(zeros.data(), int(zeros.size()));
}

void SVEmbeddedRef::SetKindReader(int kind, KindReader reader)
{
    if (reader)
        KindReaders()[kind] = std::move(reader);
    else
        KindReaders().erase(kind);
}

std::unique_ptr<SVEmbeddedRef> SVEmbeddedRef::FromRecord(memory_ref record)
{
    // Decoded once as the base class just to learn the kind; the reader then builds its object
    // from the record again. This first object is also the result when no reader is installed or
    // the reader returns null.
    auto object = std::make_unique<SVEmbeddedRef>(record);
    const auto reader = KindReaders().find(object->GetKind());
    if (reader == KindReaders().end())
        return object;
    if (std::unique_ptr<SVEmbeddedRef> derived = reader->second(record))
        return derived;
    return object;
}
