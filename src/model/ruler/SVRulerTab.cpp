/*
 * Keeps a tab's rectangle in step with its position and draws the glyph for its kind. SetPosition
 * is the one place that computes the rectangle, and the constructor goes through it too. DrawGlyph
 * is static and uses no tab state, so the tab well can draw the same shapes.
 */
#include "model/ruler/SVRulerTab.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/formats/SVTabStop.h"
#include "model/ruler/SVRuler.h"
#include "model/ruler/SVTabDragger.h"

SVRulerTab::SVRulerTab(SVRuler& ruler, std::int32_t kind, double position)
    : SVRulerObject(ruler), mKind(kind), mPosition(kOffRuler) {
    SetPosition(position);
}

void SVRulerTab::SetPosition(double position) {
    SVRuler* ruler = GetRuler();
    if (!ruler)
        return;
    // Invalidates the old place while the rectangle still describes it; the call at the end covers
    // the new one.
    InvalidateSelf();
    mPosition = position;
    if (position == kOffRuler) {
        // Off the ruler nothing of it can be hit.
        SetRect(SVGenericRect<int>());
        return;
    }
    // At 72 pixels per inch, 1.25 inches gives x 90 and a rectangle from 86 to 93, with the stem
    // at its fifth column.
    const int x = ruler->ToRulerX(position);
    SetRect(SVGenericRect<int>(x - kGlyphWidth / 2, ruler->GetPageStrip().Bottom() - kGlyphHeight, kGlyphWidth,
                               kGlyphHeight));
    InvalidateSelf();
}

void SVRulerTab::Draw(SVGraphics& graphics) {
    SVRuler* ruler = GetRuler();
    if (!ruler || !IsVisible() || mPosition == kOffRuler)
        return;
    const SVColor color = IsDragged() ? SVColor(0xDDDD, 0xDDDD, 0xDDDD) : SVColor::Black();
    // The stem is worked out from the position again, not from the rectangle, so both follow the
    // same truncation in ToRulerX.
    DrawGlyph(graphics, ruler->ToRulerX(mPosition), GetRect().y, mKind, color);
}

SVRulerDragger* SVRulerTab::GetDragger(const SVMouseEvent&) {
    SVTabDragger& dragger = SVTabDragger::GetInstance();
    dragger.Aim(*this);
    return &dragger;
}

void SVRulerTab::DrawGlyph(SVGraphics& graphics, int x, int top, std::int32_t kind, const SVColor& color) {
    const SVPen pen(2, 2, color, SVPen::kSolid);
    // Stopping two short of the glyph's height leaves room for the thickness of the pen.
    const int foot = top + kGlyphHeight - 2;
    const int half = kGlyphWidth / 2;
    graphics.DrawLine(SVGenericPoint<int>(x, top), SVGenericPoint<int>(x, foot), pen);
    switch (kind) {
    case SVTabStop::kLeft:
        graphics.DrawLine(SVGenericPoint<int>(x, foot), SVGenericPoint<int>(x + half, foot), pen);
        break;
    case SVTabStop::kCenter:
        graphics.DrawLine(SVGenericPoint<int>(x - half, foot), SVGenericPoint<int>(x + half, foot), pen);
        break;
    case SVTabStop::kRight:
        graphics.DrawLine(SVGenericPoint<int>(x - half, foot), SVGenericPoint<int>(x, foot), pen);
        break;
    // The centre shape plus a dot to the right of the stem's top.
    case SVTabStop::kDecimal:
        graphics.DrawLine(SVGenericPoint<int>(x - half, foot), SVGenericPoint<int>(x + half, foot), pen);
        graphics.DrawLine(SVGenericPoint<int>(x + 2, top), SVGenericPoint<int>(x + 3, top), pen);
        break;
    // An unknown kind shows the bare stem.
    default:
        break;
    }
}
