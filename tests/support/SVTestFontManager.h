#pragma once

#include "core/text/fonts/SVFontManagerImp.h"

#include <string>
#include <vector>

// A font manager for tests that lists the families it is given, or fails when asked to.
class SVTestFontManager : public SVFontManagerImp {
public:
    explicit SVTestFontManager(std::vector<std::string> families = {}) : families(std::move(families)) {}

    std::vector<std::string> GetAvailableFontFamilies() const override;

    std::vector<std::string> families;
    bool fails = false;
    mutable int calls = 0;
};

// Installs a test font manager as the process's font manager while it lives.
class SVScopedTestFontManager {
public:
    explicit SVScopedTestFontManager(std::vector<std::string> families);
    ~SVScopedTestFontManager();
    SVScopedTestFontManager(const SVScopedTestFontManager&) = delete;
    SVScopedTestFontManager& operator=(const SVScopedTestFontManager&) = delete;

    SVTestFontManager& Get() const { return *mManager; }

private:
    SVTestFontManager* mManager;
};
