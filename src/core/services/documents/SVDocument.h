#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVDocumentSecurity.h"
#include "core/services/documents/SVSaveAsFormat.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/undo/SVUndoCmdHandler.h"
#include "core/services/undo/SVUndoMgr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVFileSpec;
class SVIStream;
class SVOStream;
class SVPlatformDocument;
class SVPrintSpecImp;
class SVUserDataCollection;
class SVWindow;
class SVWindowState;
class SVDocumentDelegate;

// Posted (without sender or payload) whenever an attached document's modified mark is set or
// cleared.
inline constexpr char kActiveDocumentWasMarkedDirty[] = "Active Document Was Marked Dirty";

// One entry of a document's references: an identity and the moment it was made (microseconds of
// the system clock since 1970). Every write of the document to disk adds one, so the list tells
// the saved generations of a document apart.
struct SVDocumentReference {
    SVDocumentReference();
    SVDocumentReference(const SVUUID& id, std::int64_t timeStamp) : uuid(id), time(timeStamp) {}

    SVUUID uuid;
    std::int64_t time;
};

// The platform-neutral half of an open document, joined to one platform document that owns it,
// its window and its file. The text documents of the model derive from it. It is its own undo
// manager (the Undo and Redo commands run on it) and change tracker, keeps the writers who worked
// on it, the references written into every saved file, the foreign user data of its file, and the
// save-as and export plumbing.
//
// Every live document is in a process-wide list, in the order it was attached; autosave and the
// crash backup walk it. Main thread only.
class SVDocument : public SVUndoMgr,
                   public SVUndoCmdHandler,
                   public SVChangeTracker,
                   public std::enable_shared_from_this<SVDocument> {
public:
    // The command id of Save, which the platform document's save command runs.
    static constexpr int kSaveCommand = 5;

    // Attaches the document to the platform document (which may be null) at once.
    explicit SVDocument(SVPlatformDocument* platformDocument);
    SVDocument(const SVDocument&) = delete;
    SVDocument& operator=(const SVDocument&) = delete;
    ~SVDocument() override;

    virtual SVDocument* AsDocument() { return this; }
    // The document's binary form.
    virtual void Read(SVIStream& stream) = 0;
    virtual void Write(SVOStream& stream) const = 0;
    virtual int CountPages() = 0;
    // With a platform document: posts "Active Document Was Marked Dirty", then sets or clears the
    // platform's modified mark. Without one nothing happens.
    virtual void SetModified(bool modified);
    virtual void SetSecurity(bool readOnly) { mSecurity.SetReadOnly(readOnly); }
    virtual void Redraw();
    // Has the platform document write a copy into the spec's name in the spec's folder; the
    // document's own file, name and modified mark stay. Answers whether the copy was written.
    virtual bool SaveCopyTo(const SVFileSpec& spec);
    // Runs the save panel over the export formats, the title as the proposed name and the label
    // "Export", while the document's print settings are installed in the application's print
    // options (restored afterwards, also on failure). Answers the panel's result.
    virtual int Export();
    // Runs the common-dialog factory's save panel over the formats; 0 without a panel.
    virtual int SaveAs(const SVSaveAsFormatList& formats, const std::string& proposedName, const std::string& label,
                       int flag);
    virtual void SetTextFlag(bool /*value*/) {}
    // Closes the document and opens its file again through the application. The file must still
    // open for reading before anything is closed: otherwise (and without a file or an
    // application) the document stays as it is and the answer is false. Answers whether the file
    // was opened again.
    virtual bool Revert();
    // The command for the id; the base knows none (an empty holder).
    virtual SVCommand CreateCommand(int commandID);
    // The platform document's file spec; an empty spec without one.
    virtual SVFileSpec GetFileSpec() const;
    // The name without its extension.
    virtual std::string GetTitle() const;
    virtual SVSaveAsFormat FindSaveAsFormat(const std::string& key) const;
    // The delegate's answer; true without a delegate.
    virtual bool CanClose();
    virtual void SetFlag(bool flag) { mFlag = flag; }
    SVWriterManager& GetWriterManager() override { return mWriterManager; }
    const SVWriterManager& GetWriterManager() const override { return mWriterManager; }
    virtual SVSaveAsFormatList GetExportFormats() const { return {}; }
    virtual SVSaveAsFormatList GetSaveAsFormats() const { return {}; }
    virtual SVSaveAsFormat FindExportFormat(const std::string& key) const;

    // The undo commands record into the document itself.
    SVUndoMgr* GetUndoMgr() override { return this; }

    // Joins the document to a platform document. A document without references gets its first
    // one; the document moves to the end of the process-wide list.
    void Attach(SVPlatformDocument* platformDocument);
    SVPlatformDocument* GetPlatformDocument() const { return mPlatformDocument; }

    // False while the delegate withholds it, and without a platform document.
    bool IsModified() const;
    bool IsReadOnly() const { return mSecurity.IsReadOnly(); }
    const SVDocumentSecurity& GetSecurity() const { return mSecurity; }
    void SetSecurityFrom(const SVDocumentSecurity& security) { mSecurity = security; }

    // The platform document's name. Form 1 is the name without its extension (from the last "."
    // on; a name without "." stays whole); other forms are the platform's answer.
    std::string GetName(int form = 0) const;
    // Renames through the platform document, then tells the delegate.
    void SetName(const std::string& name);
    // Saves through the platform document and answers whether the file was written (false
    // without a platform document).
    bool Save();
    bool HasFile() const;
    // The window, or null without a platform document.
    SVWindow* GetWindow() const;
    // Gives a stored placement to the window, unless the delegate refuses.
    void ApplyWindowState(const SVWindowState& state);
    // Marks the document as closing and closes the platform document.
    void CloseWindow();
    // The save panel over the native formats, without a proposed name or a label, flag 0, with
    // the print settings installed as for Export.
    int SaveAsNative();
    bool HasExportFormats() const { return !GetExportFormats().empty(); }
    // The file's path while the file exists, else the name.
    std::string GetPath() const;
    // Tells the writer the disk is full (naming GetPath), then throws SVDiskFullException (code 0).
    [[noreturn]] void ReportDiskFull() const;
    std::shared_ptr<SVPrintSpecImp> GetPrintSpec() const;
    // Saves the document to the new place and then removes the old file. The old file goes only
    // once the save has succeeded, and only when it existed and is not the very file just
    // written. Answers whether the save succeeded; a failed save leaves the old file alone.
    bool MoveTo(const SVFileSpec& destination);

    // References.
    const SVDocumentReference& GetCurrentReference() const { return mReferences.back(); }
    const std::vector<SVDocumentReference>& GetReferences() const { return mReferences; }
    void SwapReferences(std::vector<SVDocumentReference>& references);
    // Appends a new reference; the platform document calls it each time it writes the file.
    void AddReference();

    // Clears the header bytes and the saved size and empties the user data.
    void ResetLoadState();
    // The byte count of the binary form.
    int GetBinarySize() const;

    const std::shared_ptr<SVUserDataCollection>& GetUserData() const { return mUserData; }
    SVDocumentDelegate* GetDelegate() const { return mDelegate; }
    void SetDelegate(SVDocumentDelegate* delegate) { mDelegate = delegate; }
    bool IsClosing() const { return mClosing; }
    void SetClosing(bool closing) { mClosing = closing; }
    bool GetFlag() const { return mFlag; }

    const std::array<std::uint8_t, 2>& GetHeaderBytes() const { return mHeaderBytes; }
    void SetHeaderBytes(const std::array<std::uint8_t, 2>& bytes) { mHeaderBytes = bytes; }
    std::int32_t GetSavedSize() const { return mSavedSize; }
    void SetSavedSize(std::int32_t size) { mSavedSize = size; }

    // Every live document, in the order it was attached.
    static const std::vector<SVDocument*>& GetDocuments();
    // True while a close preventer exists for the document.
    static bool IsClosePrevented(const SVDocument* document);

protected:
    // An object of a subclass's own that lives and dies with the document.
    class Extension {
    public:
        virtual ~Extension() = default;
    };
    void SetExtension(std::unique_ptr<Extension> extension) { mExtension = std::move(extension); }
    Extension* GetExtension() const { return mExtension.get(); }

    const SVDocument* GetDocument() const override { return this; }
    // A step that failed while undoing or redoing may have changed the content half way.
    void MarkModifiedAfterFailedStep() override { SetModified(true); }

private:
    friend class SVPlatformDocument;
    friend class SVDocClosePreventer;

    // The platform document is going away: forget it so that nothing reaches it later.
    void DetachFrom(const SVPlatformDocument* platformDocument);
    int RunSavePanel(const SVSaveAsFormatList& formats, const std::string& proposedName, const std::string& label,
                     int flag);

    bool mFlag = false;
    SVPlatformDocument* mPlatformDocument = nullptr;
    SVDocumentSecurity mSecurity;
    std::array<std::uint8_t, 2> mHeaderBytes{};
    bool mClosing = false;
    SVWriterManager mWriterManager;
    std::int32_t mSavedSize = 0;
    std::shared_ptr<SVUserDataCollection> mUserData;
    std::unique_ptr<Extension> mExtension;
    SVDocumentDelegate* mDelegate = nullptr;
    std::vector<SVDocumentReference> mReferences;
};

// While it lives, the document cannot be closed: the platform document's close check refuses.
// Preventers over one document nest.
class SVDocClosePreventer {
public:
    explicit SVDocClosePreventer(const SVDocument& document);
    virtual ~SVDocClosePreventer();
    SVDocClosePreventer(const SVDocClosePreventer&) = delete;
    SVDocClosePreventer& operator=(const SVDocClosePreventer&) = delete;

private:
    const SVDocument* mDocument;
};

// The modal alert that a document could not be written for lack of space: the numbered string
// 65010, the document's name and the numbered string 65011, with one "OK" button.
void ShowDiskFullAlert(const std::string& documentName);
