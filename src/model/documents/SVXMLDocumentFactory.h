#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SVDocument;
class SVFile;
class SVXML;
class SVXMLDocument;

// Decides whether a file or a text is a document of the XML format and makes the XML document
// class for it (SVAbstractSingleton<SVXMLDocumentFactory>::GetInstance). The rich-text and the
// script documents are built in; a registered maker of the same type goes first.
//
// A file is parsed once per open: the factory's checks (root, type, version, template flag)
// read the tree that the load then uses.
class SVXMLDocumentFactory : public SVAbstractSingleton<SVXMLDocumentFactory> {
public:
    // Makes the XML document over a parsed tree whose "DocumentType" is the maker's.
    using TreeMaker = std::function<std::unique_ptr<SVXMLDocument>(std::shared_ptr<SVXML>)>;
    // Makes the XML document that saves the core document, or null when it is not the maker's.
    using DocumentMaker = std::function<std::unique_ptr<SVXMLDocument>(SVDocument&)>;

    static std::unique_ptr<SVXMLDocumentFactory> CreateInstance();

    SVXMLDocumentFactory();
    virtual ~SVXMLDocumentFactory();

    // For saving: the XML document of the core document (a registered maker's first, then the
    // rich text's for any Galley document), or null.
    virtual std::unique_ptr<SVXMLDocument> CreateForDocument(SVDocument& document);
    // Parses the file and makes the document over it; null when it is no document of the format
    // (logged to the diagnostic log as "not a document" with the reason). Reading never writes.
    virtual std::unique_ptr<SVXMLDocument> CreateFromFile(const SVFile& file);
    virtual std::unique_ptr<SVXMLDocument> CreateFromFile(const std::string& path);
    // Over a parsed tree: the root must be "Scrivora" with a known "DocumentType" and a "Version"
    // of at least 1; the template flag comes from "Template". Null otherwise.
    virtual std::unique_ptr<SVXMLDocument> CreateFromXML(std::shared_ptr<SVXML> xml);
    // Null for an empty text, else as for a file.
    virtual std::unique_ptr<SVXMLDocument> CreateFromString(std::string_view text);

    // The parsed tree of the file, or null (a file that cannot be read, does not parse, or whose
    // root is not a document's). The reason goes to the diagnostic log.
    std::shared_ptr<SVXML> LoadXMLFile(const std::string& path);
    std::shared_ptr<SVXML> LoadXMLString(std::string_view text);

    // Registers the XML document class of a document type ("Script").
    void RegisterDocumentType(const std::string& type, TreeMaker fromTree, DocumentMaker forDocument);

    // Why the root of the tree is not a document's root; empty when it is.
    static std::string CheckRoot(SVXML& xml);

private:
    std::shared_ptr<SVXML> ParseBytes(const void* bytes, std::size_t size, const std::string& where);

    struct Registration {
        std::string type;
        TreeMaker fromTree;
        DocumentMaker forDocument;
    };
    std::vector<Registration> mRegistrations;
};

// Each parses the file once and answers from that tree.
bool IsXMLDocumentFile(const SVFile& file);
bool IsTemplateFile(const SVFile& file);
bool IsScriptFile(const SVFile& file);
bool IsScriptText(std::string_view text);
bool IsTextText(std::string_view text);
// True for "Script" and "Text" (case-sensitive).
bool IsKnownDocumentType(std::string_view type);
