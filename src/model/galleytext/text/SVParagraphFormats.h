#pragma once

#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"

// One paragraph's formats as the save reads them (SVGalleyText::ReadParagraphFormats): the
// paragraph format of its characters, the style sheets at its start, and its space before in
// lines of its first line's height.
struct SVParagraphFormats {
    SVParagraphDesc desc;
    SVStyleSheetID sheet;
    int spaceBeforeLines = 0;
};
