#pragma once

#include <QSplitter>

// A split view of two panes of which one can be folded away: the pane at the collapsible edge
// (0 left, 1 top: the first pane; 2 right, 3 bottom: the second) is hidden while the view is
// collapsed, and with it the divider, which then neither shows nor takes the mouse. A new view is
// collapsed towards its right edge. The second pane keeps its minimum size whenever it is shown:
// the divider cannot be dragged closer to the end than that.
class SCCollapsibleSplitView : public QSplitter {
    Q_OBJECT
public:
    enum Edge : unsigned { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

    explicit SCCollapsibleSplitView(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetCollapsibleEdge(unsigned edge);
    unsigned GetCollapsibleEdge() const { return mEdge; }
    bool IsCollapsed() const { return mCollapsed; }
    // Hides the pane at the collapsible edge.
    void Collapse();
    // Shows both panes with the first divider at the position (from the view's start).
    void Expand(int position);
    // The divider's thickness: 0 while collapsed.
    int DividerThickness() const;
    // The first pane's extent along the view plus the divider; -1 without a first pane.
    int GetSplitPosition() const;
    // Puts the first divider where GetSplitPosition answered it (nothing for -1).
    void SetSplitPosition(int position);
    // Replaces the pane at the index (0 or 1) by the widget and answers the pane it replaced
    // (now without a parent and hidden); null when the widget is the pane already.
    QWidget* ReplacePane(int index, QWidget* widget);

private:
    QWidget* FoldingPane() const;
    // The first divider at the position.
    void PlaceDivider(int position);

    unsigned mEdge = kRight;
    bool mCollapsed = false;
};
