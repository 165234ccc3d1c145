// The session, host and join windows as the writer meets them: typed into and clicked.
#include "ui/collab/SCCollabHostController.h"
#include "ui/collab/SCCollabJoinController.h"
#include "ui/collab/SCCollabSessionController.h"

#include "model/collab/session/SVCollabSessionId.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QPushButton* Button(QWidget& window, const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }

// The session ID shows in upper case as it is typed, the cursor where it was; an ID that is not
// one is refused with a message and the window stays; a good one is reported.
TEST(SCCollabJoinDialogTest, TheSessionIdIsUpperCasedAndRefusedUnlessValid) {
    std::vector<std::string> reported;
    SCCollabJoinController window("Anna", [&](const std::string& name, const std::string& room, bool confirmed) {
        reported.push_back(name + "|" + room + "|" + (confirmed ? "yes" : "no"));
    });
    window.show();
    auto* room = window.findChild<QLineEdit*>(QStringLiteral("sessionId"));
    ASSERT_NE(room, nullptr);
    QTest::keyClicks(room, QStringLiteral("ab cd"));
    EXPECT_EQ(room->text(), QStringLiteral("AB CD"));
    QTest::mouseClick(Button(window, "join"), Qt::LeftButton);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(window.isVisible());
    auto* refusal = window.findChild<QLabel*>(QStringLiteral("refusal"));
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text().toStdString(), sv::collab::kSessionIdRefused);

    room->clear();
    QTest::keyClicks(room, QStringLiteral("ab-2"));
    QTest::keyClick(room, Qt::Key_Left);
    QTest::keyClicks(room, QStringLiteral("1"));
    EXPECT_EQ(room->text(), QStringLiteral("AB-12"));
    EXPECT_EQ(room->cursorPosition(), 4);
    QTest::mouseClick(Button(window, "join"), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<std::string>{"Anna|AB-12|yes"});
    EXPECT_FALSE(window.isVisible());
}

// The host window reports the name trimmed; Cancel reports nothing.
TEST(SCCollabHostDialogTest, HostReportsTheTrimmedNameAndCancelNothing) {
    for (const bool host : {true, false}) {
        std::string reported = "none";
        bool confirmed = true;
        SCCollabHostController window("", [&](const std::string& name, bool ok) {
            reported = name;
            confirmed = ok;
        });
        window.show();
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("userName")), QStringLiteral("  Hana "));
        QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(host ? "host" : "cancel")), Qt::LeftButton);
        EXPECT_EQ(reported, host ? "Hana" : "");
        EXPECT_EQ(confirmed, host);
        EXPECT_FALSE(window.isVisible());
    }
}

// The session window lists the open script first, chosen, then the recent ones; Host brings the
// chosen script forward and reports its file; Join reports the session ID as the session takes it.
TEST(SCCollabSessionDialogTest, TheSessionWindowListsTheOpenScriptAndHostsOrJoins) {
    int raised = 0;
    bool opened = false;
    auto options = [&] {
        std::vector<SCCollabSessionController::Option> listed{{"Pilot.svx", "/scripts/Pilot.svx", [&] { ++raised; }, true, nullptr},
                                                               {"Finale.svx", "/scripts/Finale.svx", nullptr, false, nullptr}};
        if (opened)
            listed.push_back({"Notes.svx", "/scripts/Notes.svx", nullptr, false, nullptr});
        return listed;
    };
    SCCollabSessionController hostWindow("Hana", {options, [&] { opened = true; }, nullptr});
    hostWindow.show();
    auto* list = hostWindow.findChild<QListWidget*>(QStringLiteral("scripts"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(hostWindow.findChild<QPushButton*>(QStringLiteral("newFromTemplate")), nullptr);
    // Open... adds the script it opened to the list.
    QTest::mouseClick(Button(hostWindow, "open"), Qt::LeftButton);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Notes.svx"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Pilot.svx"));
    EXPECT_EQ(list->currentRow(), 0);
    QTest::mouseClick(Button(hostWindow, "host"), Qt::LeftButton);
    EXPECT_EQ(hostWindow.GetAction(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(hostWindow.GetFilePath(), "/scripts/Pilot.svx");
    EXPECT_EQ(hostWindow.GetUserName(), "Hana");

    SCCollabSessionController joinWindow("Hana", {options, nullptr, nullptr});
    joinWindow.show();
    QTest::keyClicks(joinWindow.findChild<QLineEdit*>(QStringLiteral("sessionId")), QStringLiteral(" ab-12"));
    QTest::mouseClick(Button(joinWindow, "join"), Qt::LeftButton);
    EXPECT_EQ(joinWindow.GetAction(), 2);
    EXPECT_EQ(joinWindow.GetRoomId(), "AB-12");

    SCCollabSessionController cancelled("Hana", {options, nullptr, nullptr});
    cancelled.show();
    QTest::mouseClick(cancelled.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    EXPECT_EQ(cancelled.GetAction(), 0);
}

} // namespace
