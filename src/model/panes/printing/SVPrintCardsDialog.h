#pragma once

#include <string>

// The print-cards dialog as the index-card printer and the layout presets see it: the writer's
// choices of layout, card size, cards across and down, frame, grey background, selected cards
// only and the printer adjustments. The platform dialog gives the controls; the presets here
// switch them on and off and record the layout. Main thread only.
class SVPrintCardsDialog {
public:
    SVPrintCardsDialog() = default;
    SVPrintCardsDialog(const SVPrintCardsDialog&) = delete;
    SVPrintCardsDialog& operator=(const SVPrintCardsDialog&) = delete;
    virtual ~SVPrintCardsDialog();

    virtual bool GetFrameCards() const = 0;
    virtual bool GetPaintGreyBackground() const = 0;
    virtual bool GetPrintSelectedOnly() const = 0;
    // 4 × 6 inch cards; 3 × 5 otherwise.
    virtual bool GetLargeCards() const = 0;
    // Stores the layout: 0 one card per sheet, 1 three per sheet, 2 a grid.
    virtual void SetLayout(int layout) { mLayout = layout; }
    virtual void SetOneCardOption(int option) = 0;
    // In inches.
    virtual double GetVerticalAdjustment() const = 0;
    virtual double GetHorizontalAdjustment() const = 0;
    virtual int GetCardsAcross() const = 0;
    virtual int GetCardsDown() const = 0;
    virtual void EnableCardSize(bool enabled) = 0;
    virtual void EnableCardsAcross(bool enabled) = 0;
    virtual void EnableCardsDown(bool enabled) = 0;
    virtual void EnableFrameCards(bool enabled) = 0;
    virtual void EnablePaintGreyBackground(bool enabled) = 0;
    // Chooses the item of that title in the count's menu.
    virtual void SetCardsAcrossText(const std::string& text) = 0;
    virtual void SetCardsDownText(const std::string& text) = 0;
    virtual bool IsThreeCardLayout() const = 0;

    int GetLayout() const { return mLayout; }

    // A newly opened dialog: one card per sheet, 3 across and 5 down chosen for the grid.
    void SetDefaults();
    // The presets switch controls on or off and record the layout; they never change a value.
    void ChooseOneCardLayout();
    void ChooseThreeCardLayout();
    void ChooseGridLayout();
    // The preset of the layout number; any other number runs none. Whether one ran.
    bool ChooseLayout(int layout);

private:
    void Enable(bool cardSize, bool grid, int layout);

    int mLayout = 0;
};
