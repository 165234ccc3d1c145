/*
 * Loads the string lists of one folder and answers lookups by set name and index. Loading runs in
 * the constructor: it collects the matching files, sorts them by name, then parses each into a
 * list. The shared manager does this on first use, so the folder is read once and later changes to
 * its files go unseen. Listing and reading errors go to standard error, and a lookup that finds
 * nothing gives an empty string.
 */
#include "core/resources/SVStringResourceMgr.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSysObjIterator.h"
#include "core/kernel/SVException.h"
#include "core/resources/SVStringResList.h"
#include "core/strings/SVStringID.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>

namespace {

constexpr int kPlainTextFileType = 20;

// The string-lists folder of the standard folders; a folder without location when the
// factory is gone.
SVDirectory StringListsFolder() {
    const auto& factory = SVDirectoryFactory::GetInstance();
    if (!factory)
        return SVDirectory(std::shared_ptr<SVDirectoryImp>());
    return factory->GetStringListsDirectory();
}

} // namespace

SVStringResourceMgr& SVStringResourceMgr::GetInstance() {
    // The directory factory must be in place before the first call: without it the manager is
    // built with no lists and stays that way.
    static SVStringResourceMgr manager(StringListsFolder());
    return manager;
}

SVStringResourceMgr::SVStringResourceMgr(const SVDirectory& folder) { LoadLists(folder); }

SVStringResourceMgr::~SVStringResourceMgr() = default;

void SVStringResourceMgr::LoadLists(const SVDirectory& folder) {
    std::vector<std::pair<std::string, std::shared_ptr<SVFile>>> files; // by name
    try {
        // A folder without location, as StringListsFolder gives when there is no factory, is left
        // before any listing starts.
        if (!folder.GetImp())
            return;
        for (auto it = SVFileSysObjIterator::Begin(folder, false); it != SVFileSysObjIterator::End(folder); ++it) {
            auto file = std::dynamic_pointer_cast<SVFile>(*it);
            // Entries that are not files fail the cast above and are skipped. In the call below
            // std::move is only a cast, so GetName still has its object.
            if (file && file->GetType() == kPlainTextFileType)
                files.emplace_back(file->GetName(), std::move(file));
        }
    } catch (const SVPathNotFoundException&) {
        // No folder, no lists; what was listed is still read.
    } catch (const std::exception& e) {
        std::cerr << "Unable to list the string lists: " << e.what() << std::endl;
    }
    // The listing's own order is the file system's; byte order of the names keeps it the same
    // on every machine.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : files) {
        // One try per file: a list that cannot be read is reported and left out, and the others
        // still load.
        try {
            mLists.push_back(std::make_unique<SVStringResList>(*entry));
        } catch (const SVException& e) {
            std::cerr << "Unable to read the string list " << entry->GetPath() << ": " << e.GetMessage() << " "
                      << e.GetCode() << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "Unable to read the string list " << entry->GetPath() << ": " << e.what() << std::endl;
        }
    }
}

// Several files may name the same set, and the search passes over a list too short for the index.
// If the first file has 3 entries and the second 5 under one name, index 2 comes from the first
// file and index 4 from the second.
std::string SVStringResourceMgr::Lookup(const SVStringID& id) const {
    // Checked before the cast below, which would make a negative index a huge one.
    if (id.GetIndex() < 0)
        return std::string();
    const auto index = static_cast<std::size_t>(id.GetIndex());
    for (const auto& list : mLists) {
        if (list->GetSetName() == id.GetSetName() && index < list->GetEntries().size())
            return list->GetEntries()[index];
    }
    return std::string();
}

namespace sv {

std::string GetString(const SVStringID& id) { return SVStringResourceMgr::GetInstance().Lookup(id); }
std::string GetStringCopy(const SVStringID& id) { return GetString(id); }
std::string LoadString(const SVStringID& id) { return GetString(id); }

} // namespace sv
