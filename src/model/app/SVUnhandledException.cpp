/*
 * Turns an escaped exception into a message and a detail, backs up the documents and ends the
 * process. The terminate handler and the handlers of caught exceptions both go through RunAndEnd,
 * which takes the stack and calls HandleUnhandledException, and both finish in EndProcess. They
 * share the flag gTerminating: once it is set, a further terminate skips the routine.
 * HandleUnhandledException itself returns to its caller and does not end the process.
 */
#include "model/app/SVUnhandledException.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/logs/SVCrashReporter.h"
#include "core/services/logs/SVFirstChanceTrace.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/loop/SVMainThread.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/scripttext/SVSPText.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sv::crash {

namespace {

// Set by whichever handler starts first and not cleared again, since the process is about to end.
std::atomic<bool> gTerminating{false};

constexpr auto kLockWait = std::chrono::milliseconds(200);

// Holds every text lock of a document for the backup, or none when one does not come in time.
class DocumentLocks {
public:
    // Takes the locks one after another, each with its own wait of up to kLockWait. A document of
    // neither type has nothing to lock and counts as complete.
    explicit DocumentLocks(SVDocument& document) {
        std::vector<SVTextInterface::Lock> locks;
        if (auto* galley = dynamic_cast<SVGalleyDocument*>(&document))
            locks.push_back(galley->GetText().GetLock());
        if (auto* script = dynamic_cast<SVSPDocument*>(&document))
            locks.push_back(script->GetTitlePage().GetLock());
        for (const SVTextInterface::Lock& lock : locks) {
            if (!lock)
                continue;
            if (!lock->try_lock_for(kLockWait)) {
                // The locks already taken stay in mHeld, so the destructor releases them although
                // the set is incomplete.
                mComplete = false;
                return;
            }
            mHeld.push_back(lock);
        }
    }
    ~DocumentLocks() {
        for (const SVTextInterface::Lock& lock : mHeld)
            lock->unlock();
    }
    DocumentLocks(const DocumentLocks&) = delete;
    DocumentLocks& operator=(const DocumentLocks&) = delete;

    bool IsComplete() const { return mComplete; }

private:
    std::vector<SVTextInterface::Lock> mHeld;
    bool mComplete = true;
};

// The document's name; a document whose platform gives none (no window) is named after its file.
std::string DocumentName(SVDocument& document) {
    // Guarded on its own, so a document that throws here loses only its name and still goes on to
    // the backup.
    try {
        std::string name = document.GetName();
        if (name.empty() && document.HasFile())
            name = document.GetFileSpec().GetName();
        return name;
    } catch (...) {
        return "Untitled";
    }
}

[[noreturn]] void EndProcess() {
    // _exit runs no exit handlers or static destructors and flushes no streams, so pending output
    // has to go out first.
    std::cout.flush();
    std::cerr.flush();
    ::_exit(kExitStatus);
}

// Takes the frames before anything is logged or backed up, then returns; the caller ends the
// process.
void RunAndEnd(const Description& description) {
    void* frames[sv::trace::kMaxFrames] = {};
    const int count = CaptureBacktrace(frames);
    HandleUnhandledException(description.message, description.detail, frames, count);
}

} // namespace

Description DescribeCurrent() {
    Description description;
    DescribeCurrentException(description.message, description.detail);
    return description;
}

// The caller's array must have room for sv::trace::kMaxFrames entries. The recorded frames are
// preferred because the stack of the throw is already unwound when a catch block runs; the
// fallback can only show the stack of this call.
int CaptureBacktrace(void** frames) {
    int count = GetFirstChanceFrames(frames, sv::trace::kMaxFrames);
    FlushFirstChanceTrace();
    if (count <= 0)
        count = ::backtrace(frames, sv::trace::kMaxFrames);
    return count < 0 ? 0 : count;
}

Outcome HandleUnhandledException(const std::string& message, const std::string& detail, void* const* frames,
                                 int count) {
    Outcome outcome;
    const bool mainThread = sv::IsMainThread();
    try {
        if (!message.empty())
            SVLogStream::Log("Unhandled exception: " + message);
    } catch (...) {
    }
    try {
        if (SVCrashReporter* reporter = SVCrashReporter::GetExisting()) {
            std::string text = "Unhandled exception";
            if (!message.empty())
                text += ": " + message;
            if (!detail.empty())
                text += " " + detail;
            reporter->ReportException(text, frames, count);
        }
    } catch (...) {
    }
    try {
        SVLogStream::Log("Backup directory: " + sv::backup::GetBackupFolder().GetPath());
        const std::vector<SVDocument*> documents = SVDocument::GetDocuments();
        for (SVDocument* document : documents) {
            if (!document || !document->IsModified())
                continue;
            // Counted before the backup is tried, so a document that is skipped, fails or throws
            // leaves backedUp behind. With three modified documents, one of them still locked, the
            // counts are 3 and 2 and the alert takes kAlertNotBackedUp.
            ++outcome.modified;
            const std::string name = DocumentName(*document);
            SVLogStream::Log("Backing up: " + name);
            if (mainThread) {
                outcome.backedUp += sv::backup::BackupDocument(*document, name) ? 1 : 0;
                continue;
            }
            const DocumentLocks locks(*document);
            if (locks.IsComplete())
                outcome.backedUp += sv::backup::BackupDocument(*document, name, false) ? 1 : 0;
        }
    } catch (...) {
        // Logging may be the very thing that failed, so this report is guarded too.
        try {
            SVLogStream::Log("Backup during exception handling failed");
        } catch (...) {
        }
    }
    // The writer sees the detail but not the message: code 7 gives "An unexpected error occurred
    // (code: 7)" and then the closing sentences.
    outcome.alert = kAlertStart + detail + (outcome.backedUp < outcome.modified ? kAlertNotBackedUp : kAlertBackedUp);
    try {
        if (SVLogStream::GetLogLevel() > 0)
            outcome.alert += "\n\nLog: " + SVLogStream::GetInstance().GetFilePath();
    } catch (...) {
    }
    try {
        if (mainThread)
            ShowAlert(outcome.alert, std::string(), 0);
        else
            std::cerr << outcome.alert << std::endl;
    } catch (...) {
        // Nothing left to tell the writer with.
    }
    return outcome;
}

void TerminateHandler() {
    // A second terminate while the first is handled ends the process at once.
    if (gTerminating.exchange(true))
        EndProcess();
    Description description;
    // std::terminate can also be called with no exception in flight; the description then stays
    // empty.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (...) {
            description = DescribeCurrent();
        }
    }
    try {
        RunAndEnd(description);
    } catch (...) {
    }
    EndProcess();
}

void HandleCoreException(const SVException& exception) {
    const Description description{exception.GetMessage(), " (code: " + std::to_string(exception.GetCode()) + ")"};
    // Set before the routine runs, so that a terminate during it ends the process in
    // TerminateHandler instead of starting the routine again.
    gTerminating = true;
    RunAndEnd(description);
    EndProcess();
}

void HandleStandardException(const std::exception& exception) {
    gTerminating = true;
    RunAndEnd({exception.what(), ""});
    EndProcess();
}

void HandleOtherException() {
    gTerminating = true;
    RunAndEnd({});
    EndProcess();
}

// Must be called from inside a catch block, because a bare throw with nothing being caught calls
// std::terminate. SVException is tried first so that its code is kept even if it is a
// std::exception as well.
void HandleCaughtException() {
    try {
        throw;
    } catch (const SVException& exception) {
        HandleCoreException(exception);
    } catch (const std::exception& exception) {
        HandleStandardException(exception);
    } catch (...) {
        HandleOtherException();
    }
}

} // namespace sv::crash
