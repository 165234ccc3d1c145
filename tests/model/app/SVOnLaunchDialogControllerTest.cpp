/*
 * Checks the dialog shown at launch through a subclass whose window is only a flag. The controller
 * registers with the notification centre while it exists and closes when a document opens or the
 * new document dialog shows. Its buttons look up an address in SVWebLinks and pass it to the
 * launcher, which here records into a list. The web links, like the current controller, are shared
 * by the whole process, so the tests that install links reset them afterwards.
 */
#include "model/app/SVOnLaunchDialogController.h"

#include "core/services/logs/SVLogStream.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVWebLinks.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/runtime/SVFreshProcess.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The platform's part: a window that only records whether it shows.
class RecordingOnLaunchDialog : public SVOnLaunchDialogController {
public:
    void Show() override { visible = true; }
    void Close() override {
        visible = false;
        ++closed;
    }
    bool IsVisible() const override { return visible; }
    void OpenRecentScript(int) override {}
    bool OpenAnotherScript() override { return false; }

    bool visible = false;
    // Counts calls to Close, so that a notification handled twice would show even though visible
    // ends up the same.
    int closed = 0;
};

// Web links of the test's own table, installed for the test: the welcome video and the "What's
// New" video have addresses, "Don't Write Alone" is missing.
class SVOnLaunchButtonsTest : public testing::Test {
protected:
    // The file has to be complete before SVWebLinks is given its path. The stream is a temporary,
    // so it is flushed and closed at the end of its statement. Each entry is a kind and number, a
    // tab and then the address.
    SVOnLaunchButtonsTest() {
        const std::string path = folder.File("WebLinks.strings");
        std::ofstream(path) << "WebLink 1650\thttps://home.example/\n"
                               "WebLink 1653\thttps://home.example/learn\n"
                               "VideoLink 1657\thttps://video.example/welcome\n"
                               "VideoLink 1659\thttps://video.example/new\n";
        SVWebLinks::GetInstance(std::make_unique<SVWebLinks>(path));
    }
    // The body runs before the members are destroyed, so the links are dropped while the folder of
    // their file still exists.
    ~SVOnLaunchButtonsTest() override { SVWebLinks::Reset(); }

    SVScopedPreferences preferences;
    SVTempFolder folder;
    // Declared ahead of launcher, which is built from it and records into it. Members are built in
    // order of declaration, so swapping the two would hand over a list that does not exist yet.
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher{opened};
};

} // namespace

TEST(SVOnLaunchDialogControllerTest, OpeningADocumentOrShowingTheNewDocumentDialogClosesTheDialog) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {SVOnLaunchDialogController::kDocumentOpened, SVOnLaunchDialogController::kNewDocDialogShown}) {
        RecordingOnLaunchDialog dialog;
        dialog.Show();
        // A notification with another name must leave the dialog showing. Without this check a
        // controller that closed on every message would pass.
        centre.PostNotification("document has finished opening");
        EXPECT_TRUE(dialog.IsVisible()) << name;
        SVSubject sender;
        centre.PostNotificationWithInfo(name, "file:///tmp/a.svx", &sender);
        EXPECT_FALSE(dialog.IsVisible()) << name;
        EXPECT_EQ(dialog.closed, 1) << name;
    }
}

TEST(SVOnLaunchDialogControllerTest, TheControllerIsCurrentWhileItExistsAndLeavesNoRegistrationBehind) {
    EXPECT_EQ(SVOnLaunchDialogController::GetCurrent(), nullptr);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Keeps the address of the first controller so that its registration can still be looked up
    // after the object is gone.
    SVObserver* older = nullptr;
    {
        auto first = std::make_unique<RecordingOnLaunchDialog>();
        older = first.get();
        EXPECT_EQ(SVOnLaunchDialogController::GetCurrent(), first.get());
        EXPECT_TRUE(centre.IsRegistered(first.get()));
        // The newest controller takes over as current while the older one still exists and stays
        // registered.
        RecordingOnLaunchDialog second;
        EXPECT_EQ(SVOnLaunchDialogController::GetCurrent(), &second);
        // The older one going first leaves the newer one current.
        first.reset();
        EXPECT_FALSE(centre.IsRegistered(older));
        EXPECT_EQ(SVOnLaunchDialogController::GetCurrent(), &second);
    }
    EXPECT_EQ(SVOnLaunchDialogController::GetCurrent(), nullptr);
    // Nobody is left to reach.
    centre.PostNotification(SVOnLaunchDialogController::kDocumentOpened);
}

TEST_F(SVOnLaunchButtonsTest, EachButtonOpensItsPageAndAMissingPageOpensNothing) {
    RecordingOnLaunchDialog dialog;
    struct Case {
        int tag;
        bool handled;
        const char* opens; // empty: nothing opens
    };
    const Case cases[] = {
        {1657, true, "https://video.example/welcome"},
        {1659, true, "https://video.example/new"},
        {1658, false, ""}, // the links do not know this video
        {1650, false, ""}, // a page, but not one of the buttons'
        {0, false, ""},
    };
    // The list is emptied for each case, so an address left by one button cannot satisfy the next.
    // Tag 1650 has an address in the table and is still refused, which shows that the button's tag
    // is checked and not just the table.
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(dialog.OnVideoButton(c.tag), c.handled) << c.tag;
        EXPECT_EQ(opened, *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{}) << c.tag;
    }
    opened.clear();
    EXPECT_TRUE(dialog.OnResourcesButton());
    dialog.OpenGettingStartedVideo();
    // Both calls add to the same list, so this also fixes their order: the resources page has
    // number 1653 and the getting started video 1657.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://home.example/learn", "https://video.example/welcome"}));
}

TEST(SVOnLaunchButtonsLogTest, AButtonWithoutAPageIsWrittenToTheDiagnosticLog) {
    // The log and its preference are set up from nothing in a process of their own. The temporary
    // home and the preference come before the controller is used, so that its messages reach the
    // file read back below.
    SVInFreshProcess([] {
        SVTempHome home;
        SVScopedPreferences preferences;
        SVPreferences().SetBool(sv::prefs::kLog, true);
        SVTempFolder folder;
        const std::string path = folder.File("WebLinks.strings");
        std::ofstream(path) << "VideoLink 1657\thttps://video.example/welcome\n";
        SVWebLinks::GetInstance(std::make_unique<SVWebLinks>(path));
        std::vector<std::string> opened;
        SVScopedRecordingLauncher launcher(opened);
        {
            RecordingOnLaunchDialog dialog;
            EXPECT_FALSE(dialog.OnVideoButton(1658));
            EXPECT_FALSE(dialog.OnVideoButton(42));
        }
        EXPECT_TRUE(opened.empty());
        const std::string log = SVTempHome::ReadFile(SVLogStream::GetInstance().GetFilePath());
        // The two refusals differ. Number 1658 is a button's video with no address in the table,
        // while 42 belongs to no button, so each has its own message.
        EXPECT_NE(log.find("No web page for command 1658: Unhandled command."), std::string::npos) << log;
        EXPECT_NE(log.find("No on-launch video for button 42"), std::string::npos) << log;
        SVWebLinks::Reset();
    });
}
