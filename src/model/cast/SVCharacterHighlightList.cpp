#include "model/cast/SVCharacterHighlightList.h"

#include "core/strings/SVCase.h"

#include <algorithm>
#include <stdexcept>

CharacterHighlightInfo SVCharacterHighlightList::FindOrAdd(const std::string& name)
{
    const auto found = std::find_if(mHighlightList.begin(), mHighlightList.end(),
                                    [&](const CharacterHighlightInfo& entry) { return sv::EqualsIgnoreCase(entry.name, name); });
    if (found != mHighlightList.end())
        return *found;
    Append(name, false, SVColor::NoColor());
    return mHighlightList.back();
}

const CharacterHighlightInfo* SVCharacterHighlightList::Find(const std::string& name) const
{
    const auto found = std::find_if(mHighlightList.begin(), mHighlightList.end(),
                                    [&](const CharacterHighlightInfo& entry) { return sv::EqualsIgnoreCase(entry.name, name); });
    return found != mHighlightList.end() ? &*found : nullptr;
}

void SVCharacterHighlightList::Append(const std::string& name, bool visible, const SVColor& colour)
{
    mHighlightList.push_back({name, visible, colour});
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
    found->name = newName;
    return true;
}
