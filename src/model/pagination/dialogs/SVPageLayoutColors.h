#pragma once

#include "core/text/colors/SVColor.h"

class SVMultiPageText;

// The colours tab of the page layout window: the page (background), text and invisibles colours
// of a text.
struct SVPageLayoutColors {
    SVColor background;
    SVColor text;
    SVColor invisibles;

    // The text's theme colours "PageColor" and "TextColor" (its own colours without a theme
    // table) and its invisibles colour.
    static SVPageLayoutColors FromText(const SVMultiPageText& text);
    // Sets the three colours on the text, then gives its header and footer the text's text and
    // background colours.
    void SaveTo(SVMultiPageText& target) const;
};
