/*
 * Turns a click on the script view segments into a view mode command. The command comes from the
 * segment checked in the group, not from the clicked position, and the same lookup accepts a menu
 * action as sender.
 */
#include "ui/toolbar/SCSegmentedControlScriptViewItem.h"

#include "ui/menus/SCMenuTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>

#include <span>
#include <vector>

namespace {
// The view modes of the segments, from the menu table: normal, page and speed view.
std::span<const int> ViewModes() { return sv::ui::menus::ToolbarIDs("ScriptView"); }
} // namespace

SCSegmentedControlScriptViewItem::SCSegmentedControlScriptViewItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("ScriptView"), TableIDs("ScriptView"),
                                    Addressing::kByIndex, kAction, parent) {}

// The group is exclusive and Qt checks a button before it emits buttonClicked, so the checked
// segment is already the clicked one here.
int SCSegmentedControlScriptViewItem::CommandOfClick(int) const {
    return sv::ui::toolbar::ViewModeCommandOfSender(GetGroup());
}

namespace sv::ui::toolbar {

int ViewModeCommandOfSender(const QObject* sender) {
    if (const auto* group = qobject_cast<const QButtonGroup*>(sender)) {
        QAbstractButton* checked = group->checkedButton();
        if (!checked)
            return 0;
        // Buttons are listed in the order they joined the group, which is the order of the table
        // row: the third gives index 2.
        const auto segment = group->buttons().indexOf(checked);
        const std::span<const int> modes = ViewModes();
        return segment >= 0 && segment < static_cast<qsizetype>(modes.size()) ? modes[static_cast<std::size_t>(segment)]
                                                                                : 0;
    }
    if (const auto* action = qobject_cast<const QAction*>(sender))
        return action->data().toInt();
    return 0;
}

} // namespace sv::ui::toolbar
