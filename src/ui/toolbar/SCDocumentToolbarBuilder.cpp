/*
 * Turns the menu table's toolbar rows into a toolbar, one item per row that has command ids, in
 * table order. The row's kind picks the helper that makes its item, and the row's name or first id
 * then picks the special cases. Titles and handler names are looked up in the menu rows, with
 * fallbacks for commands that have none. The road gets the toolbar once its items are on it.
 */
#include "ui/toolbar/SCDocumentToolbarBuilder.h"

#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/toolbar/SCAlignmentToolbarItem.h"
#include "ui/toolbar/SCBookmarkCtrlToolbarItem.h"
#include "ui/toolbar/SCBookmarkToolbarItem.h"
#include "ui/toolbar/SCChangeElementToolbarItem.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCHighLighterToolbarItemSub.h"
#include "ui/toolbar/SCRevisionsCtrlToolbarItem.h"
#include "ui/toolbar/SCSegmentedControlScriptViewItem.h"
#include "ui/toolbar/SCSplitSegmentToolbarItem.h"

#include <QAction>
#include <QMainWindow>

#include <string>
#include <string_view>
#include <vector>

namespace sv::ui::toolbar {
namespace {

using sv::ui::menus::MenuRow;
using sv::ui::menus::ToolbarKind;
using sv::ui::menus::ToolbarRow;

constexpr int kPrintCommand = 9;
constexpr int kOutlineEditorCommand = 1441;

// Rows without a title are passed over even when their id matches, so callers may read the title
// of a found row unchecked; an id with no titled row gives null.
const MenuRow* FindRow(int id) {
    for (const MenuRow& row : sv::ui::menus::MenuRows()) {
        if (row.id == id && row.title)
            return &row;
    }
    return nullptr;
}

// The label of a toolbar item: its menu item's title, else the words of its name
// ("TrackChanges" reads "Track Changes").
QString TitleOf(int id, const char* name) {
    if (const MenuRow* row = FindRow(id))
        return QString::fromStdString(sv::platform::StripMnemonics(row->title));
    // A space goes before each capital except a leading one, so a run of capitals is split letter
    // by letter.
    QString words;
    for (const QChar c : QString::fromLatin1(name)) {
        if (c.isUpper() && !words.isEmpty())
            words += QLatin1Char(' ');
        words += c;
    }
    return words;
}

// A command without a titled menu row, or whose row names no handler, falls back to the general
// kPerformCommand.
std::string ActionOf(int id) {
    const MenuRow* row = FindRow(id);
    return row && row->action ? row->action : sv::ui::menus::kPerformCommand;
}

// A toolbar action of its own for the command, running the menu item's handler.
QAction* OwnAction(SCDocumentToolbar& toolbar, const ToolbarRow& row, int id, int handlerID) {
    // The title and handler come from handlerID while the action carries id: the print button has
    // -1 as its data but the label and handler of command 9.
    auto* action = new QAction(TitleOf(handlerID, row.name), &toolbar);
    action->setObjectName(QString::fromLatin1(row.name));
    action->setData(id);
    action->setProperty(SCCommandRegistry::kActionProperty, QString::fromStdString(ActionOf(handlerID)));
    return action;
}

QAction* Button(SCCommandRoad& road, SCDocumentToolbar& toolbar, const ToolbarRow& row) {
    // front() needs at least one id, which BuildDocumentToolbar ensures by skipping rows without
    // any.
    const int id = row.ids.front();
    if (id == -1)
        return OwnAction(toolbar, row, id, kPrintCommand);
    if (id == kOutlineEditorCommand) {
        // On while the outline editor shows; its title stays the item's label.
        QAction* action = OwnAction(toolbar, row, id, id);
        action->setText(QStringLiteral("Outline Editor"));
        action->setCheckable(true);
        if (const char* reason = sv::ui::menus::PendingReason(id))
            action->setToolTip(QString::fromUtf8(reason));
        return action;
    }
    if (std::string_view(row.name) == "Highlighter")
        return new SCHighLighterToolbarItemSub(road, &toolbar);
    const MenuRow* menuRow = FindRow(id);
    if (!menuRow)
        return OwnAction(toolbar, row, id, id);
    return road.GetRegistry().AddAction(id, QString::fromUtf8(menuRow->title), menuRow->action,
                                        QString::fromLatin1(menuRow->shortcut), menuRow->checkable);
}

QAction* Segments(SCCommandRoad& road, SCDocumentToolbar& toolbar, const ToolbarRow& row) {
    const std::string_view name(row.name);
    const std::vector<int> ids(row.ids.begin(), row.ids.end());
    SCSegmentedControlToolbarItem* item = nullptr;
    // Stays true for the four special items whose segments get handlers from ActionOf; the
    // bookmark control and the plain segments clear it and skip that step.
    bool ownActions = true;
    if (name == "Style") {
        item = new SCRevisionsCtrlToolbarItem(road, &toolbar);
    } else if (name == "Alignment") {
        item = new SCAlignmentToolbarItem(road, &toolbar);
    } else if (name == "ScriptView") {
        item = new SCSegmentedControlScriptViewItem(road, &toolbar);
    } else if (name == "Split") {
        item = new SCSplitSegmentToolbarItem(road, &toolbar);
    } else if (name == "Bookmark") {
        item = new SCBookmarkCtrlToolbarItem(road, &toolbar);
        ownActions = false;
    } else {
        const auto addressing = row.kind == ToolbarKind::kSegmentsByIndex
                                    ? SCSegmentedControlToolbarItem::Addressing::kByIndex
                                    : SCSegmentedControlToolbarItem::Addressing::kByTag;
        item = new SCSegmentedControlToolbarItem(road, QString::fromLatin1(row.name), ids, addressing, {}, &toolbar);
        ownActions = false;
    }
    // Segments of items without an action of their own run their menu items' handlers.
    if (!ownActions) {
        std::vector<std::string> actions;
        for (const int id : ids)
            actions.push_back(ActionOf(id));
        item->SetSegmentActions(std::move(actions));
    }
    // Titles follow the item's own ids, not the row's, because the special items are made without
    // being given the row's list. A segment without a titled menu row takes the words of the row's
    // name.
    std::vector<QString> titles;
    for (const int id : item->GetIDs())
        titles.push_back(TitleOf(id, row.name));
    item->SetSegmentTitles(titles);
    return item;
}

QAction* PopUp(SCCommandRoad& road, SCDocumentToolbar& toolbar, const ToolbarRow& row) {
    if (std::string_view(row.name) == "Bookmarks")
        return new SCBookmarkToolbarItem(road, &toolbar);
    // A pop-up row with a name other than "Bookmarks" becomes the element pop-up, so a further
    // kind needs a branch of its own here.
    return new SCChangeElementToolbarItem(road, &toolbar);
}

} // namespace

SCDocumentToolbar* BuildDocumentToolbar(SCCommandRoad& road, QWidget* window) {
    auto* toolbar = new SCDocumentToolbar(window);
    for (const ToolbarRow& row : sv::ui::menus::ToolbarRows()) {
        if (row.ids.empty())
            continue;
        switch (row.kind) {
        case ToolbarKind::kButton:
            toolbar->addAction(Button(road, *toolbar, row));
            break;
        case ToolbarKind::kSegmentsByIndex:
        case ToolbarKind::kSegmentsByTag:
            toolbar->addAction(Segments(road, *toolbar, row));
            break;
        case ToolbarKind::kPopUp:
            toolbar->addAction(PopUp(road, *toolbar, row));
            break;
        }
    }
    // Attached after the loop, so that the road is handed a toolbar that already holds its items.
    road.AttachToolbar(toolbar);
    // The toolbar is already a child of the window; only a QMainWindow has a toolbar area to place
    // it in.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        mainWindow->addToolBar(toolbar);
    return toolbar;
}

} // namespace sv::ui::toolbar
