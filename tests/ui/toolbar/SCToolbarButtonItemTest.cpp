/*
 * Checks that a toolbar button and its menu form entry are enabled together and run the same
 * action. The window is the responder: it handles "align", answers validation from a flag and logs
 * the id of each sender. A change of the flag reaches the button and the entry when the item is
 * validated again, so the tests call Validate after each change.
 */
#include "ui/toolbar/SCToolbarButtonItem.h"

#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "support/fakes/SVFakeApp.h"
#include "ui/toolbar/SCDocumentToolbar.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that implements "align" and validates it with the flag it is given.
class ValidatingWindow : public QMainWindow, public SCResponder {
public:
    ValidatingWindow() {
        // Logging the sender's id shows how often the action ran and which command id came with
        // it.
        AddAction("align", [this](SVCommandUIObject& sender) {
            runs.push_back(sender.GetCommandID());
            return true;
        });
    }
    bool ValidateUserInterfaceItem(SVCommandUIObject&) override { return enabled; }

    bool enabled = true;
    std::vector<int> runs;
};

class SCToolbarButtonItemTest : public ::testing::Test {
protected:
    SCToolbarButtonItemTest() {
        toolbar = new SCDocumentToolbar(&window);
        window.addToolBar(toolbar);
        road.AttachToolbar(toolbar);
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    SCToolbarButtonItem* Add(const char* action) {
        auto* item = new SCToolbarButtonItem(road, 1603, action, QStringLiteral("Align"), toolbar);
        toolbar->addAction(item);
        return item;
    }

    SVFakeApp app;
    // Declared before the window, so it outlives the window and the toolbar attached to it, which
    // the window owns as a child.
    SCCommandRoad road;
    ValidatingWindow window;
    SCDocumentToolbar* toolbar = nullptr;
};

} // namespace

TEST_F(SCToolbarButtonItemTest, AnItemWhoseActionNobodyHandlesIsOffWithItsMenuEntry) {
    // The window registers "align" and nothing else, so no responder is found for this name.
    SCToolbarButtonItem* item = Add("nobodysAction");
    item->Validate();
    EXPECT_FALSE(item->GetButton()->isEnabled());
    EXPECT_FALSE(item->GetMenuFormItem()->isEnabled());
    EXPECT_EQ(item->GetMenuFormItem()->text(), "Align");
    EXPECT_EQ(item->GetMenuFormItem()->data().toInt(), 1603);
}

TEST_F(SCToolbarButtonItemTest, TheValidationSwitchesTheButtonAndTheMenuEntryTogetherAndAClickRunsTheAction) {
    SCToolbarButtonItem* item = Add("align");
    item->Validate();
    EXPECT_TRUE(item->GetButton()->isEnabled());
    EXPECT_TRUE(item->GetMenuFormItem()->isEnabled());
    QTest::mouseClick(item->GetButton(), Qt::LeftButton);
    EXPECT_EQ(window.runs, std::vector<int>{1603});

    window.enabled = false;
    item->Validate();
    EXPECT_FALSE(item->GetButton()->isEnabled());
    EXPECT_FALSE(item->GetMenuFormItem()->isEnabled());
    item->GetMenuFormItem()->trigger();
    EXPECT_EQ(window.runs, std::vector<int>{1603}) << "a disabled entry runs nothing";

    window.enabled = true;
    item->Validate();
    EXPECT_TRUE(item->GetButton()->isEnabled());
    item->GetMenuFormItem()->trigger();
    // The first 1603 came from the button and the second from the menu entry, so both routes send
    // the same id.
    EXPECT_EQ(window.runs, (std::vector<int>{1603, 1603}));
}
