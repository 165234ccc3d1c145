#pragma once

#include "model/find/SVSpecificGalleyFindReplace.h"

#include <string>
#include <vector>

// The search of Tag All: every occurrence of a text in one text display's text, any letter case,
// from the start, each search going on after the occurrence found (occurrences never overlap).
// The display's selection plays no part.
class SVTagAllFinder : public SVSpecificGalleyFindReplace {
public:
    explicit SVTagAllFinder(SVTextDisplay* display) : SVSpecificGalleyFindReplace(display) {}

    SVGenericRange<int> GetSelectionRange() const override { return {kNoText, kNoText, false}; }

    // The starts in UTF-16 units; empty for an empty target or without a text.
    std::vector<int> FindAll(const std::string& target);
};
