/*
 * Checks how the display mode manager adds, replaces and removes modes, per owner and for the
 * application as a whole. A mode runs its entering actions while it is constructed and its restore
 * actions when the manager removes it. The fixture's modes write both to one log, so most tests
 * compare that log with the expected steps. Restore actions carry a key, by which a controlled
 * object can withdraw its own action before the mode ends. Each test gets a fresh manager, which
 * the fixture drops at the end.
 */
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeControlled.h"
#include "core/services/display/SVDisplayModeMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A mode of a given id whose actions write to a log.
class LoggingMode : public SVDisplayMode {
public:
    // The base constructor already runs the entering actions, so creating a LoggingMode writes to
    // the log even if no manager ever receives it.
    LoggingMode(int id, const Actions& entering, Actions restore) : SVDisplayMode(entering, std::move(restore)), mID(id) {}
    int GetID() const override { return mID; }
    void SaveState() override {}

private:
    int mID;
};

class Controlled : public SVDisplayModeControlled {
public:
    explicit Controlled(std::string key) : mKey(std::move(key)) {}
    // The key has to equal the one a mode's restore action is stored under; this is how a release
    // finds the action to withdraw.
    std::string GetKey() const override { return mKey; }

private:
    std::string mKey;
};

class DisplayModes : public ::testing::Test {
protected:
    DisplayModes() { SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>()); }
    // This body runs before the fixture's members are destroyed, so the log still exists while the
    // manager lets go of actions that point to it.
    ~DisplayModes() override { SVDisplayModeMgr::Reset(); }

    SVDisplayModeMgr& Manager() { return *SVDisplayModeMgr::GetInstance(); }
    SVDisplayMode::Action Log(const std::string& text) {
        // The text is copied into the action because the action runs long after this call has
        // returned; the log is reached through the fixture.
        return [this, text] { log.push_back(text); };
    }
    // Builds a mode with one entering action and one restore action for each key. Mode(1, "app",
    // {"Ruler"}) logs "app enters" at once and "app restores Ruler" on removal.
    std::shared_ptr<SVDisplayMode> Mode(int id, const std::string& name, std::vector<std::string> keys = {"Toolbar"}) {
        SVDisplayMode::Actions restore;
        for (const std::string& key : keys)
            restore.emplace(key, Log(name + " restores " + key));
        return std::make_shared<LoggingMode>(id, SVDisplayMode::Actions{{"Enter", Log(name + " enters")}}, restore);
    }

    std::vector<std::string> log;
    const int window = 0;
    // The manager is given only an address to tell owners apart, so the address of any object that
    // lives as long as the fixture will do.
    const void* const owner = &window;
};

} // namespace

TEST_F(DisplayModes, ActiveModesOfOwnersAndLevels) {
    // Id 0 stands for having no mode. It is reported only while the owner has no other one, and
    // disappears once mode 1 is added.
    EXPECT_EQ(Manager().GetActiveModes(owner), std::vector<int>{0});
    EXPECT_TRUE(Manager().IsModeActive(owner, 0));
    Manager().AddDisplayMode(owner, Mode(1, "window"));
    EXPECT_EQ(Manager().GetActiveModes(owner), std::vector<int>{1});
    EXPECT_FALSE(Manager().IsModeActive(owner, 0));
    EXPECT_TRUE(Manager().IsModeActive(0));  // the application has none
    // With true the search covers the modes of owners; with false it finds the application's mode
    // but not a window's.
    EXPECT_TRUE(Manager().IsModeActiveAnywhere(1, true));
    EXPECT_FALSE(Manager().IsModeActiveAnywhere(1, false));
    Manager().AddDisplayMode(Mode(1, "app"));
    EXPECT_TRUE(Manager().IsModeActiveAnywhere(1, false));
}

TEST_F(DisplayModes, ASecondModeOfOneIdEntersBeforeTheFirstRestores) {
    Manager().AddDisplayMode(owner, Mode(1, "first"));
    // The second mode is built as an argument, so its entering action runs before the manager sees
    // it. Only then is the first mode replaced and restored. The other order would bring the
    // toolbar back for a moment between two modes that both hide it.
    Manager().AddDisplayMode(owner, Mode(1, "second"));
    EXPECT_EQ(log, (std::vector<std::string>{"first enters", "second enters", "first restores Toolbar"}));
    log.clear();
    // Only the second mode's restore action runs, since the first mode already ran its own when it
    // was replaced.
    Manager().RemoveDisplayMode(owner, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"second restores Toolbar"}));
    EXPECT_EQ(Manager().GetActiveModes(owner), std::vector<int>{0});
    // Removing what is not there changes nothing.
    Manager().RemoveDisplayMode(owner, 1);
    Manager().RemoveDisplayMode(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DisplayModes, RemovingAllModesOfAnOwnerRestoresEachAndDropsTheOwner) {
    Manager().AddDisplayMode(owner, Mode(1, "one", {"Toolbar", "Fullscreen"}));
    Manager().AddDisplayMode(owner, Mode(2, "two"));
    log.clear();
    // kAllModes takes the place of an id and ends modes 1 and 2 in one call, which gives 2 + 1 = 3
    // restore lines.
    Manager().RemoveDisplayMode(owner, SVDisplayModeMgr::kAllModes);
    std::sort(log.begin(), log.end());  // restore actions run in hash order
    EXPECT_EQ(log, (std::vector<std::string>{"one restores Fullscreen", "one restores Toolbar", "two restores Toolbar"}));
    EXPECT_EQ(Manager().GetActiveModes(owner), std::vector<int>{0});
    EXPECT_FALSE(Manager().IsModeActiveAnywhere(1, true));
}

TEST_F(DisplayModes, ObjectsChangedByHandKeepTheWritersChoice) {
    Manager().AddDisplayMode(owner, Mode(1, "focus", {"Toolbar", "Fullscreen"}));
    Manager().AddDisplayMode(Mode(1, "app", {"Ruler"}));
    Controlled toolbar("Toolbar");
    Controlled ruler("Ruler");
    // The release withdraws the action stored under "Toolbar" from the owner's modes, but the mode
    // itself stays active. The call without an owner does the same at application level.
    toolbar.ReleaseFromModes(owner, SVDisplayModeMgr::kAllModes);
    ruler.ReleaseFromModes(SVDisplayModeMgr::kAllModes);
    log.clear();
    Manager().RemoveDisplayMode(owner, 1);
    Manager().RemoveDisplayMode(1);
    // Toolbar and Ruler were released, so Fullscreen is the only key left to restore.
    EXPECT_EQ(log, (std::vector<std::string>{"focus restores Fullscreen"}));
}

TEST_F(DisplayModes, ReleasesDuringARemovalAndNestedRemovalsKeepTheManagerBusy) {
    Controlled toolbar("Toolbar");
    bool busyAfterNested = false;
    // Ending the window's mode ends the application's; the window mode's other restore action
    // then withdraws an action, which must be ignored while the removal runs.
    SVDisplayMode::Actions restore{
        {"Navigator",
         [&] {
             Manager().RemoveDisplayMode(1);
             // The inner removal has finished here but the outer one has not. The manager must
             // still report busy, so the end of a nested removal may not simply clear the state.
             busyAfterNested = Manager().IsBusy();
             toolbar.ReleaseFromModes(owner, SVDisplayModeMgr::kAllModes);
         }},
        {"Toolbar", Log("window restores Toolbar")},
    };
    Manager().AddDisplayMode(owner, std::make_shared<LoggingMode>(1, SVDisplayMode::Actions{}, restore));
    Manager().AddDisplayMode(Mode(1, "app", {"Ruler"}));
    log.clear();
    Manager().RemoveDisplayMode(owner, 1);
    EXPECT_TRUE(busyAfterNested);
    EXPECT_FALSE(Manager().IsBusy());
    std::sort(log.begin(), log.end());
    // The toolbar line proves that the release was ignored: the action still ran. Sorting makes
    // the result independent of which of the two keys came first.
    EXPECT_EQ(log, (std::vector<std::string>{"app restores Ruler", "window restores Toolbar"}));
    EXPECT_FALSE(Manager().IsModeActiveAnywhere(1, false));
}

TEST_F(DisplayModes, ReplacingAModeIsBusyForTheOldModesRestore) {
    bool busy = false;
    // The action reads the busy state at the moment it runs, which is during the second
    // AddDisplayMode call below.
    SVDisplayMode::Actions restore{{"Toolbar", [&] { busy = Manager().IsBusy(); }}};
    Manager().AddDisplayMode(owner, std::make_shared<LoggingMode>(1, SVDisplayMode::Actions{}, restore));
    Manager().AddDisplayMode(owner, Mode(1, "new"));
    EXPECT_TRUE(busy);
}

TEST_F(DisplayModes, FailingActions) {
    // A failing entering action makes no mode and restores nothing.
    SVDisplayMode::Actions entering{{"Fullscreen", [] { throw std::runtime_error("no screen"); }}};
    // The exception leaves the constructor, so no object exists whose restore action could run,
    // and the log stays empty.
    EXPECT_THROW(LoggingMode(1, entering, {{"Toolbar", Log("restored")}}), std::runtime_error);
    // An empty action is called like any other and makes std::function throw bad_function_call; it
    // is not skipped.
    EXPECT_THROW(LoggingMode(1, {{"Empty", {}}}, {}), std::bad_function_call);
    EXPECT_TRUE(log.empty());
    // A failing restore action leaves the others to run.
    Manager().AddDisplayMode(owner, std::make_shared<LoggingMode>(
                                        1, SVDisplayMode::Actions{},
                                        SVDisplayMode::Actions{{"A", [] { throw std::runtime_error("x"); }},
                                                               {"B", Log("B restored")}}));
    // The exception from "A" must not reach the caller, and "B" has to run whether it comes before
    // or after "A".
    Manager().RemoveDisplayMode(owner, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"B restored"}));
}

TEST_F(DisplayModes, TheSessionEndRestoresEveryModeAndTheFinalTeardownNone) {
    Manager().AddDisplayMode(owner, Mode(1, "window"));
    Manager().AddDisplayMode(Mode(1, "app", {"Ruler"}));
    log.clear();
    // Ends the modes of owners and of the application in one call, and unlike the teardown below
    // it runs their restore actions.
    Manager().EndAllDisplayModes();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"app restores Ruler", "window restores Toolbar"}));
    EXPECT_FALSE(Manager().IsModeActiveAnywhere(1, true) || Manager().IsModeActiveAnywhere(1, false));

    Manager().AddDisplayMode(Mode(1, "late", {"Ruler"}));
    log.clear();
    // Dropping the manager discards the late mode without its restore action. The fixture's
    // destructor calls Reset once more, so a second call with no manager left has to be harmless.
    SVDisplayModeMgr::Reset();
    EXPECT_TRUE(log.empty());
}

namespace {
// Keeps the stored description in memory, where a test can fill it and see whether it was removed.
class MemoryStore : public SVDisplayModeStore {
public:
    Description ReadStoredMode() const override { return stored; }
    void RemoveStoredMode() override { stored.clear(); }
    Description stored;
};
} // namespace

TEST_F(DisplayModes, AStoredModeIsConsumedWithoutEnteringIt) {
    int made = 0;
    Manager().RegisterModeFactory("Distraction Free", [&](const SVDisplayModeStore::Description&) {
        ++made;
        return Mode(1, "stored");
    });
    ASSERT_TRUE(Manager().FindModeFactory("Distraction Free"));
    EXPECT_FALSE(Manager().FindModeFactory("Other"));
    MemoryStore store;
    store.stored = {{"Name", "Distraction Free"}};
    // The description is removed from the store although a matching factory is registered, and
    // that factory is not called: made stays 0 and no mode becomes active.
    Manager().ConsumeStoredDisplayMode(store);
    EXPECT_TRUE(store.stored.empty());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Manager().GetActiveModes(nullptr), std::vector<int>{0});
}
