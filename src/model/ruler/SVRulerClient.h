#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"

#include <cstdint>
#include <vector>

class SVRangeSpec;

// What the ruler asks of the pane it sits on: the paragraph format and tab stops of a range, the
// page's place and scale in the pane, and the guide line it shows while something is dragged.
// Positions are whole points, the page rectangle and guide x pixels of the pane's view.
//
// A client that is also an SVSubject is the sender whose notifications the ruler follows, and a
// client that is also an SVUndoable records the ruler's changes as undo steps (actions 18, 24, 25
// and 26); the text panes are both.
class SVRulerClient {
public:
    SVRulerClient() = default;
    SVRulerClient(const SVRulerClient&) = default;
    SVRulerClient& operator=(const SVRulerClient&) = default;
    virtual ~SVRulerClient();

    // The text's zoom (1000 = 100 percent).
    virtual std::int32_t GetZoom() = 0;
    // The text's engine scale in thousandths (1000 = 1:1); 0 once the text is gone.
    virtual std::int32_t GetScale() = 0;
    // The paragraph format common to the range.
    virtual SVParagraphDesc GetParagraphDesc(const SVRangeSpec& range) = 0;
    // Applies the defined fields of the descriptor to the range's paragraphs.
    virtual void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) = 0;
    // Where the page lies in the view; the ruler uses its x and its width.
    virtual SVGenericRect<int> GetPageRectInView() = 0;
    // The tab stops of the range's paragraphs.
    virtual std::vector<SVTabStop> GetTabStops(const SVRangeSpec& range) = 0;
    // Sets one stop in the range's paragraphs; a stop of kind 0 removes the stop at its position.
    virtual void SetTabStop(const SVTabStop& stop, const SVRangeSpec& range) = 0;
    // The spacing of the implicit default tab stops, in inches.
    virtual double GetDefaultTabSpacing(const SVRangeSpec& range) = 0;
    // The pane's scroll position {horizontal, vertical}.
    virtual SVGenericPoint<int> GetScrollPosition() = 0;
    // Shows a vertical guide line through the text at x of the view.
    virtual void SetRulerGuide(int x) = 0;
    virtual void ClearRulerGuide() = 0;
    // A double click on the ruler: 0 on nothing, 2 on a tab, 3 on a margin marker.
    virtual void HandleRulerDoubleClick(std::int32_t objectKind) = 0;
    // True when the ruler should redraw all of itself after a refresh.
    virtual bool GetTextIdleState() = 0;
    // True when the text may not be changed: the ruler then starts no drag.
    virtual bool IsSecure() = 0;
};
