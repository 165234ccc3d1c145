/*
 * Drives the onboarding flow and carries out its answers. Run builds the dialog and shows step 0;
 * the pages then call NextStep and PreviousStep, which make a new page for each step and close the
 * window when the step leaves the range. The answers live in this object, not in the pages, so
 * they outlast a page change. CompleteFlow closes the window, saves the goals and answers, applies
 * the theme and then starts what the writer chose.
 */
#include "ui/onboarding/SCPersona.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVLocalClock.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "model/windows/SVSplitView.h"
#include "model/windows/SVSplitViewCommandFactory.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/documents/SCOpenPanel.h"
#include "ui/onboarding/SCOnboardingPersonaViewController.h"
#include "ui/onboarding/SCTraining.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDialog>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr int kPlotwallCommand = 7101;

// The desktop's colour scheme from the XDG portal: true dark, false light, none without an answer
// (no portal, no session bus, or "no preference").
std::optional<bool> PortalColorSchemeIsDark() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // The call blocks for at most 500 ms. A timeout or a missing portal comes back as an error
    // message, which the type check below turns into "none".
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // The value comes as a variant, or as a variant in a variant from older portals.
    QVariant value = reply.arguments().front();
    // The loop removes as many variant layers as there are.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    // The portal defines 0 as no preference, 1 as dark and 2 as light; larger values are treated
    // as no answer.
    if (!ok || scheme == 0 || scheme > 2)
        return std::nullopt;
    return scheme == 1;
}

} // namespace

// The order matches the steps of MakePersonaPage.
const std::vector<std::string>& SCPersona::GetStepNames() {
    static const std::vector<std::string> names{"Experience", "Theme", "Productivity", "Started"};
    return names;
}

// Unit 0 is minutes and 1 is hours. An unknown unit gives 0, which makes the time goal in
// SaveGoals 0 as well.
int SCPersona::SecondsOfTimeUnit(std::int32_t unit) {
    static const std::map<std::int32_t, int> seconds{{0, 60}, {1, 3600}};
    const auto found = seconds.find(unit);
    return found == seconds.end() ? 0 : found->second;
}

SCPersona::SCPersona() {
    if (mAppPrefs)
        mAllowFeedback = mAppPrefs->GetAllowAssistantFeedback();
}

SCPersona::~SCPersona() = default;

bool SCPersona::IsSystemAppearanceDark() {
    // The portal's answer wins; the application's own check is used only when the portal gives
    // none.
    if (const std::optional<bool> portal = PortalColorSchemeIsDark())
        return *portal;
    return sv::ui::IsSystemAppearanceDark();
}

void SCPersona::UseSystemAppearance() {
    SVPersona::UseSystemAppearance();
    if (mAppPrefs)
        mAppPrefs->SetNightMode(IsSystemAppearanceDark());
}

void SCPersona::MakeWindow() {
    // CustomizeWindowHint drops the default title bar buttons, so the window asks for a title but
    // no close button.
    mWindow = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowStaysOnTopHint);
    mWindow->setObjectName(QString::fromLatin1(kWindowName));
    mWindow->setWindowTitle(QStringLiteral("Welcome to Scrivora"));
    mWindow->setFixedSize(kWindowWidth, kWindowHeight);
    auto* layout = new QVBoxLayout(mWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    mStack = new QStackedWidget(mWindow.get());
    layout->addWidget(mStack);
}

void SCPersona::Run() {
    MakeWindow();
    mStep = 0;
    // The first page must exist before the modal run starts, and without a page nothing is run.
    ShowCurrentStep();
    if (mWindow && mPage)
        sv::platform::RunModal(*mWindow);
}

void SCPersona::NextStep() {
    ++mStep;
    ShowCurrentStep();
}

void SCPersona::PreviousStep() {
    --mStep;
    ShowCurrentStep();
}

void SCPersona::ShowCurrentStep() {
    // Back from step 0 gives -1 and Next from the last step gives kStepCount; both close the
    // window.
    if (mStep < 0 || mStep >= kStepCount) {
        CloseWindow();
        return;
    }
    if (!mWindow)
        return;
    SCOnboardingPersonaViewController* page = sv::onboarding::MakePersonaPage(mStep, *this);
    // The stack becomes the page's parent and so its owner.
    mStack->addWidget(page);
    mStack->setCurrentWidget(page);
    if (SCOnboardingPersonaViewController* previous = std::exchange(mPage, page)) {
        // removeWidget takes the old page out of the stack but does not delete it.
        mStack->removeWidget(previous);
        // The page may be inside its own button's handler.
        previous->deleteLater();
    }
    // This call comes after the page has joined the stack, so that window() is the dialog and
    // receives the page's title as its accessible name.
    page->ViewWillAppear();
}

void SCPersona::CloseWindow() {
    // This makes a repeated call harmless, such as CompleteFlow after the last step has already
    // closed the window. The dialog object itself is kept.
    if (!mWindow || !mWindow->isVisible())
        return;
    mWindow->done(QDialog::Accepted);
    mWindow->hide();
}

void SCPersona::SaveAnswers() {
    SetWritingExperience(mWritingExperience);
    SetProductExperience(mProductExperience);
    SetWritingFormat(mWritingFormat);
}

// Collects the goals above 0 into a map keyed by type: 0 words, 1 pages, 2 time. Time is stored in
// seconds, so 2 hours become 2 * 3600 = 7200 and 30 minutes become 1800. With no goal set,
// SetGoals receives an empty map.
void SCPersona::SaveGoals() {
    struct Record {
        int type;
        std::int32_t frequency;
        float value;
    };
    std::vector<Record> records;
    if (mPagesGoal > 0)
        records.push_back({1, mPagesFrequency, static_cast<float>(mPagesGoal)});
    if (mWordsGoal > 0)
        records.push_back({0, mWordsFrequency, static_cast<float>(mWordsGoal)});
    if (mTimeGoal > 0)
        records.push_back({2, mTimeFrequency, static_cast<float>(mTimeGoal) * static_cast<float>(SecondsOfTimeUnit(mTimeUnit))});
    SVProductivityMgr::GoalMap goals;
    for (const Record& record : records) {
        std::int64_t start = -1;
        std::int64_t offset = -1;
        GetLocalTimeWithGMTOffset(start, offset);
        goals[record.type] = std::make_shared<SVProductivityGoal>(record.type, record.frequency, start, offset, -1, record.value);
    }
    // Without a factory the goals are dropped silently.
    if (const SVProductivityMgrFactory::Holder& factory = SVProductivityMgrFactory::GetInstance())
        factory->GetProductivityMgr().SetGoals(std::move(goals));
}

// False when there is no factory, otherwise the factory's own answer.
bool SCPersona::ShowLaunchDialog() {
    const SVScrivoraDialogFactory::Holder& factory = SVScrivoraDialogFactory::GetInstance();
    return factory && factory->ShowDialog(SVScrivoraDialogKind::kOnLaunch);
}

// The order matters: the onboarding window stays on top, so it closes before Start can open
// dialogs or documents, and Start comes last so that the answers and theme are in place by then.
void SCPersona::CompleteFlow() {
    CloseWindow();
    SaveGoals();
    SaveAnswers();
    if (mAppPrefs)
        mAppPrefs->SetAllowAssistantFeedback(mAllowFeedback);
    // The second argument is true when the writer did not choose a theme.
    ApplyTheme(GetThemeName(mTheme), !mThemeChosen);
    Start();
}

void SCPersona::Start() {
    // The tutorial and the open panel don't need the template dialog, so they are dealt with
    // before it is built.
    if (mStartAction == kIdeaToScript) {
        SCTraining(mWritingFormat).Start();
        return;
    }
    if (mStartAction == kOpenFile) {
        // The program's documents, several at once, no folders; Cancel opens nothing.
        SVApp* app = SVApp::GetInstance();
        if (!app)
            return;
        for (const std::string& path : sv::ui::RunOpenPanel(QApplication::activeWindow(), app->GetDocumentTypes()))
            app->OpenDocument(SVFileSpec(path));
        return;
    }
    // The four template actions must stay consecutive, with kQuickStart lowest and kBrainstorm
    // highest. An action outside them does nothing.
    if (mStartAction < kQuickStart || mStartAction > kBrainstorm)
        return;
    SCNewDocDialog dialog;
    // Selects the template for the chosen format. Only kTemplate shows the dialog; the other
    // actions open the selected template directly.
    dialog.SelectTemplateFromFormat(mWritingFormat);
    switch (mStartAction) {
    case kQuickStart:
        // The page appears only if the document could be opened.
        if (dialog.OpenSelectedTemplate())
            ShowQuickStartPage();
        break;
    case kWhatsNew:
        if (dialog.OpenSelectedTemplate())
            ShowWhatsNewPage();
        break;
    case kTemplate:
        // Observers are told before the dialog runs.
        SVNotificationCenter::GetInstance().PostNotification(SCNewDocDialog::kBeingShown);
        dialog.RunModal();
        break;
    case kBrainstorm: {
        if (!dialog.OpenSelectedTemplate())
            break;
        const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
        // Without a display manager or a front split view the Plotwall command is skipped, but the
        // new document is still counted below.
        if (SVSplitView* split = display ? display->GetFrontSplitView() : nullptr)
            split->GetCommandFactory().CreateCommand(kPlotwallCommand, *split).Execute();
        CountFeatureUse("New Document Created", {{"category", "Plotwall"}, {"trigger.source", "Onboard"}});
        break;
    }
    default:
        break;
    }
}
