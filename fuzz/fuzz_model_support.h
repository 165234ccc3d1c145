#pragma once

// What the fuzz targets over the program's own readers share: the text engine for the whole
// run, the input as a memory block, reads that either complete or raise, and writing again.
#include "core/kernel/SVException.h"
#include "core/services/loop/SVMainThread.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include "fuzz_fontconfig_exit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Starts the text engine for the whole run. It shuts down at exit, and fontconfig after it, so
// that the leak check at the end of a run sees only what the inputs left. What a target keeps
// across inputs goes in an exit handler registered after this call, so that it is released
// before the engine. The run's thread is the main thread, as the program's first thread is: the
// model hands what it tells of changes (an image's bytes read, say) to that thread.
inline void fuzz_start_engine()
{
    sv::SetMainThread();
    fuzz_end_fontconfig_at_exit();
    GalleyEngineStartUp();
    std::atexit([] { GalleyEngineShutDown(); });
}

// The input as a memory block (positioned at its end, as written).
inline SVMemObject fuzz_bytes(const std::uint8_t* data, std::size_t size)
{
    SVMemObject bytes;
    bytes.Write(data, static_cast<int>(size));
    return bytes;
}

// Reads a stream over a copy of the bytes from their start at the stream version; true when the
// read completed, false when it raised "Corrupted file" (or any other SVException).
template <class Read>
bool fuzz_read_stream(const SVMemObject& bytes, Read read,
                      std::int32_t version = SVStreamObject::kCurrentStreamVersion)
{
    SVMemObject block(bytes);
    block.SetPosition(0);
    SVIStream in(block);
    in.SetVersion(version);
    try {
        read(in);
        return true;
    } catch (const SVException&) {
        return false;
    }
}

// Writes what was read again, which must not fail on anything a read accepted.
inline void fuzz_write_again(const SVStreamObject& object)
{
    SVMemObject out;
    SVOStream stream(out);
    object.Write(stream);
}
