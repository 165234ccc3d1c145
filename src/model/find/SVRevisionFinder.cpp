/*
 * Finds the passage of a revision that lies nearest to the selection in one direction. Two sources
 * are merged: stretches of text marked with the revision, and points where its text was deleted
 * and nothing is left to mark. FindPassage gathers both anew on each call and picks between them;
 * FindNext chooses the revision and shows the result. There is no wrap-around, and without a
 * passage the display stays as it is.
 */
#include "model/find/SVRevisionFinder.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>
#include <vector>

namespace {

// The text's stretches marked with the revision (-1: with any revision), in text order.
std::vector<SVGenericRange<int>> MarkedStretches(SVSPText& text, int revisionID)
{
    std::vector<SVGenericRange<int>> stretches;
    const int size = text.GetTextSize();
    if (size <= 0)
        return stretches;
    SVStyleWalker walker(text, SVRangeSpec(0, size));
    while (const SVStyleRun* run = walker.Next()) {
        // A field of 0 stands for unmarked text, which is why the search for any revision tests
        // for a value other than 0.
        const int revision = run->GetUserField();
        if (revisionID == -1 ? revision != 0 : revision == revisionID)
            stretches.push_back(run->GetRange());
    }
    return stretches;
}

// The positions where text of the revision was deleted, in text order.
std::vector<int> DeletionPoints(SVSPText& text, int revisionID)
{
    std::vector<int> points;
    SVSPTextOwner* owner = text.GetScript();
    // Without an owner or a deletion manager there are simply no points, and the search rests on
    // the marked stretches alone.
    const SVDeletionMgr* deletions = owner ? owner->GetDeletionMgr() : nullptr;
    if (!deletions)
        return points;
    for (const SVDeletionRun& run : deletions->GetRuns()) {
        if (revisionID == -1 || run.GetRevisionID() == revisionID)
            points.push_back(run.GetPosition());
    }
    // The order matters: FindPassage looks the points up by binary search.
    std::sort(points.begin(), points.end());
    return points;
}

} // namespace

std::optional<SVGenericRange<int>> SVRevisionFinder::FindPassage(SVSPText& text, int revisionID, int direction,
                                                                 const SVGenericRange<int>& selection)
{
    const std::vector<SVGenericRange<int>> stretches = MarkedStretches(text, revisionID);
    const std::vector<int> points = DeletionPoints(text, revisionID);
    const bool forward = direction == kNext;
    // Starting one position beyond the selection keeps a repeated search from finding the same
    // deletion again. For a caret at 20, forward starts at 21 and backward at 19, so a point at 20
    // is passed over both ways.
    const int from = forward ? selection.end + 1 : selection.start - 1;

    std::optional<SVGenericRange<int>> run;
    std::optional<SVGenericRange<int>> point;
    if (forward) {
        // Only the end is tested, so a stretch that began before the selection's end is still
        // found, and found whole: after a selection 10..20, a stretch 15..25 qualifies because 25
        // is greater than 21.
        const auto found = std::find_if(stretches.begin(), stretches.end(),
                                        [&](const SVGenericRange<int>& s) { return s.end > from; });
        if (found != stretches.end())
            run = *found;
        const auto at = std::lower_bound(points.begin(), points.end(), from);
        if (at != points.end())
            point = SVGenericRange<int>{*at, *at, false};
    } else {
        const auto found = std::find_if(stretches.rbegin(), stretches.rend(),
                                        [&](const SVGenericRange<int>& s) { return s.start <= from; });
        if (found != stretches.rend())
            run = *found;
        // upper_bound gives the first point behind the position, so the one before it is the
        // nearest at or ahead of it; an answer of begin means there is none.
        const auto at = std::upper_bound(points.begin(), points.end(), from);
        if (at != points.begin())
            point = SVGenericRange<int>{*(at - 1), *(at - 1), false};
    }
    if (!run && !point)
        return std::nullopt;

    // The nearer candidate wins, and a tie goes to the deletion. Forward, with a stretch 30..40, a
    // point at 30 comes first and the stretch is found by the next step, while a point at 35 loses
    // to the stretch.
    const bool pointWins = point && (!run || (forward ? point->start <= run->start : point->end >= run->end));
    if (pointWins)
        return point;
    // A marked passage takes in the marked stretches that go on from it in the direction.
    SVGenericRange<int> passage = *run;
    // One passage can consist of several style runs. As the stretches are in text order, one walk
    // is enough: 30..40 followed by 40..45 gives 30..45, and a gap ends the growth.
    if (forward) {
        for (const SVGenericRange<int>& s : stretches) {
            if (s.start <= passage.end && s.end > passage.end)
                passage.end = s.end;
        }
    } else {
        for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) {
            if (s->end >= passage.start && s->start < passage.start)
                passage.start = s->start;
        }
    }
    return passage;
}

void SVRevisionFinder::FindNext(int direction, SVTextDisplay* display, const std::string& argument)
{
    auto* text = display ? dynamic_cast<SVSPText*>(display->GetText()) : nullptr;
    if (!text)
        return;
    SVRevisionMgr& revisions = text->GetRevisionMgr();
    const SVRevisionObject* set = nullptr;
    // An empty argument means the active revision, which is asked for only when the text has
    // revisions at all.
    if (argument.empty())
        set = revisions.GetRevisionCount() > 0 ? &revisions.GetActiveRevision() : nullptr;
    else
        set = revisions.FindRevisionByName(argument);
    if (!set)
        return;
    const std::optional<SVGenericRange<int>> passage =
        FindPassage(*text, set->GetID(), direction, display->GetStoredRange());
    if (!passage)
        return;
    // For a deletion start and end are equal, so the selection becomes a caret at that place.
    const SVRangeSpec range(passage->start, passage->end);
    display->Activate();
    display->SetSelection(range, true);
    display->ScrollToRange(2, range);
}
