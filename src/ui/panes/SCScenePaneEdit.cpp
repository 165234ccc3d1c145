/*
 * Starts and ends an edit of a field on a scene's cell by moving the keyboard focus. The cell is
 * looked up by scene index at each use, so no cell pointer is held between calls. The pane's field
 * kind has to be set before BeginEdit, which copies it.
 */
#include "ui/panes/SCScenePaneEdit.h"

#include "model/panes/SVSceneFieldKind.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCScenePane.h"
#include "ui/panes/SCScenePaneViewController.h"
#include "ui/panes/SCSceneCellView.h"

#include <QLineEdit>

void SCScenePaneEdit::BeginEdit(SCScenePane& pane, int sceneIndex)
{
    mPane = &pane;
    mSceneIndex = sceneIndex;
    // Scrolled to first, since a heading field can be found only on a cell that is on screen.
    pane.ScrollToCell(sceneIndex);
    pane.SelectOne(sceneIndex);
    mEditState = pane.GetEditingFieldKind();
    mEditField = mEditState;
    if (mEditState == sv::scenefield::kHeading)
        FocusField(HeadingField());
}

void SCScenePaneEdit::EndEdit()
{
    // The grid takes the focus from the cell, which ends its field's edit.
    SCSceneCellView* cell = EditedCell();
    SCCollectionView* grid = mPane ? mPane->GetCollectionView() : nullptr;
    // Focus held elsewhere is left alone.
    if (cell && grid && cell->HasFocusedField())
        grid->setFocus(Qt::OtherFocusReason);
    mEditState = sv::scenefield::kNone;
}

SCSceneCellView* SCScenePaneEdit::EditedCell() const
{
    SCScenePaneViewController* controller = mPane ? mPane->GetController() : nullptr;
    return controller ? controller->CellAtIndex(mSceneIndex) : nullptr;
}

void SCScenePaneEdit::FocusField(QLineEdit* field)
{
    if (!field)
        return;
    if (QWidget* window = field->window())
        window->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}
