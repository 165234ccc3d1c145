#include "ui/app/support/SCInteractiveModule.h"

#include "ui/app/support/SCFontConfigurationPreload.h"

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

namespace {

// Loads the library `name` from the program's folder (with `binding`, RTLD_NOW or RTLD_LAZY) and
// finds its entry `entryName`; a failure gets one line starting with `failure` on the error
// stream and answers null.
void* LoadEntry(const char* name, const char* entryName, int binding, const char* failure) {
    const std::string folder = GetProgramFolder();
    if (folder.empty()) {
        std::cerr << failure << "the program's folder is unknown" << std::endl;
        return nullptr;
    }
    const std::string path = folder + name;
    // Its own symbols stay its own: nothing loaded later binds to them.
    void* const library = ::dlopen(path.c_str(), binding | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        std::cerr << failure << path << ": " << (reason ? reason : "unknown error") << std::endl;
        return nullptr;
    }
    void* const entry = ::dlsym(library, entryName);
    if (!entry)
        std::cerr << failure << path << ": no entry " << entryName << std::endl;
    return entry;
}

} // namespace

int RunInteractiveModule(int argc, char** argv) {
    using Entry = int (*)(int, char**);
    auto* const entry = reinterpret_cast<Entry>(
        LoadEntry(kInteractiveModuleName, kInteractiveEntryName, RTLD_NOW, kInteractiveModuleFailure));
    return entry ? entry(argc, argv) : kInteractiveModuleFailureStatus;
}

// A conversion calls a small part of what its library links: its calls bind when first made. The
// font configuration is read beside the loading.
int RunConversionModule(int argc, char** argv) {
    SCFontConfigurationPreload fonts(SCFontConfigurationPreload::ProgramConfigurationPath());
    using Entry = int (*)(int, char**, int);
    auto* const entry = reinterpret_cast<Entry>(
        LoadEntry(kConversionModuleName, kConversionEntryName, RTLD_LAZY, kConversionModuleFailure));
    const SCFontConfigurationPreload::State state = fonts.Wait();
    return entry ? entry(argc, argv, state) : kInteractiveModuleFailureStatus;
}

} // namespace sv::ui
