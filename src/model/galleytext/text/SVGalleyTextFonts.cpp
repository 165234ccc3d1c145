#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

SVFontDesc SVGalleyText::GetFontDesc(const SVRangeSpec& range) const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::DoSetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::ApplyFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::ApplyFontDescDirect(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool flag) {
    SV_GALLEY_TEXT_UNBUILT();
}
