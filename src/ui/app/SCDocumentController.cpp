/*
 * Holds the program's open documents as their owner and carries them through opening, showing,
 * saving, closing and the list of recent files. Opens run one at a time: while one is in progress,
 * mOpening sends further opens and quits to queues, which RunQueued empties afterwards, opens
 * first and then quits. A new document passes through AddDocument, which puts it at the front of
 * mDocuments, so the front document is the one added last. Closing takes the document out of that
 * list before its Close runs, and destroys it on return.
 */
#include "ui/app/SCDocumentController.h"

#include "core/services/app/SVAutoSaveSuspender.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindowController.h"
#include "ui/app/SCGalleyDocument.h"
#include "ui/app/SCScrivoraDocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

// The first controller constructed takes this place. Others leave it alone, and it becomes free
// again only when that first one is destroyed.
SCDocumentController* gShared = nullptr;

// The canonical form of the path (links resolved); the path itself when it does not resolve.
std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// An empty path matches nothing, so a document that has no file yet is never taken for another
// one.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty())
        return false;
    if (CanonicalPath(a) == CanonicalPath(b))
        return true;
    // Hard links to one file have different canonical paths, so device and inode numbers are
    // compared as well.
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Why the path names no file that can be read; nothing when it names one.
std::optional<std::string> UnreadableReason(const std::string& path) {
    // stat follows links, so a link to a regular file passes while a folder or a pipe is refused.
    // Each errno is read straight after the call that set it, before another call can change it.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::string(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return std::string("It is not a file.");
    if (::access(path.c_str(), R_OK) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last path component is searched, so a dot in a folder's name does not count:
// "/a.b/draft" gives an empty extension and "/a/draft.tar.gz" gives "gz". The case of the letters
// is kept.
std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// A file URL of an absolute path, with the characters outside the unreserved set and "/"
// percent-encoded.
std::string FileURL(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        // The byte must be unsigned, as isalnum is undefined for negative values and the shift
        // below has to give an index from 0 to 15. A space, 0x20, becomes "%20", and the UTF-8
        // bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            url += c;
        else
            url.append({'%', digits[byte >> 4], digits[byte & 15]});
    }
    return url;
}

// Marks the controller as opening for the length of one open.
class OpeningFlag {
public:
    // The destructor sets false rather than the earlier value, so two of these must not be nested
    // on one flag. It also clears the flag when an open ends by an exception.
    explicit OpeningFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~OpeningFlag() { mFlag = false; }
    OpeningFlag(const OpeningFlag&) = delete;
    OpeningFlag& operator=(const OpeningFlag&) = delete;

private:
    bool& mFlag;
};

} // namespace

SCDocumentController::SCDocumentController() {
    if (!gShared)
        gShared = this;
}

SCDocumentController::~SCDocumentController() {
    // Documents go before the controller they may ask.
    while (!mDocuments.empty())
        mDocuments.pop_back();
    // A controller that never became the shared one must not clear the pointer to the one that
    // did.
    if (gShared == this)
        gShared = nullptr;
}

SCDocumentController* SCDocumentController::GetShared() { return gShared; }

// ---- opening ----

SCNSDocument* SCDocumentController::OpenDocumentWithContentsOfURL(const std::string& path, bool display,
                                                                  Completion completion) {
    if (mOpening) {
        // Never two documents half built at once: this one waits for the open in progress.
        mPendingOpens.push_back({path, display, std::move(completion)});
        // Null means "queued" here as well as "failed", so a caller that needs the outcome has to
        // take it from the completion.
        return nullptr;
    }
    SCNSDocument* document = DoOpen(path, display, completion);
    RunQueued();
    return document;
}

SCNSDocument* SCDocumentController::DoOpen(const std::string& path, bool display, const Completion& completion) {
    const OpeningFlag opening(mOpening);
    const SVAutoSaveSuspender noAutosave;
    const std::string name = FileNameOf(path);
    std::unique_ptr<SVProgressInterface> progress;
    // Without a dialog factory, progress stays null and the open goes on without showing any.
    if (SVDialogFactory* dialogs = SVDialogFactory::GetInstance().get())
        progress = dialogs->NewProgressDialog(name, false, false);
    if (progress) {
        progress->Start(SVGenericRange<std::uint32_t>(0, 0), true);
        progress->SetCaption(name);
    }

    bool wasAlreadyOpen = false;
    // Looking among the open documents first keeps one file from being held by two documents. One
    // found here is not read again, and display has no effect on it.
    SCNSDocument* document = FindDocumentForPath(path);
    if (document) {
        wasAlreadyOpen = true;
    } else if (const std::optional<std::string> reason = UnreadableReason(path)) {
        // The document classes never see a path without a readable file: the writer is told here.
        ShowAlert("The document \"" + name + "\" could not be opened.", *reason, kAlertOK);
    } else {
        // When reading fails, the half-made document is destroyed at the end of this branch
        // without ever entering mDocuments, and the completion receives null.
        auto made = std::make_unique<SCScrivoraDocument>(this);
        if (made->ReadFromURL(path, SCNSDocument::TypeForExtension(ExtensionOf(path)))) {
            document = AddDocument(std::move(made), display);
            if (!document->GetFilePath().empty())
                NoteNewRecentDocument(document->GetFilePath());
        }
    }
    // The progress ends before the completion runs. mOpening is still set at that point, so an
    // open requested by the completion is queued instead of nested.
    progress.reset();
    if (completion)
        completion(document, wasAlreadyOpen);

    if (document) {
        if (auto* galley = dynamic_cast<SCGalleyDocument*>(document->GetSCDocument())) {
            // The script is the subject that observers of documents follow.
            const auto* script = dynamic_cast<const SVSPDocument*>(galley->GetDocument());
            // The notification is posted even when there is no script, then with a null sender. A
            // file that was already open is announced again too.
            SVSubject* sender = script ? script->GetScript() : nullptr;
            SVNotificationCenter::GetInstance().PostNotificationWithInfo(kDocumentOpened, FileURL(CanonicalPath(path)),
                                                                         sender);
        }
    }
    TrackOpenFile(document);
    return document;
}

void SCDocumentController::RunQueued() {
    while (!mOpening && !mPendingOpens.empty()) {
        // The entry leaves the queue before it is opened, because its completion may add further
        // entries to the same queue. Those are handled by later passes of this loop, in the order
        // they came.
        PendingOpen next = std::move(mPendingOpens.front());
        mPendingOpens.pop_front();
        DoOpen(next.path, next.display, next.completion);
    }
    if (mOpening || mPendingQuits.empty())
        return;
    // The requests are moved out first, so a quit that leads back into RunQueued finds none
    // waiting and none runs twice.
    std::vector<std::function<void()>> quits = std::move(mPendingQuits);
    mPendingQuits.clear();
    for (const auto& quit : quits)
        quit();
}

void SCDocumentController::OpenURLs(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        OpenDocumentWithContentsOfURL(path, true, [](SCNSDocument*, bool) {});
}

SCNSDocument* SCDocumentController::NewDocument() {
    auto document = std::make_unique<SCScrivoraDocument>(this);
    if (!document->InitWithType())
        return nullptr;
    return AddDocument(std::move(document), true);
}

SCNSDocument* SCDocumentController::AddDocument(std::unique_ptr<SCNSDocument> document, bool show) {
    if (!document)
        return nullptr;
    // The raw pointer is taken before the move below leaves the parameter null.
    SCNSDocument* added = document.get();
    mDocuments.insert(mDocuments.begin(), std::move(document));
    if (SCDocument* platform = added->GetSCDocument()) {
        if (!added->GetFilePath().empty())
            platform->DidOpenFile(added->GetFilePath());
        platform->SetName(added->GetDisplayName());
        if (show)
            platform->ShowWindow();
    }
    return added;
}

void SCDocumentController::RequestQuit(std::function<void()> quit) {
    if (!quit)
        return;
    if (mOpening) {
        mPendingQuits.push_back(std::move(quit));
        return;
    }
    quit();
}

// ---- the documents ----

std::vector<SCNSDocument*> SCDocumentController::GetOpenDocuments() const {
    // The pointers do not own the documents. The copied list survives changes to mDocuments, but a
    // pointer in it dangles once its document is closed.
    std::vector<SCNSDocument*> documents;
    documents.reserve(mDocuments.size());
    for (const auto& document : mDocuments)
        documents.push_back(document.get());
    return documents;
}

SCNSDocument* SCDocumentController::FindDocumentForPath(const std::string& path) const {
    for (const auto& document : mDocuments) {
        if (SameFile(document->GetFilePath(), path))
            return document.get();
    }
    return nullptr;
}

SCNSDocument* SCDocumentController::GetFrontDocument() const {
    return mDocuments.empty() ? nullptr : mDocuments.front().get();
}

// ---- saving ----

std::optional<SCSavePanelChoice> SCDocumentController::RunSavePanel(SCNSDocument& document, const std::string& proposedName,
                                                              const std::vector<std::string>& types) {
    if (!mSavePanel)
        return std::nullopt;
    return mSavePanel(document, proposedName, types);
}

void SCDocumentController::NoteDocumentSaved(SCNSDocument& /*document*/, const std::string& path) {
    NoteNewRecentDocument(path);
}

bool SCDocumentController::SaveDocumentTo(SCNSDocument& document, const std::string& path, const std::string& type) {
    return document.SaveToURL(path, type, SCNSDocument::kSaveToOperation);
}

// ---- closing ----

bool SCDocumentController::CloseDocument(SCNSDocument& document) {
    if (!document.CanCloseDocument())
        return false;
    // The search follows CanCloseDocument because an iterator taken earlier would not survive a
    // change to the list made during that call.
    const auto found = std::find_if(mDocuments.begin(), mDocuments.end(),
                                    [&document](const auto& held) { return held.get() == &document; });
    if (found == mDocuments.end())
        return false;
    // Code reached from Close no longer finds this document in the list. The object is destroyed
    // when this function returns, so the caller's reference must not be used after a true answer.
    std::unique_ptr<SCNSDocument> closing = std::move(*found);
    mDocuments.erase(found);
    closing->Close();
    return true;
}

// Unlike CloseDocument, this does not ask CanCloseDocument, so nothing can refuse the close.
void SCDocumentController::CloseWithoutSaving(SCNSDocument& document) {
    const auto found = std::find_if(mDocuments.begin(), mDocuments.end(),
                                    [&document](const auto& held) { return held.get() == &document; });
    if (found == mDocuments.end())
        return;
    std::unique_ptr<SCNSDocument> closing = std::move(*found);
    mDocuments.erase(found);
    closing->Close();
}

bool SCDocumentController::CloseAllDocuments() {
    // This runs while all the documents are still in the list, and it has already run if one of
    // them then refuses to close.
    if (mSessionEnder)
        mSessionEnder();
    // Each successful close removes the front document, which is what ends the loop. After a
    // refusal, the documents closed before it stay closed.
    while (!mDocuments.empty()) {
        if (!CloseDocument(*mDocuments.front()))
            return false;
    }
    return true;
}

// ---- recent documents ----

std::vector<std::string> SCDocumentController::GetRecentDocumentPaths() const {
    std::string stored;
    SVPreferences().GetString(kRecentDocumentsKey, stored);
    std::vector<std::string> paths;
    std::istringstream lines(stored);
    for (std::string line; std::getline(lines, line);) {
        // Stored lines that are not absolute paths are dropped, as are those beyond the maximum.
        if (!line.empty() && line.front() == '/' &&
            static_cast<int>(paths.size()) < kMaximumRecentDocuments)
            paths.push_back(line);
    }
    return paths;
}

void SCDocumentController::NoteNewRecentDocument(const std::string& path) {
    // A path with a line break cannot be kept in the one-per-line list.
    if (!mKeepsRecent || path.empty() || path.find('\n') != std::string::npos)
        return;
    std::vector<std::string> paths = GetRecentDocumentPaths();
    // Removing the path before inserting it moves a known file to the top without a duplicate:
    // with A, B, C stored, noting B gives B, A, C. A new path in a full list pushes out the last,
    // oldest one.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (static_cast<int>(paths.size()) > kMaximumRecentDocuments)
        paths.resize(kMaximumRecentDocuments);
    StoreRecent(paths);
}

void SCDocumentController::ClearRecentDocuments() { StoreRecent({}); }

void SCDocumentController::StoreRecent(const std::vector<std::string>& paths) const {
    std::string joined;
    for (const std::string& path : paths)
        joined += path + "\n";
    try {
        SVPreferences().SetString(kRecentDocumentsKey, joined);
    } catch (...) {
        // Settings that cannot be written lose the list's update, never the open or the save.
    }
}

std::string SCDocumentController::UsageEventForType(const std::string& type) {
    if (type == SCNSDocument::kRTFType)
        return "OpenRTF";
    if (type == SCNSDocument::kPlainTextType)
        return "OpenTXT";
    if (type == SCNSDocument::kPDFType)
        return "OpenPDF";
    // The empty answer tells TrackOpenFile that this type has no event to count.
    return {};
}

void SCDocumentController::TrackOpenFile(const SCNSDocument* document) {
    if (!document)
        return;
    const std::string event = UsageEventForType(document->GetFileType());
    if (!event.empty())
        TrackUsageEvent(event);
}
