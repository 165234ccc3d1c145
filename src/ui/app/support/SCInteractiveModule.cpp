#include "ui/app/support/SCInteractiveModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <vector>

namespace sv::ui {

std::string GetProgramFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

int RunInteractiveModule(int argc, char** argv) {
    const std::string folder = GetProgramFolder();
    if (folder.empty()) {
        std::cerr << kInteractiveModuleFailure << "the program's folder is unknown" << std::endl;
        return kInteractiveModuleFailureStatus;
    }
    const std::string path = folder + kInteractiveModuleName;
    // Its own symbols stay its own: nothing loaded later binds to them.
    void* const library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        std::cerr << kInteractiveModuleFailure << path << ": " << (reason ? reason : "unknown error") << std::endl;
        return kInteractiveModuleFailureStatus;
    }
    using Entry = int (*)(int, char**);
    auto* const entry = reinterpret_cast<Entry>(::dlsym(library, kInteractiveEntryName));
    if (!entry) {
        std::cerr << kInteractiveModuleFailure << path << ": no entry " << kInteractiveEntryName << std::endl;
        return kInteractiveModuleFailureStatus;
    }
    return entry(argc, argv);
}

} // namespace sv::ui
