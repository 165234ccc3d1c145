/*
 * Checks the two holders, SVCommand and SVCommandUIObject, and the validation that brings them
 * together. A holder forwards to the implementation it shares with its copies, and an empty one
 * gives neutral answers. RecordingItem keeps what a menu or toolbar item was told, and
 * CountingCommand counts its calls. ValidateCommandUIObject asks the application first, then runs
 * the update function, and answers with the enabled state the item was told during that run.
 */
#include "core/services/commands/SVCommand.h"
#include "support/fakes/SVFakeApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The optionals tell an item that was never told anything from one that was told false or 0.
class RecordingItem : public SVCommandUIObjectImp {
public:
    explicit RecordingItem(int id, bool toolbar = false) : mID(id), mToolbar(toolbar) {}
    void SetTitle(const std::string& t) override { title = t; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool e) override { enabled = e; }
    void SetState(int s) override { state = s; }
    // A menu item turns the check mark into state 1 or 0, while a toolbar item ignores it and its
    // state stays unset.
    void SetChecked(bool checked) override {
        if (!mToolbar)
            SetState(checked ? 1 : 0);
    }
    int GetCommandID() const override { return mID; }
    bool IsToolbarItem() const override { return mToolbar; }

    std::string title;
    std::optional<bool> enabled;
    std::optional<int> state;

private:
    int mID;
    bool mToolbar;
};

// Its Update both enables the item and claims the validation by returning true; later tests take
// these two effects apart.
class CountingCommand : public SVCommandImp {
public:
    bool Execute() override {
        ++executed;
        return true;
    }
    bool Update(SVCommandUIObject& ui) override {
        ++updated;
        ui.SetEnabled(true);
        ui.SetTitle("Save");
        return true;
    }
    int executed = 0;
    int updated = 0;
};

} // namespace

TEST(SVCommandTest, EmptyHolderIsNeutral) {
    const SVCommand empty;
    auto item = std::make_shared<RecordingItem>(5);
    SVCommandUIObject ui(item);
    EXPECT_FALSE(empty.IsAvailable());
    EXPECT_FALSE(empty.Execute());
    EXPECT_FALSE(empty.Update(ui));
    // Update answers false through an empty holder but still sets the item's state to 0.
    EXPECT_EQ(item->state, 0);
    EXPECT_FALSE(item->enabled.has_value()); // its enabled state is left alone
    // The origin is kept by the command and not by the holder, so without a command it is lost and
    // reads as 0.
    empty.SetOrigin(3);
    EXPECT_EQ(empty.GetOrigin(), 0);
}

TEST(SVCommandTest, DisabledCommandDisablesAndSwallows) {
    const SVCommand disabled(new SVDisabledCommand());
    auto item = std::make_shared<RecordingItem>(6);
    SVCommandUIObject ui(item);
    EXPECT_TRUE(disabled.IsAvailable());
    // Both calls answer true, so the caller takes them as handled. The item is disabled and its
    // state is left alone, the reverse of what the empty holder does.
    EXPECT_TRUE(disabled.Execute());
    EXPECT_TRUE(disabled.Update(ui));
    EXPECT_EQ(item->enabled, false);
    EXPECT_FALSE(item->state.has_value());
}

TEST(SVCommandTest, HolderForwardsToItsCommand) {
    auto command = std::make_shared<CountingCommand>();
    const SVCommand holder(command);
    const SVCommand copy = holder;
    auto item = std::make_shared<RecordingItem>(5);
    SVCommandUIObject ui(item);
    // One call goes through the copy and one through the original, and both reach the same command
    // object.
    EXPECT_TRUE(copy.Execute());
    EXPECT_TRUE(holder.Update(ui));
    EXPECT_EQ(command->executed, 1);
    EXPECT_EQ(item->title, "Save");
    EXPECT_EQ(ui.GetTitle(), "Save");
    holder.SetOrigin(7);
    EXPECT_EQ(copy.GetOrigin(), 7); // copies share the command

    // The base command leaves validation alone.
    class Plain : public SVCommandImp {
    public:
        bool Execute() override { return false; }
    };
    // Plain overrides Execute alone, so the false from Update comes from the base class.
    const SVCommand plain(new Plain());
    EXPECT_FALSE(plain.Update(ui));
    EXPECT_FALSE(plain.Execute());
}

TEST(SVCommandTest, UIObjectHolderForwardsAndEmptyOneIsNeutral) {
    auto menuItem = std::make_shared<RecordingItem>(12);
    auto toolbarItem = std::make_shared<RecordingItem>(13, true);
    const SVCommandUIObject menu(menuItem);
    const SVCommandUIObject toolbar(toolbarItem);
    menu.SetChecked(true);
    toolbar.SetChecked(true);
    EXPECT_EQ(menuItem->state, 1);
    EXPECT_FALSE(toolbarItem->state.has_value());
    EXPECT_EQ(menu.GetCommandID(), 12);
    EXPECT_FALSE(menu.IsToolbarItem());
    EXPECT_TRUE(toolbar.IsToolbarItem());

    int image = 0;
    // The address of the local serves as a recognisable image: getting it back shows that the
    // stored function is the one that was set. The provider for the off image stays unset.
    menu.SetOnImageProvider([&image] { return static_cast<void*>(&image); });
    ASSERT_TRUE(menu.GetOnImageProvider());
    EXPECT_EQ(menu.GetOnImageProvider()(), &image);
    EXPECT_FALSE(menu.GetOffImageProvider());

    const SVCommandUIObject empty;
    // Calls on an empty holder are dropped, so the title set here is not read back.
    empty.SetEnabled(true);
    empty.SetTitle("x");
    EXPECT_EQ(empty.GetTitle(), "");
    EXPECT_EQ(empty.GetCommandID(), 0);
    EXPECT_FALSE(empty.GetOnImageProvider());
}

TEST(SVCommandTest, ApplicationVetoComesBeforeTheCommand) {
    SVFakeApp app;
    app.blocked = {5};
    CountingCommand command;
    auto update = [&command](SVCommandUIObject& ui) { return command.Update(ui); };

    auto blocked = std::make_shared<RecordingItem>(5);
    SVCommandUIObject blockedUI(blocked);
    // For a vetoed command the item is disabled and the update function is not run, which is why
    // the count stays 0.
    EXPECT_FALSE(sv::ValidateCommandUIObject(blockedUI, update));
    EXPECT_EQ(blocked->enabled, false);
    EXPECT_EQ(command.updated, 0);

    auto free = std::make_shared<RecordingItem>(6);
    SVCommandUIObject freeUI(free);
    EXPECT_TRUE(sv::ValidateCommandUIObject(freeUI, update));
    EXPECT_EQ(free->enabled, true);
    EXPECT_EQ(command.updated, 1);
    // The application is asked about both commands, including the one it lets pass.
    EXPECT_EQ(app.askedCommands, (std::set<int>{5, 6}));
}

TEST(SVCommandTest, ValidationAnswersWhatTheItemWasLastTold) {
    SVFakeApp app;
    auto item = std::make_shared<RecordingItem>(7);
    SVCommandUIObject ui(item);

    // The disabled command handles the update but leaves the item disabled.
    SVDisabledCommand disabled;
    // The update function returns true, yet the answer is false: it follows the enabled state
    // given to the item and not the return value.
    EXPECT_FALSE(sv::ValidateCommandUIObject(ui, [&](SVCommandUIObject& o) { return disabled.Update(o); }));
    EXPECT_EQ(item->enabled, false);

    // A command that enables the item without claiming the validation still enables it; the answer
    // of one validation does not leak into the next.
    auto enableOnly = [](SVCommandUIObject& o) {
        o.SetEnabled(true);
        return false;
    };
    EXPECT_TRUE(sv::ValidateCommandUIObject(ui, enableOnly));
    // The item is still enabled from the validation before. This function tells it nothing, so the
    // answer is false although the function returns true.
    EXPECT_FALSE(sv::ValidateCommandUIObject(ui, [](SVCommandUIObject&) { return true; }));
    // A null update function is allowed and counts as one that enables nothing.
    EXPECT_FALSE(sv::ValidateCommandUIObject(ui, nullptr));

    SVCommandUIObject empty;
    // With no item behind the holder the answer is false, even for a function that asks to enable
    // it.
    EXPECT_FALSE(sv::ValidateCommandUIObject(empty, enableOnly));
}
