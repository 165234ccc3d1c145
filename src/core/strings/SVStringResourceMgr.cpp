#include "core/strings/SVStringResourceMgr.h"

#include "core/services/SVException.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringResList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsPlainTextName(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".txt";
}

// The string lists ship in "Data/Resources" of the application's resources: the folder named by
// SCRIVORA_RESOURCE_DIR, else "share/scrivora" beside the folder of the executable.
std::string StringListsFolder() {
    fs::path resources;
    if (const char* override = std::getenv("SCRIVORA_RESOURCE_DIR"); override && *override) {
        resources = override;
    } else {
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        if (error)
            return std::string();
        resources = executable.parent_path().parent_path() / "share" / "scrivora";
    }
    return (resources / "Data" / "Resources").string();
}

} // namespace

SVStringResourceMgr& SVStringResourceMgr::GetInstance() {
    static SVStringResourceMgr manager(StringListsFolder());
    return manager;
}

SVStringResourceMgr::SVStringResourceMgr(const std::string& folder) { LoadLists(folder); }

SVStringResourceMgr::~SVStringResourceMgr() = default;

void SVStringResourceMgr::LoadLists(const std::string& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (IsPlainTextName(it->path()) && !it->is_directory(typeError))
            files.push_back(it->path());
    }
    // The listing's own order is the file system's; byte order of the names keeps it the same
    // on every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        try {
            mLists.push_back(std::make_unique<SVStringResList>(file.string()));
        } catch (const SVException& e) {
            std::cerr << "Unable to read the string list " << file.string() << ": " << e.GetMessage() << " "
                      << e.GetCode() << std::endl;
        }
    }
}

std::string SVStringResourceMgr::Lookup(const SVStringID& id) const {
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
