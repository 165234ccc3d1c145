#pragma once

class QWidget;
class SVUndoable;

// What the item box that holds a board item's text control is told: the control began editing,
// it ended (by Tab, Backtab or losing the focus), and an edit of it may open an undo step.
class SCItemControlHost {
public:
    virtual ~SCItemControlHost() = default;

    virtual void controlBeganEditing(int controlID) = 0;
    virtual void controlEndedEditing(QWidget* control, bool tabEnter, bool backtab) = 0;
    virtual void prepareUndoForItemControl(QWidget* control, SVUndoable* undoable) = 0;
};
