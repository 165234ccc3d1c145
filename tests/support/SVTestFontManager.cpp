/*
 * Counts each family query, failing ones included, and swaps a counting manager in for the
 * lifetime of a scope object.
 */
#include "support/SVTestFontManager.h"

#include <memory>
#include <stdexcept>

std::vector<std::string> SVTestFontManager::GetAvailableFontFamilies() const {
    ++calls;
    if (fails)
        throw std::runtime_error("font list unavailable");
    return families;
}

SVScopedTestFontManager::SVScopedTestFontManager(std::vector<std::string> families) {
    auto manager = std::make_unique<SVTestFontManager>(std::move(families));
    // Taken before the move, which leaves the unique_ptr null.
    mManager = manager.get();
    SVFontManagerImp::GetInstance(std::move(manager));
}

SVScopedTestFontManager::~SVScopedTestFontManager() { SVFontManagerImp::Reset(); }
