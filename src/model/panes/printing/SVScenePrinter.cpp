/*
 * Prints a script's scenes page by page, leaving the number of items per page and the drawing of
 * one item to subclasses. Setup runs the print dialog and keeps its selection choice, which then
 * decides whether page counts and page contents come from the selected set or the whole script.
 * PrintPage measures first, then paints the optional grey ground, the header and the page's items
 * in that order. The outline printer derives its items per page from a row height, which is why
 * measuring leads within a page.
 */
#include "model/panes/printing/SVScenePrinter.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVPrintDialog.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/panes/items/SVOutlineRow.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kHalfInch = 36;
constexpr int kRightAlign = SVParagraphSpec::kAlignRight;

} // namespace

SVScenePrinter::SVScenePrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document,
                               const SVPrintContext& context, const std::string& title, SVScript* script,
                               std::set<int> selectedScenes)
    : SVPrintMgr(std::move(spec), document),
      SVPrintObject(context, title),
      mSelectedScenes(std::move(selectedScenes)),
      mScript(script),
      mTitle(title)
{
}

bool SVScenePrinter::Setup()
{
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    std::unique_ptr<SVPrintDialog> dialog = factory ? factory->CreatePrintDialog(GetDocument()) : nullptr;
    if (!dialog)
        return false;
    dialog->SetPrintSelection(mSelectionOnly);
    // A false answer returns before the choice is read back, so the previous mSelectionOnly stays
    // in force.
    if (!dialog->RunDialog(GetPrintSpec(), GetPageCount()))
        return false;
    mSelectionOnly = dialog->GetPrintSelection();
    return true;
}

void SVScenePrinter::DoPrint()
{
    if (GetPageCount() == 0)
        return;
    PrintDocument();
}

int SVScenePrinter::GetPrintedSceneCount() const
{
    if (mSelectionOnly)
        return static_cast<int>(mSelectedScenes.size());
    return mScript ? mScript->GetSceneCount() : 0;
}

int SVScenePrinter::GetPageCount() const
{
    const int perPage = const_cast<SVScenePrinter*>(this)->GetItemsPerPage();
    const int scenes = GetPrintedSceneCount();
    // Not one item fits: no page.
    if (perPage <= 0)
        return 0;
    // Rounds up: 7 scenes at 3 per page give 2 full pages plus 1 for the remainder; 0 scenes give
    // 0 pages, which makes DoPrint skip printing.
    return scenes / perPage + (scenes % perPage != 0 ? 1 : 0);
}

std::vector<int> SVScenePrinter::GetPageScenes(int pageIndex) const
{
    std::vector<int> scenes;
    const int perPage = const_cast<SVScenePrinter*>(this)->GetItemsPerPage();
    if (perPage <= 0 || pageIndex < 0)
        return scenes;
    const int first = pageIndex * perPage;
    if (mSelectionOnly) {
        auto scene = mSelectedScenes.begin();
        // A set iterator must not pass the end, so a page beyond the selection is clamped and
        // comes out empty. With 3 per page, page 1 of {2, 5, 7, 9} skips three entries and holds
        // only scene 9.
        std::advance(scene, std::min<int>(first, static_cast<int>(mSelectedScenes.size())));
        for (int i = 0; i < perPage && scene != mSelectedScenes.end(); ++i, ++scene)
            scenes.push_back(*scene);
        return scenes;
    }
    const int count = mScript ? mScript->GetSceneCount() : 0;
    // The last page stops at the scene count: 7 scenes at 3 per page leave only index 6 on page 2.
    for (int index = first; index < std::min(first + perPage, count); ++index)
        scenes.push_back(index);
    return scenes;
}

SVGenericRect<int> SVScenePrinter::GetContentRect()
{
    SVPrintContext& context = GetContext();
    SVGenericRect<int> paper = context.GetPaperSize();
    if (paper.width <= 0 || paper.height <= 0)
        paper = {0, 0, 612, 792};
    const SVGenericRect<int> printable = context.GetPageBounds();
    // The left and top unprintable margins are taken to apply on the opposite sides too. On paper
    // 612 wide at x 0 with a printable x of 18, the width is 576 and the content is 504 wide,
    // starting at 36.
    const int left = printable.width > 0 ? printable.x - paper.x : 0;
    const int top = printable.height > 0 ? printable.y - paper.y : 0;
    const int width = paper.width - 2 * left;
    const int height = paper.height - 2 * top;
    return {kHalfInch + std::min(width, 0), kHalfInch + std::min(height, 0), std::abs(width) - 2 * kHalfInch,
            std::abs(height) - 2 * kHalfInch};
}

SVFontSpec SVScenePrinter::GetHeaderFont() const
{
    SVFontSpec font = sv::GetDefaultSceneItemFontSpec();
    font.SetName(SVFontSpec::kScriptFontName);
    font.SetSize(10);
    return font;
}

SVGenericRect<int> SVScenePrinter::GetHeaderRect(SVGraphics& graphics)
{
    const SVGenericRect<int> content = GetContentRect();
    return {content.x, content.y, content.width, graphics.GetFontMetrics(GetHeaderFont()).GetLineHeight()};
}

SVGenericRect<int> SVScenePrinter::GetItemRect(SVGraphics& graphics)
{
    const SVGenericRect<int> content = GetContentRect();
    const int band = GetHeaderRect(graphics).height;
    return {content.x, content.y + band, content.width, content.height - band};
}

SVGraphics SVScenePrinter::MeasuringGraphics()
{
    return GetContext().GetGraphics();
}

void SVScenePrinter::DrawHeader(SVGraphics& graphics, int pageIndex)
{
    const SVGenericRect<int> band = GetHeaderRect(graphics);
    const int half = band.width / 2;
    const SVFontSpec font = GetHeaderFont();
    graphics.DrawTextInRect(mTitle, {band.x, band.y, half, band.height}, 0, font, true);
    graphics.DrawTextInRect(kPageLabel + std::to_string(pageIndex + 1),
                            {band.x + half, band.y, band.width - half, band.height}, kRightAlign, font, true);
}

bool SVScenePrinter::PrintPage(int pageIndex)
{
    SVGraphics graphics = GetContext().GetGraphics();
    // Measure may replace the row height that GetPageScenes and PrintItem depend on, so it runs
    // before both.
    Measure(graphics);
    if (DrawsFrame()) {
        const SVColor grey(32768, 32768, 32768);
        graphics.FillRect(GetItemRect(graphics), grey);
    }
    DrawHeader(graphics, pageIndex);
    int position = 0;
    for (int scene : GetPageScenes(pageIndex))
        PrintItem(graphics, scene, position++);
    // True on the last page: with 3 pages, indexes 0 and 1 answer false and 2 answers true.
    return pageIndex >= GetPageCount() - 1;
}

SVOutlinePrinter::SVOutlinePrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document,
                                   const SVPrintContext& context, const std::string& title, SVScript* script,
                                   std::set<int> selectedScenes, Lines lines, int rowHeight)
    : SVScenePrinter(std::move(spec), document, context, title, script, std::move(selectedScenes)),
      mRowHeight(rowHeight),
      mLines(lines)
{
}

SVFontSpec SVOutlinePrinter::CardFont() const
{
    const SVSPText* text = GetScript() ? GetScript()->GetText() : nullptr;
    return text ? text->GetCardSettings().font : sv::GetDefaultSceneItemFontSpec();
}

void SVOutlinePrinter::Measure(SVGraphics& graphics)
{
    // A temporary row for scene 0, with a width of 1, is built just for its height; that single
    // height then serves every row.
    mRowHeight = SVOutlineRow(0, 1, GetScript(), graphics, CardFont(), {}, {mLines.showTitle, mLines.showSummary,
                                                                             mLines.showAction},
                              0, 0)
                     .GetRowHeight();
}

int SVOutlinePrinter::GetItemsPerPage()
{
    if (mRowHeight <= 0)
        return 0;
    SVGraphics graphics = MeasuringGraphics();
    // Whole rows only: an area 640 high with rows of 60 holds 10 and leaves 40 blank. The zero
    // check above also keeps this division valid.
    return GetItemRect(graphics).height / mRowHeight;
}

void SVOutlinePrinter::PrintItem(SVGraphics& graphics, int sceneIndex, int position)
{
    const SVGenericRect<int> content = GetContentRect();
    const SVGenericRect<int> items = GetItemRect(graphics);
    // The offset uses the position on the page, not the scene index, so each page starts again at
    // the top.
    SVOutlineRow(sceneIndex, content.width, GetScript(), graphics, CardFont(), {},
                 {mLines.showTitle, mLines.showSummary, mLines.showAction}, items.y + position * mRowHeight, content.x)
        .Draw();
}
