#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>

// A deletion point: the text offset at which text was deleted while revision mode was on, and
// the ID of the revision set that was active. Equal when both fields are; ordered by position
// alone.
//
// Stream form: position, then revision ID. Stored data is untrusted: a negative position, an ID
// outside 1..65535 or a value cut short raises "Corrupted file" and the point keeps its values.
class SVDeletionRun : public SVStreamObject {
public:
    SVDeletionRun() = default;
    SVDeletionRun(std::int32_t position, std::int32_t revisionID) : mPosition(position), mRevisionID(revisionID) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }
    std::int32_t GetRevisionID() const { return mRevisionID; }
    void SetRevisionID(std::int32_t id) { mRevisionID = id; }

    bool operator==(const SVDeletionRun& other) const {
        return mPosition == other.mPosition && mRevisionID == other.mRevisionID;
    }
    bool operator<(const SVDeletionRun& other) const { return mPosition < other.mPosition; }

private:
    std::int32_t mPosition = 0;
    std::int32_t mRevisionID = 0;
};
