#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Decodes an MP3 file to 16-bit signed PCM with libmpg123, piece by piece: the format first,
// then the samples (interleaved), each handed on as it is decoded. Either callback answers
// false to stop. Any thread; each call has a decoder of its own.
namespace sv::platform {

enum class Mp3Result {
    kDecoded, // to the file's end, with at least one frame
    kStopped, // a callback asked to stop
    kFailed,  // not an MP3 file, unreadable, or broken before any sound
};

using Mp3FormatHandler = std::function<bool(int sampleRate, int channels)>;
using Mp3SampleHandler = std::function<bool(const std::int16_t* samples, std::size_t count)>;

Mp3Result DecodeMp3File(const std::string& path, const Mp3FormatHandler& onFormat, const Mp3SampleHandler& onSamples);

} // namespace sv::platform
