#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontSpec.h"

#include <string>
#include <vector>

class SVScript;
class SVTagCategory;
class SVTagDefinition;
class SVTagManager;

// The tags a report lists of a stretch of script text.
class SVTagsReportUtils {
public:
    // Fills the list with the tag definitions used in the range of the script text, each once,
    // ordered by category (sort order, then identity, so that two categories of one sort order
    // never mix) and within a category by name ignoring case, names equal so in order of first
    // appearance. A definition the tag manager does not hold, or whose category it does not
    // hold, is left out. Nothing for a null list.
    static void GetTagDefIdsInRange(SVScript& script, const SVGenericRange<int>& range, std::vector<SVUUID>* ids);

    // The definition and its category, both held by the manager; false (both null) otherwise.
    static bool FindDefinedTag(const SVTagManager& manager, const SVUUID& id, const SVTagDefinition*& definition,
                               const SVTagCategory*& category);

    // The font with the text colour, background colour and style bits of the category's style.
    static SVFontSpec CategoryFont(SVFontSpec font, const SVTagCategory& category);

    // The key under which names equal ignoring case meet (full case folding).
    static std::string FoldedName(const std::string& name);
};
