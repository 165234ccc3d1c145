// The PDF file against the same file written the long way, every stream deflated on the spot and
// every object placed as it is written: the bytes handed to the sink, in the same chunks, and the
// answers must be equal, whatever the mix of objects and streams and wherever the sink fails.

#include "platform/pdf/SCPdfFile.h"

#include "platform/pdf/SCPdfNumber.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The file written the long way.
class ReferenceFile {
public:
    // The header waits in the buffer like any other bytes, so it counts towards the offsets: 9
    // bytes for the version line and 6 for the binary marker put the first object written at
    // offset 15.
    explicit ReferenceFile(SCPdfFile::Sink sink) : mSink(std::move(sink)) { mOut = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    // Numbers start at 1, since object 0 heads the free list: the first call fills slot 0 and
    // returns 1. The slot stays marked until BeginObject stores an offset in it.
    int Reserve() {
        mOffsets.push_back(kUnwritten);
        return static_cast<int>(mOffsets.size());
    }
    void WriteObject(int number, std::string_view body) {
        if (mFailed)
            return;
        BeginObject(number);
        mOut.append(body);
        mOut += "\nendobj\n";
        Flush(false);
    }
    // Deflating comes before BeginObject, so a failure there leaves no half-written object in the
    // buffer.
    void WriteStream(int number, std::string_view entries, std::string_view data, bool compress) {
        if (mFailed)
            return;
        std::string deflated;
        if (compress) {
            // compressBound is zlib's worst case, so the output cannot run out of room. The size
            // goes in as the room available and comes back as the bytes used.
            uLongf size = compressBound(static_cast<uLong>(data.size()));
            deflated.resize(size);
            if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                    reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), Z_BEST_SPEED) != Z_OK)
                return void(mFailed = true);
            // The unused room must be cut off, because both the length entry and the copied bytes
            // are taken from this string.
            deflated.resize(size);
        }
        const std::string_view bytes = compress ? std::string_view(deflated) : data;
        BeginObject(number);
        mOut += "<< ";
        mOut.append(entries);
        if (compress)
            mOut += " /Filter /FlateDecode";
        // The length counts the bytes as stored, after any deflating, and leaves out the newline
        // before endstream.
        mOut += " /Length ";
        sv::pdf::AppendInteger(mOut, static_cast<long long>(bytes.size()));
        mOut += " >>\nstream\n";
        mOut.append(bytes);
        mOut += "\nendstream\nendobj\n";
        Flush(false);
    }
    bool Finish(int root) {
        if (mFailed)
            return false;
        // A cross-reference entry needs a real offset, so one reserved number without an object
        // fails the whole file. Chunks handed over earlier stay with the sink; the buffered rest
        // is never sent.
        for (const std::uint64_t offset : mOffsets)
            if (offset == kUnwritten)
                return mFailed = true, false;
        // Taken before the keyword is appended, because startxref must give the offset of the word
        // xref itself.
        const std::uint64_t table = mFlushed + mOut.size();
        mOut += "xref\n0 ";
        sv::pdf::AppendInteger(mOut, static_cast<long long>(mOffsets.size() + 1));
        mOut += "\n0000000000 65535 f \n";
        // Entries have a fixed width of 20 bytes, line end included. The loop fills the ten digits
        // from the right and overwrites all ten each time, so nothing remains of the entry before:
        // 15 becomes 0000000015.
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
        // The last chunk goes out whatever its size, and its refusal also counts, so the answer is
        // read from mFailed afterwards.
        Flush(true);
        return !mFailed;
    }
    bool Failed() const { return mFailed; }

private:
    static constexpr std::uint64_t kUnwritten = std::numeric_limits<std::uint64_t>::max();

    // Notes where the object starts, which is why it must run before any byte of the object is
    // appended. A number that was never reserved fails the file; a number written twice keeps the
    // later offset.
    void BeginObject(int number) {
        if (number >= 1 && static_cast<std::size_t>(number) <= mOffsets.size())
            mOffsets[static_cast<std::size_t>(number) - 1] = mFlushed + mOut.size();
        else
            mFailed = true;
        sv::pdf::AppendInteger(mOut, number);
        mOut += " 0 obj\n";
    }
    // Called only at the end of an object or of the file, so a chunk never splits an object. Below
    // 65536 bytes the buffer waits; a single large stream leaves as one longer chunk.
    void Flush(bool all) {
        if (mFailed || (!all && mOut.size() < (1u << 16)))
            return;
        if (!mSink(mOut.data(), mOut.size())) {
            mFailed = true;
            mOut.clear();
            return;
        }
        mFlushed += mOut.size();
        mOut.clear();
    }

    SCPdfFile::Sink mSink;
    std::string mOut;
    // Bytes the sink has accepted. Added to the buffer's size it gives the file offset of the next
    // byte.
    std::uint64_t mFlushed = 0;
    std::vector<std::uint64_t> mOffsets;
    bool mFailed = false;
};

// What a sink was handed, chunk by chunk; it fails from the given chunk on.
struct Recording {
    std::vector<std::string> chunks;
    std::size_t failsAt = std::numeric_limits<std::size_t>::max();

    // The function returned points at this recording, which must outlive the file using it. With
    // failsAt 3, chunks 0 to 2 are kept and later ones refused.
    SCPdfFile::Sink Sink() {
        return [this](const char* bytes, std::size_t length) {
            if (chunks.size() >= failsAt)
                return false;
            chunks.emplace_back(bytes, length);
            return true;
        };
    }
};

// A page's content stream as the graphics write it: text shown glyph by glyph at its places.
std::string ContentOf(std::mt19937& random, std::size_t lines) {
    std::string content = "1 0 0 -1 0 792 cm\n0 0 0 rg\n";
    for (std::size_t line = 0; line < lines; ++line) {
        content += "BT\n1 0 0 -1 108 ";
        sv::pdf::AppendInteger(content, static_cast<long long>(72 + 12 * line));
        content += " Tm [(";
        for (int c = 0; c < 61; ++c)
            content += static_cast<char>(' ' + random() % 95);
        content += ")] TJ\nET\n";
    }
    return content;
}

// Random bytes hardly deflate, so a stream of 70000 or more still passes the 65536 byte threshold
// and forces a chunk out.
std::string NoiseOf(std::mt19937& random, std::size_t size) {
    std::string noise(size, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    return noise;
}

struct Outcome {
    std::vector<std::string> chunks;
    bool finished = false;
    bool failed = false;
};

// One document's writes through either file: pages of content streams and page objects, an
// uncompressed stream and objects written out of order between them, a font program of noise, and
// an object left unwritten when asked.
template <typename File>
Outcome Write(unsigned seed, int pages, std::size_t failsAt, bool leaveOneUnwritten) {
    Recording sink;
    sink.failsAt = failsAt;
    Outcome outcome;
    {
        // The file ends with this block, before the chunks are moved out, so whatever it hands
        // over up to its destruction is in the recording.
        File file(sink.Sink());
        std::mt19937 random(seed);
        // These three get numbers 1 to 3 but are written last, so the offsets in the table do not
        // rise with the numbers.
        const int catalog = file.Reserve();
        const int tree = file.Reserve();
        const int unwritten = file.Reserve();
        std::vector<int> kids;
        for (int page = 0; page < pages; ++page) {
            const int content = file.Reserve();
            // The line count is drawn before ContentOf starts drawing characters, so the same seed
            // gives both files the same content.
            file.WriteStream(content, "", ContentOf(random, random() % 50), true);
            const int object = file.Reserve();
            file.WriteObject(object, "<< /Type /Page /Contents " + std::to_string(content) + " 0 R >>");
            kids.push_back(object);
            if (page % 7 == 3)
                file.WriteStream(file.Reserve(), "/Subtype /Plain", "kept as it is", false);
            if (page % 11 == 5)
                file.WriteStream(file.Reserve(), "/Subtype /CIDFontType0C", NoiseOf(random, 70000 + random() % 90000), true);
            if (page % 13 == 0)
                file.WriteStream(file.Reserve(), "/Empty true", "", true);
        }
        if (!leaveOneUnwritten)
            file.WriteObject(unwritten, "null");
        std::string list = "<< /Type /Pages /Kids [";
        for (const int kid : kids)
            list += " " + std::to_string(kid) + " 0 R";
        file.WriteObject(tree, list + " ] >>");
        file.WriteObject(catalog, "<< /Type /Catalog /Pages " + std::to_string(tree) + " 0 R >>");
        outcome.finished = file.Finish(catalog);
        outcome.failed = file.Failed();
    }
    outcome.chunks = std::move(sink.chunks);
    return outcome;
}

TEST(SCPdfFile, StreamsDeflatedBesideTheWritingGiveTheBytesOfDeflatingEachOnTheSpot) {
    // Documents of no page or one page fit in a single chunk sent by Finish. At 120 pages the
    // eleven noise streams force at least eleven chunks, so a sink failing after three does fail
    // midway.
    const struct {
        unsigned seed;
        int pages;
        std::size_t failsAt;
        bool leaveOneUnwritten;
    } cases[] = {
        {1, 0, SIZE_MAX, false},
        {2, 1, SIZE_MAX, false},
        {3, 120, SIZE_MAX, false},
        {4, 150, SIZE_MAX, false},
        {5, 120, 0, false},  // the sink fails at once
        {6, 120, 3, false},  // and after three chunks
        {7, 40, SIZE_MAX, true},
    };
    for (const auto& c : cases) {
        const Outcome fast = Write<SCPdfFile>(c.seed, c.pages, c.failsAt, c.leaveOneUnwritten);
        const Outcome reference = Write<ReferenceFile>(c.seed, c.pages, c.failsAt, c.leaveOneUnwritten);
        EXPECT_EQ(fast.finished, reference.finished) << c.seed;
        EXPECT_EQ(fast.failed, reference.failed) << c.seed;
        // Stops here on a difference, as the loop below indexes both lists by the reference's
        // size.
        ASSERT_EQ(fast.chunks.size(), reference.chunks.size()) << c.seed;
        for (std::size_t i = 0; i < reference.chunks.size(); ++i)
            EXPECT_TRUE(fast.chunks[i] == reference.chunks[i]) << c.seed << " chunk " << i;
        // Checks against the expected answer too, so that both files being wrong in the same way
        // does not pass.
        EXPECT_EQ(fast.finished, c.failsAt == SIZE_MAX && !c.leaveOneUnwritten) << c.seed;
    }
}

} // namespace
