#include "model/galleytext/base/SVGalleyUtils.h"

#include "core/services/loop/SVMainThread.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/SVStreamIMP.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/base/GalleyEngine.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kOlderStreamVersion = 9;

std::vector<bool>& ReadModes()
{
    static std::vector<bool> modes;
    return modes;
}

void AssertMainThread() { assert(!sv::HasMainThread() || sv::IsMainThread()); }

// Stream storage reading bytes it neither owns nor changes, as a memory block holding a copy of
// them reads them.
class ByteViewStorage : public SVStreamIMP {
public:
    ByteViewStorage(const unsigned char* bytes, int size) : mBytes(bytes), mSize(bytes ? size : 0) {}

    int GetPosition() const override { return mPosition; }
    void SetPosition(int position) override
    {
        if (position < 0)
            throw std::out_of_range("ByteViewStorage: negative position");
        mPosition = std::min(position, mSize);
    }
    int GetSize() const override { return mSize; }
    void SetSize(int) override { throw std::logic_error("ByteViewStorage: the bytes are read only"); }
    int Read(void* buffer, int count) override
    {
        const int n = std::min(mSize - mPosition, count);
        if (n <= 0)
            return 0;
        std::memcpy(buffer, mBytes + mPosition, static_cast<std::size_t>(n));
        mPosition += n;
        return n;
    }
    void Write(const void*, int) override { throw std::logic_error("ByteViewStorage: the bytes are read only"); }

private:
    const unsigned char* mBytes;
    int mSize;
    int mPosition = 0;
};

} // namespace

void SVGalleyUtils::PushReadMode(bool older)
{
    AssertMainThread();
    ReadModes().push_back(older);
}

void SVGalleyUtils::PopReadMode()
{
    AssertMainThread();
    if (!ReadModes().empty())
        ReadModes().pop_back();
}

bool SVGalleyUtils::GetReadMode()
{
    AssertMainThread();
    return !ReadModes().empty() && ReadModes().back();
}

void SVGalleyUtils::ReadStreamObject(SVStreamObject& object, memory_ref data)
{
    // The bytes are read where they lie, locked while the object reads them, instead of from a
    // copy: most reads take a few values of a block of some kilobytes.
    const int64_t size = data ? gal_get_byte_size(data) : 0;
    if (size > INT_MAX)
        sv::ThrowCorruptedFile();
    const unsigned char* bytes = data ? static_cast<const unsigned char*>(gal_lock_memory(data)) : nullptr;
    const struct Unlock {
        memory_ref data;
        ~Unlock() { gal_unlock_memory(data); }
    } unlock{data};
    ByteViewStorage storage(bytes, static_cast<int>(size));
    SVIStream stream(&storage);
    stream.SetVersion(GetReadMode() ? kOlderStreamVersion : object.GetStreamVersion());
    stream.SetLegacyEncoding(static_cast<std::int16_t>(object.GetLegacyEncoding()));
    stream.ReadObject(object);
}

memory_ref SVGalleyUtils::WriteStreamObject(const SVStreamObject& object)
{
    memory_manager* manager = GalleyEngine::GetMemoryManager();
    if (!manager)
        throw std::logic_error("The text engine has not started");
    SVMemObject block;
    {
        SVOStream stream(block);
        stream.WriteObject(object);
    }
    return gal_new_memory_from(manager, block.GetData(), 1, block.GetSize());
}
