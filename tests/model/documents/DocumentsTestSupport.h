#pragma once

#include "model/documents/SVRTDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

// The hand-written document files of tests/data/xml.
inline std::string DocumentFixturePath(const std::string& name) {
    return std::string(SCRIVORA_TEST_DATA) + "/xml/" + name;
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
