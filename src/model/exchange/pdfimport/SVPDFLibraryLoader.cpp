#include "model/exchange/pdfimport/SVPDFLibrary.h"

#include "core/services/logs/SVLogStream.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// The folder (with its slash) of the program or library that holds this code: the program's
// modules lie beside the program, and the module beside them.
std::string FolderOfThisCode() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&FolderOfThisCode), &info) == 0 || !info.dli_fname)
        return {};
    // The main program's name may be relative to the folder it started in.
    std::string path = info.dli_fname;
    if (char* const full = ::realpath(info.dli_fname, nullptr)) {
        path = full;
        std::free(full);
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The module beside this code, else in the folder above it (the build tree's tools, tests and
// benchmarks lie one folder below the program), else where the loader's search path finds it.
void* OpenModule() {
    std::string folder = FolderOfThisCode();
    for (int up = 0; up < 2 && !folder.empty(); ++up) {
        if (void* module = ::dlopen((folder + kPDFLibraryModuleName).c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
        const std::size_t slash = folder.find_last_of('/', folder.size() - 2);
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    }
    return ::dlopen(kPDFLibraryModuleName, RTLD_NOW | RTLD_LOCAL);
}

const SVPDFLibrary* Load() {
    void* const module = OpenModule();
    if (!module) {
        const char* reason = ::dlerror();
        SVLogStream::Log(std::string("The PDF library could not be loaded: ") + (reason ? reason : kPDFLibraryModuleName));
        return nullptr;
    }
    using Entry = const SVPDFLibrary* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kPDFLibraryEntryName));
    if (!entry) {
        SVLogStream::Log(std::string("The PDF library has no entry ") + kPDFLibraryEntryName);
        return nullptr;
    }
    return entry();
}

} // namespace

const SVPDFLibrary* SVPDFLibraryLoaded() {
    // Loaded once; the module stays for the process's life.
    static const SVPDFLibrary* const library = Load();
    return library;
}
