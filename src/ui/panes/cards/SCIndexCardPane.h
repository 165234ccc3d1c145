#pragma once

#include "model/panes/SVIndexCardPane.h"
#include "ui/panes/SCScenePane.h"
#include "ui/panes/cards/SCIndexCardPaneEdit.h"

class SCCollectionView;
class SVDocument;

// The index card pane over Qt: the index cards of Scene panes' model over a card grid. Headings
// and summaries are edited on the cards through its field editor; the card font and the cards
// across come from the script text. Print opens the print-cards sheet on the grid's window.
class SCIndexCardPane : public SCScenePane, public SVIndexCardPane {
public:
    static constexpr char kNoEmptySpace[] = "There is no visible empty space to click";

    // The pane of the script over the grid; the document gives the printer its name.
    SCIndexCardPane(SCCollectionView& collectionView, SVScript* script, SVDocument* document = nullptr);
    ~SCIndexCardPane() override;

    void Print() override;
    void CommitEdit() override;
    SCScenePaneEdit* GetPaneEdit() override { return &mFieldEditor; }
    SVGenericRect<int> FieldRectInWindow(int index, int kind) const override;
    bool IsEditing() const { return GetEditingFieldKind() != 2; }

    // ---- the display pane ----
    void Activate() override { SCScenePane::Activate(); }
    bool HasFocus() const override { return HasFocusInGrid(); }

    // ---- the scene pane ----
    int GetColumnCount() const override { return ColumnCount(); }
    int GetCellHeight() const override { return CellHeight(); }
    void ReloadItems() override { ReloadCells(); }
    void SelectSceneRange(int first, int last) override { SelectRange(first, last); }
    void UnselectAllScenes() override { UnselectAll(); }
    int GetCurrentSceneIndex() const override { return CurrentSceneIndex(); }
    std::list<int> GetSelectedSceneIndexes() const override { return SelectedSceneIndexes(); }
    SVGenericRect<int> GetVisibleRect() const override { return VisibleRect(); }
    SVGenericRect<int> GetCellRect(int index) const override { return CellRect(index); }
    void ScrollToOffset(int y) override { ScrollTo(y); }
    void ScrollBy(int dy) override { ScrollByOffset(dy); }
    void ScrollToItem(int index) override { ScrollToCell(index); }
    void ScrollItemToTop(int index) override { ScrollCellToTop(index); }
    void RevealItem(int index) override { ScrollToCell(index); }
    // The cards' fields are no text-edit control of the pane.
    SVGalleyTextEdit* GetEditor() override { return nullptr; }
    // A point of the grid, in window coordinates, where no card lies: below the middle of the
    // last card while the rows are lower than the visible rectangle, else right of the last card
    // when the last row is not full; std::invalid_argument otherwise.
    SVGenericPoint<int> GetEndPoint() const override;
    void AddSceneToSelection(int index) override { AddToSelection(index); }
    void RemoveSceneFromSelection(int index) override { RemoveFromSelection(index); }
    void SelectScene(int index) override { SelectOne(index); }
    void ExtendSelection(int index) override { ExtendTo(index); }
    int GetDropIndex() const override { return DropIndex(); }
    void SetDropIndex(int index) override { SetDrop(index); }
    SVGraphics CreateGraphics() override { return MeasuringGraphics(); }
    void RefreshItems() override;
    int GetScrollMargin() const override { return kScrollMargin; }
    int GetFirstVisibleSceneIndex() const override;
    void OnScriptNotification(const std::string& name) override { ScriptNotification(name); }
    SVGenericRect<int> GetHeadingRect(int index) override { return FieldRectInWindow(index, 0); }
    SVGenericRect<int> GetSummaryRect(int index) override { return FieldRectInWindow(index, 1); }
    SVGenericRect<int> GetSummaryTextRect(int index) override { return FieldRectInWindow(index, 1); }
    void EditSceneHeading(int index, const SVGenericPoint<int>& point) override;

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
    void BeginFieldEdit(int kind, int index);

    SCIndexCardPaneEdit mFieldEditor;
    SVDocument* mDocument;
};
