#include "platform/pdf/SCPdfFile.h"

#include "platform/pdf/SCPdfNumber.h"

#include <zlib.h>

#include <exception>
#include <limits>

namespace {
constexpr std::size_t kChunk = 1 << 16;
constexpr std::uint64_t kUnwritten = std::numeric_limits<std::uint64_t>::max();
} // namespace

// One deflate stream reset for every PDF stream, so that its tables are made once per file.
struct SCPdfFile::Deflater {
    z_stream stream{};
    bool ready = false;
    Deflater() { ready = deflateInit(&stream, Z_BEST_SPEED) == Z_OK; }
    ~Deflater() {
        if (ready)
            deflateEnd(&stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
};

SCPdfFile::SCPdfFile(Sink sink) : mSink(std::move(sink)), mDeflater(std::make_unique<Deflater>()) {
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
    BeginObject(number);
    mOut.append(body);
    mOut += "\nendobj\n";
    Flush(false);
}

bool SCPdfFile::Deflate(std::string_view data) {
    if (!mDeflater->ready)
        return false;
    z_stream& z = mDeflater->stream;
    if (deflateReset(&z) != Z_OK)
        return false;
    mDeflated.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(mDeflated.data());
    z.avail_out = static_cast<uInt>(mDeflated.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        return false;
    mDeflated.resize(z.total_out);
    return true;
}

void SCPdfFile::WriteStream(int number, std::string_view entries, std::string_view data, bool compress) {
    if (mFailed)
        return;
    if (data.size() > std::numeric_limits<uInt>::max() / 2) {
        mFailed = true;
        return;
    }
    if (compress && !Deflate(data)) {
        mFailed = true;
        return;
    }
    const std::string_view bytes = compress ? std::string_view(mDeflated) : data;
    BeginObject(number);
    mOut += "<< ";
    mOut.append(entries);
    if (compress)
        mOut += " /Filter /FlateDecode";
    mOut += " /Length ";
    sv::pdf::AppendInteger(mOut, static_cast<long long>(bytes.size()));
    mOut += " >>\nstream\n";
    mOut.append(bytes);
    mOut += "\nendstream\nendobj\n";
    Flush(false);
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

bool SCPdfFile::Finish(int root) {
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
    mOut += " 0 R >>\nstartxref\n";
    sv::pdf::AppendInteger(mOut, static_cast<long long>(table));
    mOut += "\n%%EOF\n";
    Flush(true);
    return !mFailed;
}
