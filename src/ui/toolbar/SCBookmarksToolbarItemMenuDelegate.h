#pragma once

#include <QObject>

class QAction;
class QMenu;

// Keeps the bookmarks pop-up of a script window's toolbar: the pop-up's first item (its title)
// and its last two stay, and the items between them are rebuilt each time it opens, one per
// bookmark of the front window's script in text order (titled with the bookmark's name, its text
// position as its command id), or one disabled "No Bookmarks". The bookmark items and the last
// item are disabled while the front window's active panel shows the outline or the index cards,
// while its text is protected, and while the application vetoes the bookmarks command (32931).
// Choosing a bookmark selects its paragraph without the paragraph mark in the front text pane
// and scrolls it into view. Without a front window the pop-up is left as it is. Main thread only.
class SCBookmarksToolbarItemMenuDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int kBookmarksCommand = 32931;
    static constexpr char kNoBookmarks[] = "No Bookmarks";

    // Serves the menu from now on (the menu owns the delegate).
    explicit SCBookmarksToolbarItemMenuDelegate(QMenu* menu);

    void MenuWillOpen(QMenu* menu);
    void UpdateMenu(QMenu* menu);
    void MenuItemSelected(const QAction* item);
};
