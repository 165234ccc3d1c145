/*
 * Carries out the platform half of a document by passing file, name, save and modified-state
 * requests to the document object and display requests to the window. Each request checks its
 * target for null, so a windowless or detached document still answers. Save, SaveTo and SaveAs run
 * through the document object, which then adopts the file; SaveToFile serialises and writes by
 * itself and leaves the document's path and change count alone.
 */
#include "platform/documents/SCDocument.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/files/SVPathUtilities.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/print/SVPrintFactory.h"
#include "platform/app/SCApp.h"
#include "platform/documents/SCDocumentProxyObject.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/print/SCPrintFactory.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"
#include "platform/windows/SCWindow.h"

#include <sys/stat.h>

#include <QPageSize>
#include <QString>
#include <QWidget>

#include <cerrno>

namespace {

// The OS status of a destination folder that cannot be reached.
constexpr int kFolderNotFound = -120;

// New document files get what the umask leaves of 0666, as files the writer makes otherwise do.
mode_t NewFileMode() {
    // The mask can only be read by setting it, so the old one is put back at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

// The proxy asks for its elements while only the SCDocument part exists, so the virtual call
// reaches the base answer and the list starts empty until UpdateElements runs again.
SCDocument::SCDocument(SCNSDocument* nsDocument)
    : mProxy(sv::platform::CreateDocumentProxy(*this)), mPrintSetup(std::make_shared<SCPrintRecord>()),
      mNSDocument(nsDocument), mReplaceable(nsDocument == nullptr) {
    // Only the Qt print factory has a default paper: it is the system's default printer's.
    if (const auto* printers = dynamic_cast<const SCPrintFactory*>(SVPrintFactory::GetInstance().get()))
        mPrintSetup->SetPaper(printers->GetDefaultPaper());
    if (nsDocument) {
        const SCApp* app = SCApp::GetInstance();
        mReplaceable = app && app->IsLaunching();
        CloseReplaceableDocument();
    }
}

// The derived parts are already gone here, so the proxy has to forget the document before anything
// is signalled.
SCDocument::~SCDocument() { sv::platform::ReleaseDocumentProxy(std::move(mProxy)); }

void SCDocument::SetDocumentWindow(std::unique_ptr<SCWindow> window) { mWindow = std::move(window); }

void SCDocument::Redraw() {
    if (mWindow)
        mWindow->SetNeedsDisplay();
}

void SCDocument::SetModified(bool modified) {
    // Kind 0 adds one change and kind 2 resets the count, so a single false outweighs many earlier
    // trues.
    if (mNSDocument)
        mNSDocument->UpdateChangeCount(modified ? 0 : 2);
}

bool SCDocument::IsModified() const { return mNSDocument && mNSDocument->IsDocumentEdited(); }

std::string SCDocument::GetName(int /*form*/) const {
    if (mWindow)
        return mWindow->GetNormalizedTitle();
    // A document opened without a window (a conversion, a script) is named after its file.
    if (!HasFile())
        return std::string();
    // Form KC also folds compatibility characters: a full-width "Ａ" in the file name answers as a
    // plain "A".
    return QString::fromStdString(GetFileSpec().GetName()).normalized(QString::NormalizationForm_KC).toStdString();
}

void SCDocument::SetName(const std::string& name) {
    // A document without a file takes the name as its title too: its save panel proposes it.
    if (mNSDocument && mNSDocument->GetFilePath().empty() && !name.empty())
        mNSDocument->SetDisplayName(name);
    if (mWindow)
        mWindow->SetTitle(name);
}

bool SCDocument::Save() { return mNSDocument && mNSDocument->SaveDocument(); }

SVWindow* SCDocument::GetWindow() const { return mWindow.get(); }

SVWindowState SCDocument::GetWindowState() const {
    return mWindow ? mWindow->GetWindowState() : SVWindowState(SVGenericRect<int>(), SVWindowState::kUnset, false);
}

void SCDocument::ApplyWindowState(const SVWindowState& state) {
    if (mWindow)
        mWindow->ApplyWindowState(state);
}

bool SCDocument::SaveTo(const SVFileSpec& spec) {
    if (!mNSDocument || spec.IsEmpty())
        return false;
    // Save-as rather than save, so that the path is adopted and both DidSave and DidSaveAs follow
    // on success.
    return mNSDocument->SaveToURL(sv::fs::NormalizePath(spec.GetPath()), SCNSDocument::kNativeType,
                                  SCNSDocument::kSaveAsOperation);
}

// A copy is no save: the derived documents' save steps (notices, backups) do not run for it.
bool SCDocument::WriteCopyTo(const SVFile& file) { return SCDocument::SaveToFile(SVFileSpec(file.GetPath())) == 0; }

bool SCDocument::HasFile() const { return mNSDocument && !mNSDocument->GetFilePath().empty(); }

std::shared_ptr<SVPrintSpecImp> SCDocument::GetPrintSpec() const { return std::make_shared<SCPrintSpec>(mPrintSetup); }

SVFileSpec SCDocument::GetFileSpec() const {
    return HasFile() ? SVFileSpec(mNSDocument->GetFilePath()) : SVFileSpec();
}

void SCDocument::SetFileSpec(const SVFileSpec& spec) {
    if (mNSDocument)
        mNSDocument->SetFilePath(spec.IsEmpty() ? std::string() : spec.GetPath());
}

void SCDocument::Close() { CloseDocument(); }

void SCDocument::SaveAs() {
    if (mNSDocument)
        mNSDocument->SaveDocumentAs();
}

void SCDocument::ShowWindow() {
    if (mWindow)
        mWindow->Show();
}

void SCDocument::CloseDocument() {
    if (mNSDocument)
        mNSDocument->Close();
}

int SCDocument::SaveToFile(const SVFileSpec& destination) {
    if (destination.IsEmpty())
        return kFolderNotFound;
    try {
        // The text is complete before the writer exists, so a serialisation failure does not touch
        // the destination.
        const std::string text = WriteDocumentText(false);
        SVAtomicFileWriter writer(destination.GetPath(), NewFileMode());
        writer.Write(text);
        writer.Commit();
        return 0;
    } catch (const SVPathNotFoundException&) {
        return kFolderNotFound;
    } catch (const SVException& e) {
        // Callers read 0 as success, so an exception without a code answers EIO.
        return e.GetCode() != 0 ? e.GetCode() : EIO;
    } catch (const std::exception&) {
        return EIO;
    }
}

std::string SCDocument::GetDisplayName() const { return mNSDocument ? mNSDocument->GetDisplayName() : std::string(); }

void SCDocument::CloseReplaceableDocument() {
    const SCApp* app = SCApp::GetInstance();
    SCDocument* current = app ? app->GetCurrentDocument() : nullptr;
    // The new document may itself be current already and must not close itself.
    if (!current || current == this || !current->IsReplaceable() || current->HasFile())
        return;
    // The core document is asked about changes; without one nothing counts as modified and the
    // close goes ahead.
    const SVDocument* core = current->GetDocument();
    if (core && core->IsModified())
        return;
    current->CloseDocument();
}
