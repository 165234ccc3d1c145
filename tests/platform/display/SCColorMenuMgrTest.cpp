/*
 * Checks how colour menus and pop-ups are filled, how a custom colour is asked for and how colour
 * menu items are made. A menu to be filled starts with two template items: the first gives its id
 * and handler to the colour items, the last to "Custom...". The dialog is replaced by a function,
 * so no window opens for it.
 */
#include "platform/commands/SCCommandRegistry.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/display/SCColorMenuMgr.h"
#include "support/fakes/SVFakeApp.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

TEST(SCColorMenuMgrTest, MenusKeepTheirTemplatesIdsAndHandlers) {
    QMenu menu;
    QAction* first = menu.addAction(QStringLiteral("template"));
    first->setData(50061);
    first->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("performCommand"));
    QAction* last = menu.addAction(QStringLiteral("other"));
    last->setData(50062);
    last->setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("otherTextColour"));

    for (int pass = 0; pass < 2; ++pass) {  // a refill keeps what the first gave
        SCColorMenuMgr::FillColorMenu(&menu);
        const QList<QAction*> items = menu.actions();
        // There are 13 colours and the custom item. The second pass must give 14 again, since the
        // filled menu then serves as its own template.
        ASSERT_EQ(items.size(), 14);
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(items[i]->data().toInt(), 50061);
            EXPECT_EQ(SCCommandRegistry::ActionName(items[i]), "performCommand");
            EXPECT_FALSE(items[i]->icon().isNull());
        }
        EXPECT_EQ(items[11]->text(), QString::fromStdString(SVColor::Brown().GetName()));
        EXPECT_EQ(items.back()->text(), QStringLiteral("Custom..."));
        EXPECT_EQ(items.back()->data().toInt(), 50062);
        EXPECT_EQ(SCCommandRegistry::ActionName(items.back()), "otherTextColour");
    }
    QMenu empty;
    // With no items there is no template, so nothing is added.
    SCColorMenuMgr::FillColorMenu(&empty);
    EXPECT_TRUE(empty.actions().isEmpty());

    QComboBox popUp;
    popUp.addItem(QStringLiteral("old"));
    const std::vector<SVColor> two{SVColor::Red(), SVColor::Blue()};
    SCColorMenuMgr::FillColorPopUp(&popUp, &two);
    // The old entry is gone: two given colours and the custom entry make 3.
    ASSERT_EQ(popUp.count(), 3);
    EXPECT_EQ(popUp.itemText(0), QString::fromStdString(SVColor::Red().GetName()));
    EXPECT_EQ(popUp.itemText(2), QStringLiteral("Custom..."));
    EXPECT_FALSE(popUp.itemIcon(1).isNull());
}

TEST(SCColorMenuMgrTest, TheCustomColourComesFromTheDialogOrNotAtAll) {
    SVFakeApp app;
    bool picked = false;
    app.SetColorPickedCallback([&picked](const SVColor&) { picked = true; });
    QColor seen;
    bool confirm = false;
    // Sets chosen even when it answers false, so the first call shows that a cancelled choice is
    // not copied to result, which stays Mint.
    SCColorMenuMgr manager([&](const QColor& initial, QColor& chosen) {
        seen = initial;
        chosen = QColor(10, 20, 30);
        return confirm;
    });
    SVColor result = SVColor::Mint();
    EXPECT_FALSE(manager.GetCustomColorFromDialog(SVColor::Red(), result));
    EXPECT_EQ(result, SVColor::Mint());
    EXPECT_EQ(seen, sv::platform::ToQColor(SVColor::Red()));
    EXPECT_FALSE(app.GetColorPickedCallback());  // the panel's changes go to nobody meanwhile
    confirm = true;
    EXPECT_TRUE(manager.GetCustomColorFromDialog(SVColor::Red(), result));
    EXPECT_EQ(result, SVColor::FromRGB8(10, 20, 30));
    EXPECT_FALSE(picked);

    const auto item = manager.CreateColorMenuItem("Brown", 1432, true);
    ASSERT_TRUE(item);
    EXPECT_NE(dynamic_cast<SCContextMenuItem*>(item.get()), nullptr);
    EXPECT_EQ(item->GetUserData(), "Brown");
    EXPECT_TRUE(item->IsChecked() && item->IsEnabled());
    // The colour's name travels as user data while the item's own name stays empty; for "Custom"
    // the user data is empty too.
    EXPECT_EQ(item->GetName(), "");
    EXPECT_EQ(manager.CreateColorMenuItem("Custom", 1442, false)->GetUserData(), "");

    sv::platform::InstallColorMenuMgrFactory();
    EXPECT_NE(dynamic_cast<SCColorMenuMgr*>(SVColorMenuMgrFactory::GetInstance()->CreateColorMenuMgr().get()), nullptr);
    // The factory is shared by the whole program, so it is taken out again for later tests.
    SVColorMenuMgrFactory::Reset();
}
