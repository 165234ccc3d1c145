#pragma once

#include "model/arcway/SVOutlineEditorPanelDelegate.h"

#include <QPointer>

class SCArcwayPanel;

// The panel model's way back into the lane strip, held by the model: a new lane's label and a
// Rename start editing (on the next pass of the event loop, after the change that asked has
// run); a changed layout reloads the rows and repaints; the controls' width is the strip's fixed
// columns. The element dialogs come from the base (the installed dialog factory). Does nothing
// once the strip has gone. Main thread only.
class SCOutlineEditorPanelDelegate : public SVOutlineEditorPanelDelegate {
public:
    explicit SCOutlineEditorPanelDelegate(SCArcwayPanel* view) : mView(view) {}

    void LaneAdded(SVArcwayPanel& panel, int laneIndex) override;
    void LayoutChanged(SVArcwayPanel& panel) override;
    int GetControlsWidth(SVArcwayPanel& panel) override;
    void FocusLane(SVArcwayPanel& panel, int laneIndex) override;

private:
    QPointer<SCArcwayPanel> mView;
};
