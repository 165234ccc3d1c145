#pragma once

#include <cstdint>
#include <vector>

class SVOStream;

// The engine's file procedures over the program's streams: the text objects read documents out
// of an input stream (SVIStream) and write them into an output stream (SVOStream) through these,
// with the stream as the file reference.
//
// Verbs 0 (plain buffer) and 1 (the buffer is a memory_ref; a read sets its record count to the
// length first) move the stream to the position when it is elsewhere, transfer length bytes and
// advance the position by length. Verb 2 stores the stream's length as a 64-bit value in the
// buffer: for an input stream the end of what it may read (a stream that reads inside an object's
// block ends there). Other verbs do nothing and answer 0.
//
// Failures are answered as engine codes, never raised and never passed as success: a read that
// would pass the end answers -39 with nothing read; a write that the stream does not take whole
// answers a file error (-34 when the stream can grow no further, the platform's error otherwise);
// a negative position or length answers -40. A write beyond the end first fills the gap with
// zeros, as the memory procedures do. The position moves only on success.
class SVGalleyStreamFileProc {
public:
    SVGalleyStreamFileProc() = delete;

    static int64_t Read(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* stream);
    static int64_t Write(void* data, int64_t verb, int64_t* position, int64_t* length, void* stream);

    class Gathered;
};

// Writes for the end of an output stream gathered in memory, so that the blocks of a document
// reach the stream in one write instead of a header and a data write for each: the file
// reference of GatheredWrite, which answers as Write does over the stream with the gathered bytes
// in it. A write before where the gathering began puts what was gathered in first and goes to the
// stream itself. Flush puts the gathered bytes in and answers 0 or the engine code of the
// stream's failure; bytes not flushed are lost with the object. A stream that reports progress
// gathers nothing, as its reports follow its writes.
class SVGalleyStreamFileProc::Gathered {
public:
    explicit Gathered(SVOStream& stream);
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;

    static int64_t GatheredWrite(void* data, int64_t verb, int64_t* position, int64_t* length, void* gathered);
    int64_t Flush();

private:
    int64_t Write(void* data, int64_t verb, int64_t* position, int64_t* length);

    SVOStream& mStream;
    bool mGathering;
    int64_t mStart;
    std::vector<unsigned char> mBytes;
};
