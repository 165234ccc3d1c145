#pragma once

#include <string>

class SVException;

// The last resort when an exception escapes to the top of the program: it is logged and
// reported, every modified open document is backed up with a time stamp, the writer is told, and
// the process ends with status 1. Two roads lead here: the process's terminate handler and the
// catch clauses around the event loop (the program's entry and the application's event guard).
namespace sv::crash {

inline constexpr char kAlertStart[] = "An unexpected error occurred";
inline constexpr char kAlertBackedUp[] = ". Your documents have been backed up. The application will now close.";
inline constexpr char kAlertNotBackedUp[] =
    ". Some of your documents could not be backed up. The application will now close.";
inline constexpr int kExitStatus = 1;

// The message and the detail of an exception: an SVException's text and " (code: N)", a
// standard exception's what() and nothing, anything else nothing and nothing.
struct Description {
    std::string message;
    std::string detail;
};
Description DescribeCurrent();

// The handler of std::set_terminate: the routine below once, then the immediate end of the
// process with kExitStatus. A terminate while it runs ends the process at once.
[[noreturn]] void TerminateHandler();

// The entry's handlers of a caught exception: the routine below, then the end with kExitStatus.
[[noreturn]] void HandleCoreException(const SVException& exception);
[[noreturn]] void HandleStandardException(const std::exception& exception);
[[noreturn]] void HandleOtherException();
// For a catch-all block: the handler above that fits the exception being caught.
[[noreturn]] void HandleCaughtException();

// What the routine did, for its callers and tests.
struct Outcome {
    int modified = 0;   // modified documents met
    int backedUp = 0;   // of them backed up
    std::string alert;  // the alert's text
};

// The common routine, each phase guarded: "Unhandled exception: " and the message to the
// diagnostic log; the crash report (when a reporter is installed); "Backup directory: " and each
// "Backing up: " name to the log while every modified open document is backed up; then the
// alert. On the main thread the alert goes through the dialog factory; on any other thread it is
// written to the error stream, no question is asked about the backup folder, and a document
// whose texts cannot be locked within about 200 ms is skipped, so that a worker never writes a
// text the main thread is changing. The alert says the documents were backed up unless a
// modified one was not.
Outcome HandleUnhandledException(const std::string& message, const std::string& detail, void* const* frames,
                                 int count);

// Up to 64 return addresses: the thread's first-chance record of the throw when there is one
// (its pending log line is written), else the current stack. Answers the count.
int CaptureBacktrace(void** frames);

} // namespace sv::crash
