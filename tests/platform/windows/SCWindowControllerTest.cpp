/*
 * Checks window controllers, link labels and the video player. The controller tests count the
 * hooks that showing and closing call. The link and video tests put a recording launcher in the
 * shared launcher's place, so addresses end up in a list instead of a browser and can be compared.
 */
#include "platform/windows/SCWindowController.h"

#include "platform/QtTestLoop.h"
#include "platform/app/SCApplicationLauncher.h"
#include "platform/windows/HyperLinkText.h"
#include "platform/windows/SCVideoPlayer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts the two hooks, which are otherwise protected, so that a test can see how often the
// controller called them.
class ShowCountingController : public SCWindowController {
public:
    int becameKey = 0;
    int willClose = 0;

protected:
    void WindowDidBecomeKey() override { ++becameKey; }
    void WindowWillClose() override { ++willClose; }
};

// Installs a launcher that records what it opens while it lives.
class RecordingLauncher {
public:
    RecordingLauncher() {
        // The callback holds a pointer to this object, so it must not stay installed after the
        // object is gone; the destructor replaces it for that reason.
        SVApplicationLauncher::GetInstance(std::make_unique<SCApplicationLauncher>([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        }));
    }
    // Leaves a launcher that opens nothing.
    ~RecordingLauncher() {
        SVApplicationLauncher::GetInstance(std::make_unique<SCApplicationLauncher>([](const QUrl&) { return true; }));
    }

    std::vector<std::string> opened;
};

} // namespace

TEST(SCWindowControllerTest, ShowWindowRefreshesEvenWhenTheWindowIsActiveAlready) {
    ShowCountingController dialog;
    dialog.ShowWindow();
    // Activation arrives through the event loop, so the test turns the loop until the dialog is
    // the active window.
    ASSERT_TRUE(sv::test::SpinUntil([&] { return QApplication::activeWindow() == &dialog; }));
    // The first showing may refresh more than once, so the second is measured against this count.
    const int afterFirst = dialog.becameKey;
    EXPECT_GE(afterFirst, 1);
    dialog.ShowWindow();
    // The window is active already and no new activation is due; the one extra call has to come
    // from ShowWindow itself.
    EXPECT_EQ(dialog.becameKey, afterFirst + 1);

    dialog.close();
    EXPECT_EQ(dialog.willClose, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SCWindowControllerTest, TextFieldsShowNoContextMenu) {
    SCWindowController dialog;
    auto* field = new QLineEdit;
    (new QVBoxLayout(&dialog))->addWidget(field);
    // The field was added after the controller was built, so its menu policy can change only after
    // that, at the latest on showing.
    dialog.show();
    EXPECT_EQ(field->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_NE(dialog.WindowWillReturnFieldEditor(field), nullptr);
    // The field and the dialog itself are given one and the same editor.
    EXPECT_EQ(dialog.WindowWillReturnFieldEditor(field), dialog.WindowWillReturnFieldEditor(&dialog));
}

TEST(HyperLinkTextTest, ShowsALinkThatOpensThroughTheLauncher) {
    RecordingLauncher launcher;
    HyperLinkText label;
    label.SetupWithTextForTargetUrl("Support & help", "https://example.com/support?a=1&b=2");
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.toolTip(), "https://example.com/support?a=1&b=2");
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.font().family(), "Lucida Grande");
    EXPECT_EQ(label.font().pointSize(), 13);
    // The label's text is markup, so the ampersand is escaped there, while the tool tip keeps the
    // address as it is.
    EXPECT_TRUE(label.text().contains(QStringLiteral("Support &amp; help")));
    EXPECT_FALSE(label.HasAction());

    // Emitting the signal stands for a click on the link.
    Q_EMIT label.linkActivated(QStringLiteral("https://example.com/support?a=1&b=2"));
    Q_EMIT label.linkActivated(QStringLiteral("file:///etc/passwd")); // refused by the launcher
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{"https://example.com/support?a=1&b=2"}));
}

TEST(HyperLinkTextTest, AnActionRunsOnEveryPress) {
    HyperLinkTextField label;
    label.SetupWithTextForTargetUrl("Release notes", "https://example.com/news");
    int presses = 0;
    QTest::mouseClick(&label, Qt::LeftButton); // without an action: nothing beyond the label's own
    label.SetAction([&presses] { ++presses; });
    QTest::mouseClick(&label, Qt::LeftButton);
    // The click before SetAction is not counted, nor made up for later.
    EXPECT_EQ(presses, 1);
}

TEST(SCVideoPlayerTest, OpensTheVideosAddressInTheBrowser) {
    RecordingLauncher launcher;
    SCVideoPlayer player;
    EXPECT_EQ(player.GetSize(), (SVGenericDimension<int>(600, 372)));
    player.LoadURL("https://example.com/quick-start");
    player.LoadURL("https://example.com/whats-new");
    // This address must not reach the launcher: the list holds just the two web addresses, in the
    // order they were loaded.
    player.LoadURL("javascript:alert(1)");
    EXPECT_EQ(launcher.opened,
              (std::vector<std::string>{"https://example.com/quick-start", "https://example.com/whats-new"}));

    // Afterwards the shared player is an SCVideoPlayer, which the cast confirms.
    sv::platform::InstallVideoPlayer();
    EXPECT_NE(dynamic_cast<SCVideoPlayer*>(SVVideoPlayer::GetInstance().get()), nullptr);
}
