#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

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
    std::filesystem::remove_all(mPath, error);
}
