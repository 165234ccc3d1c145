#include "ui/app/launch/SCInteractiveLaunch.h"

#include "ui/app/launch/SCCollaborateCommand.h"
#include "ui/collab/SCCollabFactory.h"

#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/resources/SVStringTableMgr.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/logs/SVFirstChanceTrace.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "model/analytics/SVAnalyticsSteps.h"
#include "model/collab/document/SVExpandDualDialogueAction.h"
#include "model/app/SVCommandLineOptions.h"
#include "model/app/SVUnhandledException.h"
#include "model/onboarding/SVCachedOnlinePreferences.h"
#include "model/keys/SVTextPane.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "ui/navigator/SCCustomNavWindow.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"
#include "ui/navigator/panes/SCNavPaneLoaders.h"
#include "model/scripttext/SVSPText.h"
#include "model/boards/commands/SVBoardCommands.h"
#include "model/arcway/SVArcwayCommandHandler.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "model/windows/SVSplitViewBoardPanels.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "platform/app/SCApplicationLauncher.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "ui/dialogs/styles/SCFontDialog.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "platform/dialogs/SCUserLiason.h"
#include "platform/display/SCClipboard.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/display/SCColorMenuMgr.h"
#include "platform/display/SCColorPicker.h"
#include "platform/display/SCColorSwatches.h"
#include "platform/display/SCContextMenuImp.h"
#include "platform/events/SCEventConverter.h"
#include "platform/events/SCMouseSettings.h"
#include "platform/graphics/SCRawFontCache.h"
#include "platform/graphics/SCWorkspaceHelper.h"
#include "platform/loop/SCMainLoopPump.h"
#include "platform/loop/SCModalGate.h"
#include "platform/print/SCPrintFactory.h"
#include "platform/windows/SCVideoPlayer.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/SCAppDelegate.h"
#include "ui/app/SCPlatformFactories.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/app/SCURLSchemeHandler.h"
#include "ui/app/launch/SCFirstPaintWatch.h"
#include "ui/app/launch/SCInstanceChannel.h"
#include "ui/app/launch/SCProductivityStep.h"
#include "ui/app/launch/SCQuitSignals.h"
#include "ui/app/launch/SCReportDialogsStep.h"
#include "ui/onboarding/SCOnboardingDialogs.h"
#include "ui/analytics/SCOptedInDialog.h"
#include "ui/boards/SCArcwayStripView.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/app/recent/SCOnLaunchDialogController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/app/recovery/SCDocumentRecovery.h"
#include "ui/app/support/SCImportSvrFormatPrompt.h"
#include "ui/cuewise/SCCuewiseWindowFactory.h"
#include "ui/dialogs/SCCharacterPicker.h"
#include "ui/dialogs/SCEditBookmarksDialog.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"
#include "ui/dialogs/tools/SCOmittedSceneWindow.h"
#include "ui/dialogs/SCHighlightCharactersDlg.h"
#include "ui/documents/SCDocumentActions.h"
#include "ui/exchange/SCDocumentSavePanel.h"
#include "ui/exchange/SCImportProgressWindow.h"
#include "ui/printing/SCHeaderSheet.h"
#include "ui/exchange/SCSaveAsPDFDialogImpFactory.h"
#include "ui/find/SCFindWindows.h"
#include "ui/notes/SCScriptNoteDialogFactory.h"
#include "ui/printing/SCPageDialogs.h"
#include "ui/printing/SCPageLayoutWindowController.h"
#include "ui/printing/SCPrintDialogs.h"
#include "ui/speech/SCAssignVoicesDialog.h"
#include "ui/speech/SCSpeechEngine.h"
#include "ui/speech/dictation/SCSpeechToTextCommandFactory.h"
#include "ui/speech/panel/SCSpeechControlDialog.h"
#include "ui/spelling/SCSpellingDecoration.h"
#include "ui/revisions/SCTrackChangesPopovers.h"
#include "ui/tags/SCTagDisplayMgr.h"
#include "model/tags/SVTagDisplayRefresher.h"
#include "model/tags/display/SVTagsPickerDlgFactory.h"
#include "ui/textview/accessibility/SCTextViewAccessible.h"
#include "ui/windows/SCWindowDecorators.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <iostream>
#include <system_error>

namespace {

// The text of the active pane, for the font dialogs; null without a text pane.
SVTextInterface* ActivePaneText() {
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    const auto* pane = display ? dynamic_cast<SVTextPane*>(display->GetActivePane()) : nullptr;
    return pane ? pane->GetText() : nullptr;
}

bool ShowsScriptText(SVDisplayPane& pane) {
    const auto* text = dynamic_cast<SVTextPane*>(&pane);
    return text && dynamic_cast<SVSPText*>(text->GetText());
}

// The widget services a launch with windows needs beside those every launch installs: the
// dialogs and alerts, the clipboard, the context and colour menus, printing with its dialogs, the launcher of
// other applications, the modal gate and the main-loop pump, the keyboard's modifiers and the
// mouse's settings, the video player and the workspace helper, the spoken commands, and the
// Arcway and Plotwall boards of every script.
void RegisterInteractiveFactories() {
    // The dialog factories hold Qt objects: made now (an earlier launch's teardown reset them)
    // and reset before the Qt application goes.
    SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>());
    SVCommonDialogFactory::GetInstance(std::make_unique<SCCommonDialogFactory>(&ActivePaneText, &ShowsScriptText));
    // Live collaboration: the session windows and the chat window of each session.
    SCCollabFactory::Install().SetOptionSource(sv::ui::CollabScriptSource());
    sv::ui::InstallFontDialogs();
    // Every script opened in a window gets its Arcway and its Plotwall.
    SVArcwayDisplayBoard::RegisterBoardKind();
    SVBeatDisplayBoard::RegisterBoardKind();
    sv::boards::InstallBoardCommands();
    SVArcwayCommandHandler::Install();
    SVArcwayCommandHandler::SetHideRoad([](SVScript&) { return SVShowHideArcwayCommand().Execute(); });
    SVSplitViewBoardPanels::Install();
    // Script windows show the Arcway in their strip and the Plotwall as a panel.
    sv::ui::InstallBoardViews();
    sv::ui::InstallItemBoxTextControls();
    sv::ui::InstallImportFormatPromptFactory();
    sv::ui::InstallImportProgressWindow();
    sv::platform::InstallUserLiason();
    sv::platform::InstallClipboard();
    sv::platform::InstallContextMenuFactory();
    sv::platform::InstallColorMenuMgrFactory();
    sv::platform::InstallColorPickerFactory();
    sv::platform::InstallPaletteCustomColors();
    sv::platform::InstallPrintFactory();
    sv::ui::InstallPrintDialogs();
    sv::ui::InstallPageLayoutSheet();
    sv::ui::InstallPageDialogs();
    sv::ui::InstallHeaderSheet();
    SCDocumentActions::SetSpeechPanelOpener(&SCSpeechControlDialog::Show);
    sv::ui::InstallHighlightCharactersDlgFactory();
    sv::ui::InstallEditBookmarksDialogFactory();
    sv::ui::InstallOmittedSceneWindowFactory(&SCSpellingDecoration::DecorateNoteBody);
    sv::ui::InstallCharacterPickerDlgFactory();
    sv::ui::InstallAssignVoicesDialogFactory();
    sv::ui::InstallFormatAssistantPanel();
    sv::platform::InstallApplicationLauncher();
    sv::platform::InstallModalGate();
    sv::platform::InstallMainLoopPump();
    sv::platform::InstallModifierKeys();
    sv::platform::InstallMouseSettings();
    sv::platform::InstallVideoPlayer();
    sv::platform::InstallWorkspaceHelper();
    // Before the launch steps initialise the Cuewise manager, which makes its list window then.
    sv::ui::RegisterCuewiseWindow();
    SCTextViewAccessible::Install();
    // Dictated phrases such as "interior kitchen night" format the script.
    SCSpeechToTextCommandFactory::Install();
    // Resting the pointer on a tracked change shows who made it, with accept and reject; the Script
    // menu's next, previous, accept and reject work with the focused view's popover.
    SCTrackChangesPopovers::Install();
    SCDocumentActions::SetTrackChangesPopoverFinder(&SCTrackChangesPopovers::ActiveLink);
    sv::ui::InstallScriptNoteDialogFactory(&SCSpellingDecoration::DecorateNoteBody);
    // View → Navigator: the navigator palette over the script windows, its tabs and tables.
    SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow);
    // The panes under the navigator's tables.
    RegisterNavigatorPanes();
}

// The name a backup is written under: the document's, else its file's.
std::string BackupName(SVDocument& document) {
    std::string name = document.GetName();
    if (name.empty() && document.HasFile())
        name = document.GetFileSpec().GetName();
    return name;
}

} // namespace

SCInteractiveLaunch::SCInteractiveLaunch(int& argc, char** argv) {
    // This copy of the program's code keeps its own records: the main thread, the handler of an
    // escaped exception and the traces of throws.
    sv::SetMainThread();
    std::set_terminate(&sv::crash::TerminateHandler);
    TakeOverProgramThrowHook();
    // Other systems refuse to run the program outside their "Applications" folder and warn about
    // an older operating system; here a program runs from wherever it is installed, on any
    // supported system, so neither check exists. Nothing indexes documents' contents here (no
    // search-index helper), no store asks for reviews, and memory needs no autorelease pools.
    const std::vector<std::string> arguments(argv, argv + argc);
    if (!SCAppDelegate::LoadFontConfiguration())
        std::cerr << "The program's font configuration could not be read; the system's fonts are used." << std::endl;
    // The application class: the command road, the event guard, the idle timer, the appearance
    // and the quit road, which closing the last window takes.
    mQt = std::make_unique<SCScrivoraApplication>(argc, argv);
    // A program already running takes this start's files and links; this start then ends.
    std::string folderError;
    if (const std::optional<std::string> folder = SCInstanceChannel::DefaultFolder(folderError)) {
        mChannel = std::make_unique<SCInstanceChannel>(*folder, [this](const std::string& message) {
            QTimer::singleShot(0, mQt.get(), [this, message] { Receive(message); });
        });
        const SCInstanceChannel::Role role =
            mChannel->Start(SCInstanceChannel::MessagesFor(FileArguments(arguments), URLArguments(arguments)));
        if (role == SCInstanceChannel::Role::kForwarded) {
            mForwarded = true;
            mChannel.reset();
            return;
        }
    } else
        std::cerr << folderError << "; the program runs without its instance channel." << std::endl;
    // The program's numbered texts (format descriptions, panel labels) from its resources: an
    // export whose format has no description writes nothing.
    SVXMLStringMgr::GetInstance(SVStringTableMgr::FromApplicationResources());
    sv::ui::RegisterPlatformFactories();
    RegisterInteractiveFactories();
    // Every document window checks its spelling as the writer types.
    mSpellingDecorator = SCSpellingDecoration::Install();
    // Every script window keeps its tag display and its tag-edit popover.
    mTagsDecorator = SCTagDisplayMgr::Install();
    // A clicked dual dialogue opens through the action that keeps a session's one open dual
    // dialogue to the writer whose selection is in it.
    SVExpandDualDialogueAction::InstallInPlaceOpening();

    mApp = std::make_unique<SCScrivoraApp>();
    sv::ui::AddTextWindowsStep(mApp->GetLaunchSteps(), &mQt->GetCommandRoad());
    sv::ui::AddReportDialogsStep(mApp->GetLaunchSteps());
    // The writing statistics record the writer's sessions from the launch on.
    sv::ui::AddProductivityStep(mApp->GetLaunchSteps());
    // The first-run flag and the onboarding answers are kept with the account store.
    SVCachedOnlinePreferences::AddSteps(*mApp);
    // A first run shows What's New and the onboarding flow as the session starts.
    SVScrivoraDialogFactory::GetInstance(std::make_unique<SVScrivoraDialogFactory>());
    sv::onboarding::RegisterOnboardingDialogs();
    SCOptedInDialog::Register();
    sv::onboarding::AddFirstRunSteps(*mApp);
    // Usage analytics start after the first run's consent question, as the session starts.
    sv::analytics::AddAnalyticsSteps(*mApp);
    sv::ui::AddFindWindowStep(mApp->GetLaunchSteps(), sv::ui::kStepTextWindows);
    // The navigator comes back as the writer left it at the last quit.
    SVNavigatorPalette::AddRestoreStep(mApp->GetLaunchSteps(), sv::ui::kStepTextWindows);
    mApp->SetSpeechEngineMaker(&SCSpeechEngine::MakeForProgram);
    mApp->SetCommandLineArguments(arguments);
    // Where a document without a file is saved, and Save As, the writer chooses in a file dialog.
    mApp->GetDocumentController().SetSavePanel(&sv::ui::RunDocumentSavePanel);
    // Save as PDF asks the writer where to write through the program's panels.
    sv::ui::RegisterSaveAsPDFDialogs();
    mQt->SetScrivoraApp(mApp.get());
    mDelegate = std::make_unique<SCAppDelegate>(*mApp);
    // The unsaved state of the documents is kept from now on, in this program's session.
    mRecovery = std::make_unique<SCDocumentRecovery>(mApp->GetDocumentController());
    mQt->SetAppDelegate(mDelegate.get());
    // The files named on the command line wait for the end of launching.
    for (const std::string& path : FileArguments(arguments))
        mDelegate->OpenFile(path);
    mPending = URLArguments(arguments);
    for (std::string& url : mPending)
        url.insert(0, "url ");

    mSignals = std::make_unique<SCQuitSignals>([this](int) {
        BackUpModifiedDocuments();
        RequestQuit();
    });
    QTimer::singleShot(0, mQt.get(), [this] { DidFinishLaunching(); });
}

SCInteractiveLaunch::~SCInteractiveLaunch() { TearDown(); }

int SCInteractiveLaunch::Exec() {
    if (mForwarded) {
        TearDown();
        return 0;
    }
    const int status = QCoreApplication::exec();
    mDelegate->ApplicationWillTerminate();
    TearDown();
    return status;
}

void SCInteractiveLaunch::TearDown() {
    mChannel.reset();
    mSignals.reset();
    if (mQt) {
        mQt->SetAppDelegate(nullptr);
        mQt->SetScrivoraApp(nullptr);
    }
    mDelegate.reset();
    mRecent.reset();
    // A normal end: what was kept of the documents goes.
    mRecovery.reset();
    // The productivity manager ends its session and drops its filter while the documents are there.
    sv::ui::StopProductivity();
    // The table read's panel and its player go just before the application object, while the
    // speech engine and the panes are there (here, so that a conversion never links the panel).
    SCDocumentActions::SetSpeechPanelOpener(nullptr);
    SCSpeechControlDialog::DestroyIfPresent();
    sv::ui::ReleaseFindWindow();
    SCCustomNavWindow::Uninstall();
    sv::ui::ReleaseBoardViews();
    sv::ui::ReleaseOnLaunchDialog();
    sv::onboarding::ReleaseOnboarding();
    SCOptedInDialog::Release();
    SVScrivoraDialogFactory::Reset();
    // The feature-use counters stop; queued events wait in events.db for the next run.
    sv::analytics::TerminateAnalytics();
    // The application object saves its records as it goes; the services that hold Qt objects go
    // before the Qt application.
    mApp.reset();
    SVFormatAssistantFactory::Reset();
    SVSpellCheckDialogHolder::Reset();
    if (mTagsDecorator != 0)
        if (SCWindowDecorators* decorators = SCWindowDecorators::GetInstance().get())
            decorators->Remove(std::exchange(mTagsDecorator, 0));
    SVTagDisplayRefresher::Reset();
    SVTagsPickerDlgFactory::Reset();
    if (mSpellingDecorator != 0)
        if (SCWindowDecorators* decorators = SCWindowDecorators::GetInstance().get())
            decorators->Remove(std::exchange(mSpellingDecorator, 0));
    SVSaveAsPDFDialogImpFactory::Reset();
    SVXMLStringMgr::Reset();
    SVCommonDialogFactory::Reset();
    SVCollabFactory::Reset();
    SVDialogFactory::Reset();
    SVImportFormatPromptFactory::Reset();
    sv::ui::ReleaseCuewiseWindow();
    if (mQt)
        sv::platform::ReleaseRawFonts();
    mQt.reset();
}

namespace {
QWidget* WindowOnScreen();
} // namespace

void SCInteractiveLaunch::DidFinishLaunching() {
    // The agreement comes first; a writer who does not agree ends the program.
    if (!sv::onboarding::PresentAgreement()) {
        RequestQuit();
        return;
    }
    mRecent = std::make_unique<SCRecentOpenedMgr>(mApp->GetDocumentController());
    mDelegate->ApplicationDidFinishLaunching();
    for (const std::string& message : std::exchange(mPending, {}))
        Run(message);
    // What an earlier program that did not quit normally kept of its documents is offered.
    mRecovery->OfferAbandoned();
    // With nothing open once launching has finished (the workspace reopened nothing), the launch
    // window offers the recent scripts while "Workspace" is off; with it on, a new document from
    // the default template takes the window. When not even that opens, nothing would ever close:
    // the program quits.
    SCDocumentController& controller = mApp->GetDocumentController();
    if (!controller.GetFrontDocument() && !controller.IsOpening() && !ShowLaunchChoice()) {
        SVLogStream::Log("No document could be opened at launch");
        RequestQuit();
        return;
    }
    // The program is up once its window has been drawn (at once without one on screen): the
    // channel says so to whoever started it.
    const auto up = [this] {
        if (mChannel)
            mChannel->MarkReady();
    };
    if (QWidget* window = WindowOnScreen())
        new SCFirstPaintWatch(*window, up);
    else
        up();
}

void SCInteractiveLaunch::Receive(const std::string& message) {
    if (!mDelegate)
        return;
    if (mDelegate->DidFinishLaunching())
        Run(message);
    else
        mPending.push_back(message);
}

void SCInteractiveLaunch::Run(const std::string& message) {
    if (message.starts_with("open "))
        mDelegate->OpenFile(message.substr(5));
    else if (message.starts_with("url "))
        SCURLSchemeHandler([this] { BringToFront(); }).HandleURL(message.substr(4));
    else if (message == "activate")
        BringToFront();
}

namespace {

// A window the writer can see: shown and not minimised.
bool IsOnScreen(const QWidget* widget) { return widget && widget->isWindow() && widget->isVisible() && !widget->isMinimized(); }

// The active window when the writer can see it, else the first top-level window on screen.
QWidget* WindowOnScreen() {
    if (QWidget* active = QApplication::activeWindow(); IsOnScreen(active))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (IsOnScreen(widget))
            return widget;
    return nullptr;
}

void Raise(QWidget& window) {
    window.raise();
    window.activateWindow();
}

} // namespace

void SCInteractiveLaunch::BringToFront() {
    if (QWidget* front = WindowOnScreen()) {
        Raise(*front);
        return;
    }
    // No window on screen: the after-launch choice (the workspace) runs; when that shows
    // nothing, the open documents' windows come back, hidden or minimised as they were, the
    // front document's last so that it is on top; with no document open, a new one takes the
    // window as at launch.
    mDelegate->ApplicationShouldHandleReopen(false);
    if (QWidget* front = WindowOnScreen()) {
        Raise(*front);
        return;
    }
    SCDocumentController& controller = mApp->GetDocumentController();
    const auto windowOf = [](const SCNSDocument* document) -> QWidget* {
        const SCDocument* core = document ? document->GetSCDocument() : nullptr;
        const SCWindow* window = core ? core->GetDocumentWindow() : nullptr;
        return window ? window->GetWidget() : nullptr;
    };
    QWidget* frontWindow = windowOf(controller.GetFrontDocument());
    std::vector<QWidget*> windows;
    for (const SCNSDocument* document : controller.GetOpenDocuments())
        if (QWidget* window = windowOf(document); window && window != frontWindow)
            windows.push_back(window);
    if (frontWindow)
        windows.push_back(frontWindow);
    for (QWidget* window : windows) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        Raise(*window);
    }
    if (controller.GetOpenDocuments().empty() && !controller.IsOpening())
        ShowLaunchChoice();
}

bool SCInteractiveLaunch::ShowLaunchChoice() {
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    if (prefs && prefs->GetWorkspace())
        return mApp->NewDocument() != nullptr;
    sv::ui::ShowOnLaunchDialog(*mApp);
    return true;
}

void SCInteractiveLaunch::RequestQuit() { mQt->Terminate(); }

void SCInteractiveLaunch::BackUpModifiedDocuments() {
    const std::vector<SVDocument*> documents = SVDocument::GetDocuments();
    for (SVDocument* document : documents) {
        if (document && document->IsModified() && !sv::backup::BackupDocument(*document, BackupName(*document), false))
            SVLogStream::Log("Could not back up: " + BackupName(*document));
    }
}

std::vector<std::string> SCInteractiveLaunch::FileArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    for (const std::string& file : SVCommandLineOptions::Parse(arguments).files) {
        const std::filesystem::path path(file);
        files.push_back((path.is_absolute() || error ? path : folder / path).lexically_normal().string());
    }
    return files;
}

std::vector<std::string> SCInteractiveLaunch::URLArguments(const std::vector<std::string>& arguments) {
    return SVCommandLineOptions::Parse(arguments).urls;
}
