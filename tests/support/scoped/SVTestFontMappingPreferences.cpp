/*
 * Keeps each preference record as serialised bytes under its key, so what Read gives back has
 * passed through both stream classes.
 */
#include "support/scoped/SVTestFontMappingPreferences.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

bool SVTestFontMappingPreferences::Read(SVStreamObject& record, const std::string& key) {
    const auto found = records.find(key);
    // A missing key leaves the caller's record untouched.
    if (found == records.end())
        return false;
    SVIStream in(*found->second);
    in.ReadObject(record);
    return true;
}

void SVTestFontMappingPreferences::Write(const SVStreamObject& record, const std::string& key) {
    auto block = std::make_unique<SVMemObject>(0, 256);
    {
        // The inner scope ends the output stream before its block is moved away.
        SVOStream out(*block);
        out.WriteObject(record);
    }
    records[key] = std::move(block);
}
