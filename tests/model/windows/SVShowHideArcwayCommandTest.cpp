/*
 * Checks the command that flips the stored Arcway preference, both when it is executed and when it
 * validates its menu item. The fixture puts a script and a split view in front through the test
 * display manager, and the tests take one or the other away to see the command refuse. A recording
 * observer at the notification center shows whether the windows were told about the change.
 */
#include "model/windows/SVShowHideArcwayCommand.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A script window in front whose script has no Arcway board; the Arcway preference as the test
// sets it, restored afterwards.
class ShowHideArcwayTest : public GalleyEngineFixture {
protected:
    // mWasShown is declared last, so the preference is read after the scoped preferences and the
    // other members exist, and before a test changes it.
    ShowHideArcwayTest() : mWasShown(SVAppPrefs::GetInstance()->GetShowArcway())
    {
        displays->frontScript = &built.Script();
        displays->frontSplitView = &splitView;
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVShowHideArcwayCommand::kHidingOrShowingOutlineView);
    }
    ~ShowHideArcwayTest() override
    {
        // The center was handed the address of a member, so the observer has to leave before the
        // members are destroyed after this body.
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        SVAppPrefs::GetInstance()->SetShowArcway(mWasShown);
    }

    static bool Shown() { return SVAppPrefs::GetInstance()->GetShowArcway(); }
    static std::shared_ptr<SVRecordingCommandUIObject> Validated()
    {
        return SVRecordingCommandUIObject::Validated(SVCommand(new SVShowHideArcwayCommand),
                                                     SVShowHideArcwayCommand::kCommandID);
    }

    SVScopedPreferences preferences;
    SVScopedTestDisplayMgr displays;
    ScriptBuilder built{{{"SH", "INT. HOUSE - DAY"}}};
    SVTestSplitView splitView;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"window", &log};

private:
    bool mWasShown;
};

TEST_F(ShowHideArcwayTest, WithoutABoardTheToggleStoresTheChoiceAndTellsTheWindows)
{
    // Both directions are tried, and the log is cleared each round, so one entry per execution is
    // expected.
    for (const bool start : {true, false}) {
        SVAppPrefs::GetInstance()->SetShowArcway(start);
        log.clear();
        SVShowHideArcwayCommand command;
        EXPECT_TRUE(command.Execute());
        EXPECT_EQ(Shown(), !start);
        EXPECT_EQ(Describe(log), (std::vector<std::string>{"window:Hiding or Showing Outline View"}));
    }
}

TEST_F(ShowHideArcwayTest, WithoutAFrontScriptNothingChanges)
{
    // Starting from true makes a toggle that ran by mistake visible, since it would leave false.
    SVAppPrefs::GetInstance()->SetShowArcway(true);
    displays->frontScript = nullptr;
    SVShowHideArcwayCommand command;
    EXPECT_FALSE(command.Execute());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(log.empty());
}

TEST_F(ShowHideArcwayTest, TheItemSaysWhatChoosingItDoes)
{
    SVAppPrefs::GetInstance()->SetShowArcway(true);
    auto shown = Validated();
    EXPECT_EQ(shown->enabled, true);
    EXPECT_EQ(shown->title, "Hide Outline &Editor");
    EXPECT_EQ(shown->state, 1);

    SVAppPrefs::GetInstance()->SetShowArcway(false);
    auto hidden = Validated();
    EXPECT_EQ(hidden->title, "Show Outline &Editor");
    EXPECT_EQ(hidden->state, 0);

    displays->frontSplitView = nullptr; // a text window in front
    EXPECT_EQ(Validated()->enabled, false);
    // The split view comes back first, so the second disabled answer is due to the absent script
    // alone.
    displays->frontSplitView = &splitView;
    displays->frontScript = nullptr;
    EXPECT_EQ(Validated()->enabled, false);
}

} // namespace
