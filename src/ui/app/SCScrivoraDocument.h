#pragma once

#include "platform/documents/SCNSDocument.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SCDocumentController;

// The application's document object: blank script and text documents, documents made from or
// refreshed with XML text, and the save types, which narrow to the native type except while the
// Plotwall or the script is being exported.
class SCScrivoraDocument : public SCNSDocument {
public:
    explicit SCScrivoraDocument(SCNSDocumentController* controller = nullptr);
    ~SCScrivoraDocument() override;

    // The platform document becomes the factory's new script or text document for this object.
    bool InitWithBlankScript(bool display);
    bool InitWithBlankText(bool display);

    // A blank document added to the controller, its window shown only with the flag.
    static SCScrivoraDocument* DocumentWithBlankScriptDoc(SCDocumentController& controller, bool show);
    static SCScrivoraDocument* DocumentWithBlankTextDoc(SCDocumentController& controller, bool show);
    // A document read from the XML text as the native type, untitled, added to the controller and
    // shown; null when the text cannot be read.
    static SCScrivoraDocument* DocumentWithXmlString(SCDocumentController& controller, std::string_view data);

    // Refreshes with the XML text as the native type (RefreshWithData); answers whether it was
    // refreshed.
    bool ReplaceWithXmlString(std::string_view data);
    // Has the factory reload the platform document from the data. A non-native type leaves the
    // document untitled (a unique title, no file). A failed reload leaves the document, its text
    // and its undo history as they were and answers false. Throws std::runtime_error
    // "Attempting to refresh with no document." without a platform document.
    bool RefreshWithData(std::string_view data, const std::string& type);

    // While the core script document's export command is the Plotwall export (1007) or the
    // script export (1004); false without a script document.
    bool ExportingPlotwall() const;
    bool ExportingScript() const;

    // The native type, the template, HTML, RTF, plain text and the layout text.
    static std::vector<std::string> WritableTypes();
    // A save-to while the Plotwall is exported: PDF only; while the script is exported: the
    // document object's list; of a text (no script): WritableTypes; otherwise the native type
    // alone.
    std::vector<std::string> WritableTypesForSaveOperation(int operation) const override;
    // While the Plotwall is exported: the Plotwall as PDF (nothing without one); else as any
    // document.
    std::optional<std::string> DataOfType(const std::string& type) override;
};
