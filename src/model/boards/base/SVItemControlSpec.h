#pragma once

#include "core/text/colors/SVColor.h"

#include <string>

// How a board item shows and edits one of its text attributes in place: the scale of its text
// (1.0 is 100 %), the placeholder of an empty text, whether the writer may edit it, whether it
// takes the focus first, the id of the control that edits it and the colour of its text.
struct SVItemControlSpec {
    double scaleFactor = 1.0;
    std::string placeholder;
    bool editable = true;
    bool wantsFirstFocus = false;
    int editControlID = 0;
    SVColor textColor = SVColor::Black();
};
