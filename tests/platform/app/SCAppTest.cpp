#include "platform/app/SCApp.h"
#include "platform/fonts/SCFontMenu.h"

#include "core/services/loop/SVTypingState.h"
#include "core/text/fonts/SVFontManagerImp.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

TEST(SCApp, OneInstanceUntilDestroyedWithTheBaseAnswers) {
    auto& typing = SVTypingState::GetInstance();
    ASSERT_TRUE(typing);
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
}

TEST(SCFontMenu, OneItemPerFamilyReplacingWhatWasThere) {
    QMenu menu;
    menu.addAction("stale");
    QString chosen;
    sv::platform::FillFontMenu(menu, [&chosen](const QString& family) { chosen = family; }, sv::platform::kFontMenuTag);
    const std::vector<std::string> families = SVFontManagerImp::GetInstance()->GetAvailableFontFamilies();
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), families.size());
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.front()->text().toStdString(), families.front());
    EXPECT_EQ(actions.back()->data().toInt(), 50001);
    actions.back()->trigger();
    EXPECT_EQ(chosen.toStdString(), families.back());
}
