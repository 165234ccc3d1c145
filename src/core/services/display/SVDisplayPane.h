#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVSubject.h"

#include <cstdint>
#include <list>

// The common base of everything that can fill a pane of a script window (text displays, scene
// panes, the Plotwall pane). Every operation has the neutral answer of a pane without the
// feature, so a pane kind overrides only what it supports.
class SVDisplayPane : public SVSubject {
public:
    using RangeList = std::list<SVGenericRange<int>>;

    // The zoom percentages a pane can show, and a flag word that is 0 when nothing more applies.
    struct ZoomLimits {
        std::int32_t smallest = 50;
        std::int32_t largest = 300;
        std::int32_t flags = 0;
    };

    // The kinds of pane that the find window tells apart beyond the text displays.
    enum class Kind { kOther, kPlotwall, kIndexCards };

    // The kind of this pane; kOther in the base.
    virtual Kind GetPaneKind() const;
    // Redraws what the pane shows; nothing in the base.
    virtual void Refresh();
    virtual void SetDisplayMode(int mode);
    // The display-mode number that the display-mode commands compare with; 0 in the base.
    virtual int GetDisplayMode() const;
    virtual void Activate();
    virtual bool HasFocus() const;
    // The zoom as a scale in thousandths (1000 is actual size) and as a percentage, the command id
    // of the zoom step shown (0: none) and the limits of the zoom. The base has no zoom: setting
    // does nothing and the answers are those of an unzoomed pane.
    virtual void SetZoomScale(int thousandths);
    virtual int GetZoomCommandID() const;
    virtual int GetZoomScale() const;
    virtual void SetZoomPercent(int percent);
    virtual ZoomLimits GetZoomLimits() const;
    virtual int GetZoomPercent() const;
    // The text ranges the pane shows as selected; none in the base.
    virtual RangeList GetSelectedRanges() const;
    // Selects what the ranges cover; nothing in the base.
    virtual void SelectRanges(const RangeList& ranges);

    // Carries the selection over when a split view puts a pane of another kind in the place of
    // the old one (before the old one goes). An old pane that shows no selection leaves the new
    // pane's selection as it is.
    static void TakeSelectionFrom(SVDisplayPane& newPane, const SVDisplayPane& oldPane);
};
