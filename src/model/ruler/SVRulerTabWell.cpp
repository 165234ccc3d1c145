/*
 * Draws the well as a bevelled box holding the current kind's glyph, and advances that kind on a
 * press.
 */
#include "model/ruler/SVRulerTabWell.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "model/ruler/SVRulerTab.h"

SVRulerTabWell::SVRulerTabWell(SVRuler& ruler) : SVRulerObject(ruler) {}

void SVRulerTabWell::Draw(SVGraphics& graphics) {
    if (!IsVisible())
        return;
    const SVGenericRect<int> rect = GetRect();
    const SVColor fill(0xDDDD, 0xDDDD, 0xDDDD);
    graphics.DrawRect(rect, SVPen(SVColor(0xECEC, 0xECEC, 0xECEC), SVPen::kSolid), SVBrush(fill, 0));
    const SVPen bevel(SVColor(0xCCCC, 0xCCCC, 0xCCCC), SVPen::kSolid);
    // Two in from the far edges puts the bevel just inside the frame.
    const int right = rect.Right() - 2;
    const int bottom = rect.Bottom() - 2;
    graphics.DrawLine(SVGenericPoint<int>(rect.x + 1, bottom), SVGenericPoint<int>(right, bottom), bevel);
    graphics.DrawLine(SVGenericPoint<int>(right, rect.y + 1), SVGenericPoint<int>(right, bottom), bevel);
    SVRulerTab::DrawGlyph(graphics, rect.x + kWidth / 2, rect.y + 2, mKind, SVColor::Black());
}

SVRulerDragger* SVRulerTabWell::GetDragger(const SVMouseEvent&) {
    // The remainder wraps the kind: 1 becomes 2, and 4 becomes 0 + 1 = 1. Each call advances it,
    // so GetDragger must not be used as a mere query.
    mKind = mKind % 4 + 1;
    InvalidateSelf();
    return nullptr;
}
