#include "ui/app/launch/SCApplicationResponder.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "model/app/SVScrivoraApp.h"
#include "model/app/SVWebLinks.h"
#include "model/find/SVFindDialog.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/navigator/commands/SVShowCustomNavPaletteCommand.h"
#include "model/onboarding/SVTutorialCommand.h"
#include "model/productivity/sprints/SVSprintTimerCommand.h"
#include "model/productivity/tracking/SVProductivityCommands.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "ui/app/launch/SCScrivoraAboutDialog.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/preferences/SCAppPreferencesDialogController.h"
#include "ui/app/recent/SCOnLaunchDialogController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/navigator/SCCustomNavWindow.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/SCNavigatorWindowController.h"
#include "ui/onboarding/SCCustomerSupportDlgController.h"
#include "ui/onboarding/SCTraining.h"
#include "ui/app/launch/SCCollaborateCommand.h"
#include "model/app/SVScrivoraDialogInterface.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "ui/spelling/SCSpellCheckDialog.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWhatsThis>

#include <string>

namespace {

constexpr char kClose[] = "close";
constexpr int kCheckAsYouTypeCommand = 1271;
constexpr int kInclusivityChartCommand = 2711;
constexpr char kTerminate[] = "terminate";

// The menu actions that open the page of a fixed command id.
struct PageAction {
    const char* action;
    int commandID;
};
constexpr PageAction kPageActions[] = {
    {"showHelp", SVWebLinks::kOnlineManual}, {"visitUrlHome", 1650},    {"visitUrlLearn", 1656},
    {"visitUrlDontWriteAlone", 1658},        {"submitFeedback", 1671},
    {"getNotes", 1661},                      {"checkForUpdates", SVWebLinks::kCheckForUpdates},
};

// The About box as the application dialog of its kind: one window, made on first use.
class SCAboutDialog : public SVScrivoraDialogInterface {
public:
    void Show() override {
        if (!mWindow)
            mWindow = std::make_unique<SCScrivoraAboutDialog>();
        mWindow->ShowCentred(QApplication::activeWindow());
    }
    void Close() override {
        if (mWindow)
            mWindow->close();
    }
    bool IsVisible() const override { return mWindow && mWindow->isVisible(); }

private:
    std::unique_ptr<SCScrivoraAboutDialog> mWindow;
};

} // namespace

SCApplicationResponder::SCApplicationResponder(SCScrivoraApplication& application) : mApplication(application) {
    UseHandledFlag();
    SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kAbout, [] { return std::make_unique<SCAboutDialog>(); });
    AddActions();
}

SCApplicationResponder::~SCApplicationResponder() = default;

std::string SCApplicationResponder::ActionOf(const SVCommandUIObject& item) const {
    if (const auto* menuItem = dynamic_cast<const SCMenuCommandUIObject*>(item.GetImp().get()))
        return SCCommandRegistry::ActionName(menuItem->GetAction());
    return SCCommandRegistry::ActionName(mApplication.GetCommandRoad().GetRegistry().Find(item.GetCommandID()));
}

bool SCApplicationResponder::ValidateUserInterfaceItem(SVCommandUIObject& item) {
    if (!mApplication.DidFinishLaunching()) {
        item.SetEnabled(false);
        return false;
    }
    const std::string action = ActionOf(item);
    if (action == kClose || action == kTerminate) {
        item.SetEnabled(true);
        return true;
    }
    mListed = true;
    const bool enabled = SCResponder::ValidateUserInterfaceItem(item);
    if (mListed)
        return enabled;
    // The platform's own rule for an id the table does not know.
    const bool implemented = RespondsToAction(action);
    item.SetEnabled(implemented);
    return implemented;
}

void SCApplicationResponder::UpdateCommand(SVCommandUIObject& item) {
    SetCommandHandled(true);
    mListed = true;
    switch (item.GetCommandID()) {
    case 1000:
    case 1776:
    case 1650:
    case 1659:
    case 1671:
    case 1652:
        item.SetEnabled(true);
        break;
    case 1401: {
        const auto* app = dynamic_cast<SVScrivoraApp*>(SVApp::GetInstance());
        const SVFindDialog* find = app ? app->GetFindDialog() : nullptr;
        item.SetEnabled(find && !find->GetFindText().empty());
        break;
    }
    case 1410:
        item.SetEnabled(SVSpellCheckEngine().IsSpellCheckEngineAvailable());
        break;
    case kCheckAsYouTypeCommand: {
        SVSpellCheckEngine engine;
        item.SetEnabled(engine.IsSpellCheckEngineAvailable());
        item.SetState(engine.GetCheckAsYouType() ? 1 : 0);
        break;
    }
    case 2712: // Writing Sprint...: with a window in front, on while a sprint runs
        SVCommand(std::make_shared<SVSprintTimerCommand>()).Update(item);
        break;
    case SVShowHideArcwayCommand::kCommandID:
        SVCommand(std::make_shared<SVShowHideArcwayCommand>()).Update(item);
        break;
    case SVTutorialCommand::kProduction:
    case SVTutorialCommand::kScript:
    case SVTutorialCommand::kShootingScript:
        SVCommand(std::make_shared<SVTutorialCommand>(item.GetCommandID())).Update(item);
        break;
    case SVShowHideNavigatorCommand::kCommandID:
        SVCommand(std::make_shared<SVShowHideNavigatorCommand>()).Update(item);
        break;
    case SVShowCustomNavigatorCommand::kCommandID:
        SVCommand(std::make_shared<SVShowCustomNavigatorCommand>()).Update(item);
        break;
    case kInclusivityChartCommand: // Inclusivity Chart...: with a script in front
        item.SetEnabled(SVNavigatorPalette::IsTabbedNavigator() &&
                        sv::navigator::v2::SVNavigator::GetActiveScript() != nullptr);
        break;
    default:
        SetCommandHandled(false);
        mListed = false;
        break;
    }
}

void SCApplicationResponder::ShowAbout() {
    if (const SVScrivoraDialogFactory::Holder& factory = SVScrivoraDialogFactory::GetInstance();
        factory && factory->ShowDialog(SVScrivoraDialogKind::kAbout))
        return;
    if (!mAbout)
        mAbout = std::make_unique<SCScrivoraAboutDialog>();
    mAbout->ShowCentred(QApplication::activeWindow());
}

void SCApplicationResponder::AddActions() {
    SCScrivoraApplication& application = mApplication;
    for (const PageAction& page : kPageActions) {
        const int id = page.commandID;
        AddAction(page.action, [id](SVCommandUIObject&) { return SVWebLinks::OpenWebLinkOrLog(id); });
    }
    // The pages whose menu item names them by its own id.
    AddAction("visitUrl", [](SVCommandUIObject& sender) { return SVWebLinks::OpenWebLinkOrLog(sender.GetCommandID()); });
    AddAction("registerScript", [](SVCommandUIObject&) {
        if (const SVWebLinks::Holder& links = SVWebLinks::GetInstance())
            SVWebLinks::OpenLinkIfAny(links->GetSetting(SVWebLinks::kRegisterScriptKey));
        return true;
    });
    AddAction("about", [this](SVCommandUIObject&) {
        ShowAbout();
        return true;
    });
    AddAction(kTerminate, [&application](SVCommandUIObject&) {
        application.Terminate();
        return true;
    });
    // Edit → Spelling...: the Spelling panel checks the front text from the writer's place at once.
    AddAction("spellcheckDialog", [](SVCommandUIObject&) {
        SCSpellCheckDialog::RunSpellingDialog(1);
        return true;
    });
    // Edit → Check Spelling as You Type: every open text's checker follows the switch at its next tick.
    AddAction("toggleContinuousSpellChecking", [](SVCommandUIObject&) {
        SVSpellCheckEngine engine;
        engine.SetCheckAsYouType(!engine.GetCheckAsYouType());
        return true;
    });
    // Edit → Find Next: the find window's next match of its find text.
    AddAction("findNext", [](SVCommandUIObject&) {
        const auto* app = dynamic_cast<SVScrivoraApp*>(SVApp::GetInstance());
        if (SVFindDialog* find = app ? app->GetFindDialog() : nullptr)
            find->Find();
        return true;
    });
    AddAction("activateContextHelpMode", [](SVCommandUIObject&) {
        QWhatsThis::enterWhatsThisMode();
        return true;
    });
    AddAction("newDocument", [&application](SVCommandUIObject&) {
        SCScrivoraApp* app = application.GetScrivoraApp();
        return app && app->NewDocument();
    });
    // File → New Plotwall: the built-in Plotwall template as a new script on its Plotwall.
    AddAction("newPlotwall", [&application](SVCommandUIObject&) {
        SCScrivoraApp* app = application.GetScrivoraApp();
        return app && app->OpenPlotwallTemplate();
    });
    // File → Collaborate...: host the open script or join a session by its ID.
    AddAction("displayCollabDialog", [](SVCommandUIObject&) { return sv::ui::RunCollaborate(); });
    // File → New from Template...: the new-document dialog.
    AddAction("newFromTemplate", [](SVCommandUIObject&) {
        SCNewDocDialog::ShowNewDocDialog();
        return true;
    });
    // File → Preferences...: the Preferences window, titled after the item.
    AddAction("preferences", [](SVCommandUIObject& sender) {
        std::string title = "Preferences...";
        if (const auto* menuItem = dynamic_cast<const SCMenuCommandUIObject*>(sender.GetImp().get()))
            if (const QAction* action = menuItem->GetAction())
                title = action->text().remove(QLatin1Char('&')).toStdString();
        SCAppPreferencesDialogController::DoPreferencesDialog(
            title, dynamic_cast<SCRecentOpenedMgr*>(SCRecentDocumentsSource::GetShared()), QApplication::activeWindow());
        return true;
    });
    // Help → Welcome...: the launch window, also with documents open.
    AddAction("onLaunch", [&application](SVCommandUIObject&) {
        SCScrivoraApp* app = application.GetScrivoraApp();
        if (app)
            sv::ui::ShowOnLaunchDialog(*app);
        return app != nullptr;
    });
    for (const char* action : {"tutorialProduction", "tutorialScript", "tutorialShootingScript"})
        AddAction(action, [](SVCommandUIObject& sender) {
            return SVCommand(std::make_shared<SVTutorialCommand>(sender.GetCommandID())).Execute();
        });
    // Help → the Idea to Draft tutorials: the tutorial of the item's format.
    AddAction("tutorialOnboarding", [](SVCommandUIObject& sender) {
        const int format = SCTraining::FormatOfMenuTag(sender.GetCommandID());
        if (format == 0)
            return false;
        SCTraining(format).Start();
        return true;
    });
    AddAction("customerSupport", [](SVCommandUIObject&) {
        SCCustomerSupportDlgController::DoCustomerSupportDlg();
        return true;
    });
    AddAction("whatsNew", [](SVCommandUIObject&) {
        const SVScrivoraDialogFactory::Holder& factory = SVScrivoraDialogFactory::GetInstance();
        return factory && factory->ShowDialog(SVScrivoraDialogKind::kWhatsNew);
    });
    // View → Show Navigator and Tools → Custom Navigator: the navigator palette shows or hides.
    AddAction("toggleNavigator", [](SVCommandUIObject&) {
        return SVCommand(std::make_shared<SVShowHideNavigatorCommand>()).Execute();
    });
    AddAction("toggleCustomNavigator", [](SVCommandUIObject&) {
        return SVCommand(std::make_shared<SVShowCustomNavigatorCommand>()).Execute();
    });
    // Tools → Inclusivity Chart...: the navigator comes up (an open one stays open), and once it
    // is shown its first characters tab opens the charts, unless a pane is open on the current tab.
    AddAction("showInclusivityChart", [](SVCommandUIObject&) {
        if (!SVNavigatorPalette::IsTabbedNavigator() || !sv::navigator::v2::SVNavigator::GetActiveScript())
            return false;
        SVNavigatorPalette* palette = SVNavigatorPalette::GetInstance().get();
        if (!palette)
            return false;
        if (!palette->IsVisible())
            SVCommand(std::make_shared<SVShowCustomNavigatorCommand>()).Execute();
        QTimer::singleShot(0, qApp, [] {
            auto* window = dynamic_cast<SCCustomNavWindow*>(SVNavigatorPalette::GetExisting());
            SCNavigatorWindowController* controller = window ? window->GetController() : nullptr;
            SCNavigatorContent* content = controller ? controller->GetContent() : nullptr;
            if (!content)
                return;
            try {
                content->LoadInclusivityChart();
            } catch (const std::exception& error) {
                SVErrorHandler().LogError("Navigator", std::string("inclusivity chart: ") + error.what());
            }
        });
        return true;
    });
    AddAction("showHideArcway", [](SVCommandUIObject&) {
        SVCommand(std::make_shared<SVShowHideArcwayCommand>()).Execute();
        return true;
    });
    // Tools → Writing Sprint...: the sprint dialog at the front window's sprint button.
    AddAction("showWritingSprintDialog", [](SVCommandUIObject&) { return SVSprintTimerCommand().Execute(); });
    // Tools → Writing Stats: the writing-statistics window, or the open one to the front.
    AddAction("showWritingStats", [](SVCommandUIObject&) {
        return SVProductivityDashboardShowHideCommand(GetProductivityMgr()).Execute();
    });
    AddAction("enableDisableRorUV", [](SVCommandUIObject&) {
        const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
        if (prefs)
            prefs->SetAssistantEnabled(!prefs->IsAssistantEnabled());
        return true;
    });
}
