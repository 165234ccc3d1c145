#include "platform/pdf/SCPdfFile.h"

#include "platform/pdf/SCPdfNumber.h"

#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {
constexpr std::size_t kChunk = 1 << 16;
constexpr std::uint64_t kUnwritten = std::numeric_limits<std::uint64_t>::max();
} // namespace

// An object written while a stream before it is still being deflated: it waits for its place.
struct SCPdfFile::Pending {
    int number = 0;
    bool stream = false;
    bool fails = false;      // a stream too long to deflate
    std::string entries;     // a stream's dictionary entries, or an object's body
    std::string data;        // the bytes of a stream written as it is
    std::future<std::optional<std::string>> deflated; // a stream being deflated; empty when deflating failed
};

// Deflates the file's streams one after the other on a thread of its own, through one deflate
// stream reset for every PDF stream, so that its tables are made once per file. A sleeping thread
// is woken for a batch of streams, not for each (waking a thread costs about as much as
// deflating a page), and whenever the file waits for one. Without a thread (none could be
// started) a stream is deflated when it is handed over.
class SCPdfFile::Compressor {
public:
    Compressor() : mReady(deflateInit(&mStream, Z_BEST_SPEED) == Z_OK) {
        try {
            mThread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
        }
    }
    ~Compressor() {
        if (mThread.joinable()) {
            {
                std::lock_guard lock(mMutex);
                mStop = true;
            }
            mWake.notify_one();
            mThread.join();
        }
        if (mReady)
            deflateEnd(&mStream);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    std::future<std::optional<std::string>> Deflate(std::string data) {
        const std::size_t data_size = data.size();
        Task task([this, data = std::move(data)] { return Compress(data); });
        std::future<std::optional<std::string>> deflated = task.get_future();
        if (!mThread.joinable()) {
            task();
            return deflated;
        }
        bool wake = false;
        {
            std::lock_guard lock(mMutex);
            mUnwokenBytes += data_size;
            mTasks.push_back(std::move(task));
            wake = ++mUnwoken >= kBatchStreams || mUnwokenBytes >= kBatchBytes;
        }
        if (wake)
            Wake();
        return deflated;
    }

    // Wakes the thread for the streams handed over so far.
    void Wake() {
        {
            std::lock_guard lock(mMutex);
            mUnwoken = 0;
            mUnwokenBytes = 0;
        }
        mWake.notify_one();
    }

private:
    using Task = std::packaged_task<std::optional<std::string>()>;
    static constexpr int kBatchStreams = 8;
    static constexpr std::size_t kBatchBytes = 1 << 18;

    // Runs the tasks in the order they came until the compressor goes and none is left.
    void Run() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mMutex);
                mWake.wait(lock, [this] { return mStop || !mTasks.empty(); });
                if (mTasks.empty())
                    return;
                task = std::move(mTasks.front());
                mTasks.pop_front();
            }
            task();
        }
    }

    std::optional<std::string> Compress(std::string_view data) {
        if (!mReady || deflateReset(&mStream) != Z_OK)
            return std::nullopt;
        mBuffer.resize(deflateBound(&mStream, static_cast<uLong>(data.size())));
        mStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        mStream.avail_in = static_cast<uInt>(data.size());
        mStream.next_out = reinterpret_cast<Bytef*>(mBuffer.data());
        mStream.avail_out = static_cast<uInt>(mBuffer.size());
        if (deflate(&mStream, Z_FINISH) != Z_STREAM_END)
            return std::nullopt;
        return std::string(mBuffer.data(), mStream.total_out);
    }

    z_stream mStream{};
    bool mReady;
    std::string mBuffer;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Task> mTasks;
    int mUnwoken = 0; // streams handed over since the thread was last woken
    std::size_t mUnwokenBytes = 0;
    bool mStop = false;
    std::thread mThread;
};

SCPdfFile::SCPdfFile(Sink sink) : mSink(std::move(sink)) {
    // The binary comment tells transfer programs that the file is not text.
    mOut = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

SCPdfFile::~SCPdfFile() = default;

int SCPdfFile::Reserve() {
    mOffsets.push_back(kUnwritten);
    return static_cast<int>(mOffsets.size());
}

void SCPdfFile::BeginObject(int number) {
    if (number >= 1 && static_cast<std::size_t>(number) <= mOffsets.size())
        mOffsets[static_cast<std::size_t>(number) - 1] = mFlushed + mOut.size();
    else
        mFailed = true;
    sv::pdf::AppendInteger(mOut, number);
    mOut += " 0 obj\n";
}

void SCPdfFile::WriteObject(int number, std::string_view body) {
    if (mFailed)
        return;
    if (mPending.empty()) {
        PlaceObject(number, body);
        return;
    }
    Pending object;
    object.number = number;
    object.entries = body;
    mPending.push_back(std::move(object));
    PlacePending(false);
}

void SCPdfFile::WriteStream(int number, std::string_view entries, std::string_view data, bool compress) {
    if (mFailed)
        return;
    const bool fails = data.size() > std::numeric_limits<uInt>::max() / 2;
    if (mPending.empty() && (fails || !compress)) {
        if (fails)
            mFailed = true;
        else
            PlaceStream(number, entries, data, false);
        return;
    }
    Pending stream;
    stream.number = number;
    stream.stream = true;
    stream.fails = fails;
    stream.entries = entries;
    if (!fails && compress) {
        if (!mCompressor)
            mCompressor = std::make_unique<Compressor>();
        stream.deflated = mCompressor->Deflate(std::string(data));
    } else if (!fails) {
        stream.data = data;
    }
    mPending.push_back(std::move(stream));
    PlacePending(false);
}

void SCPdfFile::PlaceObject(int number, std::string_view body) {
    BeginObject(number);
    mOut.append(body);
    mOut += "\nendobj\n";
    Flush(false);
}

void SCPdfFile::PlaceStream(int number, std::string_view entries, std::string_view bytes, bool compressed) {
    BeginObject(number);
    mOut += "<< ";
    mOut.append(entries);
    if (compressed)
        mOut += " /Filter /FlateDecode";
    mOut += " /Length ";
    sv::pdf::AppendInteger(mOut, static_cast<long long>(bytes.size()));
    mOut += " >>\nstream\n";
    mOut.append(bytes);
    mOut += "\nendstream\nendobj\n";
    Flush(false);
}

void SCPdfFile::PlacePending(bool wait) {
    while (!mPending.empty() && !mFailed) {
        Pending& next = mPending.front();
        if (next.deflated.valid() && next.deflated.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (!wait)
                return;
            mCompressor->Wake();
        }
        if (next.fails) {
            mFailed = true;
        } else if (!next.stream) {
            PlaceObject(next.number, next.entries);
        } else if (next.deflated.valid()) {
            const std::optional<std::string> bytes = next.deflated.get();
            if (bytes)
                PlaceStream(next.number, next.entries, *bytes, true);
            else
                mFailed = true;
        } else {
            PlaceStream(next.number, next.entries, next.data, false);
        }
        mPending.pop_front();
    }
    // Nothing more is written after a failure.
    if (mFailed)
        mPending.clear();
}

void SCPdfFile::Flush(bool all) {
    if (mFailed || (!all && mOut.size() < kChunk))
        return;
    bool written = false;
    try {
        written = mSink && mSink(mOut.data(), mOut.size());
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        mFailed = true;
        mOut.clear();
        return;
    }
    mFlushed += mOut.size();
    mOut.clear();
}

bool SCPdfFile::Finish(int root, int info) {
    PlacePending(true);
    if (mFailed)
        return false;
    for (const std::uint64_t offset : mOffsets)
        if (offset == kUnwritten)
            return mFailed = true, false;
    const std::uint64_t table = mFlushed + mOut.size();
    mOut += "xref\n0 ";
    sv::pdf::AppendInteger(mOut, static_cast<long long>(mOffsets.size() + 1));
    mOut += "\n0000000000 65535 f \n";
    char entry[] = "0000000000 00000 n \n";
    for (std::uint64_t offset : mOffsets) {
        for (int digit = 9; digit >= 0; --digit, offset /= 10)
            entry[digit] = static_cast<char>('0' + offset % 10);
        mOut.append(entry, 20);
    }
    mOut += "trailer\n<< /Size ";
    sv::pdf::AppendInteger(mOut, static_cast<long long>(mOffsets.size() + 1));
    mOut += " /Root ";
    sv::pdf::AppendInteger(mOut, root);
    mOut += " 0 R";
    if (info > 0) {
        mOut += " /Info ";
        sv::pdf::AppendInteger(mOut, info);
        mOut += " 0 R";
    }
    mOut += " >>\nstartxref\n";
    sv::pdf::AppendInteger(mOut, static_cast<long long>(table));
    mOut += "\n%%EOF\n";
    Flush(true);
    return !mFailed;
}
