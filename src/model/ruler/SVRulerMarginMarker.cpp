/*
 * Places, paints and hit-tests one indent marker. SetPosition turns inches into the rectangle that
 * Draw and GetDragger then read, so it has to run before the marker shows at a position. The left
 * and right markers share an upward glyph, and the left one adds a box below it whose drag takes
 * the partner along.
 */
#include "model/ruler/SVRulerMarginMarker.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/events/SVEvent.h"
#include "model/ruler/SVMarginMarkerDragger.h"
#include "model/ruler/SVRuler.h"

#include <algorithm>

SVRulerMarginMarker::SVRulerMarginMarker(SVRuler& ruler, std::int32_t kind, SVRulerMarginMarker* partner)
    : SVRulerObject(ruler), mKind(kind), mPartner(partner) {}

void SVRulerMarginMarker::SetPosition(double position) {
    SVRuler* ruler = GetRuler();
    if (!ruler)
        return;
    // The old rectangle must be invalidated before SetRect overwrites it, or the marker's former
    // image would stay on the ruler.
    InvalidateSelf();
    mPosition = position;
    const SVGenericRect<int> strip = ruler->GetPageStrip();
    // Taking off 4 pixels puts the middle column on the position: 1.5 inches at 72 pixels per inch
    // is x 108, so the marker covers 104 to 112.
    const int x = ruler->ToRulerX(position) - kWidth / 2;
    if (mKind == kFirstLine)
        SetRect(SVGenericRect<int>(x, strip.y + 5 - kHeight, kWidth, kHeight));
    else
        SetRect(SVGenericRect<int>(x, strip.Bottom() + 2 - kHeight, kWidth, mKind == kLeft ? kLeftHeight : kHeight));
    InvalidateSelf();
}

void SVRulerMarginMarker::Draw(SVGraphics& graphics) {
    if (!IsVisible() || mPosition == kOffRuler)
        return;
    const SVGenericRect<int> rect = GetRect();
    const SVColor outline = IsDragged() ? SVColor(0xECEC, 0xECEC, 0xECEC) : SVColor::Black();
    const SVColor fill(0xDDDD, 0xDDDD, 0xDDDD);
    const SVPen outlinePen(outline, SVPen::kSolid);
    const SVPen fillPen(fill, SVPen::kSolid);
    // Scan lines: three full rows at the broad end, then one pixel narrower on each side per row
    // towards the point.
    const bool pointsDown = mKind == kFirstLine;
    for (int row = 0; row < kHeight; ++row) {
        const int fromBroad = pointsDown ? row : kHeight - 1 - row;
        // Counted from the broad end, rows 0 to 6 are 9, 9, 9, 7, 5, 3 and 1 pixels wide. Row 7
        // gets inset 5, so left passes right and the row is skipped.
        const int inset = std::max(0, fromBroad - 2);
        const int left = rect.x + inset;
        const int right = rect.x + kWidth - 1 - inset;
        if (left > right)
            continue;
        const int y = rect.y + row;
        if (fromBroad == 0 || left == right) {
            graphics.DrawLine(SVGenericPoint<int>(left, y), SVGenericPoint<int>(right, y), outlinePen);
            continue;
        }
        if (right - left > 1)
            graphics.DrawLine(SVGenericPoint<int>(left + 1, y), SVGenericPoint<int>(right - 1, y), fillPen);
        graphics.DrawLine(SVGenericPoint<int>(left, y), SVGenericPoint<int>(left, y), outlinePen);
        graphics.DrawLine(SVGenericPoint<int>(right, y), SVGenericPoint<int>(right, y), outlinePen);
    }
    // The box starts at row 7, over the glyph's broad end, so the two join without a gap.
    if (mKind == kLeft)
        graphics.DrawRect(SVGenericRect<int>(rect.x, rect.y + kLeftHeight - kBoxHeight, kWidth, kBoxHeight), outlinePen,
                          SVBrush(fill, 0));
}

SVRulerDragger* SVRulerMarginMarker::GetDragger(const SVMouseEvent& event) {
    const SVGenericRect<int> rect = GetRect();
    const SVGenericPoint<int>& at = event.GetLocation();
    // Row 7, which glyph and box share, counts as glyph; rows 8 to 13 start a linked drag. Points
    // beyond the marker's rectangle are not ruled out here.
    const bool onGlyph = at.x >= rect.x && at.x < rect.x + kWidth && at.y >= rect.y && at.y < rect.y + kHeight;
    const bool linked = mKind == kLeft && mPartner && !onGlyph;
    SVMarginMarkerDragger& dragger = SVMarginMarkerDragger::GetInstance();
    dragger.Aim(*this, linked);
    return &dragger;
}
