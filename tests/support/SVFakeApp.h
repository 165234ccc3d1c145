#pragma once

#include "core/services/SVApp.h"

#include <functional>
#include <set>
#include <string>

// An application object for tests: published as the process's application while it lives,
// with an optional autosave manager, a set of blocked command ids and a count of idle passes.
class SVFakeApp : public SVApp {
public:
    SVFakeApp();

    bool IsCommandBlocked(int commandID) override;
    bool DoIdle() override;
    std::string GetDefaultFontName() const override { return defaultFontName; }

    void CreateAutoSaveMgr();

    std::set<int> blocked;
    std::set<int> askedCommands;
    int idlePasses = 0;
    std::string defaultFontName = "Courier Scrivora";
    // Runs instead of the base idle pass when set.
    std::function<bool()> onIdle;
};
