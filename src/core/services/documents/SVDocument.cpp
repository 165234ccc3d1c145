/*
 * Joins a document to its platform document and passes file, window, name and print requests on to
 * it, answering false, null or empty when none is attached. The constructor attaches at once,
 * which also enters the document in the process-wide list; the destructor takes it out. An
 * optional delegate can hold back closing, the modified mark and a window placement. Export and
 * SaveAsNative both run through RunSavePanel into SaveAs, while Revert and MoveTo chain several
 * platform calls whose order protects the old file or window. The live list and the close
 * preventions are shared by all documents and have no lock.
 */
#include "core/services/documents/SVDocument.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/resources/SVStringResource.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVPrintOptionsInstaller.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVWindowState.h"
#include "core/services/documents/SVDocumentDelegate.h"
#include "core/services/documents/SVPlatformDocument.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

// The list is built on first use, so a document created during static initialisation already finds
// it.
std::vector<SVDocument*>& LiveDocuments() {
    static std::vector<SVDocument*> documents;
    return documents;
}

// A multiset, because one document may have several preventers at once and each needs an entry of
// its own.
std::multiset<const SVDocument*>& ClosePreventions() {
    static std::multiset<const SVDocument*> documents;
    return documents;
}

void RemoveFromLiveDocuments(const SVDocument* document) {
    std::vector<SVDocument*>& documents = LiveDocuments();
    documents.erase(std::remove(documents.begin(), documents.end(), document), documents.end());
}

std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Whether the file can be opened for reading now.
bool CanOpenForReading(const SVFileSpec& spec) {
    if (spec.IsEmpty() || !spec.Exists())
        return false;
    // A file that exists may still refuse to open; an exception on the way counts as unreadable,
    // so Revert can stop before it closes anything.
    try {
        SVFileStream stream(SVFile(spec), SVFileStream::kRead);
        return stream.IsOpen() && stream.GetOpenError() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Whether both specs lead to the same file on disk (also through links or other spellings).
bool IsSameFile(const SVFileSpec& a, const SVFileSpec& b) {
    if (a == b)
        return true;
    return SVFile(a).IsSame(SVFile(b));
}

} // namespace

SVDocumentReference::SVDocumentReference() : time(Now()) {}

SVDocument::SVDocument(SVPlatformDocument* platformDocument) : mUserData(SVUserDataCollection::Create()) {
    mWriterManager.SetChangeTracker(this);
    Attach(platformDocument);
}

// The list holds plain pointers, so an entry left behind would dangle for whoever walks
// GetDocuments.
SVDocument::~SVDocument() { RemoveFromLiveDocuments(this); }

void SVDocument::Attach(SVPlatformDocument* platformDocument) {
    // Attaching again keeps the existing references. The first entry matters because
    // GetCurrentReference takes back(), which is undefined on an empty vector.
    if (mReferences.empty())
        mReferences.emplace_back();
    mPlatformDocument = platformDocument;
    mHeaderBytes = {};
    mSavedSize = 0;
    // Removing before adding keeps a single entry for a document that is attached a second time.
    RemoveFromLiveDocuments(this);
    LiveDocuments().push_back(this);
}

void SVDocument::DetachFrom(const SVPlatformDocument* platformDocument) {
    // A late call from a former platform document is ignored: after a move from one to another,
    // the first going away must not cut the link to the second.
    if (mPlatformDocument == platformDocument)
        mPlatformDocument = nullptr;
}

void SVDocument::SetModified(bool modified) {
    if (!mPlatformDocument)
        return;
    SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentWasMarkedDirty);
    // An observer may have closed the platform document meanwhile.
    if (mPlatformDocument)
        mPlatformDocument->SetModified(modified);
}

void SVDocument::Redraw() {
    if (mPlatformDocument)
        mPlatformDocument->Redraw();
}

bool SVDocument::SaveCopyTo(const SVFileSpec& spec) {
    if (!mPlatformDocument || spec.IsEmpty())
        return false;
    const SVFile file(SVDirectory(spec.GetDirectory()), spec.GetName());
    return mPlatformDocument->WriteCopyTo(file);
}

int SVDocument::Export() { return RunSavePanel(GetExportFormats(), GetTitle(), "Export", 1); }

int SVDocument::SaveAsNative() { return RunSavePanel(GetSaveAsFormats(), std::string(), std::string(), 0); }

int SVDocument::RunSavePanel(const SVSaveAsFormatList& formats, const std::string& proposedName,
                             const std::string& label, int flag) {
    // This needs to be a named local: it lives until SaveAs has returned, whereas an unnamed
    // temporary would put the options back before the panel runs.
    const SVPrintOptionsScope printOptions(GetPrintSpec());
    return SaveAs(formats, proposedName, label, flag);
}

int SVDocument::SaveAs(const SVSaveAsFormatList& formats, const std::string& proposedName, const std::string& label,
                       int flag) {
    // The two lists run in parallel: entry i of both describes formats[i].
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    descriptions.reserve(formats.size());
    extensions.reserve(formats.size());
    for (const SVSaveAsFormat& format : formats) {
        descriptions.push_back(format.GetDescription());
        extensions.push_back(format.GetExtension());
    }
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    if (!factory)
        return 0;
    const std::unique_ptr<SVSaveAsDialogImp> dialog =
        factory->NewSaveAsDialog(*this, descriptions, extensions, proposedName, label);
    return dialog ? dialog->Run(flag) : 0;
}

bool SVDocument::Revert() {
    // The spec is copied before closing, since GetFileSpec answers an empty one once the platform
    // document is gone.
    const SVFileSpec spec = GetFileSpec();
    SVApp* app = SVApp::GetInstance();
    // Closing first would lose the window for nothing when the file cannot come back.
    if (!mPlatformDocument || !app || !CanOpenForReading(spec))
        return false;
    // Closing may release the platform document and with it the last owner of this document.
    const std::shared_ptr<SVDocument> keepAlive = weak_from_this().lock();
    SetClosing(true);
    mPlatformDocument->Close();
    return app->OpenDocument(spec);
}

SVCommand SVDocument::CreateCommand(int /*commandID*/) { return SVCommand(); }

SVFileSpec SVDocument::GetFileSpec() const {
    return mPlatformDocument ? mPlatformDocument->GetFileSpec() : SVFileSpec();
}

std::string SVDocument::GetTitle() const { return GetName(1); }

SVSaveAsFormat SVDocument::FindSaveAsFormat(const std::string& /*key*/) const { return SVSaveAsFormat(); }

SVSaveAsFormat SVDocument::FindExportFormat(const std::string& /*key*/) const { return SVSaveAsFormat(); }

bool SVDocument::CanClose() { return !mDelegate || mDelegate->CanClose(*this); }

bool SVDocument::IsModified() const {
    // The delegate can only hide a modification; when it allows the report, the platform's mark
    // still decides.
    if (mDelegate && !mDelegate->MayReportModified(*this))
        return false;
    return mPlatformDocument && mPlatformDocument->IsModified();
}

std::string SVDocument::GetName(int form) const {
    if (!mPlatformDocument)
        return std::string();
    std::string name = mPlatformDocument->GetName(form);
    if (form == 1) {
        // Only the last extension goes: "report.v2.txt" becomes "report.v2". A name whose only dot
        // comes first, such as ".notes", becomes empty.
        const std::string::size_type dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    return name;
}

void SVDocument::SetName(const std::string& name) {
    if (mPlatformDocument)
        mPlatformDocument->SetName(name);
    if (mDelegate)
        mDelegate->DocumentRenamed(*this, name);
}

bool SVDocument::Save() { return mPlatformDocument && mPlatformDocument->Save(); }

bool SVDocument::HasFile() const { return mPlatformDocument && mPlatformDocument->HasFile(); }

SVWindow* SVDocument::GetWindow() const { return mPlatformDocument ? mPlatformDocument->GetWindow() : nullptr; }

void SVDocument::ApplyWindowState(const SVWindowState& state) {
    if (mDelegate && !mDelegate->MayApplyWindowState(*this, state))
        return;
    if (mPlatformDocument)
        mPlatformDocument->ApplyWindowState(state);
}

void SVDocument::CloseWindow() {
    // Set before the close so that code running during it already sees IsClosing as true.
    SetClosing(true);
    if (mPlatformDocument)
        mPlatformDocument->Close();
}

std::string SVDocument::GetPath() const {
    const SVFileSpec spec = GetFileSpec();
    if (!spec.IsEmpty() && spec.Exists())
        return spec.GetPath();
    return GetName();
}

void SVDocument::ReportDiskFull() const {
    ShowDiskFullAlert(GetPath());
    throw SVDiskFullException(0);
}

std::shared_ptr<SVPrintSpecImp> SVDocument::GetPrintSpec() const {
    return mPlatformDocument ? mPlatformDocument->GetPrintSpec() : nullptr;
}

bool SVDocument::MoveTo(const SVFileSpec& destination) {
    if (!mPlatformDocument || destination.IsEmpty())
        return false;
    // Both facts about the old file are taken before SaveTo, which may change what GetFileSpec
    // answers.
    const SVFileSpec old = GetFileSpec();
    const bool oldExisted = !old.IsEmpty() && old.Exists();
    if (!mPlatformDocument->SaveTo(destination))
        return false;
    // The old file is looked up again because the save may have removed it. The comparison with
    // the destination protects the new file: if the destination is a link to the old one, deleting
    // the old name could destroy what was just written.
    if (oldExisted && old.Exists() && !IsSameFile(old, destination))
        SVDirectory(old.GetDirectory()).DeleteChild(old.GetName());
    return true;
}

// The caller's vector receives the previous references in exchange.
void SVDocument::SwapReferences(std::vector<SVDocumentReference>& references) { mReferences.swap(references); }

void SVDocument::AddReference() { mReferences.emplace_back(); }

void SVDocument::ResetLoadState() {
    mHeaderBytes = {};
    mSavedSize = 0;
    if (mUserData)
        mUserData->Clear();
}

int SVDocument::GetBinarySize() const {
    // The size is measured by running the subclass's full Write into memory, so a call costs as
    // much as serialising the document.
    SVMemObject block(256);
    SVOStream out(block);
    Write(out);
    return block.GetSize();
}

const std::vector<SVDocument*>& SVDocument::GetDocuments() { return LiveDocuments(); }

bool SVDocument::IsClosePrevented(const SVDocument* document) { return ClosePreventions().count(document) > 0; }

// Only the address is kept, so a preventer does not keep the document alive.
SVDocClosePreventer::SVDocClosePreventer(const SVDocument& document) : mDocument(&document) {
    ClosePreventions().insert(mDocument);
}

SVDocClosePreventer::~SVDocClosePreventer() {
    std::multiset<const SVDocument*>& preventions = ClosePreventions();
    // Erasing by iterator removes one entry; erasing by value would drop them all. With two
    // preventers the count goes from 2 to 1 and the document stays protected.
    const auto found = preventions.find(mDocument);
    if (found != preventions.end())
        preventions.erase(found);
}

void ShowDiskFullAlert(const std::string& documentName) {
    const std::string message = GetStringResourceText(65010) + documentName + GetStringResourceText(65011);
    ShowAlert(message, std::string(), 0);
}
