#pragma once

#include "core/text/formats/SVFontSpec.h"
#include "ui/panes/SCSceneCellView.h"

class QLabel;
class SCOutlineSceneHeadingTextField;
class SCOutlineTitleTextField;
class SVScenePane;

// One row of the outline: the top row of its scene cell, then (each while its switch is on) the
// first line of action, the editable title and the summary. The heading and the title are
// written back when their edits end, each as one undo step, unless the document is protected.
class SCOutlineCellView : public SCSceneCellView {
    Q_OBJECT
public:
    static constexpr int kTopMargin = 10;
    static constexpr int kBottomMargin = 10;

    // A row with the pane's card font (the pane answers whether its script is read-only).
    SCOutlineCellView(const std::string& identifier, QWidget* viewport, SVScenePane* pane, const SVFontSpec& cardFont);
    ~SCOutlineCellView() override;

    // The bounds inset by 5 left and right, 3 top and bottom.
    QRectF ContentBounds() const override;
    void SetScene(const SVScene& scene) override;
    void AdjustOptionalFieldPositions();
    // The text of the scene's first Action paragraph, in capitals for an all-capitals element.
    static std::string ActionTextForScene(const SVScene& scene);

    // Writes the heading or the title back when it changed, then posts its edit-ended notice.
    void ChangeSceneHeading();
    void ChangeTitle();

    SCOutlineSceneHeadingTextField* GetHeadingField() const { return mHeading; }
    SCOutlineTitleTextField* GetTitleText() const { return mTitleText; }
    QLabel* GetActionText() const { return mActionText; }
    QLabel* GetSummaryText() const { return mSummaryText; }
    bool IsTitleVisible() const { return mTitleVisible; }
    void SetTitleVisible(bool visible) { mTitleVisible = visible; }
    bool IsActionVisible() const { return mActionVisible; }
    void SetActionVisible(bool visible) { mActionVisible = visible; }
    bool IsSummaryVisible() const { return mSummaryVisible; }
    void SetSummaryVisible(bool visible) { mSummaryVisible = visible; }

private:
    void SetupFonts(const SVFontSpec& cardFont);

    SVScenePane* mPane;
    QLabel* mNumber;
    SCOutlineSceneHeadingTextField* mHeading;
    QLabel* mPage;
    QLabel* mActionText;
    SCOutlineTitleTextField* mTitleText;
    QLabel* mSummaryText;
    bool mTitleVisible = true;
    bool mActionVisible = true;
    bool mSummaryVisible = true;
};
