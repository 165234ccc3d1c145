#pragma once

#include "ui/panes/SCScenePaneViewController.h"

class SCOutlineCellView;
class SVOutlinePane;

// The controller of the outline's grid: one column of rows as wide as the grid, all as tall as
// the last row filled (a pass that changes the height lays the grid out again, so every row
// stays reachable), Tab and Shift+Tab between headings and titles, and the outline's context
// menu.
class SCOutlinePaneViewController : public SCScenePaneViewController {
    Q_OBJECT
public:
    SCOutlinePaneViewController(SCCollectionView& grid, SVScript* script, SVOutlinePane& pane, SCScenePane& fmPane);

    // A row is as wide as the grid.
    void AdjustCellsForView(KWCollectionView& grid) override;
    void FrameResized(KWCollectionView& view) override;
    KWGridCell* CellForIndex(std::int64_t index) override;
    void RefreshCell(KWGridCell& cell) override;
    void DidFillCells() override;
    void SetCellValues(SCOutlineCellView& row, std::int64_t index);
    void HandleContextMenu(KWCollectionView& view, const QPoint& windowPoint) override;
    void UpdateCommand(SVCommandUIObject& item) override;

    SCOutlineCellView* RowAtIndex(std::int64_t index) const;

protected:
    void SceneViewEditNextField(int sceneIndex) override;
    void SceneViewEditPreviousField(int sceneIndex) override;

private:
    // Selects the row alone, scrolls to it and gives its heading or title the focus.
    void EditRowField(std::int64_t index, bool title);

    SVOutlinePane& mOutline;
    double mFilledHeight = 0;
};
