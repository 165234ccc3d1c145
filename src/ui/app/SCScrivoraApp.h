#pragma once

#include "model/app/SVLaunchSteps.h"
#include "model/app/SVScrivoraApp.h"
#include "platform/app/SCApp.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCGalleyDependancyMgr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SVFile;
class SVFileSpec;
class SCSPDocument;

// The one application object of the program: the platform side (SCApp) joined with the
// application core (SVScrivoraApp), which it publishes as the process's application. It owns the
// document controller (the shared one) and installs the application's document factory and the
// walker of the open documents that autosave uses.
//
// Its document operations: opening documents by path, file and file spec, new documents from the
// default template, the most recent document, documents made from or replaced with XML text, and
// the document types.
//
// Its launch: InitializeApplication runs the platform's launch steps (SVLaunchSteps, which the
// subsystems extend), FinishLaunching the deferred part: the after-launch choice and, when the
// arguments ask for it, the command-line conversion. WillTerminate runs the quit steps. A
// conversion launch runs only the steps marked for it. Main thread only.
class SCScrivoraApp : public SCApp, public SVScrivoraApp {
public:
    // The platform's launch steps (InitializeApplication), in this order.
    static constexpr char kStepCrashReporter[] = "crash reporter";   // the install identifier
    static constexpr char kStepErrorLogger[] = "error logger";
    static constexpr char kStepDisplayManager[] = "display manager"; // the front-window tracking
    static constexpr char kStepTextEngine[] = "text engine";         // the dependency manager
    static constexpr char kStepCoreLaunch[] = "core launch";         // SVScrivoraApp::Launch
    static constexpr char kStepFirstLaunchTasks[] = "first-launch tasks";
    static constexpr char kStepSession[] = "session";                // StartSession
    // The session start adds, before the core's steps, the first-run theme.
    static constexpr char kStepFirstRunTheme[] = "first-run theme";
    // The quit steps (WillTerminate).
    static constexpr char kStepCloseCrashSession[] = "crash session";

    SCScrivoraApp();
    ~SCScrivoraApp() override;

    static SCScrivoraApp* Get() { return dynamic_cast<SCScrivoraApp*>(SCApp::GetInstance()); }

    // ---- launch and quit ----

    // The launch step: the platform's launch steps in order, then the launched flag; a
    // FinishLaunching asked for meanwhile runs at its end.
    void InitializeApplication();
    SVLaunchSteps& GetLaunchSteps() { return mLaunchSteps; }
    // The deferred part of launching: only noted while the launch step has not ended. Then the
    // after-launch choice when no document is open, then the command-line conversion; after a
    // conversion the application is asked to quit.
    void FinishLaunching() override;
    // Clears the launching flag and runs the first-launch tasks of the mode (the end-user
    // agreement, the search-index helper and the colour list come with their subsystems).
    void RunFirstLaunchTasks();
    SVLaunchSteps& GetFirstLaunchTasks() { return mFirstLaunchTasks; }
    // The operating-system check (nothing on this platform: every supported system is recent
    // enough) and the first-run theme, then the core's session start.
    void StartSession() override;
    // The quit steps, each run even when one before failed.
    void WillTerminate();
    SVLaunchSteps& GetQuitSteps() { return mQuitSteps; }
    bool IsLaunched() const { return mLaunched; }
    bool IsLaunching() const override { return SVScrivoraApp::IsLaunching(); }
    // What asks the application to quit (the application class installs it); the conversion
    // uses it once it has run.
    void SetTerminateRequest(std::function<void()> request) { mTerminateRequest = std::move(request); }
    // The conversion's exit status (sv::ui::ConversionStatus); 0 when none ran.
    int GetConversionStatus() const { return mConversionStatus; }
    bool DidConvert() const { return mConverted; }

    // ---- the core's platform operations ----

    SVDocument* GetActiveDocument() override;
    std::shared_ptr<SVDocument> GetActiveDocumentShared() override;
    bool OpenDocumentFile(const SVFileSpec& fileSpec) override;
    std::vector<std::string> GetDocumentTypes() const override { return GetDocumentExtensions(); }

    SCDocumentController& GetDocumentController() { return mController; }

    // The platform document of the opened document; null when nothing was opened. The controller
    // has finished with the open when the call returns.
    SCDocument* OpenDocumentAtURL(const std::string& path);
    SCDocument* OpenDocumentFromFile(const SVFile& file);
    SCDocument* OpenDocumentFromFileSpec(const SVFileSpec& spec);
    SCDocument* GetFrontPlatformDocument() const;
    // Opens the default template of the application settings as a new untitled document when it
    // and its folder exist; when the file does not exist, a new document from the built-in
    // template. (When the file exists but its folder does not, nothing happens.)
    SCDocument* NewDocument();
    // The most recent document of the recent list; a new document when the list is empty.
    SCDocument* ReopenMostRecentDocument();
    // A document read from the XML text; null when it cannot be read.
    SCDocument* CreateDocumentFromXML(std::string_view text);
    // Replaces the script document's content with the XML text: parsed first, loaded into a fresh
    // core document, taken only when that worked. Answers the same platform document, or null
    // when the text could not replace it (the document keeps its text and undo history).
    SCSPDocument* ReplaceDocumentWithXML(SCSPDocument& document, std::string_view text);

    std::vector<std::string> GetDocumentExtensions() const;
    std::vector<std::uint32_t> GetDocumentOSTypes() const;

    SCDocument* GetCurrentDocument() const override { return GetFrontPlatformDocument(); }
    SCDocument* OpenDocument(const QUrl& url) override;
    // The core application's opening of a file stays callable beside the address form.
    using SVScrivoraApp::OpenDocument;

private:
    void AddLaunchSteps();

    SCDocumentController mController;
    SCGalleyDependancyMgr mDependencyMgr;
    SVLaunchSteps mLaunchSteps;
    SVLaunchSteps mFirstLaunchTasks;
    SVLaunchSteps mQuitSteps;
    std::function<void()> mTerminateRequest;
    int mConversionStatus = 0;
    bool mLaunched = false;
    bool mFinishPending = false;
    bool mConverted = false;
};
