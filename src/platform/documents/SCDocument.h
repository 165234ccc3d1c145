#pragma once

#include "core/services/documents/SVPlatformDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SCDocumentProxyObject;
class SCNSDocument;
class SCPrintRecord;
class SCWindow;

// The platform document over Qt: what the platform's document object held for the core document
// (the document object it works through, its window, its print setup) and the platform-dependent
// half of every core document. The file, its type, the display name, the modified state and the
// write in progress live in the document object (SCNSDocument); this class forwards to it. With
// no window (a windowless document: the command line, tests, scratch documents) every window
// operation does nothing and name and window state answer empty.
//
// Abstract: the text-engine documents fill in the content operations.
class SCDocument : public SVPlatformDocument {
public:
    // An element as the document's proxy lists it: its name and whether find searches in it.
    struct ProxyElement {
        std::string description;
        bool find = false;
        friend bool operator==(const ProxyElement&, const ProxyElement&) = default;
    };
    // A paragraph carrying a data string of one kind: the string and the paragraph's offset.
    struct ProxyParData {
        std::string description;
        int offset = 0;
        friend bool operator==(const ProxyParData&, const ProxyParData&) = default;
    };

    // Forgets the proxy, which stops being the active document when it was.
    ~SCDocument() override;

    // ---- the platform document ----

    void Redraw() override;
    // Counts a change (true) or clears the count (false) on the document object.
    void SetModified(bool modified) override;
    bool IsModified() const override;
    // The window's title in normalisation form NFKC; without a window the file's name in that form,
    // and empty without a file either.
    std::string GetName(int form) const override;
    void SetName(const std::string& name) override;
    void AutosaveWillSave(const std::string&) override {}
    void AutosaveDidSave() override {}
    // The document object's save; answers whether the file was written.
    bool Save() override;
    SVWindow* GetWindow() const override;
    // The window's state; without a window a zero frame, show state 3 and no flags.
    SVWindowState GetWindowState() const override;
    void ApplyWindowState(const SVWindowState& state) override;
    // Saves the document as the native type into the file (its "." and ".." resolved), which
    // becomes the document's file.
    bool SaveTo(const SVFileSpec& spec) override;
    // Writes the native XML text into the file through an atomic replacement.
    bool WriteCopyTo(const SVFile& file) override;
    bool HasFile() const override;
    std::shared_ptr<SVPrintSpecImp> GetPrintSpec() const override;
    SVFileSpec GetFileSpec() const override;
    void SetFileSpec(const SVFileSpec& spec) override;
    void Close() override;
    void SaveAs() override;

    // ---- what the derived documents add ----

    SCWindow* GetDocumentWindow() const { return mWindow.get(); }
    void ShowWindow();
    // Closes the document object, when there is one.
    virtual void CloseDocument();
    // Called after the document object produced the native data.
    virtual void DidWriteDocument() {}
    // Writes the document's native data into the file at the path, replacing it atomically (the
    // file keeps the old file's permission bits, else those the umask leaves of 0666). Answers 0,
    // or the error number of the failure (-120 when the folder cannot be reached); the old file
    // then stays as it was and no temporary file is left.
    virtual int SaveToFile(const SVFileSpec& destination);
    // The document's native XML text; with asTemplate the text of a template. Throws when the
    // document cannot be serialised.
    virtual std::string WriteDocumentText(bool asTemplate) = 0;
    virtual void DidOpenFile(const std::string& /*path*/) {}
    // After every successful save that is not a save-to, with the file's name.
    virtual void DidSave(const std::string& /*fileName*/) {}
    virtual void SaveBackupCopy() {}
    // After a successful save-as, with the file's path.
    virtual void DidSaveAs(const std::string& /*path*/) {}
    // The creation flags of the document's files. Files here take the old file's permission bits,
    // else the umask's, so the flags choose nothing on this platform.
    virtual int GetFileKind() const = 0;
    // How the file read stands to the current form of the format; current again once the
    // document was saved into its file. A document read from an older version opens modified and
    // is saved in the current form.
    FileVersion GetFileVersion() const override { return mFileVersion; }
    void SetFileVersion(FileVersion version) { mFileVersion = version; }
    bool WasReadFromOlderVersion() const { return mFileVersion == FileVersion::kOlder; }

    // The document object's display name; empty without one.
    std::string GetDisplayName() const;
    SCNSDocument* GetNSDocument() const { return mNSDocument; }
    // The document object drops the platform document (it closes, or was refreshed into another).
    void ForgetNSDocument() { mNSDocument = nullptr; }
    bool IsReplaceable() const { return mReplaceable; }
    SCPrintRecord& GetPrintSetup() const { return *mPrintSetup; }

    // The document's observable stand-in, made with the document.
    SCDocumentProxyObject& GetProxy() const { return *mProxy; }
    // Whether the document's script or rich-text view has an active text panel: none without
    // a view.
    virtual bool HasActiveTextPanel() const { return false; }
    // The elements a script document lists in its proxy, in list order; none for others.
    virtual std::vector<ProxyElement> GetProxyElements() const { return {}; }
    // The paragraphs of a script document's active text that carry a data string of the kind
    // (0 scene number, 1 label, 2 bookmark), in text order; none for others.
    virtual std::vector<ProxyParData> CollectParData(int /*kind*/) const { return {}; }

    // Closes the application's current document when it is the untouched launch document:
    // replaceable, not modified and without a file.
    void CloseReplaceableDocument();

protected:
    // Without a document object: replaceable. With one: replaceable while the application is
    // still launching, and the untouched launch document is closed.
    explicit SCDocument(SCNSDocument* nsDocument = nullptr);
    // Takes the document window (null: windowless).
    void SetDocumentWindow(std::unique_ptr<SCWindow> window);

private:
    std::unique_ptr<SCDocumentProxyObject> mProxy;
    std::unique_ptr<SCWindow> mWindow;
    std::shared_ptr<SCPrintRecord> mPrintSetup;
    SCNSDocument* mNSDocument;
    bool mReplaceable;
    FileVersion mFileVersion = FileVersion::kCurrent;
};
