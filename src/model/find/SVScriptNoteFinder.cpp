/*
 * Steps through the anchors of script notes by comparing ranges with the selection. FindAnchor
 * picks the nearest anchor in the direction without touching the display, and FindNext selects and
 * scrolls to it or beeps. No position is remembered between calls: the selection left by one step
 * is the starting point of the next.
 */
#include "model/find/SVScriptNoteFinder.h"

#include "core/services/dialogs/SVUserLiason.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <tuple>

namespace {

// Placement 2 of the scroller: a found place.
constexpr int kFoundPlacement = 2;

// Orders by start, then by end, so 5-5 comes before 5-9. Equal ranges are before each other in
// neither direction.
bool Before(const SVGenericRange<int>& a, const SVGenericRange<int>& b)
{
    return std::tie(a.start, a.end) < std::tie(b.start, b.end);
}

} // namespace

std::optional<SVGenericRange<int>> SVScriptNoteFinder::FindAnchor(const SVSPText& text, int direction,
                                                                  const SVGenericRange<int>& selection)
{
    const std::shared_ptr<SVScriptNoteRunsMgr> runs = text.GetScriptNoteRunsMgr();
    if (!runs)
        return std::nullopt;
    const int size = text.GetTextSize();
    const SVGenericRange<int> from{selection.start, selection.end, false};
    std::optional<SVGenericRange<int>> found;
    // The runs are kept in range order, but an edit may have left them unsorted for a moment:
    // the nearest one is looked for among all.
    for (const SVScriptNoteRunsMgr::RunPtr& run : runs->GetRuns()) {
        if (!run || run->IsUnanchored())
            continue;
        const SVGenericRange<int> anchor{run->GetRange().start, run->GetRange().end, false};
        // A range that does not fit the present text cannot be selected, so it is passed over.
        if (anchor.start < 0 || anchor.end < anchor.start || anchor.end > size)
            continue;
        if (direction == kPrevious) {
            // The strict order leaves out an anchor equal to the selection, which lets a repeated
            // step move on. With the selection at 10-14 and anchors 3-5, 10-14 and 10-20, previous
            // gives 3-5 and next gives 10-20.
            if (Before(anchor, from) && (!found || Before(*found, anchor)))
                found = anchor;
        } else if (Before(from, anchor) && (!found || Before(anchor, *found))) {
            found = anchor;
        }
    }
    return found;
}

void SVScriptNoteFinder::FindNext(int direction, SVTextDisplay* display, const std::string&)
{
    SVSPText* text = ScriptTextOf(display);
    if (!text)
        return;
    const std::optional<SVGenericRange<int>> anchor = FindAnchor(*text, direction, display->GetStoredRange());
    if (!anchor) {
        if (const SVUserLiason::Holder& alerts = SVUserLiason::GetInstance())
            alerts->Beep(0);
        return;
    }
    const SVRangeSpec range(anchor->start, anchor->end);
    display->Activate();
    display->SetSelection(range, true);
    display->ScrollToRange(kFoundPlacement, range);
}
