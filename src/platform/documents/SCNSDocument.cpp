/*
 * Joins a file on disk to a platform document. Reading runs from ReadFromURL or
 * RevertToContentsOfURL into ReadFromData, which swaps in the new document only once the factory
 * has made it. Saving runs from SaveDocument, SaveDocumentAs or SaveToURL into WriteSafelyToURL,
 * which makes all the data before it replaces the file. Path, type, title and disk stamp belong
 * together: code that changes the path must also reset or record the stamp, because the stamp
 * decides whether a save warns that the file changed on disk.
 */
#include "platform/documents/SCNSDocument.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVPathUtilities.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCExportRegistry.h"
#include "platform/documents/SCNSDocumentController.h"
#include "platform/undo/SCUndoManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";
constexpr char kUntitled[] = "Untitled";
constexpr char kUntitledDocument[] = "Untitled Document";

// Several types share "txt", so the order of the rows matters: TypeForExtension answers plain text
// for it, ahead of layout text and tab-delimited text.
struct TypeRow {
    const char* type;
    const char* extension;
};

// The document types and their file-name extensions.
constexpr std::array<TypeRow, 12> kTypes = {{
    {SCNSDocument::kNativeType, "svx"},
    {SCNSDocument::kTemplateType, "svxt"},
    {SCNSDocument::kLegacyFileType, "svr"},
    {SCNSDocument::kLegacyTemplateType, "svt"},
    {SCNSDocument::kPlainTextType, "txt"},
    {SCNSDocument::kRTFType, "rtf"},
    {SCNSDocument::kPDFType, "pdf"},
    {"example.scrivora.fcf", "fcf"},
    {SCNSDocument::kHTMLType, "html"},
    {"example.scrivora.scheduling.sex", "sex"},
    {SCNSDocument::kLayoutTextType, "txt"},
    {"example.scrivora.tabdelimited.txt", "txt"},
}};

std::string LastPathComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the part after the last dot counts, in lower case: "Draft.v2.SVX" gives "svx". A name
// without a dot gives an empty string.
std::string ExtensionOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot + 1);
    // The unsigned parameter keeps bytes above 127, as in UTF-8 names, within the range tolower
    // accepts.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Reads a whole regular file; nothing for a folder, a device, a pipe or an oversized file.
std::optional<std::string> ReadRegularFile(const std::string& path) {
    // Non-blocking, so that a pipe put in the document's place cannot hang the open.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    struct stat status {};
    // The open descriptor is examined rather than the path, so the checks hold for the very file
    // that is read, even if the path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > SCNSDocument::kMaximumFileSize)
        return std::nullopt;
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    // One read may deliver fewer bytes than asked, so each pass continues at the offset reached; a
    // call interrupted by a signal is repeated.
    while (done < bytes.size()) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // A file that shrank after fstat delivers less than its recorded size; this cuts off the
    // zero-filled rest.
    bytes.resize(done);
    return bytes;
}

// Compares device and inode, so a link to the file counts as the file itself. If either path
// cannot be examined, such as a destination not yet made, the spelling decides. An empty path
// matches nothing.
bool IsSameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty())
        return false;
    struct stat first {}, second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return a == b;
}

// Keeps the write destination for the length of one write.
class WriteDestination {
public:
    WriteDestination(std::string& slot, const std::string& path) : mSlot(slot) { mSlot = path; }
    // Runs on early returns and exceptions too, so no later export sees a stale destination.
    ~WriteDestination() { mSlot.clear(); }
    WriteDestination(const WriteDestination&) = delete;
    WriteDestination& operator=(const WriteDestination&) = delete;

private:
    std::string& mSlot;
};

} // namespace

SCNSDocument::SCNSDocument(SCNSDocumentController* controller) : mController(controller) {}

SCNSDocument::~SCNSDocument() {
    // The undo manager was made with the core document, so it goes before the platform document is
    // released. The back pointer is then cleared because the platform document is shared and could
    // outlive this object.
    mUndoManager.reset();
    if (mSCDocument)
        mSCDocument->ForgetNSDocument();
}

// ---- making and reading ----

bool SCNSDocument::InitWithType() {
    SCDocumentFactory* factory = SCDocumentFactory::GetInstance().get();
    if (!factory)
        return false;
    const SVFileSpec templateSpec = factory->GetNewDocumentTemplateSpec();
    if (templateSpec.IsEmpty() || !ReadFromURL(templateSpec.GetPath(), kTemplateType))
        return false;
    // The template is only a source. Without path, type and stamp the document is untitled, and
    // its first save asks for a file instead of writing over the template.
    mFilePath.clear();
    mFileType.clear();
    mDiskStamp.reset();
    return true;
}

bool SCNSDocument::ReadFromURL(const std::string& path, const std::string& type) {
    const std::optional<std::string> data = ReadRegularFile(path);
    if (!data)
        return false;
    // Path and type are set ahead of the read because ReadFromData takes the fallback extension
    // from the path, and the display name too when no title is set. A failed read puts all three
    // values back.
    const std::string oldPath = std::exchange(mFilePath, NormalizePath(path));
    const std::string oldType = std::exchange(mFileType, type);
    const std::optional<std::string> oldTitle = mDocumentTitle;
    if (!ReadFromData(*data, type)) {
        mFilePath = oldPath;
        mFileType = oldType;
        mDocumentTitle = oldTitle;
        return false;
    }
    // A file that kept its path is named after it, so an older title goes. An import has lost its
    // path inside ReadFromData and keeps the title it was given there.
    if (!mFilePath.empty())
        mDocumentTitle.reset();
    RecordDiskStamp();
    return true;
}

bool SCNSDocument::ReadFromData(std::string_view data, const std::string& type) {
    SCDocumentFactory* factory = SCDocumentFactory::GetInstance().get();
    if (!factory)
        return false;
    // A type the application does not know is told by the file's own extension.
    std::string extension = ExtensionForType(type);
    if (extension.empty())
        extension = ExtensionOf(LastPathComponent(mFilePath));
    const std::string displayName = GetDisplayName();
    // The factory gets this object as owner, so a half-made document may already have counted
    // changes; a failed read restores the count.
    const int changeCount = mChangeCount;
    std::unique_ptr<SCDocument> document;
    try {
        document = factory->OpenDocument(this, data, extension, displayName);
    } catch (...) {
        document.reset();
    }
    if (!document) {
        mChangeCount = changeCount;
        return false;
    }
    // The factory's read knows the version: the data is parsed once.
    mIsOlderXML = document->WasReadFromOlderVersion();
    SetSCDocument(std::move(document));

    // Native data keeps its path, and so does a file named .svx unless it was opened as a
    // template. Anything else becomes untitled, so that saving cannot write native XML over the
    // source: "Notes.rtf" read as RTF turns into a document titled "Notes" with no path.
    if (!IsNativeType(type)) {
        // Without content types on this platform every file counts as XML by its extension.
        const std::string fileExtension = ExtensionOf(LastPathComponent(mFilePath));
        if (fileExtension == "svx" && !IsScreenplayTemplate(type)) {
            mFileType = kNativeType;
        } else {
            if (fileExtension == "svxt")
                mFileType = kTemplateType;
            // Needs the final mFileType, which chooses the form of the title, and the name taken
            // before the path is cleared.
            SetUniqueDisplayName(displayName);
            mFilePath.clear();
            mDiskStamp.reset();
        }
    }
    SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
    return true;
}

void SCNSDocument::SetSCDocument(std::unique_ptr<SCDocument> document) {
    // The old document stays alive until the undo manager made with its core document is gone. It
    // also loses its back pointer before release, because this object already belongs to the new
    // document and must not receive calls from the old one's teardown.
    std::shared_ptr<SCDocument> previous = std::exchange(mSCDocument, std::shared_ptr<SCDocument>(std::move(document)));
    mUndoManager.reset();
    if (previous)
        previous->ForgetNSDocument();
    previous.reset();
    InstallUndoManager();
}

void SCNSDocument::ResetUndoManager() {
    mUndoManager.reset();
    InstallUndoManager();
}

// Leaves no undo manager while there is no platform document or it has no core document.
void SCNSDocument::InstallUndoManager() {
    if (mSCDocument && mSCDocument->GetDocument())
        mUndoManager = std::make_unique<SCUndoManager>(mSCDocument->GetDocument());
}

// ---- file, type and names ----

void SCNSDocument::SetFilePath(const std::string& path) {
    // A title only stands in for a missing path, so a new path drops it, while clearing the path
    // keeps it.
    if (!path.empty())
        mDocumentTitle.reset();
    mFilePath = path.empty() ? std::string() : NormalizePath(path);
    // The old stamp describes another file and would make the next save report a change.
    mDiskStamp.reset();
    if (!mFilePath.empty())
        RecordDiskStamp();
}

// A title wins over the file name, and the file name keeps its extension: "/a/Draft.svx" shows as
// "Draft.svx".
std::string SCNSDocument::GetDisplayName() const {
    if (mDocumentTitle)
        return *mDocumentTitle;
    if (!mFilePath.empty())
        return LastPathComponent(mFilePath);
    return kUntitled;
}

std::string SCNSDocument::GetNameOfFile() const {
    return mFilePath.empty() ? std::string() : NameWithoutExtension(LastPathComponent(mFilePath));
}

std::string SCNSDocument::NameWithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The type picks the title. Legacy files take the bare name with no check for duplicates; imports
// and legacy templates take it and are numbered if needed; a screenplay template "Pilot.svxt"
// gives "Untitled Pilot"; the rest become "Untitled Document".
void SCNSDocument::SetUniqueDisplayName(const std::string& name) {
    const std::string base = NameWithoutExtension(name);
    if (IsLegacyFileType(mFileType)) {
        mDocumentTitle = base;
        return;
    }
    std::string title;
    if (IsImportedFileType(mFileType) || IsLegacyTemplateType(mFileType))
        title = base;
    else if (IsScreenplayTemplate(mFileType))
        title = std::string(kUntitled) + " " + base;
    else
        title = kUntitledDocument;
    std::vector<std::string> names;
    if (mController) {
        // Names are compared without extensions, so an open "Notes.svx" makes "Notes" taken. This
        // document is left out, or it would collide with its own present name.
        for (const SCNSDocument* other : mController->GetOpenDocuments()) {
            if (other && other != this)
                names.push_back(NameWithoutExtension(other->GetDisplayName()));
        }
    }
    mDocumentTitle = CreateUniqueName(names, title);
}

std::string SCNSDocument::CreateUniqueName(const std::vector<std::string>& names, const std::string& base) {
    std::string candidate = base;
    // Numbers start at 2: with "Notes" and "Notes 2" taken the answer is "Notes 3".
    for (int number = 2; std::find(names.begin(), names.end(), candidate) != names.end(); ++number)
        candidate = base + " " + std::to_string(number);
    return candidate;
}

// Differs from GetDisplayName only in the last step: with neither title nor path it asks the
// platform document instead of answering "Untitled".
std::string SCNSDocument::GetDescription() const {
    if (mDocumentTitle)
        return *mDocumentTitle;
    if (!mFilePath.empty())
        return LastPathComponent(mFilePath);
    return mSCDocument ? mSCDocument->GetName(0) : std::string();
}

// ---- types ----

bool SCNSDocument::IsImportedFileType(const std::string& type) {
    return type == kPlainTextType || type == kRTFType || type == kPDFType;
}

std::vector<std::string> SCNSDocument::WritableTypes() {
    return {kNativeType,
            kTemplateType,
            "example.scrivora.fcf",
            kHTMLType,
            kRTFType,
            kPlainTextType,
            "example.scrivora.scheduling.sex",
            kLayoutTextType,
            "example.scrivora.asbe.txt",
            "example.scrivora.tabdelimited.txt"};
}

// Save As writes the document's own format (SaveDocumentAs), so its panel offers only that; the
// other forms are exports.
std::vector<std::string> SCNSDocument::WritableTypesForSaveOperation(int operation) const {
    if (operation == kSaveAsOperation)
        return {kNativeType};
    return WritableTypes();
}

// The empty answer for an unknown type matters to ReadFromData, which then goes by the file's own
// extension.
std::string SCNSDocument::ExtensionForType(const std::string& type) {
    for (const TypeRow& row : kTypes) {
        if (type == row.type)
            return row.extension;
    }
    // This type can be written but has no row in kTypes, so its extension is answered here.
    if (type == "example.scrivora.asbe.txt")
        return "txt";
    return {};
}

std::string SCNSDocument::TypeForExtension(const std::string& extension) {
    std::string lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first row of an extension is the type a file of it opens as.
    for (const TypeRow& row : kTypes) {
        if (lower == row.extension)
            return row.type;
    }
    return {};
}

// ---- modified state ----

void SCNSDocument::UpdateChangeCount(int kind) {
    // Moves on each call, even one that clears the count, so it tells edits apart where the count
    // can return to an earlier value.
    ++mEditStamp;
    // Kind 0 adds a change, 1 takes one back and 2 clears them; other kinds leave the count as it
    // is.
    if (kind == 0)
        ++mChangeCount;
    else if (kind == 1)
        --mChangeCount;
    else if (kind == 2)
        mChangeCount = 0;
}

// ---- saving ----

bool SCNSDocument::SaveDocument() {
    FirstSaveMessage();
    // Only a native file is saved in place. An untitled document, or one whose type is not native,
    // goes through the panel.
    if (mFilePath.empty() || !IsNativeType(mFileType))
        return SaveDocumentAs();
    // A file of a newer version holds what this version cannot keep: the writer chooses another
    // file or keeps the document unsaved.
    if (mSCDocument && mSCDocument->GetFileVersion() == SCDocument::FileVersion::kNewer) {
        // An answer of 0 goes on to Save As; any other ends the save with the file untouched and
        // the document still unsaved.
        if (ShowAlert(kNewerFileMessagePrefix + GetDisplayName() + kNewerFileMessageSuffix, kNewerFileInformative, 1,
                      nullptr, nullptr, kSaveAsButton) != 0)
            return false;
        return SaveDocumentAs();
    }
    return WriteSafelyToURL(mFilePath, kNativeType, kSaveOperation);
}

bool SCNSDocument::SaveDocumentAs() {
    FirstSaveMessage();
    if (!mController)
        return false;
    // The proposal replaces the last extension: "Draft.rtf" becomes "Draft.svx", and "Untitled"
    // becomes "Untitled.svx".
    const std::string proposed = NameWithoutExtension(GetDisplayName()) + ".svx";
    const std::optional<SCSavePanelChoice> chosen =
        mController->RunSavePanel(*this, proposed, WritableTypesForSaveOperation(kSaveAsOperation));
    if (!chosen || chosen->path.empty())
        return false;
    return WriteSafelyToURL(chosen->path, kNativeType, kSaveAsOperation);
}

bool SCNSDocument::SaveToURL(const std::string& path, const std::string& type, int operation) {
    if (path.empty())
        return false;
    // An export in another form must never replace the document's own file.
    if (operation == kSaveToOperation && IsSameFile(NormalizePath(path), mFilePath))
        return false;
    return WriteSafelyToURL(path, type, operation);
}

bool SCNSDocument::WriteSafelyToURL(const std::string& path, const std::string& type, int operation) {
    const std::string destination = NormalizePath(path);
    // Stays set until this method returns, since WriteNonNativeType takes the exporter's file name
    // from it.
    const WriteDestination writing(mWriteToPath, destination);
    const std::string name = GetDisplayName();
    // The stamp describes only the document's own file, so a write elsewhere has nothing to
    // compare. An answer of 0 writes anyway; any other leaves the newer file alone.
    if (operation != kSaveToOperation && IsSameFile(destination, mFilePath) && FileChangedOnDisk()) {
        if (ShowAlert(kChangedOnDiskMessage, kChangedOnDiskInformative, 1, nullptr, nullptr, kSaveAnywayButton) != 0)
            return false;
    }
    if (operation == kSaveAsOperation && mSCDocument && mSCDocument->GetDocument())
        mSCDocument->GetDocument()->AddReference();
    // Made in full before the file is touched, so a failed serialisation or export leaves the
    // destination as it was.
    const std::optional<std::string> data = DataOfType(type);
    if (!data) {
        ShowAlert("The document \"" + name + "\" could not be saved.", std::string(), 0);
        return false;
    }
    try {
        // The file keeps the old file's permission bits; a new one gets what the umask leaves of
        // 0666. The creation flags of the documents choose nothing here.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        sv::WriteFileAtomically(destination, *data, 0666 & ~mask);
    } catch (const std::exception& e) {
        ShowAlert("The document \"" + name + "\" could not be saved.", e.what(), 0);
        return false;
    }
    // A save-to is an export and leaves path, type and change count alone. Save and save-as adopt
    // the destination; any further operation clears the count but keeps the path.
    if (operation != kSaveToOperation) {
        if (operation == kSaveAsOperation || operation == kSaveOperation) {
            SetFilePath(destination);
            mFileType = type;
            // The file now holds this version's form.
            if (mSCDocument && IsNativeType(type))
                mSCDocument->SetFileVersion(SCDocument::FileVersion::kCurrent);
        }
        // Cleared only once the write has succeeded, and before DidSave and DidSaveAs, which thus
        // find path, type and count settled.
        UpdateChangeCount(2);
        // The write itself altered the file's time and perhaps its inode; with the old stamp the
        // next save would mistake it for a foreign change.
        RecordDiskStamp();
        if (mSCDocument)
            mSCDocument->DidSave(LastPathComponent(destination));
        if (operation == kSaveAsOperation && mSCDocument)
            mSCDocument->DidSaveAs(destination);
        if (mController && operation <= kSaveAsOperation)
            mController->NoteDocumentSaved(*this, destination);
    }
    return true;
}

std::optional<std::string> SCNSDocument::DataOfType(const std::string& type) {
    return IsNativeType(type) ? WriteNativeType() : WriteNonNativeType(type);
}

std::optional<std::string> SCNSDocument::WriteNativeType() {
    SCDocumentFactory* factory = SCDocumentFactory::GetInstance().get();
    if (!mSCDocument || !factory)
        return std::nullopt;
    // A failure of any kind becomes an empty answer, for which WriteSafelyToURL shows the alert.
    // DidWriteDocument runs only after the text exists, and an exception from it also fails the
    // write.
    try {
        std::string text = factory->SaveDocumentToXML(mSCDocument.get());
        mSCDocument->DidWriteDocument();
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> SCNSDocument::WriteNonNativeType(const std::string& type) {
    if (!mSCDocument)
        return std::nullopt;
    try {
        // The document writes its own template form; the remaining types go to the registered
        // exporters, and a type without one answers nothing.
        if (IsScreenplayTemplate(type))
            return mSCDocument->WriteDocumentText(true);
        const SCExportRegistry* exporters = SCExportRegistry::GetInstance().get();
        if (!exporters)
            return std::nullopt;
        return exporters->Export(type, *mSCDocument, LastPathComponent(mWriteToPath));
    } catch (...) {
        return std::nullopt;
    }
}

// ---- reverting and closing ----

bool SCNSDocument::RevertDocumentToSaved() {
    if (mFilePath.empty())
        return false;
    return RevertToContentsOfURL(mFilePath, mFileType.empty() ? std::string(kNativeType) : mFileType);
}

bool SCNSDocument::RevertToContentsOfURL(const std::string& path, const std::string& type) {
    const std::string name = LastPathComponent(path);
    std::unique_ptr<SVProgressInterface> progress;
    if (SVDialogFactory* dialogs = SVDialogFactory::GetInstance().get())
        progress = dialogs->NewProgressDialog(name, true, true);
    if (progress)
        progress->StartWithCaption("Reverting " + name, SVGenericRange<std::uint32_t>(0, 0));
    // The file is read into a new platform document; the current one stays until that worked.
    const std::optional<std::string> data = ReadRegularFile(path);
    bool reverted = false;
    if (data) {
        // As in ReadFromURL, the path goes in ahead of the read because the name and fallback
        // extension may come from it.
        const std::string oldPath = std::exchange(mFilePath, NormalizePath(path));
        const int changeCount = mChangeCount;
        reverted = ReadFromData(*data, type);
        if (reverted) {
            // The contents now come from the file, so no change is pending, and the stamp is taken
            // anew because the file may have changed since the last one.
            mChangeCount = 0;
            RecordDiskStamp();
        } else {
            mFilePath = oldPath;
            mChangeCount = changeCount;
        }
    }
    // Posted after a failed revert as well, so the progress started above is told to stop either
    // way.
    SVNotificationCenter::GetInstance().PostNotification(SVProgressMessages::kStopProgress);
    // Has to follow the reset of the count, which would wipe it out. The mark makes a document of
    // an older format due for saving in the current one.
    if (reverted && mIsOlderXML && mSCDocument)
        mSCDocument->SetModified(true);
    return reverted;
}

bool SCNSDocument::CanCloseDocument() {
    // Asked before the check for edits, so the platform document can refuse to close even when
    // nothing changed.
    if (mSCDocument && !mSCDocument->CanClose())
        return false;
    if (!IsDocumentEdited())
        return true;
    // Modal (no parent window): Save is the default, Cancel the escape, Don't Save the third.
    const int answer = ShowSheetAlert(std::string(),
                                      "Do you want to save the changes made to the document \"" + GetDisplayName() +
                                          "\"?",
                                      "Your changes will be lost if you don't save them.", kCancelButton, kSaveButton,
                                      kDontSaveButton, true, true, true);
    // Closing then depends on the save: a dismissed save panel or a failed write answers false and
    // keeps the document open.
    if (answer == kSheetFirstButton)
        return SaveDocument();
    return answer == kSheetThirdButton; // Cancel, or the alert dismissed, keeps it open
}

void SCNSDocument::Close() {
    mUndoManager.reset();
    // Moved into a local, so this object already has no document while the old one is released at
    // the end of the method. Clearing the back pointer first keeps that teardown from calling in
    // here.
    std::shared_ptr<SCDocument> document = std::move(mSCDocument);
    if (document)
        document->ForgetNSDocument();
}

// ---- the file on disk ----

std::optional<SCNSDocument::DiskStamp> SCNSDocument::ReadDiskStamp(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // The time is kept in whole nanoseconds, so 2 s and 5 ns become 2000000005. Device and inode
    // reveal a replaced file, size and time one edited in place.
    return DiskStamp{status.st_dev, status.st_ino, status.st_size,
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// Without a stamp there is nothing to compare and the answer is false; a file that has vanished
// since the stamp counts as changed.
bool SCNSDocument::FileChangedOnDisk() const {
    if (mFilePath.empty() || !mDiskStamp)
        return false;
    const std::optional<DiskStamp> now = ReadDiskStamp(mFilePath);
    return !now || !(*now == *mDiskStamp);
}

// An empty path or an unreadable entry leaves no stamp, and FileChangedOnDisk then reports no
// change.
void SCNSDocument::RecordDiskStamp() { mDiskStamp = ReadDiskStamp(mFilePath); }

std::string SCNSDocument::NormalizePath(const std::string& path) {
    if (path.empty())
        return path;
    std::string absolute = path;
    // A relative path is tied to the current folder now, so a later change of folder does not move
    // the document: "b.svx" in "/a" becomes "/a/b.svx". If the folder cannot be told, the path
    // stays relative.
    if (absolute.front() != '/') {
        std::array<char, PATH_MAX> folder{};
        if (::getcwd(folder.data(), folder.size()))
            absolute = std::string(folder.data()) + "/" + absolute;
    }
    return sv::fs::NormalizePath(absolute);
}
