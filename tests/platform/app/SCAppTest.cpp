/*
 * Tests the application object's single instance, the lookup of resources in a folder tree, and
 * the filling of a font menu. The resource test builds its tree in a temporary folder, one folder
 * per type with one file per number. The instance tests depend on order, because each new SCApp
 * takes over as the answer of GetInstance.
 */
#include "platform/app/SCApp.h"
#include "platform/app/SCResourceFile.h"
#include "platform/fonts/SCFontMenu.h"

#include "core/services/loop/SVTypingState.h"
#include "core/text/fonts/SVFontManagerImp.h"

#include "support/scoped/SVTempFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

TEST(SCApp, OneInstanceUntilDestroyedWithTheBaseAnswers) {
    auto& typing = SVTypingState::GetInstance();
    ASSERT_TRUE(typing);
    // Set to false first, so that the true found below shows that constructing SCApp changed it.
    typing->SetKeyReleased(false);
    auto* app = new SCApp;
    EXPECT_EQ(SCApp::GetInstance(), app);
    EXPECT_TRUE(typing->IsKeyReleased());
    EXPECT_FALSE(app->IsLaunching());
    EXPECT_EQ(app->GetCurrentDocument(), nullptr);
    EXPECT_EQ(app->OpenDocument(QUrl("file:///tmp/a.svx")), nullptr);
    SCApp::DestroyInstance();
    EXPECT_EQ(SCApp::GetInstance(), nullptr);
    SCApp::DestroyInstance(); // nothing left to delete

    // An instance deleted without DestroyInstance is forgotten too, never answered deleted.
    auto* first = new SCApp;
    auto* second = new SCApp;
    // The second object has already taken over as the instance, so deleting the first must not
    // clear it.
    delete first;
    EXPECT_EQ(SCApp::GetInstance(), second);
    delete second;
    EXPECT_EQ(SCApp::GetInstance(), nullptr);
}

TEST(SCResourceFile, ResourcesByTypeAndNumber) {
    const SVTempFolder folder;
    const QString root = QString::fromStdString(folder.File(SCResourceFile::kApplicationFileName));
    ASSERT_TRUE(QDir().mkpath(root + "/TEXT"));
    ASSERT_TRUE(QDir().mkpath(root + "/STR#/200"));
    QFile text(root + "/TEXT/128");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("INT. HOUSE");
    text.close();
    // Numbers are signed and serve as file names as they are, so resource -4 is the file "-4".
    QFile negative(root + "/TEXT/-4");
    ASSERT_TRUE(negative.open(QIODevice::WriteOnly));
    negative.close();

    const SCResourceFile file(root);
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(file.GetResource("TEXT", 128), QByteArray("INT. HOUSE"));
    // An existing empty resource gives an empty array, whereas a missing one gives no value at
    // all.
    EXPECT_EQ(file.GetResource("TEXT", -4), QByteArray()); // empty, but there
    // Type names must match in case and length. "../T" has four characters like a real type, so
    // length alone would not keep it out.
    for (const auto& [type, number] : {std::pair<std::string, int>{"TEXT", 129}, {"text", 128}, {"TEX", 128},
                                       {"TEXTS", 128}, {"../T", 128}, {"STR#", 200} /* a folder */})
        EXPECT_FALSE(file.GetResource(type, number).has_value()) << type << " " << number;
    EXPECT_FALSE(SCResourceFile(QString::fromStdString(folder.File("none.rsrc"))).IsValid());
    EXPECT_FALSE(SCResourceFile().GetResource("TEXT", 128).has_value());

    // The application takes the resource file of the main bundle (none in the source resources).
    SCApp app;
    EXPECT_EQ(app.GetResourceFile().GetPath(), SCResourceFile::Application().GetPath());
}

TEST(SCFontMenu, OneItemPerFamilyReplacingWhatWasThere) {
    QMenu menu;
    menu.addAction("stale");
    QString chosen;
    sv::platform::FillFontMenu(menu, [&chosen](const QString& family) { chosen = family; }, sv::platform::kFontMenuTag);
    const std::vector<std::string> families = SVFontManagerImp::GetInstance()->GetAvailableFontFamilies();
    const QList<QAction*> actions = menu.actions();
    // The "stale" item would make the count one too high if filling the menu did not remove it.
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), families.size());
    // Stops here on an empty list, since front and back below need at least one item.
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.front()->text().toStdString(), families.front());
    EXPECT_EQ(actions.back()->data().toInt(), 50001);
    // Triggering runs the callback at once, so the family name is in place for the next check.
    actions.back()->trigger();
    EXPECT_EQ(chosen.toStdString(), families.back());
}
