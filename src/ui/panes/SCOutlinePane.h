#pragma once

#include "model/panes/SVOutlinePane.h"
#include "ui/panes/SCOutlinePaneEdit.h"
#include "ui/panes/SCScenePane.h"

class SCCollectionView;
class SVDocument;

// The outline pane over Qt: the outline of Scene panes' model over an outline grid. Headings and
// titles are edited in the rows' own fields through its field editor; it prints the outline with
// the outline printer. Always one column.
class SCOutlinePane : public SCScenePane, public SVOutlinePane {
public:
    // The pane of the script over the grid; the document gives the printer its name and settings.
    SCOutlinePane(SCCollectionView& collectionView, SVScript* script, SVDocument* document = nullptr);
    ~SCOutlinePane() override;

    void Print() override;
    SCScenePaneEdit* GetPaneEdit() override { return &mFieldEditor; }
    SVGenericRect<int> FieldRectInWindow(int index, int kind) const override;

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
    // The rows' fields are no text-edit control of the pane.
    SVGalleyTextEdit* GetEditor() override { return nullptr; }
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
    SVGenericRect<int> GetTitleRect(int index) override { return FieldRectInWindow(index, 3); }
    void EditSceneHeading(int index, const SVGenericPoint<int>& point) override;
    void EditSceneTitle(int index, const SVGenericPoint<int>& point) override;
    // The rows are rebuilt with the new set of lines.
    void OnFieldVisibilityChanged() override;
    void SetRowHeight(int /*height*/) override {}

    SVDocument* GetDocument() const { return mDocument; }

private:
    void BeginFieldEdit(int kind, int index);

    SCOutlinePaneEdit mFieldEditor;
    SVDocument* mDocument;
};
