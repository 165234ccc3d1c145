/*
 * Draws a dual dialogue as two side-by-side columns within one rectangle. Draw gives both column
 * documents their width, line procedure, printing flag and scale, then opens their ports, and only
 * then formats and draws the left column, followed by the right. A context describing the current
 * column is in scope during its drawing.
 */
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueLineGlitterHook.h"

#include <optional>

namespace {

// A column draws as its own engine document: laid out at the column width, with the owner's
// printing flag and scale, and with the dual-dialogue line procedure in every paragraph format.
void PrepareColumn(SVGalleyText& column, const SVSPText* owner, int columnWidth)
{
    const SVGenericRect<int> page(0, 0, columnWidth, 0);
    if (column.GetPageRect() != page)
        column.SetPageRect(page);
    const memory_ref doc = column.GetGalleyRef();
    // A copy of the document's default procedures, so that replacing the line procedure keeps the
    // others.
    gal_par_hooks procs = gal_get_globals(doc)->default_par.par_procs;
    procs.par_line_proc = SVDualDialogueLineGlitterHook;
    gal_set_par_procs(doc, &procs, nullptr, nullptr, nullptr, 0, 0, true, gal_draw_none);
    if (!owner)
        return;
    if (column.IsPrintingPage() != owner->IsPrintingPage())
        column.SetPrintingPage(owner->IsPrintingPage());
    scale_record scale{};
    gal_get_scale(owner->GetGalleyRef(), &scale);
    gal_set_scale(doc, &scale, gal_draw_none);
}

} // namespace

// Although const, this changes the column texts themselves: their page, procedures, scale and
// paragraph formats.
void SVEmbeddedDualDialogue::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect, const draw_points& points) const
{
    const int columnWidth = GetColumnWidth();
    for (SVGalleyText* column : {GetLeftText(), GetRightText()}) {
        if (column)
            PrepareColumn(*column, mOwner, columnWidth);
    }
    const int right = rect.x + rect.width;
    // Integer halving gives an odd unit to the right: x 10 and width 301 put mid at 160, leaving
    // 150 and 151 before kHalfGap comes off each.
    const int mid = rect.x + rect.width / 2;
    const SVGenericRect<int> leftRect(rect.x, rect.y, mid - kHalfGap - rect.x, rect.height);
    const SVGenericRect<int> rightRect(mid + kHalfGap, rect.y, right - (mid + kHalfGap), rect.height);

    // Each column's document keeps its port open, and the notifications its drawing posts are
    // held, until both columns are drawn.
    std::optional<GalleyPortScope> leftScope;
    std::optional<GalleyPortScope> rightScope;
    if (GetLeftText())
        leftScope.emplace(GetLeftText()->GetGalleyRef());
    if (GetRightText())
        rightScope.emplace(GetRightText()->GetGalleyRef());

    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        SVGalleyText* column = GetColumnText(partition);
        if (!column)
            continue;
        const bool isLeft = partition == kDualDialogueLeft;
        const SVGenericRect<int>& columnRect = isLeft ? leftRect : rightRect;
        // A rectangle too narrow for the gap makes these widths zero or negative; such a column is
        // neither formatted nor drawn.
        if (columnRect.width <= 0 || columnRect.height <= 0)
            continue;
        // Takes the right indent from the column's page rectangle, so PrepareColumn must have set
        // the width first.
        ApplyColumnFormat(*column, mOwner);
        SVDualDialogueDrawContext context;
        context.owner = mOwner;
        context.scrap = GetColumnScrap(partition);
        context.column = column;
        context.edge = isLeft ? columnRect.x + columnRect.width : 0;
        context.continued = IsContinued(partition);
        context.offset = isLeft ? co_ordinate{0, 0} : co_ordinate{0, points.drawing_offset.h};
        // Must stay a named local: it has to outlive the draw call below, and it ends before the
        // next column's context is made.
        const SVDualDialogueDrawContext::Scope scope(std::move(context));
        SVGalleyGraphics::DrawTextObject(graphics, *column, columnRect);
    }
}
