/*
 * Turns a chosen card layout into control states: each preset passes through Enable, which sets
 * all five switches every time, so nothing carries over from the preset before, and then records
 * the layout number.
 */
#include "model/panes/printing/SVPrintCardsDialog.h"

SVPrintCardsDialog::~SVPrintCardsDialog() = default;

void SVPrintCardsDialog::Enable(bool cardSize, bool grid, int layout)
{
    EnableCardSize(cardSize);
    EnableCardsAcross(grid);
    EnableCardsDown(grid);
    EnableFrameCards(grid);
    EnablePaintGreyBackground(grid);
    SetLayout(layout);
}

void SVPrintCardsDialog::ChooseOneCardLayout()
{
    Enable(true, false, 0);
    SetOneCardOption(0);
}

void SVPrintCardsDialog::ChooseThreeCardLayout()
{
    Enable(false, false, 1);
}

void SVPrintCardsDialog::ChooseGridLayout()
{
    Enable(false, true, 2);
}

bool SVPrintCardsDialog::ChooseLayout(int layout)
{
    switch (layout) {
    case 0:
        ChooseOneCardLayout();
        return true;
    case 1:
        ChooseThreeCardLayout();
        return true;
    case 2:
        ChooseGridLayout();
        return true;
    default:
        return false;
    }
}

void SVPrintCardsDialog::SetDefaults()
{
    ChooseOneCardLayout();
    // The grid counts are filled in while their controls are off; ChooseGridLayout later enables
    // them without resetting them.
    SetCardsAcrossText("3");
    SetCardsDownText("5");
}
