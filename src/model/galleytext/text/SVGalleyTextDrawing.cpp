#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

void SVGalleyText::Draw() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::Draw(SVGraphics& graphics) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::DrawPage(SVGraphics& graphics, int page, const SVGenericRect<int>& rect) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGraphics SVGalleyText::GetGraphics() {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGraphics SVGalleyText::CreateGraphics() {
    SV_GALLEY_TEXT_UNBUILT();
}

SVDrawPrepMgr* SVGalleyText::GetDrawPrepMgr() const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVPaintSurface SVGalleyText::GetPaintSurface() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetPaintSurface(const SVPaintSurface& surface, bool force) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::InvalidateDisplay() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::InvalidateView() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::Refresh() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::Idle() {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::AddExtraDrawing(const SVGenericRange<int>& range, ExtraDrawing callback) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::RemoveExtraDrawing(int key) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetViewScale() const {
    SV_GALLEY_TEXT_UNBUILT();
}
