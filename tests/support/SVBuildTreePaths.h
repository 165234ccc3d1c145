#pragma once

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

// Where the source and build trees lie, for the build tree's own programs (tests, benchmarks,
// tools). The build writes them into "scrivora-paths.txt" beside the executables, one
// "key=value" line each, so that no absolute path is compiled in: the objects of two clones are
// the same, and the compiler cache serves both.
namespace sv::buildtree {

// The folder of the running executable.
inline std::string ExecutableFolder() {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= self.size())
        throw std::runtime_error("the executable's own path cannot be read");
    self.resize(static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/'));
}

// The value of the key in the paths file beside the executable.
inline std::string Path(std::string_view key) {
    const std::string file = ExecutableFolder() + "/scrivora-paths.txt";
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file + " cannot be read: the build writes it beside its executables");
    for (std::string line; std::getline(in, line);)
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
            return line.substr(key.size() + 1);
    throw std::runtime_error(file + " names no \"" + std::string(key) + "\"");
}

// The source tree's resources (fonts, strings, samples), its test data (tests/data) and its
// tests folder.
inline std::string SourceResources() { return Path("source") + "/resources"; }
inline std::string TestData() { return Path("source") + "/tests/data"; }
inline std::string TestSources() { return Path("source") + "/tests"; }
// The build tree's cache folder of the tests (the font cache of the project's fonts).
inline std::string TestCache() { return Path("build") + "/test-cache"; }

} // namespace sv::buildtree
