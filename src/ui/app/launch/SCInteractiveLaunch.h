#pragma once

#include <memory>
#include <string>
#include <vector>

class SCAppDelegate;
class SCDocumentRecovery;
class SCInstanceChannel;
class SCQuitSignals;
class SCRecentOpenedMgr;
class SCScrivoraApp;
class SCScrivoraApplication;

// The interactive program's launch and its run, in process. The constructor records the main
// thread and the terminate handler for this copy of the program's code, makes the Qt application
// and the application object with every service a launch with windows needs, and queues the
// did-finish-launching step for the event loop's first turn; Exec runs the loop until the quit
// road ends it, then the quit steps, and answers the exit status. The files named on the command
// line (made absolute against the working folder) open once launching has finished; with none
// open then, a new document from the default template takes the window. Closing the last
// document window quits, as do SIGTERM, SIGINT and SIGHUP (which first back up every modified
// document). The unsaved state of every modified document is kept in a recovery file
// (ui/app/recovery) and offered at the next launch when this one does not end normally. One
// launch per process, on the main thread.
//
// Only one program runs per user: a start that finds one running hands it its files and links
// (or asks it to come to the front) through the instance channel, and its Exec answers 0 at once.
// The running program takes them once launching has finished.
class SCInteractiveLaunch {
public:
    // What the program's entry answers when there is no display to show windows on (no
    // QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY): one line on the error stream and status 1.
    static constexpr char kNoDisplay[] =
        "There is no display to show the windows on: set DISPLAY or WAYLAND_DISPLAY (or QT_QPA_PLATFORM).";
    static constexpr int kNoDisplayStatus = 1;

    // The count must outlive the launch, as Qt requires.
    SCInteractiveLaunch(int& argc, char** argv);
    ~SCInteractiveLaunch();
    SCInteractiveLaunch(const SCInteractiveLaunch&) = delete;
    SCInteractiveLaunch& operator=(const SCInteractiveLaunch&) = delete;

    // Runs the event loop, then the quit steps; the application object and the singletons it made
    // are gone when it returns. Once.
    int Exec();

    // The application class's quit road: whether the application may quit, the session's end,
    // every document closed (the writer may cancel, which keeps the program running), then the
    // event loop's end.
    void RequestQuit();

    // The non-option arguments but the links, made absolute against the working folder, in their
    // order.
    static std::vector<std::string> FileArguments(const std::vector<std::string>& arguments);
    // The arguments that are "scrivora://" links (the prefix in any case), in their order.
    static std::vector<std::string> URLArguments(const std::vector<std::string>& arguments);

    // Whether this start handed its arguments to a running program.
    bool Forwarded() const { return mForwarded; }

    SCScrivoraApp& GetApp() { return *mApp; }
    SCScrivoraApplication& GetApplication() { return *mQt; }

private:
    void DidFinishLaunching();
    // A message of the instance channel (or of this start's own links): queued until launching
    // has finished, then run.
    void Receive(const std::string& message);
    void Run(const std::string& message);
    void BringToFront();
    // Nothing open: the launch window while "Workspace" is off, else a new document; false when
    // that document could not be made.
    bool ShowLaunchChoice();
    void BackUpModifiedDocuments();
    void TearDown();

    std::unique_ptr<SCScrivoraApplication> mQt;
    std::unique_ptr<SCScrivoraApp> mApp;
    std::unique_ptr<SCAppDelegate> mDelegate;
    std::unique_ptr<SCRecentOpenedMgr> mRecent;
    std::unique_ptr<SCDocumentRecovery> mRecovery;
    std::unique_ptr<SCQuitSignals> mSignals;
    std::unique_ptr<SCInstanceChannel> mChannel;
    std::vector<std::string> mPending;
    // The number of the as-you-type spelling among the window decorators; 0 before it is added.
    int mSpellingDecorator = 0;
    int mTagsDecorator = 0;
    bool mForwarded = false;
};
