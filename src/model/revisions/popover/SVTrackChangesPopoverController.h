#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "galley/records/gal_engine.h"

#include <climits>
#include <functional>
#include <string>
#include <utility>

class SVGalleyText;
class SVSPText;
struct SVTrackedChangeInfo;

// The platform-independent half of the popover that shows one tracked change of a script text:
// finds the change under a point or at a range (inside the columns of a dual dialogue too),
// works out its writer, text and drawn rectangle, searches the next and previous change with
// wrap-around and accepts or rejects the change shown. The platform half draws the popover,
// times the hover delay and decides from pointer movement when to hide it. One lives per text
// view.
class SVTrackChangesPopoverController {
public:
    using Range = SVGenericRange<int>;
    // (found range, range inside the found dual dialogue's columns); both NoRange() when none.
    using FoundRange = std::pair<Range, Range>;

    // The empty answer: no change.
    static Range NoRange() { return {INT_MAX, 0}; }
    static bool IsNoRange(const Range& range) { return range.start == INT_MAX && range.end == 0; }

    SVTrackChangesPopoverController() = default;
    SVTrackChangesPopoverController(const SVTrackChangesPopoverController&) = delete;
    SVTrackChangesPopoverController& operator=(const SVTrackChangesPopoverController&) = delete;
    virtual ~SVTrackChangesPopoverController();

    // ---- the platform's part ----
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    virtual Range GetChangeRange() const { return mChangeRange; }
    virtual Range GetInnerRange() const { return mInnerRange; }
    // Keeps or hides a shown popover as the text scrolls.
    virtual void OnScrollPositionChanged(const SVGenericPoint<int>& position) = 0;
    // Presents the change, after the hover delay when asked; answers whether it is presented.
    virtual bool DisplayChange(const SVTrackedChangeInfo& info, bool delayed) = 0;

    // Finds the change at the point (hover, view coordinates) or the range (commands and
    // navigation; innerRange addresses a change inside the dual dialogue of a two-unit range)
    // and presents it. Stale ranges are clamped to the text first.
    bool ShowPopover(SVSPText* text, const SVGenericPoint<int>* point, const Range* range, const Range* innerRange,
                     bool delayed);
    // Selects the next (previous) change, scrolls to it and shows the popover for it.
    void Navigate(SVSPText* text, bool backward);
    // The next (previous) change after (before) the change shown, else the selection, wrapping
    // round the text's end (start). The style is not used.
    FoundRange GetNextTrackedRange(SVGalleyText* text, style_info& style);
    FoundRange GetPreviousTrackedRange(SVGalleyText* text, style_info& style);
    // Places a shown popover again at its change.
    void ReshowIfShown(SVSPText* text);
    // Hides the popover unless the selection lies within the change shown.
    void HideIfSelectionOutside(const Range& selection);
    // Whether pointer movement to the point leaves the zone that keeps a shown popover: the
    // change's rectangle and the funnel from it to the anchor beside the popover.
    bool IsOutsideHoverZone(const SVGenericPoint<int>& point, const SVGenericRect<int>& rect,
                            const SVGenericPoint<int>& anchor) const;
    // Accept (reject) the change shown, one undo step.
    void AcceptShownChange(SVSPText* text);
    void RejectShownChange(SVSPText* text);

    // The text shown for the change: trimmed of blanks, tabs and carriage returns; for a line
    // break before an entirely tracked dual dialogue, the dual dialogue's left column.
    static std::string GetChangeText(SVGalleyText* text, const Range& range);

    void SetChangeRange(const Range& range) { mChangeRange = range; }
    void SetInnerRange(const Range& range) { mInnerRange = range; }
    bool IsHoverBlocked() const { return mHoverBlocked; }
    void SetHoverBlocked(bool blocked) { mHoverBlocked = blocked; }
    const SVGenericPoint<int>& GetScrollOrigin() const { return mScrollOrigin; }
    const SVGenericPoint<int>& GetMousePoint() const { return mMousePoint; }

private:
    // Writer, widened range, text and rectangle of a tracked run, handed to DisplayChange;
    // NoRange() when not presented.
    using RectOf = std::function<SVGenericRect<int>(const Range&)>;
    Range PresentTrackedRange(SVGalleyText& text, const Range& range, const style_info& format, const RectOf& rectOf,
                              bool widen, const SVGenericPoint<int>* point, bool delayed);
    bool ShowInDualDialogue(SVSPText& text, const Range& run, const SVGenericPoint<int>* point, const Range* innerRange,
                            bool delayed);
    void ResolveShownChange(SVSPText* text, bool accept);
    // Where next and previous search from: the change shown, else the selection (which becomes
    // the change range), clamped to the text.
    Range SearchStart(SVGalleyText& text);

    SVGenericPoint<int> mScrollOrigin{0, 0};
    SVGenericPoint<int> mMousePoint{0, 0};
    bool mHoverBlocked = false;
    Range mChangeRange = NoRange();
    Range mInnerRange = NoRange();
};
