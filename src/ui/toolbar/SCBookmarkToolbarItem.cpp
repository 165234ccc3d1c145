/*
 * Builds the pop-up's fixed items and leaves the bookmarks between them to the delegate, which
 * refills them whenever the menu opens. Validate only switches the button; the items are enabled
 * by the delegate.
 */
#include "ui/toolbar/SCBookmarkToolbarItem.h"

#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCCommandRegistry.h"
#include "ui/toolbar/SCBookmarksToolbarItemMenuDelegate.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

SCBookmarkToolbarItem::SCBookmarkToolbarItem(SCCommandRoad& road, QObject* parent)
    : SCDropDownToolbarItem(road, QStringLiteral("Bookmarks"), parent),
      mDelegate(new SCBookmarksToolbarItemMenuDelegate(GetPopUpMenu())) {
    // The delegate counts on this layout: the title at index 0, then the separator and the edit
    // item as the last two. An item added here needs its kFixedItems changed as well.
    QMenu* popUp = GetPopUpMenu();
    QAction* title = popUp->addAction(QStringLiteral("Bookmarks"));
    title->setEnabled(false);
    popUp->addSeparator();
    QAction* edit = popUp->addAction(QStringLiteral("Edit Bookmarks..."));
    edit->setData(SCBookmarksToolbarItemMenuDelegate::kBookmarksCommand);
    edit->setProperty(SCCommandRegistry::kActionProperty, QString::fromLatin1(kEditBookmarksAction));
    setToolTip(QStringLiteral("Bookmarks"));
    SetUp();
}

void SCBookmarkToolbarItem::Validate() {
    // Without a visible window or a split view the button keeps its last state.
    if (!IsInVisibleWindow())
        return;
    const SVSplitView* split = GetSplitView();
    if (!split)
        return;
    const SVView* panel = split->GetActivePanel();
    GetPopUpButton()->setEnabled(!IsVetoed(SCBookmarksToolbarItemMenuDelegate::kBookmarksCommand) && panel &&
                                 panel->GetPanelType() == SVView::kScriptPanel);
}
