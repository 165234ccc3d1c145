#pragma once

#include "core/services/display/SVWindowState.h"

#include <memory>
#include <string>

class SVDocument;
class SVFile;
class SVFileSpec;
class SVNullWindow;
class SVPrintSpecImp;
class SVWindow;

// The platform half of a document: its window, its file, its modified mark, its save operations
// and its print settings. The platform's document class implements it; SVNullPlatformDocument is
// the one that does nothing. A platform document owns its core document: the platform side makes
// the core document and hands it over here.
class SVPlatformDocument {
public:
    SVPlatformDocument();
    // Takes the document over (arming its shared-from-this part) and attaches it here.
    explicit SVPlatformDocument(std::unique_ptr<SVDocument> document);
    SVPlatformDocument(const SVPlatformDocument&) = delete;
    SVPlatformDocument& operator=(const SVPlatformDocument&) = delete;
    // Marks the document as closing and lets it go; a document still held elsewhere no longer
    // reaches this platform document.
    virtual ~SVPlatformDocument();

    SVDocument* GetDocument() const { return mDocument.get(); }
    const std::shared_ptr<SVDocument>& GetDocumentShared() const { return mDocument; }
    // Takes a document made for this platform document (it is attached here).
    void SetDocument(std::unique_ptr<SVDocument> document);

    // True without a document; else only when the document agrees and no close preventer holds
    // it. The platform's close request asks this.
    bool CanClose() const;

    // Marks the window's views for redrawing.
    virtual void Redraw() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool IsModified() const = 0;
    // The display name (the window's title).
    virtual std::string GetName(int form) const = 0;
    virtual void SetName(const std::string& name) = 0;
    // Told before autosave saves the document, with the status message naming it, and after.
    virtual void AutosaveWillSave(const std::string& message) = 0;
    virtual void AutosaveDidSave() = 0;
    // Saves the document to its file; answers whether the file was written.
    virtual bool Save() = 0;
    // Runs the document's Save command.
    virtual void RunSaveCommand();
    virtual SVWindow* GetWindow() const = 0;
    virtual SVWindowState GetWindowState() const = 0;
    virtual void ApplyWindowState(const SVWindowState& state) = 0;
    // Saves the document to another file in the native format, as a save-as: the document's file
    // becomes that one. Answers whether the file was written.
    virtual bool SaveTo(const SVFileSpec& spec) = 0;
    // Writes a copy of the document into the file; the document's own file stays. Answers
    // whether the copy was written.
    virtual bool WriteCopyTo(const SVFile& file) = 0;
    virtual bool HasFile() const = 0;
    virtual std::shared_ptr<SVPrintSpecImp> GetPrintSpec() const = 0;
    // Empty when the document has no file.
    virtual SVFileSpec GetFileSpec() const = 0;
    // Makes the platform document refer to that file from now on (after the document was written
    // there under a new name).
    virtual void SetFileSpec(const SVFileSpec& spec) = 0;
    // Closes the document and its window.
    virtual void Close() = 0;
    // Runs the platform's save-as for the document.
    virtual void SaveAs() = 0;

    // How the document's file stands to the form this program writes. Autosave copies a file of
    // an older version aside before it first replaces it, and never replaces one of a newer
    // version (the writer decides at the next save). Current in the base.
    enum class FileVersion { kCurrent, kOlder, kNewer };
    virtual FileVersion GetFileVersion() const { return FileVersion::kCurrent; }

private:
    std::shared_ptr<SVDocument> mDocument;
};

// The platform document of a document without one: no window (its null window), no file, no
// name, never modified; saving writes nothing and so never reports success.
class SVNullPlatformDocument : public SVPlatformDocument {
public:
    SVNullPlatformDocument();
    explicit SVNullPlatformDocument(std::unique_ptr<SVDocument> document);
    ~SVNullPlatformDocument() override;

    void Redraw() override {}
    void SetModified(bool) override {}
    bool IsModified() const override { return false; }
    std::string GetName(int) const override { return {}; }
    void SetName(const std::string&) override {}
    void AutosaveWillSave(const std::string&) override {}
    void AutosaveDidSave() override {}
    bool Save() override { return false; }
    SVWindow* GetWindow() const override;
    SVWindowState GetWindowState() const override { return {}; }
    void ApplyWindowState(const SVWindowState&) override {}
    bool SaveTo(const SVFileSpec&) override { return false; }
    bool WriteCopyTo(const SVFile&) override { return false; }
    bool HasFile() const override { return false; }
    std::shared_ptr<SVPrintSpecImp> GetPrintSpec() const override { return nullptr; }
    SVFileSpec GetFileSpec() const override;
    void SetFileSpec(const SVFileSpec&) override {}
    void Close() override {}
    void SaveAs() override {}

private:
    std::shared_ptr<SVNullWindow> mWindow;
};
