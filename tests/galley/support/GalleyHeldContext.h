#pragma once

#include "galley/records/gal_engine.h"

#include <string>
#include <vector>

// A drawing context a test made, released when the test ends; declared before the document so
// that it outlives the document's port.
struct GalleyHeldContext {
    gal_context* context = nullptr;
    GalleyHeldContext() = default;
    GalleyHeldContext(const GalleyHeldContext&) = delete;
    GalleyHeldContext& operator=(const GalleyHeldContext&) = delete;
    ~GalleyHeldContext() { gal_release_context(context); }
};

// The lines of a recording log that start with the word.
template <typename Log>
std::vector<std::string> gal_log_lines_starting(const Log& log, const std::string& word)
{
    std::vector<std::string> found;
    for (const std::string& line : log)
        if (line.rfind(word, 0) == 0)
            found.push_back(line);
    return found;
}
