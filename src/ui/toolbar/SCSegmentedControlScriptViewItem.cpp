#include "ui/toolbar/SCSegmentedControlScriptViewItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>

#include <array>

namespace {
constexpr std::array kViewModes{50309, 7102, 50308};
}

SCSegmentedControlScriptViewItem::SCSegmentedControlScriptViewItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("ScriptView"), {kViewModes.begin(), kViewModes.end()},
                                    Addressing::kByIndex, kAction, parent) {}

int SCSegmentedControlScriptViewItem::CommandOfClick(int) const {
    return sv::ui::toolbar::ViewModeCommandOfSender(GetGroup());
}

namespace sv::ui::toolbar {

int ViewModeCommandOfSender(const QObject* sender) {
    if (const auto* group = qobject_cast<const QButtonGroup*>(sender)) {
        QAbstractButton* checked = group->checkedButton();
        if (!checked)
            return 0;
        const auto segment = group->buttons().indexOf(checked);
        return segment >= 0 && segment < static_cast<qsizetype>(kViewModes.size())
                   ? kViewModes[static_cast<std::size_t>(segment)]
                   : 0;
    }
    if (const auto* action = qobject_cast<const QAction*>(sender))
        return action->data().toInt();
    return 0;
}

} // namespace sv::ui::toolbar
