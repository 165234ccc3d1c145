/*
 * Each field tells the base which notification its cell sends when an edit begins; only the
 * heading capitalises typing.
 */
#include "ui/panes/SCOutlineTextFields.h"

#include "ui/panes/SCOutlineCellView.h"

SCOutlineSceneHeadingTextField::SCOutlineSceneHeadingTextField(SCOutlineCellView& parentCell)
    : SCSceneCellField(parentCell, SCSceneCellView::kHeadingEditBegan)
{
    TypeInCapitals();
}

SCOutlineTitleTextField::SCOutlineTitleTextField(SCOutlineCellView& parentCell)
    : SCSceneCellField(parentCell, SCSceneCellView::kTitleEditBegan)
{
}
