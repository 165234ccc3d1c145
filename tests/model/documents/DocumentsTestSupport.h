#pragma once

#include "model/documents/SVRTDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/SVBuildTreePaths.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The hand-written document files of tests/data/xml.
// The first line at which two descriptions differ, with its first word and the first byte that
// differs, as a failure message; empty when they agree.
inline std::string FirstLineDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size())
        return std::to_string(a.size()) + " lines against " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        std::size_t at = 0;
        while (at < a[i].size() && at < b[i].size() && a[i][at] == b[i][at])
            ++at;
        return "line " + std::to_string(i) + " (" + a[i].substr(0, a[i].find(' ', 2)) + "), first difference at byte " +
               std::to_string(at);
    }
    return {};
}

inline std::string DocumentFixturePath(const std::string& name) {
    return sv::buildtree::TestData() + "/xml/" + name;
}

inline std::string ReadDocumentBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteDocumentBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What a test compares to tell that a file was not touched: its bytes, inode and change time.
struct DocumentFileState {
    std::string bytes;
    ino_t inode = 0;
    long long changeSeconds = 0;
    long changeNanoseconds = 0;
    bool exists = false;

    static DocumentFileState Of(const std::string& path) {
        DocumentFileState state;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return state;
        state.exists = true;
        state.inode = info.st_ino;
        state.changeSeconds = static_cast<long long>(info.st_ctim.tv_sec);
        state.changeNanoseconds = info.st_ctim.tv_nsec;
        if (S_ISREG(info.st_mode))
            state.bytes = ReadDocumentBytes(path);
        return state;
    }
    bool operator==(const DocumentFileState&) const = default;
};

// A fresh document factory for the test's lifetime (registrations made by the test go with it).
class ScopedDocumentFactory {
public:
    ScopedDocumentFactory() { SVXMLDocumentFactory::GetInstance(std::make_unique<SVXMLDocumentFactory>()); }
    ~ScopedDocumentFactory() { SVXMLDocumentFactory::GetInstance(std::make_unique<SVXMLDocumentFactory>()); }
    ScopedDocumentFactory(const ScopedDocumentFactory&) = delete;
    ScopedDocumentFactory& operator=(const ScopedDocumentFactory&) = delete;

    SVXMLDocumentFactory& operator*() const { return *SVXMLDocumentFactory::GetInstance(); }
    SVXMLDocumentFactory* operator->() const { return SVXMLDocumentFactory::GetInstance().get(); }
};

// A rich-text document owned by a recording platform document.
struct PlatformRTDocument {
    PlatformRTDocument() : platform(std::make_unique<SVRTDocument>()) {}

    SVRTDocument& Document() const { return static_cast<SVRTDocument&>(*platform.GetDocument()); }

    SVFakePlatformDocument platform;
};
