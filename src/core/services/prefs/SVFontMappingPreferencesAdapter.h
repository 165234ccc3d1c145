#pragma once

#include "core/text/fonts/SVFontMappingPreferences.h"

// The font mapping's record store over the program's preference data store (SVPrefsDataStore):
// what the application's start-up and shut-down steps hand to the font-mapping manager. Without
// a data store nothing is read or written.
class SVFontMappingPreferencesAdapter : public SVFontMappingPreferences {
public:
    bool Read(SVStreamObject& record, const std::string& key) override;
    void Write(const SVStreamObject& record, const std::string& key) override;
};
