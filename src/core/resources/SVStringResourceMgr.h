#pragma once

#include "core/strings/SVStringLookup.h"

#include <memory>
#include <string>
#include <vector>

class SVDirectory;
class SVStringID;
class SVStringResList;

// The owner of every string list, in load order. The process-wide manager reads the lists of the
// application's string-lists folder ("Resources" in the "Data" resources folder of the
// standard-folder factory) once, on first use, and keeps them until exit: files changed while
// the program runs are not seen.
class SVStringResourceMgr {
public:
    // Reads every string list of the folder (see LoadLists).
    explicit SVStringResourceMgr(const SVDirectory& folder);
    ~SVStringResourceMgr();
    SVStringResourceMgr(const SVStringResourceMgr&) = delete;
    SVStringResourceMgr& operator=(const SVStringResourceMgr&) = delete;

    static SVStringResourceMgr& GetInstance();

    // Appends a list read from every plain-text file (file type 20: extension "txt" in any
    // case) directly in the folder, in byte order of the names; sub-folders are not entered. A
    // missing folder gives no lists. A file that cannot be read is skipped and reported on
    // standard error.
    void LoadLists(const SVDirectory& folder);

    // The entry of the id from the first list, in load order, of the id's set that is long
    // enough; the empty text when none is, or for a negative index. Never throws.
    std::string Lookup(const SVStringID& id) const;

    const std::vector<std::unique_ptr<SVStringResList>>& GetLists() const { return mLists; }

private:
    std::vector<std::unique_ptr<SVStringResList>> mLists;
};
