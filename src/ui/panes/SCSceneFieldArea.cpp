/*
 * Lets the scene pane treat the field being edited on one of its cells as its current area. Text
 * and rectangle are asked from the pane's field editor at each call, so no text is kept here, and
 * both are empty while the pane has no editor. Ending the edit passes through the controller, the
 * editor and the pane's field kind, in that order.
 */
#include "ui/panes/SCSceneFieldArea.h"

#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/SVScenePane.h"
#include "ui/panes/SCScenePane.h"
#include "ui/panes/SCScenePaneEdit.h"
#include "ui/panes/SCScenePaneViewController.h"

SCSceneFieldArea::SCSceneFieldArea(SCScenePane& pane)
    : SVScenePaneArea(pane.GetScenePane(), pane.GetPaneEdit() ? pane.GetPaneEdit()->GetSceneIndex() : -1), mFmPane(pane)
{
}

int SCSceneFieldArea::GetKind() const
{
    return mFmPane.GetEditingFieldKind();
}

void SCSceneFieldArea::EndEditing()
{
    // The controller goes first because its EndEditing returns at once when the field kind is
    // already none.
    if (SCScenePaneViewController* controller = mFmPane.GetController())
        controller->EndEditing();
    if (SCScenePaneEdit* edit = mFmPane.GetPaneEdit())
        edit->EndEdit();
    mFmPane.SetEditingField(sv::scenefield::kNone);
}

void SCSceneFieldArea::CloseWithoutCommit()
{
    EndEditing();
}

SVGenericRect<int> SCSceneFieldArea::GetRect()
{
    const SCScenePaneEdit* edit = mFmPane.GetPaneEdit();
    return edit ? mFmPane.FieldRectInWindow(edit->GetSceneIndex(), GetKind()) : SVGenericRect<int>(0, 0, 0, 0);
}

std::string SCSceneFieldArea::GetText() const
{
    const SCScenePaneEdit* edit = mFmPane.GetPaneEdit();
    return edit ? edit->GetTextUTF8() : std::string();
}

void SCSceneFieldArea::GetAttributedText(SVAttributedString& out) const
{
    out = SVAttributedString(GetText());
}

void SCSceneFieldArea::SetText(const std::string& text)
{
    if (SCScenePaneEdit* edit = mFmPane.GetPaneEdit())
        edit->SetText(text);
}

void SCSceneFieldArea::SetAttributedText(const SVAttributedString& text)
{
    SetText(text.GetText());
}
