#include "ui/app/support/SCPrivateRuntimeFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

SCPrivateRuntimeFolder::SCPrivateRuntimeFolder() {
    const char* given = ::getenv("XDG_RUNTIME_DIR");
    if (given && given[0] == '/')
        return;
    const char* temporary = ::getenv("TMPDIR");
    std::string pattern = std::string(temporary && temporary[0] == '/' ? temporary : "/tmp") + "/scrivora-run-XXXXXX";
    // A folder made by mkdtemp is new, the caller's and private to it (mode 0700), as the
    // runtime folder must be.
    if (!::mkdtemp(pattern.data()))
        return;
    if (::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1) != 0) {
        std::error_code ignored;
        std::filesystem::remove(pattern, ignored);
        return;
    }
    mPath = pattern;
}

SCPrivateRuntimeFolder::~SCPrivateRuntimeFolder() { Remove(); }

void SCPrivateRuntimeFolder::Remove() noexcept {
    if (mPath.empty())
        return;
    // Links inside are removed, never followed.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
    mPath.clear();
}
