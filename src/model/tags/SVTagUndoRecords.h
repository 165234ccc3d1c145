#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"

#include <cstdint>

class SVGalleyText;

// The action codes with which the tag manager announces each change to its undoable before it
// makes it, and the records it hands over with them. The data lives only for the call: a step
// copies what it needs.
namespace sv::tags {

inline constexpr int kCategoryAdded = 1077;     // the new SVTagCategory
inline constexpr int kCategoryChanging = 1078;  // the SVTagCategory before the change
inline constexpr int kCategoryRemoved = 1080;   // the SVTagCategory
inline constexpr int kDefinitionAdded = 1090;   // the new SVTagDefinition
inline constexpr int kDefinitionChanging = 1091; // the SVTagDefinition before the change
inline constexpr int kDefinitionRemoved = 1092; // the SVTagDefinition
inline constexpr int kInstanceDefinitionAdded = 1093;   // SVTagInstanceRecord
inline constexpr int kInstanceDefinitionRemoved = 1094; // SVTagInstanceRecord
inline constexpr int kInstanceAdded = 1095;   // the std::uint16_t tag number
inline constexpr int kInstanceRemoved = 1096; // the std::uint16_t tag number
inline constexpr int kLinkRemoved = 1097; // SVTagLinkRecord
inline constexpr int kLinkAdded = 1098;   // SVTagLinkRecord
inline constexpr int kTagNumberWritten = 1099; // SVTagNumberRecord

} // namespace sv::tags

// A definition appended to or taken out of a tag instance.
struct SVTagInstanceRecord {
    std::uint16_t tagNumber = 0;
    SVUUID definition = SVUUID::Nil();
};

// A link of a definition to another.
struct SVTagLinkRecord {
    SVUUID definition = SVUUID::Nil();
    SVUUID linked = SVUUID::Nil();
};

// A tag number written into a range: the number (the previous one when announced), the range and
// the text that holds the run, so that a run inside a dual-dialogue column is written into its
// column and not into the script text at the column's offsets. A null text stands for the
// manager's target text. A dual dialogue's columns live only in its record, so a run of a column
// met while walking the script text names its place instead: the dual dialogue's position in the
// script text (dualDialogue, -1 for a run of the text itself) and the column (0 left, 1 right),
// the range counted in that column.
struct SVTagNumberRecord {
    std::uint16_t tagNumber = 0;
    SVGenericRange<int> range;
    SVGalleyText* text = nullptr;
    int dualDialogue = -1;
    int column = 0;
};
