/*
 * Turns a file, a text or a parsed tree into the XML document class that can load it, and picks
 * the class that saves a core document. Files and texts take the same path: bytes are parsed, the
 * root is checked, and CreateFromXML chooses the class from the "DocumentType" attribute. Rejected
 * input comes back as null, and the Is... functions at the end turn that null into false. The
 * registrations are shared by loading and saving and are consulted before the built-in classes.
 */
#include "model/documents/SVXMLDocumentFactory.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFile.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/logs/SVLogStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFactory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Reads the whole file through a read-only descriptor (reading never creates or changes
// anything); the reason on failure.
bool ReadWholeFileForXML(const std::string& path, SVMemObject& block, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Taken at once, since a later system call could overwrite errno.
        reason = std::strerror(errno);
        return false;
    }
    // A directory can be opened read-only too, so the type is checked on the open descriptor. The
    // size limit of half the int range, 1073741823 bytes, keeps the cast for SetSize below from
    // overflowing.
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        reason = "not a regular file";
    else if (info.st_size > std::numeric_limits<int>::max() / 2) {
        ok = false;
        reason = "too large";
    }
    if (ok) {
        block.SetSize(static_cast<int>(info.st_size));
        std::size_t done = 0;
        const auto size = static_cast<std::size_t>(info.st_size);
        // One read may return less than asked: for 10000 bytes, a first read of 4096 leaves 5904
        // for the next. An interrupted read is repeated. A count of 0 before the end means the
        // file shrank after fstat, and that fails instead of passing a partly filled block to the
        // parser. An empty file skips the loop and succeeds with an empty block.
        while (done < size) {
            const ssize_t count = ::read(fd, block.GetData() + done, size - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                ok = false;
                reason = count < 0 ? std::strerror(errno) : "shorter than its size";
                break;
            }
            done += static_cast<std::size_t>(count);
        }
    }
    ::close(fd);
    return ok;
}

void LogNotADocument(const std::string& where, const std::string& reason) {
    SVLogStream::Log("not a document: " + where + ": " + reason);
}

} // namespace

std::unique_ptr<SVXMLDocumentFactory> SVXMLDocumentFactory::CreateInstance() {
    return std::make_unique<SVXMLDocumentFactory>();
}

SVXMLDocumentFactory::SVXMLDocumentFactory() = default;
SVXMLDocumentFactory::~SVXMLDocumentFactory() = default;

std::unique_ptr<SVXMLDocument> SVXMLDocumentFactory::CreateForDocument(SVDocument& document) {
    // A maker declines a document by returning null, and the search then goes on to the next
    // registration and at last to the built-in classes.
    for (const Registration& registration : mRegistrations)
        if (registration.forDocument)
            if (auto made = registration.forDocument(document))
                return made;
    // Tested before the Galley class, so a document that is both gets the script's XML class.
    if (dynamic_cast<SVSPDocument*>(&document))
        return std::make_unique<SVSPXMLDocument>(document);
    if (dynamic_cast<SVGalleyDocument*>(&document))
        return std::make_unique<SVTextXMLDocument>(document);
    return nullptr;
}

std::unique_ptr<SVXMLDocument> SVXMLDocumentFactory::CreateFromFile(const SVFile& file) {
    return CreateFromFile(file.GetPath());
}

std::unique_ptr<SVXMLDocument> SVXMLDocumentFactory::CreateFromFile(const std::string& path) {
    // A save killed while it put the new file in place may have left its temporary's name here.
    const std::size_t slash = path.find_last_of('/');
    // The directory keeps its slash: "/tmp/a.xml" gives "/tmp/" and "/a.xml" gives "/", while a
    // bare "a.xml" gives ".". This runs before the file is read, whatever the file turns out to
    // be.
    SVAtomicFileWriter::SweepLinkedTemporaries(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
    return CreateFromXML(LoadXMLFile(path));
}

std::unique_ptr<SVXMLDocument> SVXMLDocumentFactory::CreateFromString(std::string_view text) {
    if (text.empty())
        return nullptr;
    return CreateFromXML(LoadXMLString(text));
}

std::unique_ptr<SVXMLDocument> SVXMLDocumentFactory::CreateFromXML(std::shared_ptr<SVXML> xml) {
    if (!xml)
        return nullptr;
    try {
        // Trees from LoadXMLFile and LoadXMLString have passed this check already; it is repeated
        // for callers that hand in a tree of their own. A rejection here is not logged.
        if (!CheckRoot(*xml).empty())
            return nullptr;
        const std::string type = xml->GetAttribute("DocumentType");
        const bool isTemplate = SVXMLStringToBool(xml->GetAttribute("Template"), false);
        std::unique_ptr<SVXMLDocument> made;
        for (const Registration& registration : mRegistrations)
            if (registration.type == type && registration.fromTree) {
                // The maker gets a copy of the pointer, so when it returns null the tree is still
                // there for the built-in class of the same type. Only the first match is tried.
                made = registration.fromTree(xml);
                break;
            }
        if (!made && type == "Script")
            made = std::make_unique<SVSPXMLDocument>(xml);
        if (!made && type == "Text")
            made = std::make_unique<SVTextXMLDocument>(std::move(xml));
        if (made)
            made->SetTemplate(isTemplate);
        return made;
    } catch (...) {
        // An exception from a maker or a constructor also counts as no document.
        return nullptr;
    }
}

std::string SVXMLDocumentFactory::CheckRoot(SVXML& xml) {
    if (xml.GetNodeName() != SVXMLDocument::kRootName)
        return "the root is \"" + xml.GetNodeName() + "\", not \"" + SVXMLDocument::kRootName + "\"";
    const std::string type = xml.GetAttribute("DocumentType");
    if (!IsKnownDocumentType(type))
        return "unknown document type \"" + type + "\"";
    // A missing or non-numeric version reads as -1 and fails here too. There is no upper limit:
    // version 7 passes although WriteRoot writes 6.
    if (xml.GetAttributeInt("Version") < 1)
        return "version \"" + xml.GetAttribute("Version") + "\" is not 1 or more";
    return {};
}

std::shared_ptr<SVXML> SVXMLDocumentFactory::ParseBytes(const void* bytes, std::size_t size, const std::string& where) {
    std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
    // The view carries the size, so the bytes need no terminating null.
    if (!xml->ParseText(std::string_view(static_cast<const char*>(bytes), size))) {
        LogNotADocument(where, xml->GetParseError());
        return nullptr;
    }
    if (const std::string reason = CheckRoot(*xml); !reason.empty()) {
        LogNotADocument(where, reason);
        return nullptr;
    }
    return xml;
}

std::shared_ptr<SVXML> SVXMLDocumentFactory::LoadXMLFile(const std::string& path) {
    // Exceptions from reading, parsing or checking are logged and become null, so callers have one
    // failure result to test.
    try {
        SVMemObject block;
        std::string reason;
        if (!ReadWholeFileForXML(path, block, reason)) {
            LogNotADocument(path, reason);
            return nullptr;
        }
        std::shared_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
        if (!xml->Parse(block)) {
            LogNotADocument(path, xml->GetParseError());
            return nullptr;
        }
        if (reason = CheckRoot(*xml); !reason.empty()) {
            LogNotADocument(path, reason);
            return nullptr;
        }
        return xml;
    } catch (const std::exception& error) {
        LogNotADocument(path, error.what());
        return nullptr;
    }
}

std::shared_ptr<SVXML> SVXMLDocumentFactory::LoadXMLString(std::string_view text) {
    // The same limit as for files, tested before the parser sees the text.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        LogNotADocument("text", "too large");
        return nullptr;
    }
    try {
        return ParseBytes(text.data(), text.size(), "text");
    } catch (const std::exception& error) {
        LogNotADocument("text", error.what());
        return nullptr;
    }
}

void SVXMLDocumentFactory::RegisterDocumentType(const std::string& type, TreeMaker fromTree,
                                                DocumentMaker forDocument) {
    // Registering a type again replaces both makers in place, so each type has one entry and keeps
    // its position in the search order. Either maker may be empty; the lookups skip it.
    for (Registration& registration : mRegistrations)
        if (registration.type == type) {
            registration.fromTree = std::move(fromTree);
            registration.forDocument = std::move(forDocument);
            return;
        }
    mRegistrations.push_back({type, std::move(fromTree), std::move(forDocument)});
}

// CheckRoot relies on this list, so a tree of another type is refused before registered makers are
// asked. A new type has to be added here before its files can be opened.
bool IsKnownDocumentType(std::string_view type) {
    return type == "Script" || type == "Text";
}

// Makes the XML document but loads no core document, so the nodes are parsed and not interpreted.
bool IsXMLDocumentFile(const SVFile& file) {
    return SVXMLDocumentFactory::GetInstance()->CreateFromFile(file) != nullptr;
}

bool IsTemplateFile(const SVFile& file) {
    const auto document = SVXMLDocumentFactory::GetInstance()->CreateFromFile(file);
    return document && document->IsTemplate();
}

bool IsScriptFile(const SVFile& file) {
    const auto document = SVXMLDocumentFactory::GetInstance()->CreateFromFile(file);
    // Asks the object made, not the attribute, so a registered class answers with its own
    // GetDocumentType.
    return document && document->GetDocumentType() == "Script";
}

bool IsScriptText(std::string_view text) {
    // An empty text gives null and therefore false.
    const auto document = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
    return document && document->GetDocumentType() == "Script";
}

bool IsTextText(std::string_view text) {
    const auto document = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
    return document && document->GetDocumentType() == "Text";
}
