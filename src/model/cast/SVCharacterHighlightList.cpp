/*
 * Stores highlight entries in a vector and finds them through a second structure that maps each
 * case-folded name to entry positions. Append and Rename change both together, since a look-up
 * sees only what the index holds. Entries are never removed or reordered here, so a stored
 * position stays right. Find folds the name and hands over to FindFolded, which callers holding a
 * folded name can use directly.
 */
#include "model/cast/SVCharacterHighlightList.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

std::string SVCharacterHighlightList::Fold(const std::string& name)
{
    std::string folded;
    // ICU works on UTF-16, so the UTF-8 name is converted, folded and converted back.
    icu::UnicodeString::fromUTF8(name).foldCase().toUTF8String(folded);
    return folded;
}

CharacterHighlightInfo SVCharacterHighlightList::FindOrAdd(const std::string& name)
{
    if (const CharacterHighlightInfo* found = Find(name))
        return *found;
    // Append may reallocate the vector and invalidate pointers from earlier Find calls; the copy
    // returned here is not affected.
    Append(name, false, SVColor::NoColor());
    return mHighlightList.back();
}

const CharacterHighlightInfo* SVCharacterHighlightList::Find(const std::string& name) const
{
    return FindFolded(Fold(name), name.size());
}

const CharacterHighlightInfo* SVCharacterHighlightList::FindFolded(const std::string& folded, std::size_t length) const
{
    const auto bucket = mIndexByFolded.find(folded);
    if (bucket == mIndexByFolded.end())
        return nullptr;
    // Names equal ignoring case also have the same byte length (as the case-insensitive
    // comparison of the strings asks).
    for (const int index : bucket->second) {
        const CharacterHighlightInfo& entry = mHighlightList[static_cast<std::size_t>(index)];
        // Folding alone can match names of different lengths: the Kelvin sign takes three bytes in
        // UTF-8 and folds to the one-byte k, so it is passed over when k is sought.
        if (entry.name.size() == length)
            return &entry;
    }
    return nullptr;
}

void SVCharacterHighlightList::Append(const std::string& name, bool visible, const SVColor& colour)
{
    mHighlightList.push_back({name, visible, colour});
    // The entry must be in the vector first, because IndexEntry reads its name from there.
    IndexEntry(GetCount() - 1);
}

void SVCharacterHighlightList::IndexEntry(int index)
{
    std::vector<int>& indexes = mIndexByFolded[Fold(mHighlightList[static_cast<std::size_t>(index)].name)];
    // Inserting in ascending position keeps the earliest entry first in the bucket. If entry 0 is
    // renamed to a name entry 2 has, the bucket goes from 2 to 0, 2 and Find answers entry 0.
    indexes.insert(std::upper_bound(indexes.begin(), indexes.end(), index), index);
}

CharacterHighlightInfo SVCharacterHighlightList::At(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("No character highlight at that index.");
    return mHighlightList[static_cast<std::size_t>(index)];
}

CharacterHighlightInfo& SVCharacterHighlightList::Entry(int index)
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("No character highlight at that index.");
    return mHighlightList[static_cast<std::size_t>(index)];
}

void SVCharacterHighlightList::ToggleVisible(int index)
{
    CharacterHighlightInfo& entry = Entry(index);
    entry.visible = !entry.visible;
}

void SVCharacterHighlightList::SetColor(int index, const SVColor& colour)
{
    CharacterHighlightInfo& entry = Entry(index);
    entry.colour = colour;
    entry.visible = true;
}

bool SVCharacterHighlightList::AreAllVisible() const
{
    // The empty test is needed because all_of answers true for an empty range.
    return !mHighlightList.empty() && std::all_of(mHighlightList.begin(), mHighlightList.end(),
                                                  [](const CharacterHighlightInfo& entry) { return entry.visible; });
}

void SVCharacterHighlightList::ShowAll()
{
    for (CharacterHighlightInfo& entry : mHighlightList)
        entry.visible = true;
}

void SVCharacterHighlightList::HideAll()
{
    for (CharacterHighlightInfo& entry : mHighlightList)
        entry.visible = false;
}

bool SVCharacterHighlightList::Rename(const std::string& oldName, const std::string& newName)
{
    const auto found = std::find_if(mHighlightList.begin(), mHighlightList.end(),
                                    [&](const CharacterHighlightInfo& entry) { return entry.name == oldName; });
    if (found == mHighlightList.end())
        return false;
    const int index = static_cast<int>(found - mHighlightList.begin());
    // The old bucket is reached through the old name, so the entry leaves the index before the
    // name is overwritten. An emptied bucket is dropped as well.
    std::vector<int>& old = mIndexByFolded[Fold(found->name)];
    std::erase(old, index);
    if (old.empty())
        mIndexByFolded.erase(Fold(found->name));
    found->name = newName;
    IndexEntry(index);
    return true;
}
