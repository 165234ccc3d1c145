#pragma once

#include "core/kernel/SVUUID.h"

#include <string>

class SVTagCategory;
class SVTagDefinition;
class SVTagManager;

// One row of a tag list: a definition of a tag manager, held by its identifier and looked up on
// every read, so a row whose definition or category went answers null instead of a stale
// object. The texts it is ordered by are taken when it is made: the definition's text, then its
// category's name, both ignoring case (a missing definition or category counts as empty).
class SVTagListEntry {
public:
    SVTagListEntry(const SVTagManager& manager, const SVUUID& definition);

    const SVUUID& GetDefinitionId() const { return mDefinition; }
    // Null when the manager no longer has it.
    const SVTagDefinition* GetDefinition() const;
    const SVTagCategory* GetCategory() const;
    // The texts the entry is ordered by, as they were when it was made.
    const std::string& GetText() const { return mText; }
    const std::string& GetCategoryName() const { return mCategoryName; }

    bool operator<(const SVTagListEntry& other) const;

private:
    const SVTagManager* mManager;
    SVUUID mDefinition;
    std::string mText;
    std::string mCategoryName;
};
