#pragma once

#include "core/geometry/SVGenericRange.h"

// What the locked-page manager needs of the script text that owns it beyond the pages of the
// text: closing a dual dialogue opened for editing before page positions are read, and the
// revision sets present on a page. The script text implements it and hands itself to its
// manager (SVLockedPageMgr::SetOwner).
class SVLockedPageOwner {
public:
    virtual ~SVLockedPageOwner() = default;

    // Closes the dual dialogues opened for editing.
    virtual void CloseDDsInEdit() = 0;
    // The highest revision level present in the range: the higher of the highest level among
    // the revision marks there and the level of the last tracked deletion that applies there;
    // -1 when none.
    virtual int GetRevisionLevelInRange(const SVGenericRange<int>& range) const = 0;
    // The ID of the revision set at a list index of the script's revision manager; -1 when the
    // index is out of range.
    virtual int GetRevisionID(int listIndex) const = 0;
    // The list index of a revision set ID; -1 when no set has it.
    virtual int GetRevisionIndexOfID(int id) const = 0;
};
