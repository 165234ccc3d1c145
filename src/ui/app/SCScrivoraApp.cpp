/*
 * Runs the program from launch to quit and carries out the core's document operations on the
 * shared controller. The constructor only fills the step lists; InitializeApplication runs the
 * launch steps, and FinishLaunching does the rest once they have ended, whichever of the two is
 * called first. Opening by path, file, file spec or local address ends in OpenDocumentAtURL, which
 * turns the controller's document object into its platform document. Callers of these operations
 * have to expect null. On destruction the documents are closed before the services they use are
 * stopped.
 */
#include "ui/app/SCScrivoraApp.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/documents/SVOpenDocumentsAutoSave.h"
#include "core/services/logs/SVCrashReporter.h"
#include "core/services/logs/SVErrorLogger.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/formatassistant/SVFormatAssistant.h"
#include "model/reports/SVReportFactory.h"
#include "model/reports/extracts/SVExtractReports.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/support/SCDocumentTypes.h"
#include "ui/app/support/SCExchangeExports.h"
#include "ui/app/SCScrivoraDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCCommandLineConversion.h"
#include "ui/app/SCSPDocument.h"
#include "ui/windows/SCDisplayMgr.h"

#include <QGuiApplication>
#include <QPalette>
#include <QUrl>

#include <utility>

namespace {

constexpr char kActiveDocumentChanged[] = "Active Document Changed";

// The display manager over the shared document controller's documents, following the window
// messages of the notification centre.
void InstallDisplayManager() {
    // Both functions ask for the shared controller on each call instead of keeping a pointer, so
    // the display manager gets an empty list or null when there is no controller.
    auto manager = std::make_unique<SCDisplayMgr>(SCDisplayMgr::Documents{
        [] {
            const SCDocumentController* controller = SCDocumentController::GetShared();
            return controller ? controller->GetOpenDocuments() : std::vector<SCNSDocument*>();
        },
        [](const std::string& path) {
            const SCDocumentController* controller = SCDocumentController::GetShared();
            return controller ? controller->FindDocumentForPath(path) : nullptr;
        }});
    // Registration comes before the hand-over, since the local pointer is empty after the move.
    manager->RegisterNotifications(SVNotificationCenter::GetInstance());
    SVDisplayMgr::GetInstance(std::move(manager));
}

// The cast yields null both for a null document and for one of another class, so callers can pass
// on the controller's answer unchecked.
SCDocument* PlatformDocumentOf(SCNSDocument* document) {
    return dynamic_cast<SCScrivoraDocument*>(document) ? document->GetSCDocument() : nullptr;
}

} // namespace

SCScrivoraApp::SCScrivoraApp() {
    // The application is published before the installs that follow, so code they run can already
    // reach it.
    SVApp::SetInstance(this);
    sv::ui::InstallDocumentFactory();
    // A script's report commands reach the report factory through the documents' launcher.
    SVReportFactory::InstallReportLauncher();
    SVExtractReports::Register();
    // Autosave walks the open documents.
    SVOpenDocumentsAutoSave::Install();
    // A script is checked by the Format Assistant before it prints.
    RegisterFormatAssistantPrePrintCheck();
    mController.SetSessionEnder([this] { EndSession(); });
    AddLaunchSteps();
}

// Each pass asks for the front document again, so the loop ends when none is left. The controller
// and the dependency manager are members and stay whole until this body has finished.
SCScrivoraApp::~SCScrivoraApp() {
    // Documents go before the services and the text engine they use.
    while (SCNSDocument* document = mController.GetFrontDocument())
        mController.CloseWithoutSaving(*document);
    Terminate();
    mDependencyMgr.Stop();
}

// ---- launch and quit ----

void SCScrivoraApp::AddLaunchSteps() {
    // Crash reports are the interactive program's: the entry installs the reporter there.
    mLaunchSteps.Append({kStepCrashReporter, false, [this] {
                             if (SVCrashReporter* reporter = SVCrashReporter::GetExisting())
                                 reporter->Start(GetInstallID());
                         }});
    // The flag in each step tells whether a conversion launch runs it too: with false here, a
    // conversion skips the logger step, while the text engine below, with true, starts in both
    // modes. The call's result is dropped; asking for the instance is the whole step.
    mLaunchSteps.Append({kStepErrorLogger, false, [] { SVErrorLogger::GetInstance(); }});
    mLaunchSteps.Append({kStepDisplayManager, false, [] { InstallDisplayManager(); }});
    // The text engine starts before the core launch, and the session comes last; a step added
    // through GetLaunchSteps has to respect that order.
    mLaunchSteps.Append({kStepTextEngine, true, [this] { mDependencyMgr.Start(); }});
    mLaunchSteps.Append({kStepCoreLaunch, true, [this] { Launch(GetCommandLineArguments()); }});
    mLaunchSteps.Append({sv::ui::kStepExports, true, [] { sv::ui::InstallExchangeExports(); }});
    mLaunchSteps.Append({kStepFirstLaunchTasks, true, [this] { RunFirstLaunchTasks(); }});
    mLaunchSteps.Append({kStepSession, false, [this] { StartSession(); }});

    // The search-index helper of other systems has no counterpart here: nothing indexes the
    // documents' contents on this platform, so no task starts it.
    mFirstLaunchTasks.Append({"launching cleared", false, [this] { ClearLaunching(); }});

    // The theme is set ahead of the core's own first-run step. Later launches leave the user's
    // choice alone, and without a Qt application object there is no palette to read.
    GetSessionStartSteps().InsertBefore(kStepFirstRun, {kStepFirstRunTheme, false, [] {
                                                            SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
                                                            if (!prefs || !prefs->IsFirstRun() || !qGuiApp)
                                                                return;
                                                            // A dark system palette stands for the
                                                            // system's dark appearance.
                                                            const int lightness =
                                                                QGuiApplication::palette().color(QPalette::Window).lightness();
                                                            // Lightness runs from 0 to 255 and is split at the
                                                            // middle: a window colour of 32, 32, 32 has
                                                            // lightness 32 and turns night mode on, while 240,
                                                            // 240, 240 has 240 and turns it off.
                                                            prefs->SetNightMode(lightness < 128);
                                                        }});

    mQuitSteps.Append({kStepCloseCrashSession, false, [] {
                           if (SVCrashReporter* reporter = SVCrashReporter::GetExisting())
                               reporter->Close();
                       }});
}

// If FinishLaunching is called from inside a step, mLaunched is still false and it only sets
// mFinishPending. After the steps, exchange reads true and stores false before the call, so the
// deferred part runs once for that request.
void SCScrivoraApp::InitializeApplication() {
    mLaunchSteps.Run(GetLaunchMode());
    mLaunched = true;
    if (std::exchange(mFinishPending, false))
        FinishLaunching();
}

void SCScrivoraApp::FinishLaunching() {
    if (!mLaunched) {
        mFinishPending = true;
        return;
    }
    if (!mController.GetFrontDocument())
        DidLaunch();
    sv::ui::SCCommandLineConversion conversion(*this);
    if (conversion.Run(GetCommandLineArguments())) {
        // Result and status are stored before the quit request, because whatever handles the
        // request may read them at once.
        mConverted = true;
        mConversionStatus = conversion.GetStatus();
        if (mTerminateRequest)
            mTerminateRequest();
    }
}

void SCScrivoraApp::RunFirstLaunchTasks() { mFirstLaunchTasks.Run(GetLaunchMode()); }

void SCScrivoraApp::StartSession() {
    // Every system this program runs on is recent enough: there is no older-system alert.
    SVScrivoraApp::StartSession();
}

void SCScrivoraApp::WillTerminate() { mQuitSteps.RunEach(GetLaunchMode()); }

// ---- the core's platform operations ----

SVDocument* SCScrivoraApp::GetActiveDocument() {
    // The plain pointer stays valid only while the document lives; a caller that must hold it
    // across a close needs GetActiveDocumentShared.
    SCDocument* front = GetFrontPlatformDocument();
    return front ? front->GetDocument() : nullptr;
}

std::shared_ptr<SVDocument> SCScrivoraApp::GetActiveDocumentShared() {
    SCDocument* front = GetFrontPlatformDocument();
    return front ? front->GetDocumentShared() : nullptr;
}

bool SCScrivoraApp::OpenDocumentFile(const SVFileSpec& fileSpec) { return OpenDocumentFromFileSpec(fileSpec) != nullptr; }

SCDocument* SCScrivoraApp::OpenDocumentAtURL(const std::string& path) {
    SCNSDocument* opened = nullptr;
    // The callback writes to a local variable by reference, which works because the controller is
    // done with it when the call returns; an open that finished later would write to a dead
    // variable. If no document arrives, opened stays null and so does the answer.
    mController.OpenDocumentWithContentsOfURL(path, true, [&opened](SCNSDocument* document, bool) { opened = document; });
    return PlatformDocumentOf(opened);
}

SCDocument* SCScrivoraApp::OpenDocumentFromFile(const SVFile& file) { return OpenDocumentAtURL(file.GetPath()); }

SCDocument* SCScrivoraApp::OpenDocumentFromFileSpec(const SVFileSpec& spec) {
    return spec.IsEmpty() ? nullptr : OpenDocumentAtURL(spec.GetPath());
}

SCDocument* SCScrivoraApp::GetFrontPlatformDocument() const {
    SCNSDocument* front = mController.GetFrontDocument();
    return front ? front->GetSCDocument() : nullptr;
}

SCDocument* SCScrivoraApp::NewDocument() {
    SVFileSpec chosen;
    // Without settings, or with no template chosen, the spec stays empty and the controller makes
    // the document from the built-in template.
    if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get())
        chosen = prefs->GetDefaultTemplate();
    if (!chosen.IsEmpty() && chosen.Exists()) {
        if (!chosen.GetDirectory().Exists())
            return nullptr;
        return OpenDocumentAtURL(chosen.GetPath());
    }
    return PlatformDocumentOf(mController.NewDocument());
}

SCDocument* SCScrivoraApp::ReopenMostRecentDocument() {
    const std::vector<std::string> recent = mController.GetRecentDocumentPaths();
    if (recent.empty())
        return NewDocument();
    // Only the first entry is tried. When it cannot be opened the answer is null; neither the next
    // entry nor a new document takes its place.
    return OpenDocumentAtURL(recent.front());
}

SCDocument* SCScrivoraApp::CreateDocumentFromXML(std::string_view text) {
    return PlatformDocumentOf(SCScrivoraDocument::DocumentWithXmlString(mController, text));
}

SCSPDocument* SCScrivoraApp::ReplaceDocumentWithXML(SCSPDocument& document, std::string_view text) {
    // A script without an owning document object, such as a scratch document, cannot be replaced
    // this way and gives null.
    auto* owner = dynamic_cast<SCScrivoraDocument*>(document.GetNSDocument());
    if (!owner)
        return nullptr;
    if (!owner->ReplaceWithXmlString(text))
        return nullptr;
    // The platform document stays the same while its core document is a new one, so observers are
    // told to fetch the active document again. A failed replacement returns earlier and posts
    // nothing.
    SVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
    return &document;
}

std::vector<std::string> SCScrivoraApp::GetDocumentExtensions() const { return sv::ui::GetDocumentExtensions(); }

std::vector<std::uint32_t> SCScrivoraApp::GetDocumentOSTypes() const { return sv::ui::GetDocumentOSTypes(); }

SCDocument* SCScrivoraApp::OpenDocument(const QUrl& url) {
    // An address that is not a local file, such as a web page, gives null without reaching the
    // controller.
    return url.isLocalFile() ? OpenDocumentAtURL(url.toLocalFile().toStdString()) : nullptr;
}
