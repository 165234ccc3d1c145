/*
 * Reads and writes the heading or title of the outline row being edited, straight through that
 * row's own line edits. Each call looks the row up again through Row, so while no outline row is
 * being edited the text reads as empty and writes are ignored.
 */
#include "ui/panes/SCOutlinePaneEdit.h"

#include "model/panes/SVSceneFieldKind.h"
#include "ui/panes/SCOutlineCellView.h"
#include "ui/panes/SCOutlineTextFields.h"
#include "ui/panes/SCScenePane.h"

SCOutlineCellView* SCOutlinePaneEdit::Row() const
{
    return dynamic_cast<SCOutlineCellView*>(EditedCell());
}

std::string SCOutlinePaneEdit::GetTextUTF8() const
{
    const SCOutlineCellView* row = Row();
    if (!row)
        return {};
    if (GetEditField() == sv::scenefield::kHeading)
        return row->GetHeadingField()->text().toStdString();
    if (GetEditField() == sv::scenefield::kTitle)
        return row->GetTitleText()->text().toStdString();
    return {};
}

void SCOutlinePaneEdit::SetText(const std::string& text)
{
    SCOutlineCellView* row = Row();
    if (!row)
        return;
    if (GetEditField() == sv::scenefield::kHeading) {
        // Capitals are applied here because setText does not emit textEdited, the signal on which
        // the heading field capitalises typing.
        row->GetHeadingField()->setText(QString::fromStdString(text).toUpper());
        row->ChangeSceneHeading();
    } else if (GetEditField() == sv::scenefield::kTitle) {
        row->GetTitleText()->setText(QString::fromStdString(text));
        row->ChangeTitle();
    }
}

void SCOutlinePaneEdit::BeginEdit(SCScenePane& pane, int sceneIndex)
{
    // The base goes first, since the edit state tested next is read after it. Only a title edit
    // moves the focus here.
    SCScenePaneEdit::BeginEdit(pane, sceneIndex);
    if (GetEditState() == sv::scenefield::kTitle)
        if (SCOutlineCellView* row = Row())
            FocusField(row->GetTitleText());
}

QLineEdit* SCOutlinePaneEdit::HeadingField() const
{
    SCOutlineCellView* row = Row();
    return row ? row->GetHeadingField() : nullptr;
}
