/*
 * Reads an MP3 file through libmpg123 in a loop, handing on the format once and then each buffer
 * of samples as it comes. The handle belongs to the call and is closed and deleted on each way
 * out. The result depends on whether a callback stopped the loop and whether any samples came
 * before the end.
 */
#include "platform/speech/SCMp3Decoder.h"

#include <mpg123.h>

#include <memory>
#include <vector>

namespace sv::platform {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

bool InitializeLibrary()
{
    // Needed by older versions of the library; once per process, before any handle.
    static const bool initialized = mpg123_init() == MPG123_OK;
    return initialized;
}

} // namespace

Mp3Result DecodeMp3File(const std::string& path, const Mp3FormatHandler& onFormat, const Mp3SampleHandler& onSamples)
{
    if (!InitializeLibrary())
        return Mp3Result::kFailed;
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
    if (!handle)
        return Mp3Result::kFailed;
    // Signed 16-bit samples at whatever rate and channel count the file has; no resyncing far
    // into garbage, and nothing printed.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_param(handle.get(), MPG123_RESYNC_LIMIT, 2048, 0.0);
    // Drops the formats the library accepts by default, so that only those added below remain:
    // nine rates, mono or stereo, in 16 bits.
    mpg123_format_none(handle.get());
    for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK)
        return Mp3Result::kFailed;

    // Holds 16384 bytes, so one call of the sample handler gets at most 8192 samples, which is
    // 4096 stereo frames.
    std::vector<unsigned char> buffer(16384);
    bool formatSent = false;
    bool anySound = false;
    for (;;) {
        std::size_t done = 0;
        const int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        // The format has to go out before the first samples. The library usually announces it with
        // a status of its own; the second test fetches it when the first read succeeds without
        // that.
        if (status == MPG123_NEW_FORMAT || (!formatSent && status == MPG123_OK)) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK ||
                encoding != MPG123_ENC_SIGNED_16)
                return Mp3Result::kFailed;
            if (!formatSent && !onFormat(static_cast<int>(rate), channels))
                return Mp3Result::kStopped;
            formatSent = true;
        }
        // Looked at before the end and error statuses, because a read can bring the last samples
        // together with one of them; returning first would lose those samples.
        if (done > 0) {
            anySound = true;
            // The count is in samples over all channels, not in frames: 4608 bytes make 2304
            // samples, or 1152 stereo frames.
            if (!onSamples(reinterpret_cast<const std::int16_t*>(buffer.data()), done / sizeof(std::int16_t)))
                return Mp3Result::kStopped;
        }
        if (status == MPG123_DONE)
            return anySound ? Mp3Result::kDecoded : Mp3Result::kFailed;
        // An error after some sound ends like the end of the file, so a file cut short still
        // counts as decoded up to there; an error before any sound is a failure. A new format is
        // no error, and the loop goes on.
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT)
            return anySound ? Mp3Result::kDecoded : Mp3Result::kFailed;
    }
}

} // namespace sv::platform
