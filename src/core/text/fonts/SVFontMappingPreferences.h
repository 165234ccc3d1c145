#pragma once

#include <string>

class SVStreamObject;

// The preference-record store the font mapping keeps its substitution list in. The application
// hands the mapping an implementation over its preference data store in its start-up and
// shut-down steps; the store keeps each record as one nested stream object under its key.
class SVFontMappingPreferences {
public:
    virtual ~SVFontMappingPreferences() = default;

    // Reads the record stored under the key into the object; false, leaving it, when there is none.
    virtual bool Read(SVStreamObject& record, const std::string& key) = 0;
    // Stores the object as the record of the key.
    virtual void Write(const SVStreamObject& record, const std::string& key) = 0;
};
