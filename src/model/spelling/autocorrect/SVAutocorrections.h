#pragma once

#include "model/spelling/autocorrect/SVAutocorrection.h"

#include <set>
#include <string>
#include <vector>

// The autocorrect entries as the preferences edit them, with what Save needs to store the edits:
// the misspellings added and not yet stored, the stored entries removed, and the entries edited.
// Save stores only what this list changed.
class SVAutocorrections {
public:
    using Entries = std::vector<SVAutocorrection>;

    SVAutocorrections() = default;
    virtual ~SVAutocorrections() = default;
    SVAutocorrections(const SVAutocorrections&) = default;
    SVAutocorrections& operator=(const SVAutocorrections&) = default;

    int GetCount() const { return static_cast<int>(mEntries.size()); }
    // Null for a row outside the list.
    const SVAutocorrection* GetAt(int row) const;
    // The entry of exactly that misspelling, or the end of the list.
    Entries::iterator Find(const std::string& misspelling);
    Entries::const_iterator Find(const std::string& misspelling) const;
    Entries::const_iterator End() const { return mEntries.end(); }

    // Inserts a new entry before the row, or appends it for -1 (or a row past the end).
    void Add(const std::string& misspelling, const std::string* defaultCorrection, const std::string* userCorrection,
             int index);
    void Sort();
    // Appends a blank entry unless the last one is still unfinished; true when it appended.
    bool AddBlank();

    void Remove(const std::string& misspelling);
    void RemoveAt(int row);
    // Moves the correction of an entry to another misspelling. Nothing happens when the old one is
    // not listed or the new one is the same text.
    void Rename(const std::string& oldMisspelling, const std::string& newMisspelling);
    // Sets the writer's correction of the misspelling; a misspelling not listed is added before the
    // row (or brought back, when this list removed it).
    void SetCorrection(const std::string& misspelling, const std::string& correction, int index);
    // Stores the edits in the autocorrect database and empties the list; false when they could not
    // be stored.
    bool Save();

private:
    int ClampIndex(int index) const;

    Entries mEntries;
    std::set<std::string> mAdded;
    Entries mRemoved;
    std::set<std::string> mEdited;
};
