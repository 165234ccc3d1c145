/*
 * Answers string ids from the list files of one folder. The process-wide manager is built on the
 * first lookup: it collects the plain-text files of the folder, sorts them by name and parses each
 * into a list. Lookups then walk the lists in that order, and the free functions of namespace sv
 * all end in Lookup.
 */
#include "core/strings/SVStringResourceMgr.h"

#include "core/services/SVException.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringResList.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFileSysObj.h"
#include "core/files/SVFileSysObjIterator.h"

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
    // Built once, on the first call, with the folder known at that moment. If the directory
    // factory is not there yet, the manager starts without lists and is not built again when the
    // factory appears.
    static SVStringResourceMgr manager(StringListsFolder());
    return manager;
}

SVStringResourceMgr::SVStringResourceMgr(const SVDirectory& folder) { LoadLists(folder); }

SVStringResourceMgr::~SVStringResourceMgr() = default;

void SVStringResourceMgr::LoadLists(const SVDirectory& folder) {
    std::vector<std::pair<std::string, std::string>> files; // name, path
    try {
        if (!folder.GetImp())
            return;
        for (auto it = SVFileSysObjIterator::Begin(folder, false); it != SVFileSysObjIterator::End(folder); ++it) {
            const std::shared_ptr<SVFileSysObj> entry = *it;
            if (entry->IsFile() && entry->GetType() == kPlainTextFileType)
                files.emplace_back(entry->GetName(), entry->GetPath());
        }
    } catch (const SVPathNotFoundException&) {
        // No folder, no lists; what was listed is still read.
    } catch (const std::exception& e) {
        std::cerr << "Unable to list the string lists: " << e.what() << std::endl;
    }
    // The listing's own order is the file system's; byte order of the names keeps it the same
    // on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& [name, path] : files) {
        // The try sits inside the loop, so an unreadable file costs its own list and the rest
        // still load.
        try {
            mLists.push_back(std::make_unique<SVStringResList>(path));
        } catch (const SVException& e) {
            std::cerr << "Unable to read the string list " << path << ": " << e.GetMessage() << " " << e.GetCode()
                      << std::endl;
        }
    }
}

std::string SVStringResourceMgr::Lookup(const SVStringID& id) const {
    if (id.GetIndex() < 0)
        return std::string();
    const auto index = static_cast<std::size_t>(id.GetIndex());
    // Several lists may share a set name, and the first one long enough wins. With lists of 10 and
    // 20 entries in that order, index 3 comes from the first and index 12 from the second.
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
