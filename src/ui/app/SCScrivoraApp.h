#pragma once

#include "platform/app/SCApp.h"
#include "ui/app/SCDocumentController.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SVFile;
class SVFileSpec;
class SCSPDocument;

// The platform side of the application object with its document operations: opening documents
// by path, file and file spec, new documents from the default template, the most recent
// document, documents made from or replaced with XML text, and the document types. It owns the
// document controller (the shared one) and installs the application's document factory.
class SCScrivoraApp : public SCApp {
public:
    SCScrivoraApp();
    ~SCScrivoraApp() override;

    static SCScrivoraApp* Get() { return dynamic_cast<SCScrivoraApp*>(SCApp::GetInstance()); }

    SCDocumentController& GetDocumentController() { return mController; }

    // The platform document of the opened document; null when nothing was opened. The controller
    // has finished with the open when the call returns.
    SCDocument* OpenDocumentAtURL(const std::string& path);
    SCDocument* OpenDocumentFromFile(const SVFile& file);
    SCDocument* OpenDocumentFromFileSpec(const SVFileSpec& spec);
    SCDocument* GetFrontPlatformDocument() const;
    // Opens the default template of the application settings as a new untitled document when it
    // and its folder exist; when the file does not exist, a new document from the built-in
    // template. (When the file exists but its folder does not, nothing happens.)
    SCDocument* NewDocument();
    // The most recent document of the recent list; a new document when the list is empty.
    SCDocument* ReopenMostRecentDocument();
    // A document read from the XML text; null when it cannot be read.
    SCDocument* CreateDocumentFromXML(std::string_view text);
    // Replaces the script document's content with the XML text: parsed first, loaded into a fresh
    // core document, taken only when that worked. Answers the same platform document, or null
    // when the text could not replace it (the document keeps its text and undo history).
    SCSPDocument* ReplaceDocumentWithXML(SCSPDocument& document, std::string_view text);

    std::vector<std::string> GetDocumentExtensions() const;
    std::vector<std::uint32_t> GetDocumentOSTypes() const;

    SCDocument* GetCurrentDocument() const override { return GetFrontPlatformDocument(); }
    SCDocument* OpenDocument(const QUrl& url) override;

private:
    SCDocumentController mController;
};
