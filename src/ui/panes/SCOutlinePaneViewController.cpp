/*
 * Fills the rows of the outline grid, sizes them and moves the edit from field to field.
 * CellForIndex and RefreshCell both go through SetCellValues, which records the height of the row
 * it filled; DidFillCells then compares that height with the grid's. Moves between fields go
 * through EditRowField, which relies on the grid's selection. Commands chosen in the context menu
 * run through the menu bar's command road.
 */
#include "ui/panes/SCOutlinePaneViewController.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVContextMenuItem.h"
#include "model/panes/SVOutlinePane.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/script/SVScript.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCOutlineCellView.h"
#include "ui/panes/SCOutlineTextFields.h"
#include "ui/panes/SCScenePane.h"

#include <QMenuBar>

SCOutlinePaneViewController::SCOutlinePaneViewController(SCCollectionView& grid, SVScript* script,
                                                         SVOutlinePane& pane, SCScenePane& fmPane)
    : SCScenePaneViewController(grid, script, pane, fmPane), mOutline(pane)
{
}

void SCOutlinePaneViewController::AdjustCellsForView(KWCollectionView& grid)
{
    const double width = grid.viewport()->width();
    // A resize that changes only the height leaves the cell size alone.
    if (width != grid.GetGrid().GetCellWidth())
        grid.SetCellSize(width, grid.GetGrid().GetCellHeight());
}

void SCOutlinePaneViewController::FrameResized(KWCollectionView& view)
{
    AdjustCellsForView(view);
}

SCOutlineCellView* SCOutlinePaneViewController::RowAtIndex(std::int64_t index) const
{
    return dynamic_cast<SCOutlineCellView*>(CellAtIndex(index));
}

KWGridCell* SCOutlinePaneViewController::CellForIndex(std::int64_t index)
{
    // The cast gives null both when no cell can be reused and when the cell is of another type;
    // either way a new row is made.
    auto* row = dynamic_cast<SCOutlineCellView*>(Grid().DequeueReusableCellWithIdentifier(GetCellIdentifier()));
    if (!row)
        row = new SCOutlineCellView(GetCellIdentifier(), Grid().viewport(), &GetPane(), GetPane().GetFont());
    // The index is passed on because nothing in this method sets the row's own; RefreshCell can
    // use the one its row already holds.
    SetCellValues(*row, index);
    return row;
}

void SCOutlinePaneViewController::RefreshCell(KWGridCell& cell)
{
    if (auto* row = dynamic_cast<SCOutlineCellView*>(&cell))
        SetCellValues(*row, row->GetIndex());
}

void SCOutlinePaneViewController::SetCellValues(SCOutlineCellView& row, std::int64_t index)
{
    const KWCollectionGrid& grid = Grid().GetGrid();
    row.SetDisplayMode(GetPane().GetDisplayMode());
    row.SetSelected(grid.IsCellSelectedAtIndex(index));
    row.SetDropIndicatorSide(0);
    row.SetTitleVisible(mOutline.IsTitleShown());
    row.SetActionVisible(mOutline.IsActionShown());
    row.SetSummaryVisible(mOutline.IsSummaryShown());
    // The width and the choice of shown fields are set before the scene, and the height is read
    // back after it, so the recorded height is that of the row as filled.
    row.resize(static_cast<int>(grid.GetCellWidth()), row.height());
    row.SetScene(GetScript() ? GetScript()->GetScene(static_cast<int>(index)) : SVScene());
    mFilledHeight = row.height();
}

void SCOutlinePaneViewController::DidFillCells()
{
    // Every row takes the height of the last one filled; a new height lays the grid out again.
    const KWCollectionGrid& grid = Grid().GetGrid();
    // Zero means that no row has been filled yet. With a grid height of 60 and a last row of 84,
    // all rows become 84; if the next pass ends at 84 again, the heights match and no further
    // layout follows.
    if (mFilledHeight > 0 && mFilledHeight != grid.GetCellHeight())
        Grid().SetCellSize(grid.GetCellWidth(), mFilledHeight);
}

void SCOutlinePaneViewController::EditRowField(std::int64_t index, bool title)
{
    KWCollectionGrid& grid = Grid().GetGrid();
    // Scrolling comes before the row is looked up, as an index out of view may have no cell.
    grid.ScrollToCellAtIndex(index);
    // The row must be selected before its field gets the focus: a field in an unselected cell
    // hands the focus back to the grid.
    grid.SelectCellAtIndex(index, true);
    SCOutlineCellView* row = RowAtIndex(index);
    if (!row)
        return;
    QLineEdit* field = title ? static_cast<QLineEdit*>(row->GetTitleText()) : row->GetHeadingField();
    field->setFocus(Qt::TabFocusReason);
}

void SCOutlinePaneViewController::SceneViewEditNextField(int /*sceneIndex*/)
{
    const KWCollectionGrid& grid = Grid().GetGrid();
    const std::int64_t current = grid.CurrentIndex();
    if (current == KWCollectionGrid::kNotFound)
        return;
    // The field comes from the pane and the row from the grid's current index; the scene index
    // passed in is not used.
    const int field = GetFmPane().GetEditingFieldKind();
    const bool nextRow = current + 1 < grid.GetNumberOfCells();
    // With titles shown, the heading of row 2 leads to the title of row 2, then to the heading of
    // row 3. With titles hidden it leads straight to the heading of row 3. After the last row
    // nothing happens.
    if (field == sv::scenefield::kHeading && mOutline.IsTitleShown())
        EditRowField(current, true);
    else if ((field == sv::scenefield::kHeading || field == sv::scenefield::kTitle) && nextRow)
        EditRowField(current + 1, false);
}

void SCOutlinePaneViewController::SceneViewEditPreviousField(int /*sceneIndex*/)
{
    const KWCollectionGrid& grid = Grid().GetGrid();
    const std::int64_t current = grid.CurrentIndex();
    if (current == KWCollectionGrid::kNotFound)
        return;
    const int field = GetFmPane().GetEditingFieldKind();
    // The same path backwards: the title of row 3, the heading of row 3, then the title of row 2,
    // or its heading when titles are hidden. The heading of row 0 has nowhere to go.
    if (field == sv::scenefield::kTitle)
        EditRowField(current, false);
    else if (field == sv::scenefield::kHeading && current > 0)
        EditRowField(current - 1, mOutline.IsTitleShown());
}

void SCOutlinePaneViewController::HandleContextMenu(KWCollectionView& view, const QPoint& windowPoint)
{
    const QPointF point = view.ToGrid(view.viewport()->mapFrom(view.window(), windowPoint));
    SCOutlineCellView* row = RowAtIndex(view.GetGrid().IndexOfCellAtPoint(point.x(), point.y()));
    // The row's fields take no input while the menu is up.
    const bool headingReadOnly = row && row->GetHeadingField()->isReadOnly();
    if (row)
        row->GetHeadingField()->setReadOnly(true);
    // The row may be deleted while the menu is up; the QPointer then reads null and the restore is
    // skipped. The former state is put back instead of plain false, since the heading of an
    // omitted scene is read only anyway.
    QPointer<SCOutlineCellView> kept(row);
    const SVContextMenuItem chosen = GetPane().TrackContextMenu({windowPoint.x(), windowPoint.y()});
    if (kept)
        kept->GetHeadingField()->setReadOnly(headingReadOnly);
    if (chosen.GetCommandID() == 0)
        return;
    SCCommandRoad* road = sv::ui::menus::GetMenuBarRoad(view.window()->findChild<QMenuBar*>());
    if (road)
        road->PerformCommandWithID(chosen.GetCommandID());
}

void SCOutlinePaneViewController::UpdateCommand(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    // These ids are disabled here and do not reach the base class.
    if (id == 1401 || id == 17041 || id == 50001) {
        item.SetEnabled(false);
        return;
    }
    SCScenePaneViewController::UpdateCommand(item);
}
