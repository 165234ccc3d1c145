#pragma once

#include "ui/panes/SCScenePaneViewController.h"

class SCIndexCardCellView;
class SVIndexCardPane;

// The controller of the index card grid: cards as wide as the grid's width over its cards
// across and 0.6 as high as wide, filled from their scenes; Tab and Shift+Tab between the
// headings and summaries of the cards; the cards' context menu; the card font and size menus,
// the cards across menu and Send to Script, with their validation.
class SCIndexCardPaneViewController : public SCScenePaneViewController {
    Q_OBJECT
public:
    static constexpr int kSendToScriptCommand = 1702;
    static constexpr int kCardsAcrossCommand = 17041;
    static constexpr int kCardFontCommand = 50001;
    static constexpr int kCardFontSizeCommand = 50012;

    SCIndexCardPaneViewController(SCCollectionView& grid, SVScript* script, SVIndexCardPane& pane, SCScenePane& fmPane);

    // Cards are 0.6 as high as wide (their width: the grid's width ÷ its cards across).
    double CellHeightForWidth(double width) const override;
    void FrameResized(KWCollectionView& view) override;
    KWGridCell* CellForIndex(std::int64_t index) override;
    void RefreshCell(KWGridCell& cell) override;
    void SetCellValues(SCIndexCardCellView& card, std::int64_t index);
    void HandleContextMenu(KWCollectionView& view, const QPoint& windowPoint) override;
    void UpdateCommand(SVCommandUIObject& item) override;
    bool PerformAction(std::string_view action, SVCommandUIObject& sender) override;

    SCIndexCardCellView* CardAtIndex(std::int64_t index) const;

    // The menu items' work, each from the item's title.
    void ChangeCardsAcross(const std::string& title);
    void PerformSetFont(const std::string& title);
    void SetSize(const std::string& title);
    void SendToScript();

protected:
    void SceneViewEditNextField(int sceneIndex) override;
    void SceneViewEditPreviousField(int sceneIndex) override;

private:
    // Selects the card alone, scrolls to it and gives its summary or heading the focus.
    void EditCardField(std::int64_t index, bool summary);
    // The card font changed: the pane and the script text keep it, the cards are made again.
    void ApplyCardFont(const SVFontSpec& font);

    SVIndexCardPane& mCards;
};
