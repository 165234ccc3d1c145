/*
 * Prints scenes as index cards, one or several to a sheet. Configure turns the dialog's choices
 * into a grid of columns and rows and must run before the cards are placed. For each item,
 * PrintItem asks GetCardRect for its cell, which divides the area from GetCardArea by that grid,
 * and draws a temporary SVIndexCard there.
 */
#include "model/panes/printing/SVIndexCardPrinter.h"

#include "core/services/print/SVPrintSpec.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/panes/items/SVIndexCard.h"
#include "model/panes/printing/SVPrintCardsDialog.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <cmath>

SVIndexCardPrinter::SVIndexCardPrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document,
                                       const SVPrintContext& context, const std::string& title, SVScript* script,
                                       std::set<int> selectedScenes, int cardOption)
    : SVScenePrinter(std::move(spec), document, context, title, script, std::move(selectedScenes)),
      mCardOption(cardOption)
{
}

void SVIndexCardPrinter::Configure(const Settings& settings)
{
    // The copy comes first because the fixed layouts then overwrite its columns and rows; other
    // layouts keep the numbers given.
    mSettings = settings;
    SetSelectionOnly(settings.printSelectedOnly);
    if (settings.layout == 0) {
        mSettings.columns = 1;
        mSettings.rows = 1;
        // One card fills the sheet, so the print spec itself takes the card's size: 5 by 3 inches
        // is 360 by 216 at 72 units to the inch, and 6 by 4 is 432 by 288.
        SVPrintSpec spec(GetPrintSpec());
        spec.SetLandscape();
        if (settings.cardSize == 0)
            spec.SetPaperSize(5 * 72, 3 * 72);
        else
            spec.SetPaperSize(6 * 72, 4 * 72);
    } else if (settings.layout == 1) {
        mSettings.columns = 1;
        mSettings.rows = 3;
    }
}

SVIndexCardPrinter::Settings SVIndexCardPrinter::SettingsOf(const SVPrintCardsDialog& dialog)
{
    Settings settings;
    settings.frameCard = dialog.GetFrameCards();
    settings.paintGreyBackground = dialog.GetPaintGreyBackground();
    settings.printSelectedOnly = dialog.GetPrintSelectedOnly();
    settings.layout = dialog.GetLayout();
    settings.horizontalOffset = dialog.GetHorizontalAdjustment();
    settings.verticalOffset = dialog.GetVerticalAdjustment();
    // Card size is read only for layout 0 and the grid only for layout 2; in other layouts these
    // fields keep their defaults.
    if (settings.layout == 0)
        settings.cardSize = dialog.GetLargeCards() ? 1 : 0;
    if (settings.layout == 2) {
        settings.columns = dialog.GetCardsAcross();
        settings.rows = dialog.GetCardsDown();
    }
    return settings;
}

void SVIndexCardPrinter::Configure(const SVPrintCardsDialog& dialog)
{
    Configure(SettingsOf(dialog));
}

SVGenericRect<int> SVIndexCardPrinter::GetCardArea(SVGraphics& graphics)
{
    SVGenericRect<int> paper = GetContext().GetPaperSize();
    // Stands in when the context reports no usable paper size, so that the cells do not come out
    // empty.
    if (paper.width <= 0 || paper.height <= 0)
        paper = {0, 0, 612, 792};
    switch (mSettings.layout) {
    case 0:
        return paper;
    case 1:
        // The offsets are in inches and move the area without resizing it. On paper of 612 by 792
        // a horizontal offset of 0.25 gives x 18 + 126 = 144 and an area of 360 by 648, so each of
        // the three cards is 360 by 216, the size of the small card in layout 0.
        return {paper.x + static_cast<int>(std::lround(mSettings.horizontalOffset * 72)) + 126,
                paper.y + static_cast<int>(std::lround(mSettings.verticalOffset * 72)) + 72, paper.width - 252,
                paper.height - 144};
    default:
        return GetItemRect(graphics);
    }
}

SVGenericRect<int> SVIndexCardPrinter::GetCardRect(SVGraphics& graphics, int position)
{
    const SVGenericRect<int> area = GetCardArea(graphics);
    // At least one column and row, or the divisions below would be by zero.
    const int columns = std::max(1, mSettings.columns);
    const int rows = std::max(1, mSettings.rows);
    const int width = area.width / columns;
    const int height = area.height / rows;
    // Positions count from 0, left to right and then down: with 2 columns, position 3 is the
    // second card of the second row. Whole-number division leaves any remainder at the right and
    // lower edges.
    return {area.x + width * (position % columns), area.y + height * (position / columns), width, height};
}

void SVIndexCardPrinter::PrintItem(SVGraphics& graphics, int sceneIndex, int position)
{
    const SVSPText* text = GetScript() ? GetScript()->GetText() : nullptr;
    const SVFontSpec font = text ? text->GetCardSettings().font : sv::GetDefaultSceneItemFontSpec();
    // Focus and selection flags stay false, so a printed card has the narrow light border and no
    // placeholder texts, even if its scene is selected in the pane.
    SVIndexCard::Flags flags;
    flags.framed = mSettings.frameCard;
    SVIndexCard::Options options;
    options.showSceneText = mCardOption == 1;
    SVIndexCard(sceneIndex, GetCardRect(graphics, position), GetScript(), graphics, font, flags, options).Draw();
}
