/*
 * Joins the index card model to a card grid and its controller. Font and cards across are read
 * from the script text at construction, and later calls about layout go through the controller and
 * answer a fallback while there is none. Field edits go to the field editor held here, which finds
 * its widgets on the cards. Points and sizes come from the grid's geometry, so they can be worked
 * out for a card that is scrolled out of view.
 */
#include "ui/panes/cards/SCIndexCardPane.h"

#include "model/panes/SVSceneFieldKind.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/cards/SCIndexCardCellView.h"
#include "ui/panes/cards/SCIndexCardFields.h"
#include "ui/panes/cards/SCIndexCardPaneViewController.h"
#include "ui/panes/cards/SCPrintCardsDialog.h"

#include <stdexcept>

SCIndexCardPane::SCIndexCardPane(SCCollectionView& collectionView, SVScript* script, SVDocument* document)
    : SCScenePaneOf<SVIndexCardPane>(script), mDocument(document)
{
    // The controller comes first, since the cards across are set through it. Without script text
    // the font is left alone and the grid gets 2 cards across.
    SetController(std::make_unique<SCIndexCardPaneViewController>(collectionView, script, *this, *this));
    CompleteSetUp(script);
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (text)
        SetFont(text->GetCardSettings().font);
    GetController()->SetCardsAcross(text ? text->GetCardSettings().cardsAcross : 2);
    ScrollToItem(GetCurrentSceneIndex());
}

SCIndexCardPane::~SCIndexCardPane()
{
    // Called in the destructor body, while the field editor, a member of this class, is still
    // alive.
    EndFieldEditAndController();
}

const QWidget* SCIndexCardPane::FieldWidget(int index, int kind) const
{
    const auto* controller = dynamic_cast<const SCIndexCardPaneViewController*>(GetController());
    const SCIndexCardCellView* card = controller ? controller->CardAtIndex(index) : nullptr;
    if (!card)
        return nullptr;
    // Any kind other than the summary answers the heading.
    return kind == sv::scenefield::kSummary ? static_cast<const QWidget*>(card->GetSummaryView())
                                            : static_cast<const QWidget*>(card->GetHeadingField());
}

SVGenericPoint<int> SCIndexCardPane::GetEndPoint() const
{
    const SCCollectionView* grid = GetCollectionView();
    const int count = GetSceneCount();
    if (!grid || count <= 0)
        return {0, 5};
    // The last card's place in the grid, whether it is on screen or not.
    const KWCollectionGrid& cells = grid->GetGrid();
    // With 5 cards, 2 across and each 120 high, the 3 rows take 360. In a visible height of 400
    // the point lies 5 below the last card. In one of 300 it lies 5 to the right, as 5 % 2 leaves
    // a free place; a sixth card would fill the row and the call throws. Equal heights count as
    // not fitting.
    const KWGridRect last = cells.RectForCellAtIndex(count - 1);
    const double rowsHeight = static_cast<double>(cells.GetNumberOfRows()) * last.height;
    const int across = std::max(1, static_cast<int>(cells.GetNumberOfColumns()));
    QPointF point;
    if (rowsHeight < VisibleRect().height)
        point = QPointF(last.x + last.width * 0.5, last.y + last.height + 5);
    else if (count % across == 0)
        throw std::invalid_argument(kNoEmptySpace);
    else
        point = QPointF(last.x + last.width + 5, last.y + last.height * 0.5);
    // Grid coordinates ignore scrolling, so the visible origin is taken off before the viewport
    // maps the point to its window.
    const QPoint scrolled(static_cast<int>(point.x() - grid->VisibleRect().x()),
                          static_cast<int>(point.y() - grid->VisibleRect().y()));
    const QPoint inWindow = grid->viewport()->mapTo(grid->window(), scrolled);
    return {inWindow.x(), inWindow.y()};
}

void SCIndexCardPane::EditSummary(int index, const SVGenericPoint<int>& /*point*/)
{
    BeginFieldEdit(sv::scenefield::kSummary, index);
}

void SCIndexCardPane::CommitEdit()
{
    SCScenePane::CommitEdit();
    GetCurrentArea()->Commit();
}

SVGenericDimension<int> SCIndexCardPane::GetCardSize() const
{
    // A default QSizeF is invalid, not empty, so without a controller the answer is -1 by -1.
    // Fractions of a real size are cut off.
    const QSizeF size = GetController() ? GetController()->CellSize() : QSizeF();
    return {static_cast<int>(size.width()), static_cast<int>(size.height())};
}

void SCIndexCardPane::SetColumnCount(int columns)
{
    if (SCScenePaneViewController* controller = GetController()) {
        controller->SetCardsAcross(columns);
        // A new column count moves the cards, so the current scene is scrolled to again.
        ScrollToItem(GetCurrentSceneIndex());
    }
}

int SCIndexCardPane::GetCardsAcross() const
{
    return GetController() ? GetController()->CardsAcross() : 0;
}

void SCIndexCardPane::AdjustSummaryEditorRect(SVGenericRect<int>& rect)
{
    // A rectangle at (10, 20) of 100 by 60 becomes (15, 24) of 88 by 61.
    rect = {rect.x + 5, rect.y + 4, rect.width - 12, rect.height + 1};
}

void SCIndexCardPane::AdjustSummaryRect(SVGenericRect<int>& rect)
{
    // The same rectangle becomes (15, 25) of 90 by 50.
    rect = {rect.x + 5, rect.y + 5, rect.width - 10, rect.height - 10};
}

void SCIndexCardPane::Print()
{
    SVScript* script = GetSceneScript();
    SCCollectionView* grid = GetCollectionView();
    if (!script || !grid)
        return;
    SCPrintCardsDialog::Open(grid->window(), mDocument, script, GetSelectedSceneIndexes(), GetDisplayMode() == 1 ? 1 : 0);
}
