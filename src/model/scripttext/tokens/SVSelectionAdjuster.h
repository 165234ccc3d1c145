#pragma once

#include "core/geometry/SVGenericRange.h"

class SVSPText;

// The selection that typing replaces, trimmed inside Dialogue and Parenthetical paragraphs: a
// selection that lies in one such paragraph never takes the paragraph's end mark (the typed
// text stays a paragraph of its own instead of joining the next one), and in a Parenthetical
// it keeps the opening "(" at the paragraph start and the closing ")" at its end, so the typed
// text lands inside the parentheses. A caret, and a selection across several paragraphs, stay
// as they are.
class SVSelectionAdjuster {
public:
    explicit SVSelectionAdjuster(const SVSPText& text) : mText(text) {}

    SVGenericRange<int> Compute() const;

private:
    const SVSPText& mText;
};
