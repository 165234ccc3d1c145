#pragma once

#include "core/streams/SVOStream.h"

// Writes a data file: a file code, the offset of the first linked record, then one record per
// object written (next-record offset, structure version, object block). Records of versioned
// objects are linked in writing order; unversioned ones (-1) stay outside the chain.
class SVODataStream : public SVOStream {
public:
    explicit SVODataStream(SVStreamIMP* storage);
    explicit SVODataStream(SVMemObject& block);
    explicit SVODataStream(SVFileStream& file);

    // Empties the storage and writes the header with the current file code.
    void Rewind() override;
    // The same with the code of the older generation.
    void RewindForOlderFormat() override;
    // One record.
    SVOStream& WriteObject(const SVStreamObject& object) override;

private:
    void StartFile(std::uint32_t code);

    int mLinkPosition = 4; // the offset field that the next linked record is patched into
};
