#pragma once

#include "model/panes/SVScenePane.h"
#include "model/panes/SVScenePaneCommandFactory.h"

// The scene pane that shows each scene as an index card in a grid: the heading on top, below it
// the summary (display mode 0) or the scene's script text (display mode 1, where the summary
// takes no part in editing). Tab walks heading, summary, next card's heading.
class SVIndexCardPane : public SVScenePane {
public:
    static constexpr int kSendToScriptID = 1702;

    explicit SVIndexCardPane(SVScript* script);

    Kind GetPaneKind() const override { return Kind::kIndexCards; }
    int GetScenePaneKind() const override { return 3; }
    bool IsTitleShown() const override { return false; }
    bool IsSummaryShown() const override { return GetDisplayMode() == 0; }
    bool IsActionShown() const override { return false; }
    SVContextMenuItem::List BuildContextMenu() override;
    std::shared_ptr<SVSceneItemImp> CreateItem(int index) override;
    std::unique_ptr<SVSceneItemImp> CreatePrintItem(const SVGraphics& graphics, int index,
                                                    const SVGenericDimension<int>& size, bool flag) override;
    std::shared_ptr<SVScenePaneArea> CreateAreaAt(int index, const SVGenericPoint<int>& point) override;
    bool IsAtLastField() const override;
    void EditNextField(int kind, int index) override;
    void EditPreviousField(int kind, int index) override;

    virtual SVGenericDimension<int> GetCardSize() const = 0;
    virtual void SetColumnCount(int columns) = 0;
    virtual int GetCardsAcross() const = 0;
    virtual void AdjustSummaryEditorRect(SVGenericRect<int>& /*rect*/) {}
    virtual void EditSummary(int index, const SVGenericPoint<int>& point);
    virtual void AdjustSummaryRect(SVGenericRect<int>& rect) = 0;

    // Stores the number of cards across in the script text, lays the grid out with it and marks
    // the document modified.
    void SetCardColumnCount(int columns);

};

class SVIndexCardPaneCommandFactory : public SVScenePaneCommandFactory {
public:
    SVCommand CreateCommand(int commandID, SVScenePane* pane) override;
};
