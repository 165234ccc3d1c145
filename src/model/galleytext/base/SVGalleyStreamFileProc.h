#pragma once

#include <cstdint>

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
};
