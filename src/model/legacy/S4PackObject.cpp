/*
 * Moves objects between their packed bytes and memory. An S4PackState walks one record from front
 * to back, and S4PackObject runs its virtual Unpack or Pack over such a state. Items carry no
 * names, so fields must be read in the order they were written. A nested object or an array
 * element is a byte block that gets a state of its own, and the depth is handed on with it so that
 * nesting can be limited.
 */
#include "model/legacy/S4PackObject.h"

#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyEngine.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

memory_manager* Manager()
{
    memory_manager* manager = GalleyEngine::GetMemoryManager();
    if (!manager)
        throw std::logic_error("The text engine has not started.");
    return manager;
}

bool IsHexDigit(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Keeps the low 32 bits and reads them as signed: 0xFFFFFFFF becomes -1, and 0x100000005 becomes
// 5.
std::int64_t SignExtend32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

} // namespace

std::string S4RecordBytes(memory_ref record)
{
    if (!record)
        return {};
    const std::int64_t size = gal_get_byte_size(record);
    if (size <= 0)
        return {};
    const gal_locked<char> bytes(record);
    return std::string(bytes.get(), static_cast<std::size_t>(size));
}

memory_ref S4NewRecord(const std::string& bytes)
{
    memory_ref record = gal_alloc_memory(Manager(), 1, static_cast<int64_t>(bytes.size()), 0, false);
    if (!bytes.empty()) {
        const gal_locked<char> target(record);
        std::memcpy(target.get(), bytes.data(), bytes.size());
    }
    return record;
}

// ---- S4PackState ------------------------------------------------------------------------------

S4PackState::S4PackState(memory_ref data, int depth) : mBuffer(data), mDepth(depth)
{
    // Checked before the record is touched: a constructor that throws runs no destructor, so a
    // lock taken earlier would stay. Depth 8 still passes, 9 throws.
    if (depth > kMaxDepth)
        throw S4FormatError("objects nested too deep");
    if (mBuffer)
        gal_unpack_init(&mState, mBuffer, 0);
}

// The state owns the new record from the start, so when a Pack throws halfway the destructor
// disposes of it.
S4PackState::S4PackState() : mBuffer(gal_alloc_memory(Manager(), 1, 0, 0, false)), mOwned(true)
{
    gal_unpack_init(&mState, mBuffer, 0);
}

S4PackState::~S4PackState()
{
    if (!mBuffer)
        return;
    if (mOwned) {
        gal_unlock_memory(mBuffer);
        gal_force_dispose_memory(mBuffer);
    } else {
        gal_unlock_memory(mBuffer);
    }
}

// Must come last on a packing state: clearing mBuffer keeps the destructor from disposing of the
// record just handed over.
memory_ref S4PackState::Finish()
{
    memory_ref packed = gal_pack_end(&mState);
    mOwned = false;
    mBuffer = nullptr;
    return packed;
}

// Looks at the number ahead without moving the cursor, so it has to run before gal_unpack_value
// consumes the item.
void S4PackState::CheckNumber() const
{
    if (mState.repeat_count > 0 || mState.bytes_left <= 0)
        return;
    const std::uint8_t kind = mState.cursor[0];
    const int width = kind & 0x0F;
    if ((width != gal_pack_short && width != gal_pack_long) || (kind & gal_pack_same))
        return;
    // Index 0 is the kind byte. A minus sign is not counted as a digit, so "-12345678" passes and
    // "123456789" throws at its ninth digit.
    std::int64_t at = 1;
    if (at < mState.bytes_left && mState.cursor[at] == '-')
        ++at;
    int digits = 0;
    while (at < mState.bytes_left && IsHexDigit(mState.cursor[at])) {
        ++at;
        if (++digits > 8)
            throw S4FormatError("a packed number of more than 8 digits");
    }
}

std::int64_t S4PackState::ReadN32()
{
    if (!mBuffer)
        return 0;
    CheckNumber();
    return SignExtend32(gal_unpack_value(&mState));
}

std::int16_t S4PackState::ReadN16()
{
    if (!mBuffer)
        return 0;
    CheckNumber();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(gal_unpack_value(&mState)));
}

bool S4PackState::ReadBlock(std::string& bytes)
{
    bytes.clear();
    if (!mBuffer)
        return false;
    std::int64_t length = 0;
    const std::uint8_t* data = gal_peek_bytes(&mState, &length);
    // Without a block nothing is consumed here: the item ahead stays for the next read.
    if (!data)
        return false;
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    gal_unpack_bytes(&mState, nullptr, 0);
    return true;
}

std::string S4PackState::ReadPascal(int capacity)
{
    if (!mBuffer)
        return {};
    std::int64_t length = 0;
    const std::uint8_t* data = gal_peek_bytes(&mState, &length);
    if (!data)
        return {};
    std::string text;
    if (length > 0) {
        // The smallest of the count byte, the bytes after it and the room in the buffer wins: a
        // count byte of 200 in a block of 11 bytes gives 10 characters at capacity 256.
        const std::size_t count = std::min<std::size_t>(
            {data[0], static_cast<std::size_t>(length - 1), static_cast<std::size_t>(std::max(capacity - 1, 0))});
        text.assign(reinterpret_cast<const char*>(data + 1), count);
    }
    // Steps over the whole block, including characters that were cut, so the next read starts at
    // the next item.
    gal_unpack_bytes(&mState, nullptr, 0);
    return text;
}

memory_ref S4PackState::ReadBlockRecord()
{
    memory_ref record = nullptr;
    if (mBuffer)
        gal_unpack_new_memory(&mState, &record);
    return record;
}

SVColor S4PackState::ReadColor()
{
    // Going through uint16 undoes the sign: a component stored as -1 comes back as 65535. Separate
    // statements keep the file order, which constructor arguments would not guarantee.
    const int red = static_cast<std::uint16_t>(ReadN16());
    const int green = static_cast<std::uint16_t>(ReadN16());
    const int blue = static_cast<std::uint16_t>(ReadN16());
    // A fourth number follows the components; it is dropped, but must be consumed to keep later
    // fields in step.
    ReadN16();
    return SVColor(red, green, blue);
}

SVGenericRect<int> S4PackState::ReadRect()
{
    // The file holds corners, the rectangle a position and extents: 10, 20, 110, 220 becomes x 20,
    // y 10, width 200, height 100.
    const auto top = static_cast<int>(ReadN32());
    const auto left = static_cast<int>(ReadN32());
    const auto bottom = static_cast<int>(ReadN32());
    const auto right = static_cast<int>(ReadN32());
    // In 64 bits: the corners of a damaged file may lie anywhere in 32.
    const auto extent = [](int from, int to) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(to) - from, INT32_MIN, INT32_MAX));
    };
    return SVGenericRect<int>(left, top, extent(left, right), extent(top, bottom));
}

std::int64_t S4PackState::PeekBlockLength() const
{
    if (!mBuffer)
        return -1;
    std::int64_t length = 0;
    return gal_peek_bytes(&mState, &length) ? length : -1;
}

std::int64_t S4PackState::Remaining() const { return mBuffer ? gal_unpacked_size(&mState) : 0; }

void S4PackState::WriteN16(std::int64_t value)
{
    gal_pack_value(&mState, gal_pack_short, static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

void S4PackState::WriteN32(std::int64_t value) { gal_pack_value(&mState, gal_pack_long, SignExtend32(value)); }

void S4PackState::WritePascal(const std::string& bytes, int capacity)
{
    // The count must fit its one byte, hence 255. An empty string still becomes a block holding a
    // single 0 byte.
    const std::size_t count = std::min<std::size_t>({bytes.size(), 255, static_cast<std::size_t>(capacity - 1)});
    std::string block(1, static_cast<char>(count));
    block.append(bytes, 0, count);
    WriteBlock(block);
}

void S4PackState::WriteColor(const SVColor& color)
{
    WriteN16(color.GetRed());
    WriteN16(color.GetGreen());
    WriteN16(color.GetBlue());
    WriteN16(0);
}

void S4PackState::WriteRect(const SVGenericRect<int>& rect)
{
    WriteN32(rect.y);
    WriteN32(rect.x);
    WriteN32(std::int64_t(rect.y) + rect.height);
    WriteN32(std::int64_t(rect.x) + rect.width);
}

void S4PackState::WriteBlock(const std::string& bytes)
{
    // An empty string writes no item at all, so its reader must cope with a missing block or know
    // beforehand that there is none.
    if (!bytes.empty())
        gal_pack_bytes(&mState, bytes.data(), static_cast<int64_t>(bytes.size()));
}

// ---- S4PackObject -----------------------------------------------------------------------------

void S4PackObject::Pack(S4PackState&) const {}
void S4PackObject::Unpack(S4PackState&) {}

void S4PackObject::UnpackFromMemory(memory_ref data, int depth)
{
    S4PackState state(data, depth);
    Unpack(state);
}

memory_ref S4PackObject::PackToMemory() const
{
    S4PackState state;
    Pack(state);
    return state.Finish();
}

std::string S4PackObject::PackToBytes() const
{
    const gal_owned_ref packed(PackToMemory());
    return S4RecordBytes(packed.get());
}

void S4PackObject::UnpackFromBytes(const std::string& bytes, int depth)
{
    const gal_owned_ref record(S4NewRecord(bytes));
    UnpackFromMemory(record.get(), depth);
}

void S4PackObject::UnpackNested(S4PackState& state, S4PackObject& object)
{
    // The block gets its own record, so an object that reads too little or too much cannot shift
    // the outer cursor. Without a block the object keeps the values it had.
    const gal_owned_ref block(state.ReadBlockRecord());
    if (block.get())
        object.UnpackFromMemory(block.get(), state.GetDepth() + 1);
}

void S4PackObject::PackNested(S4PackState& state, const S4PackObject& object)
{
    state.WriteBlock(object.PackToBytes());
}

// ---- S4PackObjectArray ------------------------------------------------------------------------

void S4PackObjectArray::UnpackArray(memory_ref data, const S4PackObject& prototype)
{
    mElements.clear();
    S4PackState state(data);
    const int count = state.ReadN16();
    // The count is only a claim, so the reservation is limited by the bytes left: 30000 with 12
    // bytes ahead reserves 12.
    if (count > 0)
        mElements.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, state.Remaining())));
    for (int i = 0; i < count; ++i) {
        const gal_owned_ref block(state.ReadBlockRecord());
        if (!block.get())
            break;
        std::unique_ptr<S4PackObject> element = prototype.NewElement();
        element->UnpackFromMemory(block.get(), 1);
        mElements.push_back(std::move(element));
    }
}

void S4PackObjectArray::UnpackArrayFromBytes(const std::string& bytes, const S4PackObject& prototype)
{
    const gal_owned_ref record(S4NewRecord(bytes));
    UnpackArray(record.get(), prototype);
}

memory_ref S4PackObjectArray::PackArray() const
{
    S4PackState state;
    state.WriteN16(static_cast<std::int64_t>(mElements.size()));
    for (const auto& element : mElements)
        S4PackObject::PackNested(state, *element);
    return state.Finish();
}

std::string S4PackObjectArray::PackArrayToBytes() const
{
    const gal_owned_ref packed(PackArray());
    return S4RecordBytes(packed.get());
}
