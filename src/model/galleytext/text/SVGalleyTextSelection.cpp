#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

void SVGalleyText::SetSelection(const SVRangeSpec& range, bool redraw) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::MoveSelection(int kind, int direction, bool extend) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ExtendSelection(int delta, bool redraw) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ClampSelection() {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetVisibleFocusPosition() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetActive(bool active) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::IsInactive() const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::IsActive() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ScrollToPosition(const SVPositionSpec& position) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ScrollToSelection() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::DoSetSelection(const SVGenericRange<int>& range, bool flag) {
    SV_GALLEY_TEXT_UNBUILT();
}
