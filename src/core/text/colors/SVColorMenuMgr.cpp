/*
 * Answers colour-menu look-ups from one fixed table that ties each command id to a name and a
 * function making the colour. Ids and names are found by scanning the table, while positions index
 * either the caller's list or a palette list built from the table on first use. Table order is
 * therefore also palette order, and a position found in the palette can be turned straight into an
 * id. Apart from the table, the highlighter's colour is the one value that changes, and a mutex
 * guards it.
 */
#include "core/text/colors/SVColorMenuMgr.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>

namespace {

struct ColorMenuEntry {
    int id;
    const char* name;
    SVColor (*color)();
};

// In menu order.
const std::array<ColorMenuEntry, 13>& ColorMenuEntries() {
    static const std::array<ColorMenuEntry, 13> entries{{
        {1424, "None", &SVColor::NoColor},
        {1425, "Pink", &SVColor::Pink},
        {1426, "Red", &SVColor::Red},
        {1427, "Orange", &SVColor::Orange},
        {1428, "Yellow", &SVColor::Yellow},
        {1429, "Olive", &SVColor::Olive},
        {1430, "Green", &SVColor::Green},
        {1431, "Mint", &SVColor::Mint},
        {1433, "Blue", &SVColor::Blue},
        {1434, "Violet", &SVColor::Violet},
        {1435, "Purple", &SVColor::Purple},
        {1432, "Brown", &SVColor::Brown},
        {1436, "Gray", &SVColor::Gray},
    }};
    return entries;
}

const ColorMenuEntry* ColorMenuEntryOfID(int colorID) {
    for (const ColorMenuEntry& entry : ColorMenuEntries()) {
        if (entry.id == colorID)
            return &entry;
    }
    return nullptr;
}

struct HighlighterColor {
    std::mutex mutex;
    SVColor color = SVColor::Yellow();
};

// Built on first use, so Yellow is not asked for during static initialization.
HighlighterColor& TheHighlighterColor() {
    static HighlighterColor highlighter;
    return highlighter;
}

} // namespace

const std::vector<SVColor>& SVColorMenuMgr::GetPaletteColors() {
    static const std::vector<SVColor> palette = [] {
        std::vector<SVColor> colors;
        for (const ColorMenuEntry& entry : ColorMenuEntries())
            colors.push_back(entry.color());
        return colors;
    }();
    return palette;
}

// A null list means the palette, but an empty one stays empty and rejects every position.
SVColor SVColorMenuMgr::GetPaletteColor(int position, const std::vector<SVColor>* list) {
    const std::vector<SVColor>& colors = list ? *list : GetPaletteColors();
    if (position < 0 || position >= static_cast<int>(colors.size()))
        return SVColor::InvalidColor();
    return colors[static_cast<std::size_t>(position)];
}

// Equality includes the alpha, so a half-transparent Red is not found and gives -1.
int SVColorMenuMgr::FindPaletteIndex(const SVColor& color, const std::vector<SVColor>* list) {
    const std::vector<SVColor>& colors = list ? *list : GetPaletteColors();
    const auto found = std::find(colors.begin(), colors.end(), color);
    return found == colors.end() ? -1 : static_cast<int>(found - colors.begin());
}

SVColor SVColorMenuMgr::GetColorForID(int colorID) {
    const ColorMenuEntry* entry = ColorMenuEntryOfID(colorID);
    return entry ? entry->color() : SVColor::InvalidColor();
}

std::string SVColorMenuMgr::GetColorNameForID(int colorID) {
    const ColorMenuEntry* entry = ColorMenuEntryOfID(colorID);
    return entry ? entry->name : std::string();
}

// The match is exact and case-sensitive: "red" falls through to Yellow.
SVColor SVColorMenuMgr::GetColorForName(const std::string& name) {
    for (const ColorMenuEntry& entry : ColorMenuEntries()) {
        if (name == entry.name)
            return entry.color();
    }
    return GetColorForID(kDefaultID);
}

// A failed search passes its -1 on, which GetPaletteIDAt answers with -1 too. Brown is found at
// position 11, which holds id 1432.
int SVColorMenuMgr::GetPaletteColorID(const SVColor& color) { return GetPaletteIDAt(FindPaletteIndex(color)); }

int SVColorMenuMgr::GetPaletteIDAt(int position) {
    if (position < 0 || position >= static_cast<int>(ColorMenuEntries().size()))
        return -1;
    return ColorMenuEntries()[static_cast<std::size_t>(position)].id;
}

SVColor SVColorMenuMgr::GetDefaultColor() {
    HighlighterColor& highlighter = TheHighlighterColor();
    std::lock_guard<std::mutex> lock(highlighter.mutex);
    // The copy is made while the lock is held, so callers never see a half-written colour.
    return highlighter.color;
}

void SVColorMenuMgr::SetDefaultColor(const SVColor& color) {
    HighlighterColor& highlighter = TheHighlighterColor();
    std::lock_guard<std::mutex> lock(highlighter.mutex);
    highlighter.color = color;
}
