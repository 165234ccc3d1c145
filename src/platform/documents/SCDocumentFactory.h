#pragma once

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>
#include <string_view>

class SCDocument;
class SCNSDocument;
class SCWindowController;

// The process-wide factory that turns file data into platform documents, makes blank ones,
// refreshes and serialises them (SVAbstractSingleton<SCDocumentFactory>). The application
// installs its own implementation; without one no document can be read or made.
class SCDocumentFactory : public SVAbstractSingleton<SCDocumentFactory> {
public:
    SCDocumentFactory() = default;
    SCDocumentFactory(const SCDocumentFactory&) = delete;
    SCDocumentFactory& operator=(const SCDocumentFactory&) = delete;
    ~SCDocumentFactory() override = default;

    // A new platform document for the owner (may be null) from the file data, chosen by the
    // file-name extension, or null when the data is refused (the factory has told the writer).
    // Readers' exceptions pass to the caller, which treats them as a failed read.
    virtual std::unique_ptr<SCDocument> OpenDocument(SCNSDocument* owner, std::string_view data,
                                                     const std::string& extension, const std::string& displayName) = 0;
    // Reloads an open document from the data; answers whether it was reloaded. A failed reload
    // leaves the document as it was.
    virtual bool RefreshDocument(SCDocument& document, std::string_view data, const std::string& extension,
                                 const std::string& displayName) = 0;
    virtual std::unique_ptr<SCDocument> NewScriptDocument(SCNSDocument* owner, bool display) = 0;
    virtual std::unique_ptr<SCDocument> NewTextDocument(SCNSDocument* owner, bool display) = 0;
    // The document's native XML text; empty without a document. Serialisation failures throw.
    virtual std::string SaveDocumentToXML(SCDocument* document) = 0;
    // True when the data parses as a document of an older version of the format.
    virtual bool IsOlderXMLVersion(std::string_view data) = 0;
    // The window controller of the document's window; null while it has none.
    virtual SCWindowController* GetWindowController(SCNSDocument& document) = 0;
    // The template new documents start from: the one chosen in the application settings when it
    // and its folder exist, else the built-in default template.
    virtual SVFileSpec GetNewDocumentTemplateSpec() = 0;
    // The built-in default template ("Script/Screenplay.svxt" in the templates folder).
    virtual SVFileSpec GetDefaultTemplateSpec() = 0;
};
