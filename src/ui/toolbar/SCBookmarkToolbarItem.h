#pragma once

#include "ui/toolbar/SCDropDownToolbarItem.h"

class SCBookmarksToolbarItemMenuDelegate;

// The bookmarks pop-up of a script window's toolbar: its title item, the bookmarks its delegate
// puts in when it opens, a separator and "Edit Bookmarks..." (32931). While its window is shown
// and has a split view, the pop-up is enabled exactly when the application does not veto 32931
// and the split view's active panel shows the script text.
class SCBookmarkToolbarItem : public SCDropDownToolbarItem {
    Q_OBJECT
public:
    static constexpr char kEditBookmarksAction[] = "editBookmarks";

    explicit SCBookmarkToolbarItem(SCCommandRoad& road, QObject* parent = nullptr);

    SCBookmarksToolbarItemMenuDelegate* GetMenuDelegate() const { return mDelegate; }

    void Validate() override;

private:
    SCBookmarksToolbarItemMenuDelegate* mDelegate;
};
