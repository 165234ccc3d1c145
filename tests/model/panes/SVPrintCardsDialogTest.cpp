/*
 * Checks the layout presets of the print-cards dialog and the settings the card printer takes from
 * it. A recording subclass stands in for the real controls: its setters append a line to one
 * shared log, and its getters return constants. The first test compares that log with the expected
 * sequence, so the order of the calls matters as well as their arguments. The second runs a preset
 * and then converts the dialog to printer settings, so the layout chosen last decides which
 * constants are used.
 */
#include "model/panes/printing/SVIndexCardPrinter.h"
#include "model/panes/printing/SVPrintCardsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A print-cards dialog that writes down every call the presets make, and answers fixed choices.
class RecordingCardsDialog : public SVPrintCardsDialog {
public:
    // The constants differ within each pair (frame and grey, across and down, the two offsets), so
    // settings that were swapped would show up in the printer test.
    bool GetFrameCards() const override { return true; }
    bool GetPaintGreyBackground() const override { return false; }
    bool GetPrintSelectedOnly() const override { return true; }
    bool GetLargeCards() const override { return true; }
    void SetLayout(int layout) override
    {
        calls.push_back("layout " + std::to_string(layout));
        // The base call keeps the layout that GetLayout returns; with the log line alone,
        // IsThreeCardLayout and the final GetLayout check would not follow the chosen preset.
        SVPrintCardsDialog::SetLayout(layout);
    }
    void SetOneCardOption(int option) override { calls.push_back("one card " + std::to_string(option)); }
    double GetVerticalAdjustment() const override { return -0.5; }
    double GetHorizontalAdjustment() const override { return 0.25; }
    int GetCardsAcross() const override { return 2; }
    int GetCardsDown() const override { return 3; }
    // The std::string wrapper is needed, since + cannot join two character pointers.
    void EnableCardSize(bool on) override { calls.push_back(std::string("size ") + (on ? "on" : "off")); }
    void EnableCardsAcross(bool on) override { calls.push_back(std::string("across ") + (on ? "on" : "off")); }
    void EnableCardsDown(bool on) override { calls.push_back(std::string("down ") + (on ? "on" : "off")); }
    void EnableFrameCards(bool on) override { calls.push_back(std::string("frame ") + (on ? "on" : "off")); }
    void EnablePaintGreyBackground(bool on) override { calls.push_back(std::string("grey ") + (on ? "on" : "off")); }
    void SetCardsAcrossText(const std::string& text) override { calls.push_back("across text " + text); }
    void SetCardsDownText(const std::string& text) override { calls.push_back("down text " + text); }
    bool IsThreeCardLayout() const override { return GetLayout() == 1; }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

// Each preset: the five enables in order, the layout, and for one card per sheet the one-card
// option last; the defaults choose 3 across and 5 down after it; another number runs nothing.
TEST(SVPrintCardsDialogTest, ThePresetsMakeTheirCallsInOrder)
{
    struct Case {
        int layout;
        Calls calls;
    };
    // An empty list also means that ChooseLayout must return false, as for 7, which is no preset.
    const std::vector<Case> cases{
        {0, {"size on", "across off", "down off", "frame off", "grey off", "layout 0", "one card 0"}},
        {1, {"size off", "across off", "down off", "frame off", "grey off", "layout 1"}},
        {2, {"size off", "across on", "down on", "frame on", "grey on", "layout 2"}},
        {7, {}},
    };
    for (const Case& preset : cases) {
        RecordingCardsDialog dialog;
        EXPECT_EQ(dialog.ChooseLayout(preset.layout), !preset.calls.empty());
        EXPECT_EQ(dialog.calls, preset.calls) << preset.layout;
    }
    RecordingCardsDialog opened;
    opened.SetLayout(2);
    // SetLayout has just logged "layout 2", which would otherwise come first in the list compared
    // below.
    opened.calls.clear();
    opened.SetDefaults();
    EXPECT_EQ(opened.calls, (Calls{"size on", "across off", "down off", "frame off", "grey off", "layout 0", "one card 0",
                                   "across text 3", "down text 5"}));
    EXPECT_EQ(opened.GetLayout(), 0);
}

// The printer takes every choice of the dialog: the grid's counts only for the grid, the card
// size only for one card per sheet.
TEST(SVPrintCardsDialogTest, ThePrinterReadsTheDialogsChoices)
{
    RecordingCardsDialog dialog;
    dialog.ChooseGridLayout();
    SVIndexCardPrinter::Settings grid = SVIndexCardPrinter::SettingsOf(dialog);
    EXPECT_TRUE(grid.frameCard);
    EXPECT_FALSE(grid.paintGreyBackground);
    EXPECT_TRUE(grid.printSelectedOnly);
    EXPECT_EQ(grid.layout, 2);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.rows, 3);
    // The dialog answers true for large cards, yet the grid leaves the size at 0.
    EXPECT_EQ(grid.cardSize, 0);
    EXPECT_DOUBLE_EQ(grid.horizontalOffset, 0.25);
    EXPECT_DOUBLE_EQ(grid.verticalOffset, -0.5);
    // The same dialog now switches layout: large cards give size 1, and columns is 1 although the
    // dialog still answers 2 across.
    dialog.ChooseOneCardLayout();
    const SVIndexCardPrinter::Settings one = SVIndexCardPrinter::SettingsOf(dialog);
    EXPECT_EQ(one.cardSize, 1);
    EXPECT_EQ(one.columns, 1);
    EXPECT_EQ(one.rows, 3) << "the grid's counts are not read";
}
