#pragma once

#include "core/streams/SVIStream.h"

// Reads a data file (see SVODataStream), record by record in order or by following the chain
// of linked records to the one with a given structure version. A chain that points backwards,
// into the header or past the data raises "Corrupted file", so a broken file never loops.
class SVIDataStream : public SVIStream {
public:
    explicit SVIDataStream(SVStreamIMP* storage);
    explicit SVIDataStream(SVMemObject& block);
    explicit SVIDataStream(SVFileStream& file);

    // To the start of the data, past the header; the chain starts again.
    void Rewind() override;
    // The next record in writing order: its header is skipped, then its object block is read.
    SVIStream& ReadObject(SVStreamObject& object) override;

    // Whether the data starts with the current or the older file code.
    virtual bool HasDataFileCode();
    // Whether it starts with the older code.
    virtual bool HasOlderFileCode();
    // Accepts data that starts with a file code, directly or behind a 128-byte prefix; the
    // record offsets of prefixed data count from the end of the prefix. The stream then stands
    // at the first record.
    virtual bool Open();

    // Finds the linked record of that structure version and reads its object; false, with the
    // object untouched, when the chain holds none.
    bool ReadRecord(SVStreamObject& object, int structureVersion);

private:
    bool ReadHeaderAt(int base);
    // A header field when four bytes are there; a short header reads as absent.
    bool ReadHeaderField(int& value);

    int mNextRecord = -1;
    int mBase = 0; // where the data file starts inside the storage
};
