/*
 * Resolves a row's identifier through the manager in two steps, the definition first and then its
 * category, so a row that loses its definition loses its category too. The manager is held by
 * plain pointer and must outlive the row.
 */
#include "model/tags/display/SVTagListEntry.h"

#include "core/strings/SVCase.h"
#include "model/tags/SVTagManager.h"

SVTagListEntry::SVTagListEntry(const SVTagManager& manager, const SVUUID& definition)
    : mManager(&manager), mDefinition(definition)
{
    if (const SVTagDefinition* found = GetDefinition())
        mText = found->GetText();
    if (const SVTagCategory* category = GetCategory())
        mCategoryName = category->GetName();
}

const SVTagDefinition* SVTagListEntry::GetDefinition() const { return mManager->FindTagDefinition(mDefinition); }

const SVTagCategory* SVTagListEntry::GetCategory() const
{
    const SVTagDefinition* definition = GetDefinition();
    return definition ? mManager->FindTagCategory(definition->GetCategory()) : nullptr;
}

bool SVTagListEntry::operator<(const SVTagListEntry& other) const
{
    // "Anna" and "ANNA" tie here and fall to the category names, so Cast comes before Props.
    if (const int byText = sv::CompareIgnoreCase(mText, other.mText); byText != 0)
        return byText < 0;
    return sv::CompareIgnoreCase(mCategoryName, other.mCategoryName) < 0;
}
