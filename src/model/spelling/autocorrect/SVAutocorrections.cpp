/*
 * Edits the autocorrect list in memory and records what changed, so that Save can sort the edits
 * into rows to update, add and delete. SetCorrection and Remove do the recording; Rename is built
 * from both, while Add and Sort record nothing. Entries are found by a linear search for the exact
 * bytes, as edits can leave the list unsorted.
 */
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"

#include <algorithm>

namespace {

SVAutocorrections::Entries::iterator FindIn(SVAutocorrections::Entries& entries, const std::string& misspelling) {
    return std::find_if(entries.begin(), entries.end(),
                        [&misspelling](const SVAutocorrection& entry) { return entry.Misspelling() == misspelling; });
}

} // namespace

const SVAutocorrection* SVAutocorrections::GetAt(int row) const {
    if (row < 0 || row >= GetCount())
        return nullptr;
    return &mEntries[static_cast<std::size_t>(row)];
}

SVAutocorrections::Entries::iterator SVAutocorrections::Find(const std::string& misspelling) {
    return FindIn(mEntries, misspelling);
}

SVAutocorrections::Entries::const_iterator SVAutocorrections::Find(const std::string& misspelling) const {
    return std::find_if(mEntries.begin(), mEntries.end(),
                        [&misspelling](const SVAutocorrection& entry) { return entry.Misspelling() == misspelling; });
}

// An index equal to the count is valid and means the end. With three entries, -1 and 7 both become
// 3.
int SVAutocorrections::ClampIndex(int index) const { return index < 0 || index > GetCount() ? GetCount() : index; }

void SVAutocorrections::Add(const std::string& misspelling, const std::string* defaultCorrection,
                            const std::string* userCorrection, int index) {
    mEntries.insert(mEntries.begin() + ClampIndex(index), SVAutocorrection(misspelling, defaultCorrection, userCorrection));
}

void SVAutocorrections::Sort() { std::sort(mEntries.begin(), mEntries.end()); }

bool SVAutocorrections::AddBlank() {
    if (!mEntries.empty()) {
        const SVAutocorrection& last = mEntries.back();
        const std::string* user = last.GetUserCorrection();
        // An entry with a built-in correction counts as finished; any other needs both a
        // misspelling and a non-empty writer's correction.
        const bool finished = last.GetDefaultCorrection() || (!last.Misspelling().empty() && user && !user->empty());
        if (!finished)
            return false;
    }
    Add(std::string(), nullptr, nullptr, -1);
    return true;
}

void SVAutocorrections::Remove(const std::string& misspelling) {
    const auto entry = Find(misspelling);
    if (entry == mEntries.end())
        return;
    // Leaves "" on an entry with a built-in correction and nothing on any other. Save relies on
    // this: the first is stored as an update that switches the correction off, the second is
    // deleted.
    entry->SetUserCorrection(std::string());
    mEdited.erase(misspelling);
    if (mAdded.erase(misspelling) > 0) {
        // Never stored: nothing to delete either.
        std::erase_if(mRemoved, [&misspelling](const SVAutocorrection& removed) { return removed.Misspelling() == misspelling; });
    } else if (FindIn(mRemoved, misspelling) == mRemoved.end()) {
        // The whole entry is kept, so that SetCorrection can bring it back with its built-in
        // correction.
        mRemoved.push_back(*entry);
    }
    mEntries.erase(entry);
}

void SVAutocorrections::RemoveAt(int row) {
    // GetMisspelling returns a copy, which Remove needs: a reference into the entry would dangle
    // once the entry is erased.
    if (const SVAutocorrection* entry = GetAt(row))
        Remove(entry->GetMisspelling());
}

void SVAutocorrections::Rename(const std::string& oldMisspelling, const std::string& newMisspelling) {
    if (oldMisspelling == newMisspelling)
        return;
    const auto entry = Find(oldMisspelling);
    if (entry == mEntries.end())
        return;
    // Copied because the insertion below can move the entries and invalidate the iterator.
    const std::string correction = entry->GetCorrection();
    const int row = static_cast<int>(entry - mEntries.begin());
    // The new entry goes in before the old one, so after the removal it stands in the same row. If
    // the new misspelling is already listed, that entry takes the correction where it is.
    SetCorrection(newMisspelling, correction, row);
    Remove(oldMisspelling);
}

void SVAutocorrections::SetCorrection(const std::string& misspelling, const std::string& correction, int index) {
    mEdited.insert(misspelling);
    if (const auto entry = Find(misspelling); entry != mEntries.end()) {
        entry->SetUserCorrection(correction);
        return;
    }
    const auto removed = FindIn(mRemoved, misspelling);
    if (removed == mRemoved.end()) {
        Add(misspelling, nullptr, &correction, index);
        mAdded.insert(misspelling);
        return;
    }
    // Brought back: a row without a built-in correction is written again as an added one.
    SVAutocorrection restored = *removed;
    // Taken off the removed list, or Save would also write its removal. Its row may still be in
    // the table, which the add statement handles by updating on conflict.
    mRemoved.erase(removed);
    if (!restored.GetDefaultCorrection())
        mAdded.insert(misspelling);
    restored.SetUserCorrection(correction);
    mEntries.insert(mEntries.begin() + ClampIndex(index), std::move(restored));
}

// The edits are copied into the three vectors before the list is cleared, so the list ends up
// empty whatever the database answers.
bool SVAutocorrections::Save() {
    std::vector<SVAutocorrection> changed;
    std::vector<SVAutocorrection> added;
    std::vector<SVAutocorrection> deleted;
    for (auto removed = mRemoved.rbegin(); removed != mRemoved.rend(); ++removed)
        (removed->GetDefaultCorrection() ? changed : deleted).push_back(*removed);
    for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry) {
        // Leaves out entries that are still incomplete, such as an unfilled row from AddBlank.
        if (entry->Misspelling().empty() || entry->GetCorrection().empty())
            continue;
        // Added is tested first, because SetCorrection marks a new entry as edited too and an
        // update would find no row for it.
        if (mAdded.contains(entry->Misspelling()))
            added.push_back(*entry);
        else if (mEdited.contains(entry->Misspelling()))
            changed.push_back(*entry);
    }
    mEntries.clear();
    mRemoved.clear();
    mAdded.clear();
    mEdited.clear();
    return SVAutocorrectDatabaseMgr::GetInstance().UpdateAutocorrections(changed, added, deleted);
}
