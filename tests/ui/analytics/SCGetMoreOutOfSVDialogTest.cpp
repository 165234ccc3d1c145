// The usage-data question as a writer meets it: the real window under the offscreen platform,
// shown through the application dialog factory, answered with clicks and keys, and checked in
// its picture and in what the answer stored and switched.
#include "ui/analytics/SCGetMoreOutOfSVDialog.h"
#include "ui/analytics/SCOptedInDialog.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/analytics/SVAnalytics.h"
#include "model/analytics/SVAnalyticsSettings.h"
#include "model/app/SVWebLinks.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "platform/SCAnsweringPresenter.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The pixels of the widget's picture darker than its background: text drawn in it is dark.
int DarkPixels(QWidget& widget) {
    // Lightness runs from 0 to 255, so a limit of 110 counts black and dark grey but leaves out
    // the lighter edges of the letters.
    const QImage shot = widget.grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)).lightness() < 110)
                ++dark;
    return dark;
}

// Gives each test its own preferences, web links and analytics over a temporary home, with a
// launcher that records the opened addresses. The constructor registers the dialog with the
// factory, and the destructor takes it out again.
class SCGetMoreOutOfSVDialogTest : public ::testing::Test {
protected:
    SCGetMoreOutOfSVDialogTest() : launcher(opened) {
        // Unset, so that a value from the surrounding environment cannot influence the test.
        environment.Unset(sv::analytics::kCollectorVariable);
        // The link table has two rows, each a name and an address parted by a tab; the clicks on
        // terms and privacy are checked against them.
        const std::string table = home.Path("WebLinks.strings");
        SVTempHome::WriteFile(table,
                              "WebLink 1662\thttps://legal.example/terms\nWebLink 1663\thttps://legal.example/privacy\n");
        SVWebLinks::GetInstance(std::make_unique<SVWebLinks>(table));
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVAnalytics::GetInstance(std::make_unique<SVAnalytics>());
        SCOptedInDialog::Register();
    }
    ~SCGetMoreOutOfSVDialogTest() override {
        // This body runs before the members go, so the home and preferences still exist while the
        // singletons are replaced. The new objects keep later tests from using the ones made here.
        SCOptedInDialog::Release();
        SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kOptedIn, {});
        SVAnalytics::GetInstance(std::make_unique<SVAnalytics>());
        SVWebLinks::GetInstance(std::make_unique<SVWebLinks>());
    }

    // Tells three states apart: no value for a question never answered, true for consent, false
    // for refusal. The key is looked up first because a false alone could not tell a refusal from
    // no answer.
    static std::optional<bool> StoredOptIn() {
        bool on = false;
        if (!SVPreferences().HasKey(SVAppPrefs::kOptInKey))
            return std::nullopt;
        SVPreferences().GetBool(SVAppPrefs::kOptInKey, on);
        return on;
    }

    // Members are destroyed in reverse order, so the home outlasts the others; opened stands
    // before launcher, which refers to it.
    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedEnvironment environment;
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher;
    SCScopedPresenter presenter;
    SVScrivoraDialogFactory factory;
};

TEST_F(SCGetMoreOutOfSVDialogTest, TheWindowShowsTheQuestionAndItsLinksAndOnlyAButtonAnswersIt) {
    // The callback is handed over first and runs while ShowDialog below has the window up. Its
    // last key press closes the window, after which the checks below look at what remains.
    presenter.Then([&](QDialog& dialog) {
        // The cast to a reference throws if the factory presented another dialog.
        auto& window = dynamic_cast<SCGetMoreOutOfSVDialog&>(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(factory.IsDialogVisible(SVScrivoraDialogKind::kOptedIn));
        EXPECT_EQ(window.windowTitle().toStdString(), SCGetMoreOutOfSVDialog::kTitle);
        // What the writer reads and can press is drawn.
        EXPECT_GT(DarkPixels(*window.findChild<QLabel*>("explanation")), 300);
        for (QPushButton* button : {window.GetAcceptButton(), window.GetDeclineButton(), window.GetTermsButton(),
                                    window.GetPrivacyButton()}) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            EXPECT_GT(DarkPixels(*button), 20);
        }
        // Centred on the screen, and Return chooses nothing.
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The distance is the sum of both offsets: 25 across and 15 down gives 40 and passes, 30
        // and 11 gives 41 and fails.
        EXPECT_LE((window.frameGeometry().center() - centre).manhattanLength(), 40);
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
        // The links open their pages and leave the question up.
        QTest::mouseClick(window.GetTermsButton(), Qt::LeftButton);
        QTest::mouseClick(window.GetPrivacyButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    // True tells that the dialog was shown, not that it was answered: Escape closed it.
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kOptedIn));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://legal.example/terms", "https://legal.example/privacy"}));
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kOptedIn));
    // Closed without a choice: nothing is stored and consent stays off.
    EXPECT_EQ(StoredOptIn(), std::nullopt);
    EXPECT_FALSE(SVAppPrefs::GetInstance()->GetOptIn());
    EXPECT_FALSE(SVAnalytics::GetInstance()->IsEnabled());
    EXPECT_EQ(presenter->titles.size(), 1u);
}

TEST_F(SCGetMoreOutOfSVDialogTest, YesStoresConsentAndStartsTheCountersNoStoresRefusalAndDeletesWhatWaited) {
    // The rounds share one state, so each starts from the answer of the round before: off at
    // first, then on, then off again.
    const struct Case {
        const char* what;
        std::function<QPushButton*(SCGetMoreOutOfSVDialog&)> button;
        bool optIn;
    } cases[] = {
        {"yes", [](SCGetMoreOutOfSVDialog& window) { return window.GetAcceptButton(); }, true},
        {"no", [](SCGetMoreOutOfSVDialog& window) { return window.GetDeclineButton(); }, false},
        {"yes again", [](SCGetMoreOutOfSVDialog& window) { return window.GetAcceptButton(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This is the event that waits when the writer refuses. The "no" round alone begins with
        // analytics on, so it alone queues one.
        if (SVAnalytics::GetInstance()->IsEnabled())
            SVAnalytics::GetInstance()->QueueEvent({{"Name", "Waiting"}});
        bool enabledWhileUp = true;
        presenter.Then([&](QDialog& dialog) {
            auto& window = dynamic_cast<SCGetMoreOutOfSVDialog&>(dialog);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            enabledWhileUp = SVAnalytics::GetInstance()->IsEnabled();
            QTest::mouseClick(c.button(window), Qt::LeftButton);
            // The answer took effect before the window went.
            EXPECT_EQ(SVAnalytics::GetInstance()->IsEnabled(), c.optIn);
        });
        EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kOptedIn));
        EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kOptedIn));
        EXPECT_EQ(StoredOptIn(), c.optIn);
        EXPECT_EQ(SVAppPrefs::GetInstance()->GetOptIn(), c.optIn);
        EXPECT_EQ(SVAnalytics::GetInstance()->IsEnabled(), c.optIn);
        // The counter has to exist exactly when consent was given, and the next line asks the same
        // of the identifier.
        EXPECT_EQ(SVFeatureUseCounter::GetExisting() != nullptr, c.optIn);
        EXPECT_EQ(sv::analytics::GetAnalyticsId().empty(), !c.optIn);
        if (!c.optIn) {
            // Showing the question did not pause analytics; the refusal switched it off and
            // emptied the queue.
            EXPECT_TRUE(enabledWhileUp);
            EXPECT_TRUE(SVAnalytics::GetInstance()->GetQueue().empty());
        }
    }
    EXPECT_EQ(presenter->titles.size(), 3u);
}

} // namespace
