/*
 * Writes each sound as a 16-bit PCM WAV file. Begin opens the next numbered file with a header
 * whose data size is zero, Append adds samples and counts their bytes, and CloseFile goes back to
 * put the counted sizes into the header. One mutex guards the open file, the counts and the
 * failure flag. End reports the outcome, while Stop and the destructor close the file without a
 * report.
 */
#include "platform/speech/SCWavFileSink.h"

#include <array>
#include <cstring>

namespace {

// Writes the lowest byte first whatever the host's order: 44100 (0xAC44) in 4 bytes becomes 44 AC
// 00 00. At most 4 bytes may be asked for, since a 32-bit value cannot be shifted further.
void PutLE(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The 44-byte header of a PCM file with 16-bit samples; the sizes are filled in at the end.
std::array<unsigned char, 44> Header(int sampleRate, int channels, std::uint32_t dataBytes)
{
    std::array<unsigned char, 44> header{};
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto count = static_cast<std::uint32_t>(channels);
    std::memcpy(header.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the rest of the header counts 44 - 8 =
    // 36; 1000 data bytes give 1036.
    PutLE(header.data() + 4, 36 + dataBytes, 4);
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    PutLE(header.data() + 16, 16, 4);
    PutLE(header.data() + 20, 1, 2);
    PutLE(header.data() + 22, count, 2);
    PutLE(header.data() + 24, rate, 4);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400, and the frame size that
    // follows is 4.
    PutLE(header.data() + 28, rate * count * 2, 4);
    PutLE(header.data() + 32, count * 2, 2);
    PutLE(header.data() + 34, 16, 2);
    std::memcpy(header.data() + 36, "data", 4);
    PutLE(header.data() + 40, dataBytes, 4);
    return header;
}

} // namespace

SCWavFileSink::SCWavFileSink(std::string folder) : mFolder(std::move(folder)) {}

SCWavFileSink::~SCWavFileSink()
{
    std::lock_guard<std::mutex> lock(mMutex);
    CloseFile();
}

std::string SCWavFileSink::FilePath(int number) const
{
    return mFolder + "/" + std::to_string(number) + ".wav";
}

int SCWavFileSink::GetSoundCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSounds;
}

void SCWavFileSink::Begin(int sampleRate, int channels)
{
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // A sound still open is finished first, because CloseFile needs its mDataBytes before the
        // count is reset for the new one.
        CloseFile();
        ++mSounds;
        mDataBytes = 0;
        mFile = std::fopen(FilePath(mSounds).c_str(), "wb");
        const auto header = Header(sampleRate, channels, 0);
        mFailed = !mFile || std::fwrite(header.data(), 1, header.size(), mFile) != header.size();
        failed = mFailed;
    }
    // Reported after the lock is released: the mutex is not recursive, so a report that led back
    // into the sink would otherwise deadlock.
    if (failed)
        ReportEnd(false);
}

void SCWavFileSink::Append(const std::int16_t* samples, std::size_t count)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mFile || mFailed)
        return;
    // Little-endian on disk, as the host is.
    if (std::fwrite(samples, sizeof(std::int16_t), count, mFile) != count)
        mFailed = true;
    mDataBytes += static_cast<std::uint32_t>(count * sizeof(std::int16_t));
}

void SCWavFileSink::End()
{
    bool completed = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mFile)
            return; // failed at Begin, and reported there
        completed = CloseFile();
    }
    ReportEnd(completed);
}

void SCWavFileSink::Stop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    CloseFile();
}

bool SCWavFileSink::CloseFile()
{
    if (!mFile)
        return false;
    bool written = !mFailed;
    // After a failed write the header is left as it is, with its sizes still zero.
    if (written) {
        // Rewrites the two sizes, read from the header that was written first.
        unsigned char sizes[4];
        PutLE(sizes, 36 + mDataBytes, 4);
        written = std::fseek(mFile, 4, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, mFile) == 4;
        PutLE(sizes, mDataBytes, 4);
        written = written && std::fseek(mFile, 40, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, mFile) == 4;
    }
    // fclose stands first so that the file is closed even when an earlier write failed; its result
    // counts too, as buffered data may reach the disk only here.
    written = std::fclose(mFile) == 0 && written;
    mFile = nullptr;
    return written;
}
