#pragma once

#include "model/panes/SVIndexCardPane.h"
#include "ui/panes/SCScenePaneOf.h"
#include "ui/panes/cards/SCIndexCardPaneEdit.h"

class SCCollectionView;
class SVDocument;

// The index card pane over Qt: the index cards of Scene panes' model over a card grid. Headings
// and summaries are edited on the cards through its field editor; the card font and the cards
// across come from the script text. Print opens the print-cards sheet on the grid's window.
class SCIndexCardPane : public SCScenePaneOf<SVIndexCardPane> {
public:
    static constexpr char kNoEmptySpace[] = "There is no visible empty space to click";

    // The pane of the script over the grid; the document gives the printer its name.
    SCIndexCardPane(SCCollectionView& collectionView, SVScript* script, SVDocument* document = nullptr);
    ~SCIndexCardPane() override;

    void Print() override;
    void CommitEdit() override;
    SCScenePaneEdit* GetPaneEdit() override { return &mFieldEditor; }
    const QWidget* FieldWidget(int index, int kind) const override;

    // ---- the scene pane ----
    // A point of the grid, in window coordinates, where no card lies: below the middle of the
    // last card while the rows are lower than the visible rectangle, else right of the last card
    // when the last row is not full; std::invalid_argument otherwise.
    SVGenericPoint<int> GetEndPoint() const override;
    SVGenericRect<int> GetSummaryRect(int index) override { return FieldRectInWindow(index, 1); }
    SVGenericRect<int> GetSummaryTextRect(int index) override { return FieldRectInWindow(index, 1); }

    // ---- the index card pane ----
    SVGenericDimension<int> GetCardSize() const override;
    void SetColumnCount(int columns) override;
    int GetCardsAcross() const override;
    void EditSummary(int index, const SVGenericPoint<int>& point) override;
    // Moved by (5, 4), 12 narrower and 1 taller.
    void AdjustSummaryEditorRect(SVGenericRect<int>& rect) override;
    // Inset by 5 on every side: the card's content area.
    void AdjustSummaryRect(SVGenericRect<int>& rect) override;

    SVDocument* GetDocument() const { return mDocument; }

private:
    SCIndexCardPaneEdit mFieldEditor;
    SVDocument* mDocument;
};
