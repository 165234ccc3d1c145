#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/find/SVFinder.h"

#include <optional>

class SVSPText;

// Steps to the next or previous script note of a script text's display: the text the note is
// anchored to is selected (a caret for an anchor that holds no text) and brought into view.
// Anchors are taken in the order of their ranges (start, then end) after or before the
// selection; a note without a place in the text is skipped. A step past the last or before the
// first note beeps the not-found alert and moves nothing.
class SVScriptNoteFinder : public SVFinder {
public:
    void FindNext(int direction, SVTextDisplay* display, const std::string& argument) override;

    // The anchor after (direction 0) or before (1) the selection; none when there is none.
    static std::optional<SVGenericRange<int>> FindAnchor(const SVSPText& text, int direction,
                                                         const SVGenericRange<int>& selection);
};
