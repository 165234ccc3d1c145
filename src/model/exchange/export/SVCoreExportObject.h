#pragma once

#include <cstddef>
#include <cstdint>

// An export of a document into another file format, run once and then deleted.
class SVCoreExportObject {
public:
    SVCoreExportObject() = default;
    SVCoreExportObject(const SVCoreExportObject&) = delete;
    SVCoreExportObject& operator=(const SVCoreExportObject&) = delete;
    virtual ~SVCoreExportObject() = default;

    // Export, then the bytes of the memory block written into and their count; null and 0 for
    // an export that writes no memory block.
    virtual std::size_t ExportToBuffer(const unsigned char*& data) = 0;
    // Runs the whole export; answers 0. Failures (and a cancelled export) throw.
    virtual std::uint32_t Export() = 0;
};
