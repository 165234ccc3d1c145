/*
 * Answers a scene pane's view operations by passing them to the controller and the grid behind it,
 * with neutral values (0, -1, an empty list or rectangle) while there is no controller. The kind
 * of the edited field is kept here and read back by the field area and the field editor. When the
 * script changes, the cells are rebuilt or refreshed depending on whether the pane is editing, and
 * focus or selection is put back afterwards from values taken beforehand.
 */
#include "ui/panes/SCScenePane.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCSceneCellView.h"
#include "ui/panes/SCSceneFieldArea.h"
#include "ui/panes/SCScenePaneViewController.h"

#include <QApplication>

SCScenePane::SCScenePane() : mEditingField(sv::scenefield::kNone) {}

// Defined here, where the controller's type is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
SCScenePane::~SCScenePane() = default;

void SCScenePane::SetController(std::unique_ptr<SCScenePaneViewController> controller)
{
    // Passing null destroys the controller, whose destructor detaches it from the grid. From then
    // on GetCollectionView gives null and the view operations do nothing or answer neutral values.
    mController = std::move(controller);
}

SCCollectionView* SCScenePane::GetCollectionView() const
{
    return mController ? mController->GetCollectionView() : nullptr;
}

void SCScenePane::AttachReadOnly(const SVScript* script)
{
    const SVSPText* text = script ? script->GetText() : nullptr;
    // The flag is a copy taken at this call, so a later change of the text's protection is not
    // seen until this runs again. A null script or a script without text counts as not protected.
    mReadOnly = text && text->IsReadOnly();
}

bool SCScenePane::Activate()
{
    SCCollectionView* grid = GetCollectionView();
    if (!grid)
        return false;
    grid->setFocus(Qt::OtherFocusReason);
    // Qt can put off the focus while the window is not active, so the answer is read back and not
    // assumed.
    return grid->hasFocus();
}

bool SCScenePane::HasFocusInGrid() const
{
    const SCCollectionView* grid = GetCollectionView();
    const QWidget* focus = QApplication::focusWidget();
    return grid && focus && (focus == grid || grid->isAncestorOf(focus));
}

void SCScenePane::PostSelectedSceneChanged()
{
    SVNotificationCenter::GetInstance().PostNotification("selected scene changed", mScenePane);
}

void SCScenePane::BringWindowToFront()
{
    SCCollectionView* grid = GetCollectionView();
    if (!grid || !grid->window())
        return;
    grid->window()->activateWindow();
    grid->window()->raise();
    // Read after the window is activated. A field inside the grid keeps the focus, so bringing the
    // window forward does not by itself end a cell's edit.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != grid && !grid->isAncestorOf(focus))
        focus->clearFocus();
}

void SCScenePane::SetEditingField(int kind)
{
    // Stored before the area is made, since the area answers GetKind from this value. Setting none
    // leaves the current area in place, and an SCSceneFieldArea already there is kept, as it
    // follows the kind by itself.
    mEditingField = kind;
    // The pane's edit state follows the field editor: its current area answers this field.
    if (kind != sv::scenefield::kNone && mScenePane &&
        !dynamic_cast<const SCSceneFieldArea*>(mScenePane->GetCurrentArea().get()))
        mScenePane->SetCurrentArea(std::make_shared<SCSceneFieldArea>(*this));
}

// ---- the scene pane's view operations ----

int SCScenePane::ColumnCount() const
{
    return mController ? mController->CardsAcross() : 0;
}

void SCScenePane::ReloadCells()
{
    if (!mController || !mScenePane)
        return;
    // The field that holds the focus gets it back in the cell of the same index after the rebuild.
    int focusedCell = -1;
    // The field is remembered by its position among the cell's child widgets, not by pointer,
    // because a pointer might not outlive a rebuild.
    qsizetype focusedField = -1;
    for (const auto& [index, cell] : GetCollectionView()->GetGrid().GetVisibleCells()) {
        const auto* scene = dynamic_cast<const SCSceneCellView*>(cell);
        if (scene && scene->HasFocusedField()) {
            focusedCell = static_cast<int>(index);
            focusedField = scene->findChildren<QWidget*>().indexOf(QApplication::focusWidget());
        }
    }
    if (mScenePane->IsEditing())
        mController->RefreshCells();
    else
        mController->RebuildCells();
    // Looked up again after the rebuild. With no such cell on screen the focus is not restored.
    SCSceneCellView* cell = focusedCell >= 0 ? mController->CellAtIndex(focusedCell) : nullptr;
    if (!cell)
        return;
    const QList<QWidget*> fields = cell->findChildren<QWidget*>();
    // The position can be -1 when the focus widget was not found, or past the end when the new
    // cell has fewer widgets.
    if (focusedField >= 0 && focusedField < fields.size())
        fields[focusedField]->setFocus(Qt::OtherFocusReason);
}

void SCScenePane::SelectRange(int first, int last)
{
    if (mController)
        mController->SelectSceneRange(first, last);
}

void SCScenePane::UnselectAll()
{
    // The edit ends while its scene is still selected; the selection is cleared after that.
    if (mScenePane)
        mScenePane->EndEditing();
    if (mController)
        mController->UnselectAllScenes();
}

int SCScenePane::CurrentSceneIndex() const
{
    return mController ? mController->CurrentSelectedScene() : -1;
}

std::list<int> SCScenePane::SelectedSceneIndexes() const
{
    return mController ? mController->SelectedSceneList() : std::list<int>();
}

SVGenericRect<int> SCScenePane::VisibleRect() const
{
    const SCCollectionView* grid = GetCollectionView();
    if (!grid)
        return {0, 0, 0, 0};
    // Rounds outwards to whole pixels, so partly shown ones count: a top of 10.4 and a height of
    // 100 give a top of 10 and a height of 101.
    const QRect visible = grid->VisibleRect().toAlignedRect();
    return {visible.x(), visible.y(), visible.width(), visible.height()};
}

SVGenericRect<int> SCScenePane::CellRect(int index) const
{
    const SCCollectionView* grid = GetCollectionView();
    if (!grid)
        return {0, 0, 0, 0};
    const KWCollectionGrid& cells = grid->GetGrid();
    if (const KWCollectionViewCell* cell = grid->CellAtIndex(index)) {
        const KWGridRect& rect = cell->GetGridRect();
        return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width), static_cast<int>(rect.height)};
    }
    // A cell not on screen: where the grid would put it.
    const QSizeF size = mController->CellSize();
    // The grid came from the controller, so mController is not null here. At least one column is
    // assumed, which keeps the division and remainder below from dividing by zero.
    const int columns = std::max<int>(1, static_cast<int>(cells.GetNumberOfColumns()));
    const int width = static_cast<int>(size.width());
    const int height = static_cast<int>(size.height());
    // Cells fill row by row: with 3 columns and cells of 200 by 120, index 7 is in column 1 of row
    // 2, at x 200 and y 240.
    return {(index % columns) * width, (index / columns) * height, width, height};
}

void SCScenePane::ScrollTo(int y)
{
    if (SCCollectionView* grid = GetCollectionView())
        grid->ScrollToY(y);
}

void SCScenePane::ScrollByOffset(int dy)
{
    ScrollTo(VisibleRect().y + dy);
}

int SCScenePane::ScrollValue() const
{
    return mController ? static_cast<int>(mController->ScrollValue()) : 0;
}

void SCScenePane::ScrollToCell(int index)
{
    if (SCCollectionView* grid = GetCollectionView())
        grid->GetGrid().ScrollToCellAtIndex(index);
}

void SCScenePane::ScrollCellToTop(int index)
{
    if (SCCollectionView* grid = GetCollectionView())
        grid->GetGrid().ScrollCellToTop(index);
}

int SCScenePane::CellHeight() const
{
    return mController ? static_cast<int>(mController->CellSize().height()) : 0;
}

void SCScenePane::AddToSelection(int index)
{
    if (mController)
        mController->AddSceneToSelection(index);
}

void SCScenePane::RemoveFromSelection(int index)
{
    if (mController)
        mController->RemoveSceneFromSelection(index);
}

void SCScenePane::SelectOne(int index)
{
    if (mController)
        mController->SelectScene(index);
}

void SCScenePane::ExtendTo(int index)
{
    if (mController)
        mController->ExtendSelectionWithIndex(index);
}

int SCScenePane::DropIndex() const
{
    // The grid's "not found" value becomes -1 for the scene pane; SetDrop turns a negative index
    // back into it.
    if (!mController || mController->DropCell() == KWCollectionGrid::kNotFound)
        return -1;
    return static_cast<int>(mController->DropCell());
}

void SCScenePane::SetDrop(int index)
{
    if (mController)
        mController->SetDropCellIndex(index < 0 ? KWCollectionGrid::kNotFound : index);
}

SVGenericRect<int> SCScenePane::WindowRectOf(const QWidget* field)
{
    if (!field || !field->isVisible() || !field->window())
        return {0, 0, 0, 0};
    const QPoint origin = field->mapTo(field->window(), QPoint(0, 0));
    return {origin.x(), origin.y(), field->width(), field->height()};
}

SVGraphics SCScenePane::MeasuringGraphics()
{
    return SVGraphics(std::make_shared<SCGraphicsImp>());
}

void SCScenePane::ScriptNotification(const std::string& name)
{
    if (!mController || !mScenePane)
        return;
    // Taken before the cells are rebuilt, so that the selection put back at the end is the one
    // from before the change.
    const std::list<int> selected = SelectedSceneIndexes();
    const bool editing = mScenePane->IsEditing();
    if (editing || name == SVScenePane::kScenePropertiesChanged)
        mController->RefreshCells();
    else
        mController->RebuildCells();
    // Selecting again ends an edit: a field's own write-back (which changes the script) keeps its
    // row selected and the next field's edit going.
    if (name == "Script Changed" && !editing)
        mScenePane->ReselectIndexes(selected);
}
