#pragma once

#include "ui/panes/SCSceneCellView.h"

class QLabel;
class SCIndexSceneHeadingTextField;
class SCIndexScriptTextView;
class SCIndexSummaryTextView;
class SVScenePane;

// One index card: the scene number, the heading and the page number on the top row above a red
// rule, and below it the body, over the scene's card colour. The body is the summary (editable in
// summary mode while the card is selected and its document may be edited) or, in script mode,
// the scene's script text, read only. The heading and the summary are written back when their
// edits end, each as one undo step and only when they changed. A wheel over a body that is not
// being edited scrolls the grid.
class SCIndexCardCellView : public SCSceneCellView {
    Q_OBJECT
public:
    static constexpr int kTopMargin = 10;
    // Below this height the body is left out; the top row goes when it no longer fits.
    static constexpr int kMinimumBodyHeight = 10;

    // A card with the pane's card font (the pane answers whether its script is read only).
    SCIndexCardCellView(const std::string& identifier, QWidget* viewport, SVScenePane* pane, const SVFontSpec& cardFont);
    ~SCIndexCardCellView() override;

    // The heading, page number and scene number in the card fonts; the summary in the card font.
    void SetupSceneHeading(const SVFontSpec& cardFont);
    void SetupSummary(const SVFontSpec& cardFont);
    void SetScene(const SVScene& scene) override;
    // The card's body in script mode: every paragraph of the scene but its heading (and, while
    // hidden text is hidden, its outline and summary paragraphs), each followed by two line
    // feeds, in capitals for an all-capitals element.
    static std::string ScriptTextOf(const SVScene& scene);

    // Write the summary or the heading back when it changed (the heading: when it was typed in or
    // set since), in a document that may be edited.
    void CommitSummary();
    void CommitHeading();
    // The heading's action: the heading is written back, then its edit-ended notice goes out.
    void ChangeSceneHeading();

    SCIndexSceneHeadingTextField* GetHeadingField() const { return mHeading; }
    SCIndexSummaryTextView* GetSummaryView() const { return mSummaryView; }
    // The script text's view; null until the card first shows script text.
    SCIndexScriptTextView* GetScriptView() const { return mScriptView; }
    // The body that shows in the card's display mode; null while the card is too small for one.
    QWidget* GetBody() const;
    // The summary as typed on the card.
    std::string GetSummaryText() const;
    void SetSummaryText(const std::string& text);
    // Whether the heading and the summary take typing now; switched off for a while (the context
    // menu) and back.
    bool IsHeadingEditable() const;
    bool IsSummaryEditable() const;
    void SetFieldsEditable(bool heading, bool summary);
    void SetSelected(bool selected) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void DrawContent(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    SCIndexScriptTextView* ScriptView();
    void SetupScriptView();
    void UpdateSummaryInput();
    bool CanWriteBack() const;

    SVScenePane* mPane;
    QLabel* mNumber;
    SCIndexSceneHeadingTextField* mHeading;
    QLabel* mPage;
    SCIndexSummaryTextView* mSummaryView;
    SCIndexScriptTextView* mScriptView = nullptr;
    SVFontSpec mSummaryFont;
    bool mBodyShown = true;
    bool mSummaryEditable = true;
};
