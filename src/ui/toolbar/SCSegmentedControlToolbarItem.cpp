/*
 * Builds a row of checkable buttons from a list of command ids and keeps buttons and ids in step
 * by position. For text items, validation goes from the window check to the veto in IsClipped,
 * which resets the whole control, and then hands each command, wrapped as a UI object, to the
 * focused text view. A click goes the other way: the button's position gives a command, the
 * command gets an action, and Perform validates again before running it. Subclasses can replace
 * the validation, the choice of command or the whole click.
 */
#include "ui/toolbar/SCSegmentedControlToolbarItem.h"

#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCSegmentedControlCommandUIObject.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

QWidget* MakeControl(const QString& name) {
    auto* control = new QWidget;
    control->setObjectName(name);
    auto* layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return control;
}

} // namespace

// The base is constructed first, so GetControl() already returns the new widget when the group
// takes it as parent. Group and segments are children of the control and are deleted with it.
SCSegmentedControlToolbarItem::SCSegmentedControlToolbarItem(SCCommandRoad& road, const QString& name,
                                                             std::vector<int> ids, Addressing addressing,
                                                             std::string action, QObject* parent)
    : SCToolbarItem(road, MakeControl(name), parent), mIDs(std::move(ids)), mAddressing(addressing),
      mAction(std::move(action)), mGroup(new QButtonGroup(GetControl())) {
    setObjectName(name);
    setText(name);
    mGroup->setExclusive(true);
    for (std::size_t position = 0; position < mIDs.size(); ++position) {
        auto* segment = new QToolButton(GetControl());
        segment->setCheckable(true);
        segment->setAutoRaise(true);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setText(QString::number(mIDs[position]));
        segment->setObjectName(name + QString::number(position));
        GetControl()->layout()->addWidget(segment);
        // Buttons join the group in the order of mIDs, so a position in buttons() is also an index
        // into mIDs. Clicks and titles rely on this.
        mGroup->addButton(segment, mIDs[position]);
    }
    // Qt emits buttonClicked for clicks but not for setChecked, so checking or clearing segments
    // during validation runs no command.
    connect(mGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        const int position = static_cast<int>(mGroup->buttons().indexOf(button));
        if (position >= 0)
            SegmentClicked(position);
    });
}

SCSegmentedControlToolbarItem::~SCSegmentedControlToolbarItem() = default;

std::vector<int> SCSegmentedControlToolbarItem::TableIDs(const char* name) {
    const std::span<const int> ids = sv::ui::menus::ToolbarIDs(name);
    return {ids.begin(), ids.end()};
}

void SCSegmentedControlToolbarItem::SetSegmentTitles(const std::vector<QString>& titles) {
    const QList<QAbstractButton*> segments = mGroup->buttons();
    // The shorter list sets the limit: surplus titles are ignored, and segments without a title
    // keep the text they have.
    for (qsizetype position = 0; position < segments.size() && position < static_cast<qsizetype>(titles.size());
         ++position) {
        segments[position]->setText(titles[static_cast<std::size_t>(position)]);
        segments[position]->setToolTip(titles[static_cast<std::size_t>(position)]);
    }
}

void SCSegmentedControlToolbarItem::SetSelectsAny(bool any) { mGroup->setExclusive(!any); }

bool SCSegmentedControlToolbarItem::IsClipped(SVCommandUIObject& item) {
    if (IsVetoed(item.GetCommandID())) {
        DeselectAll();
        SetAllEnabled(false);
        return true;
    }
    // Undoes an earlier veto before the commands are validated one by one, so each segment starts
    // out enabled.
    SetAllEnabled(true);
    return false;
}

void SCSegmentedControlToolbarItem::DeselectAll() {
    const bool exclusive = mGroup->exclusive();
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // the loop and then restored.
    mGroup->setExclusive(false);
    for (QAbstractButton* segment : mGroup->buttons())
        segment->setChecked(false);
    mGroup->setExclusive(exclusive);
}

void SCSegmentedControlToolbarItem::SetAllEnabled(bool enabled) {
    GetControl()->setEnabled(enabled);
    // A button that was disabled itself stays disabled when its parent is enabled, so each segment
    // is set as well as the control.
    for (QAbstractButton* segment : mGroup->buttons())
        segment->setEnabled(enabled);
}

void SCSegmentedControlToolbarItem::Validate() {
    if (!IsInVisibleWindow())
        return;
    // By tag, the group already carries the command ids; by index, the road needs the id list to
    // match segments to commands.
    if (mAddressing == Addressing::kByIndex)
        GetRoad().ValidateSegments(mGroup, mIDs);
    else
        GetRoad().ValidateSegments(mGroup);
}

void SCSegmentedControlToolbarItem::ValidateWithTextView(bool disablesWithoutText) {
    ValidateWithTextView(mIDs, WithoutText{disablesWithoutText, true});
}

void SCSegmentedControlToolbarItem::ValidateWithTextView(std::span<const int> commands, WithoutText withoutText) {
    // An empty command list has to stop here, because front() below needs at least one element.
    if (!IsInVisibleWindow() || commands.empty())
        return;
    auto* textView = dynamic_cast<SCGalleyTextView*>(GetFirstResponder());
    // A window without a focus widget also ends up here, since the cast of a null pointer gives
    // null.
    if (!textView) {
        if (withoutText.disables)
            SetAllEnabled(false);
        if (withoutText.deselects)
            DeselectAll();
        return;
    }
    auto* validator = dynamic_cast<SCCommandValidator*>(textView);
    if (!validator)
        return;
    SVCommandUIObject control = ControlItem(commands.front());
    if (IsClipped(control))
        return;
    for (const int id : commands) {
        SVCommandUIObject segment = CommandItem(id);
        validator->UpdateCommand(segment);
    }
}

SVCommandUIObject SCSegmentedControlToolbarItem::ControlItem(int id) const {
    return SVCommandUIObject(std::make_shared<SCSegmentedControlCommandUIObject>(mGroup, id, -1));
}

SVCommandUIObject SCSegmentedControlToolbarItem::CommandItem(int id) const {
    const auto found = std::find(mIDs.begin(), mIDs.end(), id);
    // With 1903 as the fifth id, the index is 4 by index and -1 by tag. An id that is not in mIDs
    // also gives -1.
    const int segment = found == mIDs.end() ? -1 : SegmentIndexFor(static_cast<int>(found - mIDs.begin()));
    return SVCommandUIObject(std::make_shared<SCSegmentedControlCommandUIObject>(mGroup, id, segment));
}

int SCSegmentedControlToolbarItem::CommandOfClick(int position) const {
    return mIDs[static_cast<std::size_t>(position)];
}

void SCSegmentedControlToolbarItem::SegmentClicked(int position) {
    const int id = CommandOfClick(position);
    // An override of CommandOfClick returns 0 when it finds no command, and the click is then
    // dropped.
    if (id == 0)
        return;
    // The item's own action wins. Without one, the segment's action is used if the list reaches
    // that far: with two segment actions, position 2 falls back to mAction, which is empty in that
    // case.
    const std::string& action = !mAction.empty() || static_cast<std::size_t>(position) >= mSegmentActions.size()
                                    ? mAction
                                    : mSegmentActions[static_cast<std::size_t>(position)];
    SVCommandUIObject item(std::make_shared<SCSegmentedControlCommandUIObject>(mGroup, id, SegmentIndexFor(position)));
    Perform(item, action);
}
