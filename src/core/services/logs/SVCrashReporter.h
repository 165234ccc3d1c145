#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

// Crash reporting. Reports are JSON files in the "sentry" folder of the application data folder:
// error events for unhandled exceptions and messages (ReportException, ReportMessage), and, once
// started, a report for each fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT), written by
// a signal-safe handler before the signal is passed on.
//
// Every report carries the release ("<application name>@<version>"), the environment
// ("release"), the user (the installation id given to Start), a level and a time stamp. Reports
// leave the machine only when the writer has agreed (kConsentKey) and a crash-report endpoint is
// configured: then Start sends the waiting reports, in the background, one HTTPS POST of the
// report's JSON each, and deletes those the endpoint accepted. There is no built-in endpoint or
// key; "debug.crash.env" set to exactly "smoke" chooses the test endpoint instead of the default
// one. Endpoints, keys and report bodies are never logged.
class SVCrashReporter : public SVAbstractSingleton<SVCrashReporter> {
public:
    static constexpr char kConsentKey[] = "Send Crash Reports";               // bool, false
    static constexpr char kEndpointKey[] = "Crash Report Endpoint";           // text, empty
    static constexpr char kTestEndpointKey[] = "Crash Report Test Endpoint";  // text, empty
    static constexpr char kEnvironmentKey[] = "debug.crash.env";              // text
    static constexpr char kReportFolderName[] = "sentry";

    // The reporter of this program (made on first use by the singleton).
    static std::unique_ptr<SVCrashReporter> CreateInstance();

    ~SVCrashReporter() override;

    // Sets the report context, installs the fatal-signal handler and sends waiting reports when
    // the writer agreed and an endpoint is configured. The launch step calls it once with the
    // preference "Install ID".
    virtual void Start(const std::string& installationID) = 0;
    // Removes the signal handler and waits for a send in progress to end (called when the
    // application terminates).
    virtual void Close() = 0;
    virtual bool IsEnabled() const = 0;
    // An event of level "error" with one exception of type "UnhandledException" whose value is
    // the text; the frames (innermost first) become its stack trace when both frames and count
    // are given.
    virtual void ReportException(const std::string& text, void* const* frames, int count) = 0;
    // A message event: level 2 is "error", 1 "warning", anything else "info".
    virtual void ReportMessage(int level, const std::string& logger, const std::string& text) = 0;

    // The folder of the reports (created when missing); empty when it cannot be made.
    static std::string GetReportFolder();
};

// Makes the program's crash reporter.
std::unique_ptr<SVCrashReporter> CreateCrashReporter();
