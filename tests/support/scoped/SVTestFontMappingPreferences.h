#pragma once

#include "core/streams/objects/SVMemObject.h"
#include "core/text/fonts/SVFontMappingPreferences.h"

#include <map>
#include <memory>
#include <string>

// Preference records in memory: each record is kept as the bytes of one nested stream object,
// as the program's preference data store keeps it.
class SVTestFontMappingPreferences : public SVFontMappingPreferences {
public:
    bool Read(SVStreamObject& record, const std::string& key) override;
    void Write(const SVStreamObject& record, const std::string& key) override;

    std::map<std::string, std::unique_ptr<SVMemObject>> records;
};
