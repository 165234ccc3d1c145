// The settings the script keeps for its document: MORE and CONT'D, the cast-list order and the
// state of the navigator's tables.

#include "model/script/SVScript.h"

#include "core/strings/SVDocumentIgnoreWords.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVTextProcessor.h"
#include "model/pagination/continueds/SVMoreContinued.h"

#include <algorithm>
#include <utility>

// The old and new settings have to be compared before the assignment overwrites the old ones. The
// automatic continueds are cleared when they were on and either the top text differs or the new
// settings turn them off; going from off to on clears nothing.
void SVScript::SetMoreContinued(const SVMoreContinued& settings)
{
    SVMoreContinued& current = *mMoreContinued;
    if (current.GetAutomaticCharacterContinueds() &&
        (settings.GetDialogueTopText() != current.GetDialogueTopText() || !settings.GetAutomaticCharacterContinueds()))
        ResetAutoContinueds();
    current = settings;
    // The spell checker is handed a copy: the stored CONT'D text keeps its case.
    if (current.GetAutomaticCharacterContinueds() && mSpellIgnoreWords)
        IgnoreWordInAnyCase(current.GetDialogueTopText(), *mSpellIgnoreWords);
}

void SVScript::ResetAutoContinueds()
{
    if (mAutoContinueds)
        mAutoContinueds->ClearAll();
}

// Stores the order as member names, replacing the previous list. Under another sort option it
// returns early, so the custom order saved before survives.
void SVScript::SaveCustomCastOrder(const SVCastList& castList)
{
    if (mCastListSortOption != SVCastList::kCustomOrder)
        return;
    mCustomCastOrder.clear();
    for (const SVCastMember& member : castList)
        mCustomCastOrder.push_back(member.GetName());
}

// ---- navigator tables ----

SVTableSettings* SVScript::FindTableSettings(const SVUUID& id)
{
    const auto found = std::find_if(mTableSettings.begin(), mTableSettings.end(),
                                    [&](const SVTableSettings& settings) { return settings.mID == id; });
    return found == mTableSettings.end() ? nullptr : &*found;
}

// An id with no stored entry gets new settings that carry the table key but not the id, and
// nothing is added to the script; SetTableSettings does that.
SVTableSettings SVScript::GetTableSettings(const SVUUID& id, const std::string& tableKey) const
{
    const auto found = std::find_if(mTableSettings.begin(), mTableSettings.end(),
                                    [&](const SVTableSettings& settings) { return settings.mID == id; });
    if (found != mTableSettings.end())
        return *found;
    SVTableSettings fresh;
    fresh.mTableKey = tableKey;
    return fresh;
}

// Returns true when the stored state changed, and false when the entry already equals the new
// settings.
bool SVScript::SetTableSettings(const SVUUID& id, SVTableSettings settings)
{
    if (SVTableSettings* stored = FindTableSettings(id)) {
        if (*stored == settings)
            return false;
        *stored = std::move(settings);
        return true;
    }
    mTableSettings.push_back(std::move(settings));
    SVTableSettings& added = mTableSettings.back();
    // Just a newly added entry gets this default: with no sort column named, it sorts by its first
    // column. A replaced entry keeps an empty sort column as given.
    if (added.mSortColumn.empty() && !added.mColumns.empty())
        added.mSortColumn = added.mColumns.front().mName;
    added.mID = id;
    return true;
}

void SVScript::VisitTableSettings(const std::function<void(const SVTableSettings&)>& visitor) const
{
    // Calling an empty std::function would throw, so an empty visitor ends the visit here.
    if (!visitor)
        return;
    for (const SVTableSettings& settings : mTableSettings)
        visitor(settings);
}

SCTableColumnList SVScript::GetTableColumns(const std::string& key) const
{
    const auto found = mTableColumns.find(key);
    return found == mTableColumns.end() ? SCTableColumnList() : found->second;
}

std::string SVScript::GetTableSortColumn(const std::string& key) const
{
    const auto found = mTableSortColumns.find(key);
    return found == mTableSortColumns.end() ? std::string() : found->second;
}

// A key with no stored order counts as ascending; a descending sort needs a stored false.
bool SVScript::IsTableSortAscending(const std::string& key) const
{
    const auto found = mTableSortAscending.find(key);
    return found == mTableSortAscending.end() || found->second;
}
