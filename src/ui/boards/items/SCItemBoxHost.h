#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"

#include <QRect>

#include <Qt>

#include <memory>
#include <string>

class QKeyEvent;
class QMouseEvent;
class SCItemBox;
class SVItem;
class SVUndoable;

// What an item box asks of the board view it sits on (a child of the view's viewport).
class SCItemBoxHost {
public:
    virtual ~SCItemBoxHost() = default;

    // Viewport pixels per board unit.
    virtual double itemBoxScale() const = 0;
    // Where a board rectangle lies in the viewport.
    virtual QRect itemBoxFrame(const SVGenericRect<int>& boardRect) const = 0;
    // Whether the view holds the box as its cached editor (its snapshot is being taken).
    virtual bool isHoldingSnapshotOf(const SVItem& item) const = 0;
    // A press, move, release or double click on the box outside its controls, handed to the view
    // (the event's position is in the box).
    virtual void itemBoxMouseEvent(SCItemBox& box, QMouseEvent& event) = 0;
    // The boundary bits under the pointer: the view records them and answers the cursor.
    virtual Qt::CursorShape itemBoxHover(SCItemBox& box, int boundary) = 0;
    // A key the box's controls leave alone.
    virtual void itemBoxKeyPress(SCItemBox& box, QKeyEvent& event) = 0;
    // Escape in the box: the editing ends and the box goes.
    virtual void itemBoxEscape(SCItemBox& box) = 0;
    virtual void makeBoardFirstResponder() = 0;
    // The undo step of an attribute change of the list item.
    virtual void prepareUndoForListItem(const SVUUID& id, const std::string& attribute, SVUndoable* undoable) = 0;
};
