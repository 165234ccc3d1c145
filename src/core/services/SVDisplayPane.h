#pragma once

#include "core/services/SVSubject.h"
#include "core/text/SVGenericRange.h"

#include <list>

// The common base of everything that can fill a pane of a script window (text displays, scene
// panes, the Plotwall pane). Every operation has the neutral answer of a pane without the
// feature, so a pane kind overrides only what it supports.
class SVDisplayPane : public SVSubject {
public:
    using RangeList = std::list<SVGenericRange<int>>;

    virtual void SetDisplayMode(int mode);
    // The display-mode number that the display-mode commands compare with; 0 in the base.
    virtual int GetDisplayMode() const;
    virtual void Activate();
    virtual bool HasFocus() const;
    // The text ranges the pane shows as selected; none in the base.
    virtual RangeList GetSelectedRanges() const;
    // Selects what the ranges cover; nothing in the base.
    virtual void SelectRanges(const RangeList& ranges);

    // Carries the selection over when a split view puts a pane of another kind in the place of
    // the old one (before the old one goes). An old pane that shows no selection leaves the new
    // pane's selection as it is.
    static void TakeSelectionFrom(SVDisplayPane& newPane, const SVDisplayPane& oldPane);
};
