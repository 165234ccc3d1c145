#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The object layer of a PDF 1.4 file: numbered objects written in any order as they are made,
// streams deflated at zlib's fastest level, the cross-reference table and trailer at the end.
// Streams are deflated on a thread of the file's own while the caller goes on; every object
// takes its place in the file in the order it was written, so the bytes are those of deflating
// each stream on the spot. Bytes go to the sink, on the caller's thread, in chunks of 64 KB; a
// sink that answers false (or throws) fails the file, and nothing more is written.
class SCPdfFile {
public:
    using Sink = std::function<bool(const char* bytes, std::size_t length)>;

    explicit SCPdfFile(Sink sink);
    ~SCPdfFile();
    SCPdfFile(const SCPdfFile&) = delete;
    SCPdfFile& operator=(const SCPdfFile&) = delete;

    // A new object number, to be written later with one of the Write calls.
    int Reserve();
    // The object's body ("<< … >>", "[ … ]", a number) as "n 0 obj … endobj".
    void WriteObject(int number, std::string_view body);
    // A stream object: the dictionary's entries without the brackets and without /Length and
    // /Filter, which are added; the data deflated unless compress is false.
    void WriteStream(int number, std::string_view entries, std::string_view data, bool compress = true);
    // Writes the cross-reference table and trailer with the catalog as root (and the document
    // information object, when one is given) and hands the rest to the sink; false when the sink
    // failed at any point, an object was reserved but never written, or deflating failed.
    bool Finish(int root, int info = 0);
    // Whether the file failed among the objects placed so far (a stream still being deflated has
    // no place yet).
    bool Failed() const { return mFailed; }

private:
    struct Pending;
    class Compressor;

    void BeginObject(int number);
    void Flush(bool all);
    void PlaceObject(int number, std::string_view body);
    void PlaceStream(int number, std::string_view entries, std::string_view bytes, bool compressed);
    // Places the waiting objects in order: those ready, or all of them when asked to wait.
    void PlacePending(bool wait);

    Sink mSink;
    std::string mOut;
    std::uint64_t mFlushed = 0;
    std::vector<std::uint64_t> mOffsets; // by object number - 1; UINT64_MAX while unwritten
    bool mFailed = false;
    std::deque<Pending> mPending; // written but not yet placed, behind a stream being deflated
    std::unique_ptr<Compressor> mCompressor; // made for the first deflated stream
};
