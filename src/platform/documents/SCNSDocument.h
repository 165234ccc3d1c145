#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SCDocument;
class SCNSDocumentController;
class SCUndoManager;

// The document object of the application, plain C++ owned by the document controller: the file
// and its type, the title of a document without a file, the modified count, the write in
// progress, and the platform document it owns (made from file data by the document factory). It
// opens, saves, saves as, saves to, writes templates, reverts and answers whether it may close.
// Main thread only.
class SCNSDocument {
public:
    // Document types.
    static constexpr char kNativeType[] = "example.scrivora.svx";
    static constexpr char kTemplateType[] = "example.scrivora.svxt";
    static constexpr char kLegacyFileType[] = "example.scrivora.svr";
    static constexpr char kLegacyTemplateType[] = "example.scrivora.svt";
    static constexpr char kPlainTextType[] = "public.plain-text";
    static constexpr char kRTFType[] = "public.rtf";
    static constexpr char kPDFType[] = "com.adobe.pdf";
    static constexpr char kHTMLType[] = "public.html";
    static constexpr char kLayoutTextType[] = "example.scrivora.layout.text";

    // Save operations: a save, a save-as (the file becomes the new one), a save-to (a copy; the
    // document keeps its file, name and modified state). Higher values are the autosave forms.
    enum SaveOperation { kSaveOperation = 0, kSaveAsOperation = 1, kSaveToOperation = 2, kAutosaveOperation = 3 };

    // The question asked when the file changed on disk since it was read or written.
    static constexpr char kChangedOnDiskMessage[] =
        "The file for this document has been changed by another application since you opened or saved it.";
    static constexpr char kChangedOnDiskInformative[] =
        "The changes made by the other application will be lost if you save. Save anyway?";
    static constexpr char kSaveAnywayButton[] = "Save Anyway";
    // The buttons of the question before a modified document closes.
    static constexpr char kSaveButton[] = "Save";
    static constexpr char kDontSaveButton[] = "Don't Save";
    static constexpr char kCancelButton[] = "Cancel";
    // The question before a save would replace a file of a newer version.
    static constexpr char kNewerFileMessagePrefix[] = "The document \"";
    static constexpr char kNewerFileMessageSuffix[] = "\" was saved by a newer version of Scrivora.";
    static constexpr char kNewerFileInformative[] =
        "Saving it in this version may lose what the newer version stored. Save it under another name?";
    static constexpr char kSaveAsButton[] = "Save As…";
    // The largest file read into a document.
    static constexpr std::uint64_t kMaximumFileSize = 256ull << 20;

    explicit SCNSDocument(SCNSDocumentController* controller = nullptr);
    virtual ~SCNSDocument();
    SCNSDocument(const SCNSDocument&) = delete;
    SCNSDocument& operator=(const SCNSDocument&) = delete;

    // ---- making and reading ----

    // A new untitled document from the factory's new-document template, read as a template; the
    // file and type are then cleared. False when the template cannot be read.
    bool InitWithType();
    // Reads the file at the path as the type (a regular file of at most kMaximumFileSize bytes):
    // the document takes the file, then the data is read. False, with the document unchanged,
    // when the file cannot be read or the factory refuses it.
    bool ReadFromURL(const std::string& path, const std::string& type);
    // Makes the platform document from the data through the factory. Non-native data, and
    // templates, leave the document untitled with a unique title; a file of the document
    // extension becomes native and keeps its file. Posts "Active Document Changed" and bridges
    // the core undo manager. Any exception of the factory answers false.
    virtual bool ReadFromData(std::string_view data, const std::string& type);

    SCDocument* GetSCDocument() const { return mSCDocument.get(); }
    const std::shared_ptr<SCDocument>& GetSharedSCDocument() const { return mSCDocument; }
    SCUndoManager* GetUndoManager() const { return mUndoManager.get(); }
    SCNSDocumentController* GetController() const { return mController; }

    // ---- file, type and names ----

    // Empty for a document without a file.
    const std::string& GetFilePath() const { return mFilePath; }
    // A non-empty path clears the untitled title.
    void SetFilePath(const std::string& path);
    const std::string& GetFileType() const { return mFileType; }
    void SetFileType(const std::string& type) { mFileType = type; }
    // The untitled title when set; else the file's name; else "Untitled".
    std::string GetDisplayName() const;
    // The file's name without its extension; empty without a file.
    std::string GetNameOfFile() const;
    // The name cut before its last "."; the name itself without one.
    static std::string NameWithoutExtension(const std::string& name);
    // The untitled title made from the name for the document's type, unique among the
    // controller's documents.
    void SetUniqueDisplayName(const std::string& name);
    // The untitled title, exactly as given (a document a command names itself).
    void SetDisplayName(const std::string& name);
    // The base, or the base followed by a blank and the first number from 2 that none of the
    // names equals (exactly).
    static std::string CreateUniqueName(const std::vector<std::string>& names, const std::string& base);
    const std::optional<std::string>& GetDocumentTitle() const { return mDocumentTitle; }
    // The destination of the write in progress; empty outside a write.
    const std::string& GetWriteToPath() const { return mWriteToPath; }
    // The title, else the file's name, else the platform document's name.
    std::string GetDescription() const;

    // ---- types ----

    static bool IsNativeType(const std::string& type) { return type == kNativeType; }
    static bool IsScreenplayTemplate(const std::string& type) { return type == kTemplateType; }
    static bool IsLegacyFileType(const std::string& type) { return type == kLegacyFileType; }
    static bool IsLegacyTemplateType(const std::string& type) { return type == kLegacyTemplateType; }
    static bool IsImportedFileType(const std::string& type);
    // The types a document can be written as, the same for every save operation.
    static std::vector<std::string> WritableTypes();
    virtual std::vector<std::string> WritableTypesForSaveOperation(int operation) const;
    // The file-name extension of a type ("svx" for the native type); empty for an unknown one.
    static std::string ExtensionForType(const std::string& type);
    // The type of a file-name extension (any case); empty for one the application does not read.
    static std::string TypeForExtension(const std::string& extension);

    // ---- modified state ----

    // 0 counts a change, 1 takes one back, 2 clears the count. The window of the document shows
    // the edited mark while the count is not zero, and its name (the file's once it has one)
    // whenever the name or the file changes.
    void UpdateChangeCount(int kind);
    bool IsDocumentEdited() const { return mChangeCount != 0; }
    // Grows with every change of the count, of any kind: what is kept of the document's unsaved
    // state is current while the stamp it was taken at is.
    std::uint64_t GetEditStamp() const { return mEditStamp; }

    // ---- saving ----

    // Saves into the document's file; a document without one asks for a place (Save As).
    // Answers whether the file was written.
    virtual bool SaveDocument();
    // Asks for a place and saves there as the native type; the file becomes that one.
    virtual bool SaveDocumentAs();
    // Saves into the path as the type with the operation (an export or a template write is a
    // save-to). A save-to never targets the document's own file. Answers whether it was written.
    bool SaveToURL(const std::string& path, const std::string& type, int operation);
    // The write itself: the data of the type into the path through an atomic replacement. A save
    // or save-as over the document's own file first checks that the file did not change on disk
    // since it was read or written, and asks when it did. After a save or save-as the document
    // takes the file and type, its change count is cleared and the platform document is told;
    // a save-to changes none of these. A failure is shown to the writer and answered false,
    // leaving the document modified and the old file intact.
    virtual bool WriteSafelyToURL(const std::string& path, const std::string& type, int operation);
    // The bytes of the type: the native XML text, a template's text, or an exporter's output;
    // nothing when they cannot be produced.
    virtual std::optional<std::string> DataOfType(const std::string& type);
    std::optional<std::string> WriteNativeType();
    std::optional<std::string> WriteNonNativeType(const std::string& type);
    // A hook run before every interactive save.
    virtual void FirstSaveMessage() {}

    // ---- reverting and closing ----

    // Reads the document's file again (RevertToContentsOfURL); false without a file.
    bool RevertDocumentToSaved();
    // Reads the file into a new platform document and takes it in place of the current one only
    // when the read succeeded; a document read from an older version stays modified. A progress
    // dialog named after the file shows meanwhile.
    virtual bool RevertToContentsOfURL(const std::string& path, const std::string& type);
    // False at once while the core document refuses or a close preventer holds it; else, for a
    // modified document, asks Save / Don't Save / Cancel (a failed save keeps it open).
    virtual bool CanCloseDocument();
    // Lets the platform document go.
    virtual void Close();

    // ---- the file on disk ----

    // What identifies a version of a file on disk.
    struct DiskStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modified = 0; // nanoseconds
        bool operator==(const DiskStamp&) const = default;
    };
    static std::optional<DiskStamp> ReadDiskStamp(const std::string& path);
    // True when the document's file is no longer the version read or written last.
    bool FileChangedOnDisk() const;

protected:
    // Takes the platform document made for this object (and bridges its undo manager).
    void SetSCDocument(std::unique_ptr<SCDocument> document);
    // A new undo bridge over the platform document's current core document.
    void ResetUndoManager();
    // The path made absolute with "." and ".." resolved.
    static std::string NormalizePath(const std::string& path);

private:
    void RecordDiskStamp();
    // The document's window takes its name and edited mark.
    void ShowStateInWindow() const;
    void InstallUndoManager();

    SCNSDocumentController* mController;
    std::shared_ptr<SCDocument> mSCDocument;
    std::unique_ptr<SCUndoManager> mUndoManager;
    std::optional<std::string> mDocumentTitle;
    std::string mWriteToPath;
    std::string mFilePath;
    std::string mFileType;
    std::optional<DiskStamp> mDiskStamp;
    int mChangeCount = 0;
    std::uint64_t mEditStamp = 0;
    bool mIsOlderXML = false;
};
