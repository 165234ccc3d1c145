/*
 * Writes a command's enabled flag and state into the buttons of a QButtonGroup, found by id or by
 * position, and does nothing when the group is null.
 */
#include "platform/commands/SCSegmentedControlCommandUIObject.h"

#include <QAbstractButton>
#include <QButtonGroup>

void SCSegmentedControlCommandUIObject::SetEnabled(bool enabled) {
    if (!mGroup)
        return;
    for (QAbstractButton* button : mGroup->buttons())
        button->setEnabled(enabled);
}

void SCSegmentedControlCommandUIObject::SetState(int state) {
    if (!mGroup)
        return;
    if (mSegment < 0) {
        if (QAbstractButton* button = mGroup->button(mCommandID); button && state != 0)
            button->setChecked(true);
        return;
    }
    const QList<QAbstractButton*> buttons = mGroup->buttons();
    if (mSegment >= buttons.size())
        return;
    QAbstractButton* button = buttons[mSegment];
    // Checking a segment, or leaving an unchecked one off, needs no change to the group; only
    // switching off a checked segment goes on below.
    if (state != 0 || !button->isChecked()) {
        button->setChecked(state != 0);
        return;
    }
    // An exclusive group keeps one segment checked; deselecting leaves none selected.
    const bool exclusive = mGroup->exclusive();
    mGroup->setExclusive(false);
    button->setChecked(false);
    mGroup->setExclusive(exclusive);
}
