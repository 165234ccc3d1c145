#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

void SVGalleyText::SetViewRect(const SVGenericRect<int>& rect) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ScrollToRange(int mode, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::Scroll(int horizontal, int vertical) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericPoint<int> SVGalleyText::GetScrollPosition() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ScrollRangeIntoView(int mode, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ScrollBy(int horizontal, int vertical) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ScrollTowards(const SVGenericPoint<int>& point) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::GetHorizontalAutoScroll() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetHorizontalAutoScroll(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::GetVerticalAutoScroll() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetVerticalAutoScroll(bool on) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::UpdateScrollExtent() {
    SV_GALLEY_TEXT_UNBUILT();
}
