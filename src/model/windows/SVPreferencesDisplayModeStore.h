#pragma once

#include "core/services/display/SVDisplayModeMgr.h"

// The stored display mode in the preferences: the dictionary "Display Mode", whose entry "Name"
// names the mode.
class SVPreferencesDisplayModeStore : public SVDisplayModeStore {
public:
    static constexpr char kDisplayModeKey[] = "Display Mode";

    Description ReadStoredMode() const override;
    void RemoveStoredMode() override;
};
