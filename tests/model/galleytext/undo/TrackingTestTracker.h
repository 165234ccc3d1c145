#pragma once

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"

#include <cstdint>

// A change tracker that tracks, with two writers: 1 is someone else, 2 the current writer.
namespace trackingtest {

class TestTracker : public SVChangeTracker {
public:
    TestTracker()
    {
        mWriters.SetWriters({SVWriter("Ann", SVColor(), "ann-id"), SVWriter::GetCurrentWriter()});
        SetState(kTrackingOn);
    }
    SVWriterManager& GetWriterManager() override { return mWriters; }
    const SVWriterManager& GetWriterManager() const override { return mWriters; }

private:
    SVWriterManager mWriters{this};
};

constexpr int16_t kAnn = 1;
constexpr int16_t kMe = 2;

} // namespace trackingtest
