/*
 * Creates and refreshes the application's document objects and decides which types a save may
 * write. A blank or XML document is first built in a local unique_ptr and goes to the controller
 * only once its platform document exists or its data has been read. Blank documents and refreshes
 * go through the shared SCDocumentFactory, so without a factory they fail quietly with null or
 * false. The save side keeps no state of its own: each call asks the core script for its current
 * export command.
 */
#include "ui/app/SCScrivoraDocument.h"

#include "model/documents/SVSPDocument.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "ui/app/SCDocumentController.h"
#include "ui/boards/SCPlotwallPdf.h"

#include <stdexcept>

namespace {

// Null has two meanings here: there is no platform document yet, or its core document is not a
// script. Callers that must tell a text from nothing at all check the core document themselves, as
// WritableTypesForSaveOperation does.
const SVSPDocument* ScriptDocumentOf(const SCNSDocument& document) {
    const SCDocument* platform = document.GetSCDocument();
    return platform ? dynamic_cast<const SVSPDocument*>(platform->GetDocument()) : nullptr;
}

} // namespace

SCScrivoraDocument::SCScrivoraDocument(SCNSDocumentController* controller) : SCNSDocument(controller) {}

SCScrivoraDocument::~SCScrivoraDocument() = default;

bool SCScrivoraDocument::InitWithBlankScript(bool display) {
    SCDocumentFactory* factory = SCDocumentFactory::GetInstance().get();
    if (!factory)
        return false;
    // The result is stored before it is tested, so a factory that answers null leaves this object
    // without a platform document and the method answers false.
    SetSCDocument(factory->NewScriptDocument(this, display));
    return GetSCDocument() != nullptr;
}

bool SCScrivoraDocument::InitWithBlankText(bool display) {
    SCDocumentFactory* factory = SCDocumentFactory::GetInstance().get();
    if (!factory)
        return false;
    SetSCDocument(factory->NewTextDocument(this, display));
    return GetSCDocument() != nullptr;
}

SCScrivoraDocument* SCScrivoraDocument::DocumentWithBlankScriptDoc(SCDocumentController& controller, bool show) {
    auto document = std::make_unique<SCScrivoraDocument>(&controller);
    // On failure the unique_ptr destroys the new object here, and the controller never learns of
    // it.
    if (!document->InitWithBlankScript(show))
        return nullptr;
    // Ownership passes to the controller and the caller gets a plain pointer. The cast relies on
    // AddDocument handing back the object it was given.
    return static_cast<SCScrivoraDocument*>(controller.AddDocument(std::move(document), show));
}

SCScrivoraDocument* SCScrivoraDocument::DocumentWithBlankTextDoc(SCDocumentController& controller, bool show) {
    auto document = std::make_unique<SCScrivoraDocument>(&controller);
    if (!document->InitWithBlankText(show))
        return nullptr;
    return static_cast<SCScrivoraDocument*>(controller.AddDocument(std::move(document), show));
}

SCScrivoraDocument* SCScrivoraDocument::DocumentWithXmlString(SCDocumentController& controller, std::string_view data) {
    auto document = std::make_unique<SCScrivoraDocument>(&controller);
    if (!document->ReadFromData(data, kNativeType))
        return nullptr;
    return static_cast<SCScrivoraDocument*>(controller.AddDocument(std::move(document), true));
}

bool SCScrivoraDocument::ReplaceWithXmlString(std::string_view data) { return RefreshWithData(data, kNativeType); }

bool SCScrivoraDocument::RefreshWithData(std::string_view data, const std::string& type) {
    SCDocument* platform = GetSCDocument();
    // A missing platform document is a caller's mistake and throws, while a missing factory or a
    // refused reload is an ordinary failure and answers false.
    if (!platform)
        throw std::runtime_error("Attempting to refresh with no document.");
    SCDocumentFactory* factory = SCDocumentFactory::GetInstance().get();
    if (!factory)
        return false;
    if (!factory->RefreshDocument(*platform, data, ExtensionForType(type), GetDisplayName()))
        return false;
    // Runs only after a successful reload, so a failed one keeps its title and file path.
    if (!IsNativeType(type)) {
        SetUniqueDisplayName(GetDisplayName());
        SetFilePath(std::string());
    }
    // The core document is a new one: the undo bridge follows it.
    ResetUndoManager();
    return true;
}

bool SCScrivoraDocument::ExportingPlotwall() const {
    const SVSPDocument* script = ScriptDocumentOf(*this);
    return script && script->GetExportCommand() == SVSPDocument::kPlotwallExportCommand;
}

bool SCScrivoraDocument::ExportingScript() const {
    const SVSPDocument* script = ScriptDocumentOf(*this);
    return script && script->GetExportCommand() == SVSPDocument::kScriptExportCommand;
}

std::vector<std::string> SCScrivoraDocument::WritableTypes() {
    return {kNativeType, kTemplateType, kHTMLType, kRTFType, kPlainTextType, kLayoutTextType};
}

std::vector<std::string> SCScrivoraDocument::WritableTypesForSaveOperation(int operation) const {
    if (operation == kSaveToOperation && ExportingPlotwall())
        return {kPDFType};
    if (operation == kSaveToOperation && ExportingScript())
        return SCNSDocument::WritableTypesForSaveOperation(operation);
    // A text (a report among them) is exported in the forms a text is written in.
    const SCDocument* platform = GetSCDocument();
    // The core document is checked first because ScriptDocumentOf is also null when there is none;
    // an empty object then falls through to the native type.
    if (operation == kSaveToOperation && platform && platform->GetDocument() && !ScriptDocumentOf(*this))
        return WritableTypes();
    return {kNativeType};
}

std::optional<std::string> SCScrivoraDocument::DataOfType(const std::string& type) {
    // The export command decides here, not the type asked for. A platform document surely exists
    // at this point, since ExportingPlotwall is false without a script.
    if (ExportingPlotwall()) {
        // The picture of the Plotwall; nothing (and nothing written) without one.
        const SCDocument* platform = GetSCDocument();
        return sv::ui::GetPlotwallPDFData(platform ? platform->GetDocument() : nullptr);
    }
    return SCNSDocument::DataOfType(type);
}
