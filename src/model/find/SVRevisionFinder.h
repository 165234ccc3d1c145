#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/find/SVFinder.h"

#include <optional>

class SVSPText;

// Steps to the next or previous passage of a revision set in a script text: the set named by the
// argument, or the active set when it is empty. A passage is a stretch of text marked with the
// set's revision, or a point where text of that revision was deleted (an empty range); the
// nearer one in the direction wins, a deletion point on a tie. Adjacent marked stretches (a bold
// word splits a passage into several runs) are selected as one. Nothing happens when none is
// found.
class SVRevisionFinder : public SVFinder {
public:
    void FindNext(int direction, SVTextDisplay* display, const std::string& argument) override;

    // The passage of the revision the search from the selection finds in the direction.
    static std::optional<SVGenericRange<int>> FindPassage(SVSPText& text, int revisionID, int direction,
                                                          const SVGenericRange<int>& selection);
};
