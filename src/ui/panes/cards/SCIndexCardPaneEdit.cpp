/*
 * Reads, sets and starts edits in the fields of the card being edited. Each call looks the card up
 * anew and picks the heading or the summary by the current edit field, so no pointer to a card is
 * kept between calls. Text that is set goes into the widget first and is then written back through
 * the card.
 */
#include "ui/panes/cards/SCIndexCardPaneEdit.h"

#include "model/panes/SVSceneFieldKind.h"
#include "ui/panes/SCScenePane.h"
#include "ui/panes/cards/SCIndexCardCellView.h"
#include "ui/panes/cards/SCIndexCardFields.h"

SCIndexCardCellView* SCIndexCardPaneEdit::Card() const
{
    return dynamic_cast<SCIndexCardCellView*>(EditedCell());
}

std::string SCIndexCardPaneEdit::GetTextUTF8() const
{
    const SCIndexCardCellView* card = Card();
    if (!card)
        return {};
    if (GetEditField() == sv::scenefield::kSummary)
        return card->GetSummaryText();
    if (GetEditField() == sv::scenefield::kHeading)
        return card->GetHeadingField()->text().toStdString();
    return {};
}

void SCIndexCardPaneEdit::SetText(const std::string& text)
{
    SCIndexCardCellView* card = Card();
    if (!card)
        return;
    if (GetEditField() == sv::scenefield::kSummary) {
        card->SetSummaryText(text);
        card->CommitSummary();
    } else if (GetEditField() == sv::scenefield::kHeading) {
        card->GetHeadingField()->setText(QString::fromStdString(text).toUpper());
        // QLineEdit::setText clears the modified flag, so it is raised by hand before the card is
        // asked to write the heading back.
        card->GetHeadingField()->setModified(true);
        card->ChangeSceneHeading();
    }
}

void SCIndexCardPaneEdit::BeginEdit(SCScenePane& pane, int sceneIndex)
{
    SCScenePaneEdit::BeginEdit(pane, sceneIndex);
    if (GetEditField() != sv::scenefield::kSummary)
        return;
    if (SCIndexCardCellView* card = Card()) {
        QWidget* summary = card->GetSummaryView();
        // The window is activated first, because a widget gets the keyboard focus only in the
        // active window.
        if (QWidget* window = summary->window())
            window->activateWindow();
        summary->setFocus(Qt::OtherFocusReason);
    }
}

QLineEdit* SCIndexCardPaneEdit::HeadingField() const
{
    SCIndexCardCellView* card = Card();
    return card ? card->GetHeadingField() : nullptr;
}
