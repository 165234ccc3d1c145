#pragma once

#include "model/revisions/SVRevisionMgr.h"

#include <cstdint>

// Everything of a revision manager that the revisions dialog may change: the sets in order, the
// active index and the settings. Restoring replaces the shared list's contents in place, so a
// linked manager that shares the list sees the same sets, then sets the settings (which reach the
// linked manager too) and the active index last, which tells the delegate once.
struct SVRevisionsState {
    SVRevisionMgr::Revisions revisions;
    std::int32_t activeIndex = 0;
    std::int32_t location = SVRevisionMgr::kDefaultLocation;
    bool revisionMode = false;
    SVRevisionsShown shown = SVRevisionsShown::kActive;
    bool showPageColor = false;

    static SVRevisionsState Capture(const SVRevisionMgr& manager);
    void RestoreInto(SVRevisionMgr& manager) const;
};
