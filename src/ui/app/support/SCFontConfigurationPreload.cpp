#include "ui/app/support/SCFontConfigurationPreload.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpecImp.h"
#include "platform/fonts/SCFontConfiguration.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// fontconfig's calls that the configuration takes, as its header declares them.
struct FontconfigCalls {
    void* (*create)() = nullptr;
    int (*parseAndLoad)(void*, const unsigned char*, int) = nullptr;
    int (*buildFonts)(void*) = nullptr;
    int (*setCurrent)(void*) = nullptr;
    void (*destroy)(void*) = nullptr;

    bool Complete() const { return create && parseAndLoad && buildFonts && setCurrent && destroy; }
};

// Loads the library under the name the conversion's library needs it by, so that the conversion
// binds to this very copy and its current configuration. It stays loaded.
bool LoadFontconfig(FontconfigCalls& calls) {
    void* const library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    calls.create = reinterpret_cast<void* (*)()>(::dlsym(library, "FcConfigCreate"));
    calls.parseAndLoad = reinterpret_cast<int (*)(void*, const unsigned char*, int)>(::dlsym(library, "FcConfigParseAndLoad"));
    calls.buildFonts = reinterpret_cast<int (*)(void*)>(::dlsym(library, "FcConfigBuildFonts"));
    calls.setCurrent = reinterpret_cast<int (*)(void*)>(::dlsym(library, "FcConfigSetCurrent"));
    calls.destroy = reinterpret_cast<void (*)(void*)>(::dlsym(library, "FcConfigDestroy"));
    return calls.Complete();
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

SCFontConfigurationPreload::SCFontConfigurationPreload(const std::string& path) {
    FontconfigCalls calls;
    if (path.empty() || ::access(path.c_str(), R_OK) != 0 || !LoadFontconfig(calls))
        return;
    mState = kFailed;
    mThread = std::thread([this, calls, path] {
        void* const config = calls.create();
        if (!config)
            return;
        const bool loaded = calls.parseAndLoad(config, reinterpret_cast<const unsigned char*>(path.c_str()), 1) &&
                            calls.buildFonts(config) && calls.setCurrent(config);
        // The current configuration holds its own reference.
        calls.destroy(config);
        if (loaded)
            mState = kCurrent;
    });
}

SCFontConfigurationPreload::~SCFontConfigurationPreload() { Wait(); }

SCFontConfigurationPreload::State SCFontConfigurationPreload::Wait() {
    if (mThread.joinable())
        mThread.join();
    return mState;
}

std::string SCFontConfigurationPreload::ProgramConfigurationPath() {
    // As the conversion's bundle finds it (platform/app/SCCBundle).
    auto& factory = SVDirectoryFactory::GetInstance();
    const auto folder = factory ? factory->GetApplicationResourcesFolder() : nullptr;
    std::string root = folder ? folder->GetPath() : std::string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root.empty() || !IsFolder(root))
        return {};
    return root + '/' + sv::platform::kFontConfigurationFile;
}
