#pragma once

#include "core/text/colors/SVColor.h"

#include <string>
#include <unordered_map>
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
// JOHN and John share one entry: an index by case-folded name keeps a look-up from comparing the
// name with every entry (drawing looks up the speaker of every run).
class SVCharacterHighlightList {
public:
    // A copy of the first entry named so ignoring case; one is appended (off, no colour) first
    // when there is none.
    CharacterHighlightInfo FindOrAdd(const std::string& name);
    // The first entry named so ignoring case, or null; the list is not changed (drawing looks
    // speakers up this way).
    const CharacterHighlightInfo* Find(const std::string& name) const;
    // As Find, the name given already case-folded (by Fold) and its byte length before folding.
    const CharacterHighlightInfo* FindFolded(const std::string& folded, std::size_t length) const;
    // The name in ICU's default case folding: two names equal ignoring case fold alike.
    static std::string Fold(const std::string& name);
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
    void IndexEntry(int index);

    std::vector<CharacterHighlightInfo> mHighlightList;
    // Folded name to the indexes of the entries folding to it, ascending.
    std::unordered_map<std::string, std::vector<int>> mIndexByFolded;
};
