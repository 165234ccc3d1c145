/*
 * Checks that a theme's menu item shows as checked while that theme is current, and that executing
 * the command switches the theme and notifies observers. The fixture installs its own SVThemes and
 * a recording observer for each test, so the log holds just the posts made during that test.
 */
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"
#include "model/commands/SVThemeCommand.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ThemeCommands : public ::testing::Test {
protected:
    ThemeCommands() {
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVThemeCommand::kThemeChanged);
    }
    ~ThemeCommands() override {
        // The observer is a member of the fixture, so it has to leave the center before it is
        // destroyed; a later post would otherwise reach a dead object.
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }
    // The state an item of the id shows while the theme is current.
    int StateOf(int itemID) {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        // Make hands the recorder back through item, which lets the state be read after Update has
        // run on the wrapper.
        SVCommandUIObject ui = SVRecordingCommandUIObject::Make(itemID, item);
        EXPECT_TRUE(SVThemeCommand(1000).Update(ui));
        EXPECT_FALSE(item->enabled.has_value());
        // A state that Update never set gives -1, which no expectation here mistakes for the 0 of
        // an unchecked item.
        return item->state.value_or(-1);
    }

    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"themes", &log};
};

} // namespace

TEST_F(ThemeCommands, EachThemeShowsCheckedWhileCurrentAndSwitchingPostsOnce) {
    EXPECT_EQ(StateOf(1000), 1);
    EXPECT_EQ(StateOf(1001), 0);
    EXPECT_TRUE(SVThemeCommand(1001).Execute());
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Night Mode");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, nullptr);
    // The item's own id decides, not the command's.
    EXPECT_EQ(StateOf(1001), 1);
    EXPECT_EQ(StateOf(1000), 0);
    // An id without a theme still gets a state, unchecked, rather than being left unset.
    EXPECT_EQ(StateOf(1003), 0);

    EXPECT_TRUE(SVThemeCommand(1002).Execute());
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Midnight Mode");
    // An id without a theme does nothing.
    EXPECT_TRUE(SVThemeCommand(1003).Execute());
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Midnight Mode");
    // The two posts come from 1001 and 1002; executing 1003 added none.
    EXPECT_EQ(log.size(), 2u);
}
