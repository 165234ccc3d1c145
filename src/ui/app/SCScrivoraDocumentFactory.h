#pragma once

#include "platform/documents/SCDocumentFactory.h"

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>

class SVGalleyDocument;
class SCGalleyDocument;

// The application's document factory: chooses the way in by the file-type code of the file-name
// extension. XML documents (6) and templates (9) are read by their "DocumentType" ("Script" makes
// a script document, "Text" a rich-text one); "idx" and "dat" files (13, 14) are refused with
// message 343 of the "Scrivora" strings; the ways in of the legacy, converted, RTF, text and PDF
// files are registered by the import subsystems (RegisterWayIn), and until a code has one its
// files are refused with message 160. Unreadable data and unknown document types show message 159.
class SCScrivoraDocumentFactory : public SCDocumentFactory {
public:
    // A way in: a new document for the owner from the data, or null (it told the writer why).
    using WayIn = std::function<std::unique_ptr<SCDocument>(SCNSDocument* owner, std::string_view data,
                                                            const std::string& displayName)>;

    static constexpr int kCannotOpenMessage = 159;
    static constexpr int kNotSupportedMessage = 160;
    static constexpr int kNotOpenedMessage = 343;
    // Built-in templates: the "Templates" folder of the resources' "Data".
    static constexpr char kDefaultTemplatePath[] = "Script/Screenplay.svxt";
    // What passes while an XML document and its window are built; the rest is held and posted
    // once afterwards.
    static const std::set<std::string>& OpenTimePassList();

    SCScrivoraDocumentFactory();
    ~SCScrivoraDocumentFactory() override;

    std::unique_ptr<SCDocument> OpenDocument(SCNSDocument* owner, std::string_view data, const std::string& extension,
                                             const std::string& displayName) override;
    // Code 6 only: RefreshFromXML; every other code leaves the document alone and answers false.
    bool RefreshDocument(SCDocument& document, std::string_view data, const std::string& extension,
                         const std::string& displayName) override;
    std::unique_ptr<SCDocument> NewScriptDocument(SCNSDocument* owner, bool display) override;
    std::unique_ptr<SCDocument> NewTextDocument(SCNSDocument* owner, bool display) override;
    std::string SaveDocumentToXML(SCDocument* document) override;
    bool IsOlderXMLVersion(std::string_view data) override;
    SCWindowController* GetWindowController(SCNSDocument& document) override;
    SVFileSpec GetNewDocumentTemplateSpec() override;
    SVFileSpec GetDefaultTemplateSpec() override;

    // Registers (or, with an empty function, removes) the way in of a file-type code.
    void RegisterWayIn(int typeCode, WayIn wayIn);
    bool HasWayIn(int typeCode) const;

    // Codes 6 and 9: parses once, makes the document of the type under a notification hold, and
    // loads it. Null with message 159 when the data does not parse or the type is unknown.
    // Exceptions of the load pass on; the hold never outlives the call.
    std::unique_ptr<SCDocument> OpenXMLDocument(SCNSDocument* owner, std::string_view data,
                                                const std::string& displayName);
    // Loads the built-in default template into the core document when it exists and is a
    // template file; answers whether it did.
    bool ApplyDefaultTemplate(SVGalleyDocument& document);
    // Reloads the document from the XML data: the data is parsed first and loaded into a fresh
    // core document, which takes the old one's place only when everything worked. A failure
    // (data that does not parse, a type that is not the document's, a load that throws) shows
    // message 159, leaves the document, its text and its undo history as they were, and answers
    // false.
    bool RefreshFromXML(SCGalleyDocument& document, std::string_view data, const std::string& displayName);

private:
    std::map<int, WayIn> mWaysIn;
};

namespace sv::ui {
// Installs SCScrivoraDocumentFactory as the document factory unless one is installed.
void InstallDocumentFactory();
} // namespace sv::ui
