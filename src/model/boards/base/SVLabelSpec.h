#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/formats/SVFontSpec.h"

#include <functional>
#include <memory>
#include <string>

class SVValueBase;

// One text label of a board item (its title, body, goal and the like): how it shows, where it
// sits in item coordinates, the control id that orders Tab between labels, and the text it
// starts with. A label is editable when its frame has a positive size and its kind is 1 or 2.
struct SVLabelSpec {
    enum Kind : int { kHidden = -1, kReadOnly = 0, kSingleLine = 1, kMultiLine = 2 };
    using TextOfValue = std::function<std::string(const std::weak_ptr<SVValueBase>&)>;

    // Read-only, no frame, control 0, no text, in the application's default font at 12 points,
    // plain, black on white, scale 0: the label a lookup of a new name makes.
    SVLabelSpec();

    int kind = kReadOnly;
    SVGenericRect<int> frame;
    int controlID = 0;
    // When set, the view shows this text of the list item's attribute of the label's name.
    TextOfValue textOfValue;
    bool firstSwitch = false;
    bool secondSwitch = false;
    std::string text;
    SVFontSpec font;
    int alignment = 0; // 0 left, 2 right
    float scale = 0.0f;

    bool IsEditable() const {
        return frame.width > 0 && frame.height > 0 && (kind == kSingleLine || kind == kMultiLine);
    }
};
