/*
 * Runs SVTutorialCommand by numeric id and checks its effects: the path the application is asked
 * to open, the usage event and the feature use. The folder of the templates follows
 * SCRIVORA_RESOURCE_DIR, so each test sets that variable before executing. The fake application
 * and the recorders are not passed to the command, yet they have to exist before it runs to
 * capture what it does.
 */
#include "core/services/app/SVUsageEvents.h"
#include "model/onboarding/SVTutorialCommand.h"
#include "support/SVBuildTreePaths.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class TutorialCommandTest : public ::testing::Test {
protected:
    SVTempHome home;
    SVScopedRecordingFeatureUses uses;
    SVScopedRecordingUsageEvents recorded;
    // Refers to the recorder's own list, so clearing it empties the recorder. It has to stay below
    // recorded, because members are initialised in declaration order.
    std::vector<std::string>& events = recorded.GetEvents();
};

// An empty file marks an id that executes successfully but opens and records nothing.
struct Case {
    int id;
    std::string file;
    std::string event;
};

const Case kCases[] = {
    {1783, "", ""},
    {1784, "The Library Key - Outline.svxt", "Sample Production"},
    {1785, "The Library Key - Script.svxt", "Sample Script"},
    {1786, "The Library Key - Shooting Script.svxt", "Sample Shooting"},
};

// Each run opens the id's template of the tutorial folder once and counts one use; the items are
// enabled with no document open.
TEST_F(TutorialCommandTest, EachIdOpensItsSampleTemplateAndCountsTheUse) {
    const std::string resources = sv::buildtree::SourceResources();
    ::setenv("SCRIVORA_RESOURCE_DIR", resources.c_str(), 1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        SVFakeApp app;
        events.clear();
        // Uses pile up from case to case, while events is cleared, so the count is measured
        // against its value here.
        const std::size_t usesBefore = uses.GetUses().size();
        SVCommand command(std::make_shared<SVTutorialCommand>(c.id));
        EXPECT_TRUE(command.Execute());
        EXPECT_TRUE(command.Execute());
        if (c.file.empty()) {
            EXPECT_TRUE(app.openedPaths.empty());
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(uses.GetUses().size(), usesBefore);
        } else {
            const std::string path = resources + "/Data/Tutorial/" + c.file;
            EXPECT_TRUE(SVTempHome::Exists(path));
            EXPECT_EQ(app.openedPaths, (std::vector<std::string>{path, path}));
            EXPECT_EQ(events, (std::vector<std::string>{c.event + "||", c.event + "||"}));
            // Stops the test before back() could be called on an empty list.
            ASSERT_EQ(uses.GetUses().size(), usesBefore + 2);
            EXPECT_EQ(uses.GetUses().back().first, c.event);
        }
        EXPECT_EQ(SVRecordingCommandUIObject::Validated(command, c.id)->enabled, true);
    }
}

TEST_F(TutorialCommandTest, AMissingTemplateOpensNothingButStillCounts) {
    ::setenv("SCRIVORA_RESOURCE_DIR", home.Path("empty").c_str(), 1);
    SVFakeApp app;
    EXPECT_TRUE(SVTutorialCommand(1785).Execute());
    EXPECT_TRUE(app.openedPaths.empty());
    EXPECT_EQ(events, std::vector<std::string>{"Sample Script||"});
    // The fixture is built anew for each test, so an absolute count works here.
    EXPECT_EQ(uses.GetUses().size(), 1u);
}

} // namespace
