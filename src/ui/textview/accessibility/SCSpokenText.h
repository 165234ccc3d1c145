#pragma once

#include "core/geometry/SVGenericRange.h"

#include <string>

class SVGalleyText;

// A range of a text as a screen reader hears it: every embedded object as its text, and a dual
// dialogue without the marker ("[dd]") with which its text begins; the marker's presence is
// kept. Reads the range only.
struct SCSpokenText {
    static constexpr char16_t kDualDialogueMarker[] = u"[dd]";

    static SCSpokenText Read(const SVGalleyText& text, const SVGenericRange<int>& range);

    std::u16string text;
    bool startsDualDialogue = false;
};
