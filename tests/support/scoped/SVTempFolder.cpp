/*
 * Makes a uniquely named folder with mkdtemp, deletes it at the end, and lists folders in a fixed
 * order.
 */
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

SVTempFolder::SVTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scrivora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot make a temporary folder";
    mPath = pattern;
}

SVTempFolder::~SVTempFolder() {
    std::error_code error;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(mPath, error);
}

std::vector<std::string> SVFolderEntryNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so tests can compare lists only after sorting.
    std::sort(names.begin(), names.end());
    return names;
}
