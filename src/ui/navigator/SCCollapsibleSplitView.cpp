/*
 * Keeps a two-pane splitter either folded, with one pane hidden, or open with its divider at a
 * requested place. The collapsible edge picks the pane to hide, and the collapsed flag is applied
 * again whenever the edge or a pane changes. Positions are read and written with the same divider
 * allowance, so a saved value can be restored.
 */
#include "ui/navigator/SCCollapsibleSplitView.h"

#include <QList>

#include <algorithm>

SCCollapsibleSplitView::SCCollapsibleSplitView(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setChildrenCollapsible(false);
    mCollapsed = true;
}

void SCCollapsibleSplitView::SetCollapsibleEdge(unsigned edge)
{
    mEdge = edge;
    if (mCollapsed)
        Collapse();
}

QWidget* SCCollapsibleSplitView::FoldingPane() const
{
    // With fewer than two panes nothing folds, so a lone pane stays visible even while the view is
    // collapsed.
    if (count() < 2)
        return nullptr;
    if (mEdge == kLeft || mEdge == kTop)
        return widget(0);
    if (mEdge == kRight || mEdge == kBottom)
        return widget(1);
    return nullptr;
}

void SCCollapsibleSplitView::Collapse()
{
    mCollapsed = true;
    // Every pane is set, not just the folding one, so a pane hidden for an earlier edge appears
    // again when the edge changes.
    for (int index = 0; index < count(); ++index)
        widget(index)->setVisible(widget(index) != FoldingPane());
}

void SCCollapsibleSplitView::Expand(int position)
{
    mCollapsed = false;
    for (int index = 0; index < count(); ++index)
        widget(index)->setVisible(true);
    PlaceDivider(position);
}

void SCCollapsibleSplitView::PlaceDivider(int position)
{
    if (count() < 2)
        return;
    const int extent = orientation() == Qt::Horizontal ? width() : height();
    // In a view 600 wide with a handle of 5, 595 is left for the panes: position 200 gives sizes
    // 200 and 395, and position 700 is cut to 595 and 0.
    const int available = std::max(0, extent - handleWidth());
    const int first = std::clamp(position, 0, available);
    // The panes' minimum sizes have the last word: the splitter keeps the second pane's.
    setSizes(QList<int>{first, available - first});
}

int SCCollapsibleSplitView::DividerThickness() const
{
    return mCollapsed ? 0 : handleWidth();
}

int SCCollapsibleSplitView::GetSplitPosition() const
{
    if (count() < 1)
        return -1;
    const QWidget* first = widget(0);
    const int extent = orientation() == Qt::Horizontal ? first->width() : first->height();
    // An open first pane of 200 with a handle of 5 answers 205; SetSplitPosition(205) takes the 5
    // off again.
    return extent + DividerThickness();
}

void SCCollapsibleSplitView::SetSplitPosition(int position)
{
    if (position == -1)
        return;
    PlaceDivider(position - DividerThickness());
}

QWidget* SCCollapsibleSplitView::ReplacePane(int index, QWidget* replacement)
{
    if (!replacement || index < 0 || index >= count() || widget(index) == replacement)
        return nullptr;
    // The replaced pane comes back without a parent, so the caller becomes responsible for
    // deleting it.
    QWidget* replaced = replaceWidget(index, replacement);
    if (replaced)
        replaced->hide();
    if (mCollapsed)
        Collapse();
    else
        replacement->show();
    return replaced;
}
