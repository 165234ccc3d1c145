#pragma once

#include "core/geometry/SVGenericRect.h"

class SVArcwayPanel;
class SVElement;
class SVStyleSheetID;

// The platform's side of the Arcway's lane strip, owned by the panel model. The strip's view
// overrides what it shows: the panel tells it here when the rows or the width changed
// (LayoutChanged, after every rebuild of the labels), when a lane was added for an element made
// for it (LaneAdded) and when a lane's label is to be edited (FocusLane). The two element
// choosers open the elements dialog through the installed SVOutlineElementDialogFactory; without
// one they answer the empty element (the writer cancelled). Main thread only.
class SVOutlineEditorPanelDelegate {
public:
    SVOutlineEditorPanelDelegate() = default;
    SVOutlineEditorPanelDelegate(const SVOutlineEditorPanelDelegate&) = delete;
    SVOutlineEditorPanelDelegate& operator=(const SVOutlineEditorPanelDelegate&) = delete;
    virtual ~SVOutlineEditorPanelDelegate() = default;

    // A lane was added for a brand-new element (a copy the writer is to name); nothing here.
    virtual void LaneAdded(SVArcwayPanel& panel, int laneIndex);
    // The strip's width, rows or labels changed; nothing here.
    virtual void LayoutChanged(SVArcwayPanel& panel);
    // The width of the row controls beside the labels; 0 here.
    virtual int GetControlsWidth(SVArcwayPanel& panel);
    // The last chance to move a label's box before it is drawn; the box unchanged here.
    virtual SVGenericRect<int> AdjustLabelRect(SVArcwayPanel& panel, const SVGenericRect<int>& box);
    // Lets the writer edit or pick an element, starting at the element with the id: the
    // factory's answer, the empty element without a factory.
    virtual SVElement SelectElementFromDialog(SVArcwayPanel& panel, const SVStyleSheetID& id);
    // Lets the writer define a new element from the template: the factory's answer, the empty
    // element without a factory or when the writer cancels.
    virtual SVElement SelectElementFromDialog(SVArcwayPanel& panel, SVElement&& templateElement);
    // Starts editing the label of the lane; nothing here.
    virtual void FocusLane(SVArcwayPanel& panel, int laneIndex);
};
