#pragma once

#include "model/panes/SVScenePane.h"
#include "model/panes/SVScenePaneCommandFactory.h"

#include <optional>

// The scene pane that shows the scenes as an outline, one row per scene: the heading and, while
// their switches are on, the first action line, the title and the summary. Tab walks heading,
// title (while shown), next row's heading. The row height is measured once and kept until the
// font or a switch changes.
class SVOutlinePane : public SVScenePane {
public:
    // The field switches (not the field kinds of the in-place edits).
    static constexpr int kTitleSwitch = 1;
    static constexpr int kSummarySwitch = 2;
    static constexpr int kActionSwitch = 3;
    static constexpr int kShowSummaryID = 1707;
    static constexpr int kShowActionID = 1708;
    static constexpr int kShowTitleID = 1709;

    explicit SVOutlinePane(SVScript* script);

    int GetScenePaneKind() const override { return 2; }
    void ReloadItems() override {}
    bool IsTitleShown() const override { return mShowTitle; }
    bool IsSummaryShown() const override { return mShowSummary; }
    bool IsActionShown() const override { return mShowAction; }
    SVContextMenuItem::List BuildContextMenu() override;
    std::shared_ptr<SVSceneItemImp> CreateItem(int index) override;
    std::unique_ptr<SVSceneItemImp> CreatePrintItem(const SVGraphics& graphics, int index,
                                                    const SVGenericDimension<int>& size, bool flag) override;
    std::shared_ptr<SVScenePaneArea> CreateAreaAt(int index, const SVGenericPoint<int>& point) override;
    bool IsAtLastField() const override;
    void EditNextField(int kind, int index) override;
    void EditPreviousField(int kind, int index) override;

    virtual void EditSceneTitle(int index, const SVGenericPoint<int>& point);
    virtual void OnFieldVisibilityChanged();
    virtual void SetRowHeight(int height) = 0;

    void SetTitleShown(bool shown);
    void SetSummaryShown(bool shown);
    void SetActionShown(bool shown);
    void SetFont(const SVFontSpec& font) override;
    int GetRowHeight();
    // The show or the hide wording of a field switch, by whether its line is shown now.
    std::string GetFieldMenuTitle(int field) const;

private:
    bool mShowTitle = true;
    bool mShowSummary = true;
    bool mShowAction = true;
    std::optional<int> mRowHeight;
};

class SVOutlinePaneCommandFactory : public SVScenePaneCommandFactory {
public:
    SVCommand CreateCommand(int commandID, SVScenePane* pane) override;
};
