#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

SVParagraphDesc SVGalleyText::GetParagraphDesc(const SVRangeSpec& range) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVStyleSheetID SVGalleyText::GetStyleSheetID(const SVRangeSpec& range) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetStyleSheetID(const SVStyleSheetID& id, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::DefineStyle(const SVFontSpec& font, const SVParagraphSpec& paragraph, bool relayout) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ApplyStyleSheetAt(const SVStyleSheetID& style, const SVPositionSpec& position, bool keepBreaks) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::HasParagraphStyle(const SVStyleSheetID& id) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::AddParagraphStyle(const SVStyleSheetID& id, const SVParagraphSpec& spec) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ApplyElements(const SVElementList& elements) {
    SV_GALLEY_TEXT_UNBUILT();
}

std::vector<SVTabStop> SVGalleyText::GetTabStops(const SVRangeSpec& range) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetTabStop(const SVTabStop& stop, const SVRangeSpec& range, bool redraw) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetSpacingInLines(const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetSpacingInLines(int lines, const SVPositionSpec& position) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetExtraSpaceBefore(int offset) const {
    SV_GALLEY_TEXT_UNBUILT();
}
