/*
 * Checks context menu items, the forwarding of menu requests to a platform implementation, and the
 * colour menu built on top of them. A scoped factory installs a fake platform menu that writes
 * each request to a MenuLog and answers with the item at a position fixed beforehand, so no real
 * menu opens. A test therefore declares its log first, then the factory, then the menu, because
 * the fake holds a reference to the log. The factory is global state and is reset when the scope
 * ends.
 */
#include "core/services/display/SVContextMenu.h"

#include "core/services/display/SVContextMenuImp.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVFontDesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Item = SVContextMenuItem;

// A platform menu that records what it is asked and chooses the item at a given position.
struct MenuLog {
    // The call texts pile up over a test, while the location and item count below hold the latest
    // call only and must be checked before the next request.
    std::vector<std::string> calls;
    SVGenericPoint<int> location{};
    std::size_t items = 0;
};

class ChoosingMenuImp : public SVContextMenuImp {
public:
    ChoosingMenuImp(MenuLog& log, int choice) : mLog(log), mChoice(choice) {}

    std::int32_t ShowMenu(std::int32_t menuID, const SVGenericPoint<int>& location) override {
        Note("ShowMenu " + std::to_string(menuID), location, 0);
        // A nonzero answer shows that the result is passed through, because a menu without a
        // platform answers 0 to the same request.
        return 77;
    }
    std::int32_t ShowMenu(const SVGenericPoint<int>& location) override {
        Note("ShowEmpty", location, 0);
        return 0;
    }
    Item Track(std::int32_t menuID, const SVGenericPoint<int>& location, const Item::List& items, bool flag) override {
        // The flag is part of the logged text, so a test sees from "Track flag" against "Track 4"
        // whether it was handed on or left at its default.
        Note("Track " + std::to_string(menuID) + (flag ? " flag" : ""), location, items.size());
        return Choose(items);
    }
    Item Track(const SVGenericPoint<int>& location, const Item::List& items, bool flag) override {
        Note(std::string("Track") + (flag ? " flag" : ""), location, items.size());
        return Choose(items);
    }
    std::vector<std::string> GetMenuStrings(std::int32_t menuID) override { return {std::to_string(menuID)}; }

private:
    void Note(const std::string& call, const SVGenericPoint<int>& location, std::size_t items) {
        mLog.calls.push_back(call);
        mLog.location = location;
        mLog.items = items;
    }
    Item Choose(const Item::List& items) const {
        // A position outside the list plays the user dismissing the menu. The answer is then an
        // item with an empty title and command 0, which counts as invalid. With three items,
        // choice 1 gives the second one, while -1 or 3 gives the invalid one.
        if (mChoice < 0 || static_cast<std::size_t>(mChoice) >= items.size())
            return Item(std::string(), 0, true, false, {}, {});
        // The item is returned by value, so the caller's result does not depend on the list
        // staying alive.
        return *items[static_cast<std::size_t>(mChoice)];
    }

    MenuLog& mLog;
    int mChoice;
};

class ChoosingMenuFactory : public SVContextMenuFactory {
public:
    ChoosingMenuFactory(MenuLog& log, int choice) : mLog(log), mChoice(choice) {}
    // Each implementation made here shares the factory's log and choice, so requests from several
    // menus end up in one record.
    std::unique_ptr<SVContextMenuImp> Create() override { return std::make_unique<ChoosingMenuImp>(mLog, mChoice); }

private:
    MenuLog& mLog;
    int mChoice;
};

// Installs a factory for one test; none afterwards.
class ScopedMenuFactory {
public:
    ScopedMenuFactory(MenuLog& log, int choice) {
        // Passing a factory to GetInstance installs it; calling it without an argument, as a later
        // test does, gives the installed one.
        SVContextMenuFactory::GetInstance(std::make_unique<ChoosingMenuFactory>(log, choice));
    }
    // Reset removes whatever factory is installed, not just this one. Two of these objects must
    // therefore not overlap with the older one ending first, or the newer one's factory would go
    // too.
    ~ScopedMenuFactory() { SVContextMenuFactory::Reset(); }
    ScopedMenuFactory(const ScopedMenuFactory&) = delete;
    ScopedMenuFactory& operator=(const ScopedMenuFactory&) = delete;
};

} // namespace

TEST(SVContextMenuItemTest, SeparatorAndValidity) {
    // An item built without arguments is a separator. It is disabled and has command 0, so it
    // cannot pass for a valid choice.
    const Item separator;
    EXPECT_EQ(separator.GetTitle().GetText(), "-");
    EXPECT_EQ(separator.GetCommandID(), 0);
    EXPECT_EQ(separator.GetName(), "seperator");
    EXPECT_FALSE(separator.IsEnabled());
    EXPECT_FALSE(separator.IsChecked());
    EXPECT_TRUE(separator.GetUserData().empty());
    EXPECT_FALSE(separator.HasChildren());
    EXPECT_FALSE(separator.IsValid());
    EXPECT_TRUE(separator.IsSeparator());

    // Validity looks at the title and the command only.
    EXPECT_TRUE(Item("Cut", 5, false, true, "cut", "data").IsValid());
    EXPECT_FALSE(Item("", 5, true, true, "cut", "data").IsValid());
    EXPECT_FALSE(Item("Cut", 0, true, true, "cut", "data").IsValid());
    // A negative command is valid, only 0 is not. Items made from strings depend on this, as their
    // commands start at -2.
    EXPECT_TRUE(Item("Cut", -1, true, false, "", "").IsValid());
    EXPECT_TRUE(Item("-", 9, true, false, "", "").IsSeparator()); // a line, though it has a command
    EXPECT_FALSE(Item("Cut", 5, true, false, "", "").IsSeparator());
}

TEST(SVContextMenuItemTest, TitlesFromPlainOrAttributedText) {
    // The ampersand must survive as ordinary text and not be taken as a shortcut mark. The child
    // is a separator, which is enough to test that children are kept.
    const Item plain("Tom & Jerry", 3, true, false, "name", "user", {std::make_shared<Item>()});
    EXPECT_EQ(plain.GetTitle().GetText(), "Tom & Jerry");
    EXPECT_TRUE(plain.GetTitle().GetRuns().empty());
    EXPECT_EQ(plain.GetName(), "name");
    EXPECT_EQ(plain.GetUserData(), "user");
    ASSERT_EQ(plain.GetChildren().size(), 1u);

    // Only a font is given here, no text. The title still compares equal as a whole, though the
    // item is invalid despite its command 3.
    const SVAttributedString attributed(SVFontDesc{});
    const Item formatted(attributed, 3, true, false, "", "");
    EXPECT_EQ(formatted.GetTitle(), attributed);
    EXPECT_FALSE(formatted.IsValid()); // its text is empty
}

TEST(SVContextMenuItemTest, MakeItemsFromStrings) {
    const Item::List items = Item::MakeItemsFromStrings({"One", "Two", "Three"}, {true, false, true});
    ASSERT_EQ(items.size(), 3u);
    const std::string titles[] = {"One", "Two", "Three"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Commands count down from -2, so the three items get -2, -3 and -4. A caller finds the
        // position again as -2 minus the command: -3 gives position 1.
        EXPECT_EQ(items[i]->GetCommandID(), -2 - static_cast<int>(i));
        EXPECT_EQ(items[i]->GetTitle().GetText(), titles[i]);
        EXPECT_TRUE(items[i]->IsEnabled());
        EXPECT_EQ(items[i]->IsChecked(), i != 1);
        EXPECT_TRUE(items[i]->GetName().empty());
        EXPECT_TRUE(items[i]->GetUserData().empty());
        EXPECT_FALSE(items[i]->HasChildren());
        EXPECT_TRUE(items[i]->IsValid());
    }
    for (const auto& item : Item::MakeItemsFromStrings({"a", "b"}))
        EXPECT_FALSE(item->IsChecked());
    // The list of check marks may be shorter than the list of titles; items without a mark of
    // their own are unchecked.
    const Item::List fewerFlags = Item::MakeItemsFromStrings({"a", "b"}, {true});
    EXPECT_TRUE(fewerFlags[0]->IsChecked());
    EXPECT_FALSE(fewerFlags[1]->IsChecked());
    EXPECT_TRUE(Item::MakeItemsFromStrings({}).empty());
}

TEST(SVContextMenuTest, ForwardsEveryRequestToThePlatform) {
    MenuLog log;
    const ScopedMenuFactory factory(log, 1);
    SVContextMenu menu;
    ASSERT_NE(menu.GetImp(), nullptr);
    const Item::List items = Item::MakeItemsFromStrings({"Cut", "Copy", "Paste"});

    // Choice 1 of the fake picks "Copy", whose command is -2 - 1 = -3. Location and item count are
    // checked straight away, before the next calls overwrite them.
    const Item chosen = menu.Track({10, 20}, items, true);
    EXPECT_EQ(chosen.GetTitle().GetText(), "Copy");
    EXPECT_EQ(chosen.GetCommandID(), -3);
    EXPECT_EQ(log.location, (SVGenericPoint<int>{10, 20}));
    EXPECT_EQ(log.items, 3u);

    // No flag is passed here, so the log text "Track 4" below also pins the default to false.
    EXPECT_EQ(menu.TrackWithMenuID(4, {1, 2}, items).GetCommandID(), -3);
    EXPECT_EQ(menu.TrackMenuID(12, {3, 4}), 77);
    EXPECT_EQ(menu.TrackEmpty({5, 6}), 0);
    EXPECT_EQ(menu.GetMenuItems(8), std::vector<std::string>{"8"});
    const std::vector<std::string> calls{"Track flag", "Track 4", "ShowMenu 12", "ShowEmpty"};
    EXPECT_EQ(log.calls, calls);
}

TEST(SVContextMenuTest, DismissedMenuAnswersAnInvalidItem) {
    MenuLog log;
    // Choice -1 lies outside each list, so the fake answers with its invalid item.
    const ScopedMenuFactory factory(log, -1);
    SVContextMenu menu;
    EXPECT_FALSE(menu.Track({0, 0}, Item::MakeItemsFromStrings({"Cut"})).IsValid());
}

TEST(SVContextMenuTest, WithoutAPlatformNothingIsChosen) {
    // The factory is global, so it is cleared explicitly here. Each request must then give a
    // neutral answer although the menu has no implementation to call.
    SVContextMenuFactory::Reset();
    SVContextMenu menu;
    EXPECT_EQ(menu.GetImp(), nullptr);
    const Item::List items = Item::MakeItemsFromStrings({"Cut"});
    EXPECT_FALSE(menu.Track({0, 0}, items).IsValid());
    EXPECT_FALSE(menu.TrackWithMenuID(3, {0, 0}, items).IsValid());
    EXPECT_EQ(menu.TrackMenuID(3, {0, 0}), 0);
    EXPECT_EQ(menu.TrackEmpty({0, 0}), 0);
    EXPECT_TRUE(menu.GetMenuItems(3).empty());
}

TEST(SVContextMenuTest, TheFactoryKeepsMenusById) {
    MenuLog log;
    const ScopedMenuFactory installed(log, 0);
    SVContextMenuFactory& factory = *SVContextMenuFactory::GetInstance();
    const Item::List first = Item::MakeItemsFromStrings({"Cut", "Copy"});
    factory.StoreMenu(4, first);
    factory.StoreMenu(4, Item::MakeItemsFromStrings({"Paste"})); // replaces
    factory.StoreMenu(0, first);                                 // id 0 names no menu
    // One item is left, not three: storing under a used id replaces the old list and does not
    // append to it.
    ASSERT_EQ(factory.GetStoredMenu(4).size(), 1u);
    EXPECT_EQ(factory.GetStoredMenu(4)[0]->GetTitle().GetText(), "Paste");
    EXPECT_TRUE(factory.GetStoredMenu(0).empty());
    EXPECT_TRUE(factory.GetStoredMenu(5).empty());
    // Storing an empty list under an id has the same visible effect as never having stored one.
    factory.StoreMenu(4, {});
    EXPECT_TRUE(factory.GetStoredMenu(4).empty());
}

namespace {

// A colour manager whose custom-colour dialog answers as told.
class AnsweringColorMgr : public SVColorMenuMgr {
public:
    bool GetCustomColorFromDialog(const SVColor& initial, SVColor& result) override {
        asked.push_back(initial);
        // Without an answer the result is left untouched and false is returned, like a dialog
        // closed by the user. The caller must look at the return value before it uses the result.
        if (answer)
            result = *answer;
        return answer.has_value();
    }
    std::shared_ptr<SVContextMenuItem> CreateColorMenuItem(const std::string&, int, bool) override { return nullptr; }

    std::optional<SVColor> answer;
    std::vector<SVColor> asked;
};

// Returns the commands of the checked items in list order, so one comparison shows both which item
// is checked and that no other is.
std::vector<int> CheckedIDs(const SVContextMenuItem::List& items) {
    std::vector<int> ids;
    for (const auto& item : items) {
        if (item->IsChecked())
            ids.push_back(item->GetCommandID());
    }
    return ids;
}

} // namespace

TEST(SVContextMenuColorTest, ColorItemsCheckTheCurrentColorOrCustom) {
    const SVColor brown = SVColor::Brown();
    // The colour is passed by pointer because there may be none. A null pointer checks nothing at
    // all, not even "Custom...", as tested further down.
    const SVContextMenuItem::List items = SVContextMenu::BuildColorItems(&brown, 0);
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(CheckedIDs(items), std::vector<int>{1432});
    EXPECT_EQ(items[11]->GetCommandID(), 1432);  // Brown stands twelfth
    EXPECT_EQ(items[11]->GetUserData(), brown.ToHexString());
    for (const auto& item : items) {
        EXPECT_TRUE(item->IsEnabled());
        EXPECT_EQ(item->GetName(), "color");
    }
    EXPECT_EQ(items.back()->GetTitle().GetText(), "Custom...");
    EXPECT_EQ(items.back()->GetUserData(), "");

    // This colour is not among the listed ones, so the check mark goes to "Custom...", the last
    // item, with command 1442.
    const SVColor outside = SVColor::FromRGB8(1, 2, 3);
    EXPECT_EQ(CheckedIDs(SVContextMenu::BuildColorItems(&outside, 0)), std::vector<int>{1442});
    EXPECT_TRUE(CheckedIDs(SVContextMenu::BuildColorItems(nullptr, 0)).empty());

    // The second argument is added to each command: Red is 1426 + 100 = 1526 and "Custom..." 1442
    // + 100 = 1542. Commands do not simply follow positions, since Red at 2 and Brown at 11 are
    // only 6 apart.
    const SVContextMenuItem::List based = SVContextMenu::BuildColorItems(nullptr, 100);
    EXPECT_EQ(based[2]->GetCommandID(), 1526);  // Red
    EXPECT_EQ(based.back()->GetCommandID(), 1542);
}

TEST(SVContextMenuColorTest, ChoosingAColorFromTheMenu) {
    const SVColor current = SVColor::Green();
    AnsweringColorMgr manager;
    MenuLog log;
    {
        // Each case has its own block, so that one factory is removed before the next is
        // installed.
        ScopedMenuFactory menu(log, 2);  // Red
        EXPECT_EQ(sv::ChooseColorFromMenu(manager, {3, 4}, current), SVColor::Red());
    }
    {
        ScopedMenuFactory menu(log, -1);  // dismissed
        // A dismissed menu keeps the current colour, so the caller needs no separate sign for
        // "nothing chosen".
        EXPECT_EQ(sv::ChooseColorFromMenu(manager, {3, 4}, current), current);
    }
    {
        ScopedMenuFactory menu(log, 13);  // "Custom...", the dialog closed without a colour
        EXPECT_EQ(sv::ChooseColorFromMenu(manager, {3, 4}, current), current);
        manager.answer = SVColor::FromRGB8(10, 20, 30);
        EXPECT_EQ(sv::ChooseColorFromMenu(manager, {3, 4}, current), SVColor::FromRGB8(10, 20, 30));
    }
    // The dialog was asked twice, once for each choice of "Custom...", and started from the
    // current colour both times. Choosing Red or dismissing the menu did not open it.
    EXPECT_EQ(manager.asked, (std::vector<SVColor>{current, current}));
}
