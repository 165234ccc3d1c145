#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

void SVGalleyText::BeginUpdate() {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::EndUpdate(int mode) {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::IsUpdating() const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::BeginChange(int redrawMode) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::NoteChange(int flags, int mode) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ChangeNotice(int kind, bool flag) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::OffsetsShifted(int offset, int amount, int extra) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::InsertDelete(int offset, int amount) {
    SV_GALLEY_TEXT_UNBUILT();
}
