/*
 * Runs the recent-documents menu against a fake list and against no list at all. The delegate is
 * handed only the menu and finds the list by itself, so a FakeRecentList has to exist before
 * Rebuild and must unregister when it goes.
 */
#include "ui/menus/SCRecentOpenedMenuDelegate.h"

#include "core/kernel/SVException.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "ui/menus/SCRecentDocumentsSource.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A recent list whose opens answer as the test says.
class FakeRecentList : public SCRecentDocumentsSource {
public:
    // Done while the paths and the overrides still exist. The test without a list depends on
    // nothing staying registered.
    ~FakeRecentList() override { Unregister(); }
    void Synchronize() override { ++synchronized; }
    int GetCount() const override { return static_cast<int>(paths.size()); }
    std::optional<std::string> GetURL(int index) const override {
        // Checked before the cast, which would turn -1 into a huge index. With two paths, 0 and 1
        // are valid.
        if (index < 0 || index >= GetCount())
            return std::nullopt;
        return paths[static_cast<std::size_t>(index)];
    }
    // Gives the full path, so the bare "One.svx" in the expected alert is not simply this name.
    std::string GetDisplayName(int index) const override { return GetURL(index).value_or(""); }
    bool OpenRecent(const std::string& path) override {
        // Recorded before the throw, so a failed attempt still shows in the list.
        opened.push_back(path);
        if (throws)
            throw SVException("Out of memory", 1);
        return opens;
    }
    void Clear() override { paths.clear(); }

    std::vector<std::string> paths{"/a/One.svx", "/a/Two.svx"};
    std::vector<std::string> opened;
    int synchronized = 0;
    bool opens = true;
    bool throws = false;
};

TEST(SCRecentOpenedMenuDelegateTest, OnlyPlacesInsideTheListOpenAndAThrowingOpenIsShownNotPassedOn) {
    SVScopedDialogFactory<> dialogs;
    FakeRecentList list;
    QMenu menu;
    SCRecentOpenedMenuDelegate delegate(&menu);
    delegate.Rebuild();
    EXPECT_EQ(list.synchronized, 1);
    ASSERT_EQ(menu.actions().size(), 4);

    for (int index : {-1, 2, 3, 1000})
        delegate.PerformRecentItem(index);
    EXPECT_TRUE(list.opened.empty());

    list.opens = false;
    delegate.PerformRecentItem(1);
    EXPECT_EQ(list.opened, std::vector<std::string>{"/a/Two.svx"});
    EXPECT_TRUE(dialogs->alerts.empty()); // the open road told the writer

    list.throws = true;
    // Goes through the menu item, as an exception must not escape into Qt's signal delivery.
    EXPECT_NO_THROW(menu.actions().front()->trigger());
    EXPECT_EQ(list.opened.back(), "/a/One.svx");
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts.front().message, "The document \"One.svx\" could not be opened.");
}

TEST(SCRecentOpenedMenuDelegateTest, WithoutAListTheMenuShowsOneDisabledItem) {
    QMenu menu;
    SCRecentOpenedMenuDelegate delegate(&menu);
    delegate.Rebuild();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_FALSE(menu.actions().front()->isEnabled());
    // With no list, both calls must simply return.
    delegate.PerformRecentItem(0);
    delegate.PerformClear();
}

} // namespace
