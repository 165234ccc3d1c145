#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

SVGenericRect<int> SVGalleyText::GetPageRect() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetPageRect(const SVGenericRect<int>& rect) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetViewRect() const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetVisibleRect() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetVisibleRect(const SVGenericRect<int>& rect) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetPaintSurfaceRect() const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetPageGap() const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetPageGap(int gap) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::CountPages(int flag) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::HasPage(int page) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetPageIndexAt(const SVPositionSpec& position, int flag) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetTopVisiblePage() const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetLastVisiblePage() const {
    SV_GALLEY_TEXT_UNBUILT();
}

std::string SVGalleyText::GetPageLabel(int page, int flag) const {
    SV_GALLEY_TEXT_UNBUILT();
}

std::string SVGalleyText::GetPageLabelAt(const SVPositionSpec& position, int flag) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::PageLabelToIndex(const std::string& label) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetCharRect(const SVGenericRect<int>& engineRect) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetTextRect(const SVRangeSpec& range, bool viewCoordinates, bool fullLineHeight) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetLineRect(const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetLineRect(int option1, int option2, const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetCaretRect(const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetCharacterRect(int option1, int option2, const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRect<int> SVGalleyText::GetPositionRect(int option1, int option2, const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::HitTest(const SVGenericPoint<int>& point) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetOffsetAtViewPoint(const SVGenericPoint<int>& point) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::InvalidateRange(const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::Relayout(const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::RecentrePage() {
    SV_GALLEY_TEXT_UNBUILT();
}
