/*
 * Relays the panel model's calls to the strip; a new lane shares FocusLane's queued path, the
 * other calls run at once.
 */
#include "ui/boards/arcway/SCOutlineEditorPanelDelegate.h"

#include "ui/boards/arcway/SCArcwayPanel.h"

#include <QMetaObject>

void SCOutlineEditorPanelDelegate::LaneAdded(SVArcwayPanel& panel, int laneIndex) { FocusLane(panel, laneIndex); }

void SCOutlineEditorPanelDelegate::LayoutChanged(SVArcwayPanel&)
{
    if (!mView)
        return;
    mView->updateLayout();
    mView->update();
}

int SCOutlineEditorPanelDelegate::GetControlsWidth(SVArcwayPanel&) { return mView ? mView->controlsWidth() : 0; }

void SCOutlineEditorPanelDelegate::FocusLane(SVArcwayPanel&, int laneIndex)
{
    if (!mView || laneIndex == -1)
        return;
    // The lambda holds its own QPointer, so it needs nothing of this delegate when the event loop
    // runs it.
    QMetaObject::invokeMethod(
        mView.data(),
        [view = mView, laneIndex] {
            if (view)
                view->focusOnLaneAtIndex(laneIndex);
        },
        Qt::QueuedConnection);
}
