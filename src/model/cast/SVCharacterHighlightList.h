#pragma once

#include "core/text/colors/SVColor.h"

#include <string>
#include <vector>

// One character's highlighting: the name as given when the entry was made, whether it is on, and
// its colour (the no-colour value when none was chosen).
struct CharacterHighlightInfo {
    std::string name;
    bool visible = false;
    SVColor colour = SVColor::NoColor();

    bool operator==(const CharacterHighlightInfo& other) const
    {
        return name == other.name && visible == other.visible && colour == other.colour;
    }
};

// The highlighting choices of one script, in the order the entries were made. The script text
// keeps the script's list; copies are handed around by value. Names are found ignoring case, so
// JOHN and John share one entry.
class SVCharacterHighlightList {
public:
    // A copy of the first entry named so ignoring case; one is appended (off, no colour) first
    // when there is none.
    CharacterHighlightInfo FindOrAdd(const std::string& name);
    // The first entry named so ignoring case, or null; the list is not changed (drawing looks
    // speakers up this way).
    const CharacterHighlightInfo* Find(const std::string& name) const;
    void Append(const std::string& name, bool visible, const SVColor& colour);
    // A copy of the entry; std::out_of_range for an index outside the list.
    CharacterHighlightInfo At(int index) const;
    int GetCount() const { return static_cast<int>(mHighlightList.size()); }
    // Flips the entry's flag; std::out_of_range for an index outside the list.
    void ToggleVisible(int index);
    // Sets the entry's colour and switches it on; std::out_of_range for an index outside the list.
    void SetColor(int index, const SVColor& colour);
    // True when the list has entries and every one is on.
    bool AreAllVisible() const;
    void ShowAll();
    void HideAll();
    // The first entry named exactly so (byte for byte) takes the new name; false when none is.
    bool Rename(const std::string& oldName, const std::string& newName);

    const std::vector<CharacterHighlightInfo>& GetEntries() const { return mHighlightList; }
    bool operator==(const SVCharacterHighlightList& other) const { return mHighlightList == other.mHighlightList; }

private:
    CharacterHighlightInfo& Entry(int index);

    std::vector<CharacterHighlightInfo> mHighlightList;
};
