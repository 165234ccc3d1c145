/*
 * Moves program objects in and out of engine data blocks and keeps the stack of read modes that
 * decides the stream version used for reading. Reading views the locked block directly, while
 * writing goes through a temporary memory block whose bytes then fill a new engine block.
 */
#include "model/galleytext/base/SVGalleyUtils.h"

#include "core/services/loop/SVMainThread.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/base/GalleyEngine.h"

#include <cassert>
#include <climits>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kOlderStreamVersion = 9;

std::vector<bool>& ReadModes()
{
    static std::vector<bool> modes;
    return modes;
}

// Passes while no main thread is known, so early calls don't trip it.
void AssertMainThread() { assert(!sv::HasMainThread() || sv::IsMainThread()); }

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
    // The object reads the bytes where they lie, locked so that they stay put while it reads.
    const void* bytes = nullptr;
    int size = 0;
    if (data) {
        // Stream sizes are int, so a larger block is refused here, before the lock is taken and
        // with nothing to undo.
        const int64_t held = gal_get_byte_size(data);
        if (held > INT_MAX)
            sv::ThrowCorruptedFile();
        bytes = gal_lock_memory(data);
        size = static_cast<int>(held);
    }
    // Declared before the view and the stream, so it is destroyed after them, and the block is
    // also unlocked when ReadObject throws.
    struct Unlock {
        memory_ref data;
        ~Unlock()
        {
            if (data)
                gal_unlock_memory(data);
        }
    } unlock{data};
    SVByteViewStreamIMP view(bytes, size);
    SVIStream stream(&view);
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
        // The inner scope ends the stream before the block's data and size are taken.
        SVOStream stream(block);
        stream.WriteObject(object);
    }
    return gal_new_memory_from(manager, block.GetData(), 1, block.GetSize());
}
