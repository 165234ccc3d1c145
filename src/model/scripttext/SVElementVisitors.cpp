/*
 * Pairs the paragraphs of a text with the elements of their paragraph styles and hands them to
 * visitors. One walk goes paragraph by paragraph beside a copied run list, another goes by format
 * entries and splits those that hold several paragraphs. The range walk and the nested walk are
 * built on the second, the range walk joining paragraphs into stretches and the nested one
 * descending into column texts. The outline walk searches backward for paragraphs of rising level,
 * and the scheduling of link updates is built on it. The text's mutex is held while these walks
 * call back, except for the range walk's closing call.
 */
#include "model/scripttext/SVElementVisitors.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace {

// One paragraph-style run of the engine: where it starts and its paragraph style number.
struct VisitorStyleRun {
    int64_t start;
    int64_t style;
};

const SVElement* ElementOfStyle(const SVElementList& elements, int64_t style)
{
    // The sign of the style number is dropped, so -7 and 7 find the same element.
    return elements.FindElement(SVStyleSheetID(static_cast<std::int32_t>(std::llabs(style))));
}

// The runs of the document's paragraph-style list that meet [first, last], in order.
std::vector<VisitorStyleRun> CopyParagraphStyleRuns(galley_rec* doc, int64_t first, int64_t last)
{
    std::vector<VisitorStyleRun> copied;
    const int64_t entries = gal_get_memory_size(doc->par_runs) - 1;
    if (entries < 1)
        return copied;
    const int64_t formats = gal_get_memory_size(doc->pars);
    int64_t index = 0;
    {
        const gal_locked<style_run> runs(doc->par_runs);
        gal_find_run(doc->par_runs, first, &index);
    }
    const gal_locked<style_run> runs(doc->par_runs);
    const gal_locked<par_info> pars(doc->pars);
    for (int64_t i = std::max<int64_t>(index, 0); i < entries; ++i) {
        const style_run& run = runs.get()[i];
        // The run found for the first offset is kept whatever its start, and a run starting
        // exactly at the last offset is kept too. With runs at 0, 10, 20 and 30 and offsets 12 to
        // 20, the runs at 10 and 20 are copied and 30 ends the loop.
        if (i > index && run.offset > last)
            break;
        // A run whose index lies beyond the format table is read as format 0, which keeps the
        // access inside the table.
        const int64_t format = run.index < formats ? run.index : 0;
        copied.push_back({run.offset, pars[format].par_sheet_id});
    }
    return copied;
}

// The paragraph at an offset, with the flag when it reaches the end of the text.
SVGenericRange<int> VisitedParagraphAt(const SVGalleyText& text, int offset, int size)
{
    SVGenericRange<int> paragraph = text.GetParagraphRange(offset);
    paragraph.flag = paragraph.end >= size;
    return paragraph;
}

// Whether the paragraph at `start` may end before `end`: true when [start, end - 1) holds the
// engine's paragraph character, or when the document answers paragraph bounds by its own rule.
// Without such a character the paragraph at `start` reaches `end`, which spares the look-up.
bool VisitorMayBreakBefore(galley_rec* doc, int64_t start, int64_t end)
{
    if (doc->hooks.par_bounds && doc->hooks.par_bounds != gal_default_par_bounds)
        return true;
    return gal_holds_par_char_before(doc, start, end);
}

} // namespace

void SVElementVisitors::VisitElements(const SVGalleyText& text, const SVElementList* elements, int direction,
                                      const SVGenericRange<int>& range, const ElementVisitor& visitor)
{
    if (!elements)
        return;
    if (direction != SV::kForward && direction != SV::kBackward)
        throw std::runtime_error("Unhandled direction.");
    std::scoped_lock textLock(text.GetMutex());
    const gal_locked<galley_rec> locked(text.GetGalleyRef());
    galley_rec* doc = locked.get();
    const int size = static_cast<int>(doc->text_size);
    const int first = std::clamp(std::min(range.start, range.end), 0, size);
    const int last = std::clamp(std::max(range.start, range.end), 0, size);
    const std::vector<VisitorStyleRun> runs = CopyParagraphStyleRuns(doc, first, last);
    if (runs.empty())
        return;

    // Forward, the cursor is the index of the current run; backward, it is one past it. It moves
    // one way only, so the walk goes through the copied runs once, and this relies on paragraphs
    // arriving in the order of the direction.
    std::size_t cursor = direction == SV::kForward ? 0 : runs.size();
    text.VisitRangesInRange<SVParagraphRangeSpec>(direction, {first, last, false}, [&](const SVGenericRange<int>& found) {
        const int64_t start = found.start;
        std::size_t used = 0;
        if (direction == SV::kForward) {
            while (cursor + 1 < runs.size() && start >= runs[cursor + 1].start)
                ++cursor;
            used = cursor;
        } else {
            // With runs at 0, 10 and 20 and a paragraph at 14, the cursor drops from 3 to 2
            // because 20 > 14, then stays because 10 is not, so run 1 is used. Stopping at 1 keeps
            // the index from going below 0.
            while (cursor > 1 && runs[cursor - 1].start > start)
                --cursor;
            used = cursor - 1;
        }
        const SVElement* element = ElementOfStyle(*elements, runs[used].style);
        // A paragraph whose style has no element is passed over without ending the walk.
        if (!element)
            return kVisitorContinue;
        SVGenericRange<int> paragraph = found;
        paragraph.flag = paragraph.end >= size;
        return visitor(paragraph, element->EffectiveClassType(), *element);
    });
}

void SVElementVisitors::VisitElementParagraphs(const SVGalleyText& text, const SVElementList* elements, int direction,
                                               const SVGenericRange<int>& range, const ElementVisitor& visitor)
{
    if (!elements)
        return;
    std::scoped_lock textLock(text.GetMutex());
    const int size = text.GetTextSize();
    const gal_locked<galley_rec> locked(text.GetGalleyRef());
    galley_rec* doc = locked.get();
    SVGalleyUtils::VisitParagraphs(direction, range, text.GetGalleyRef(),
                                   [&](const SVGenericRange<int>& entry, const par_info& format) {
        const SVElement* element = ElementOfStyle(*elements, format.par_sheet_id);
        if (!element)
            return kVisitorContinue;
        const SVElement::ClassType type = element->EffectiveClassType();
        // An entry normally is one paragraph; neighbours of one format share an entry.
        if (!VisitorMayBreakBefore(doc, entry.start, entry.end) ||
            VisitedParagraphAt(text, entry.start, size).end >= entry.end)
            return visitor({entry.start, entry.end, entry.flag}, type, *element);
        std::vector<SVGenericRange<int>> pieces;
        for (int at = entry.start; at < entry.end;) {
            SVGenericRange<int> paragraph = VisitedParagraphAt(text, at, size);
            paragraph.start = std::max(paragraph.start, entry.start);
            paragraph.end = std::min(paragraph.end, entry.end);
            // Only the piece that reaches the end of a flagged entry inherits the flag. An entry
            // 10 to 40 with paragraph ends at 20, 30 and 40 gives three pieces, and the third
            // alone can carry it.
            paragraph.flag = entry.flag && paragraph.end == entry.end;
            pieces.push_back(paragraph);
            // A paragraph that doesn't advance the offset would repeat for ever; its piece is
            // already stored, so the split ends here.
            if (paragraph.end <= at)
                break;
            at = paragraph.end;
        }
        const int lo = std::min(range.start, range.end);
        const int hi = std::max(range.start, range.end);
        // The entry met the range, but a single piece of it may not. An empty range at 20 meets
        // the piece 20 to 30 and not 10 to 20, since ends are exclusive. The flag lets the text's
        // final paragraph meet a position at its very end.
        const auto meets = [lo, hi](const SVGenericRange<int>& p) {
            return lo == hi ? (p.start <= lo && (lo < p.end || p.flag)) : (p.start < hi && (p.end > lo || p.flag));
        };
        // Pieces are gathered from the front, so a backward walk has to turn them round.
        if (direction == SV::kBackward)
            std::reverse(pieces.begin(), pieces.end());
        for (const SVGenericRange<int>& piece : pieces) {
            if (meets(piece) && visitor(piece, type, *element) == kVisitorStop)
                return kVisitorStop;
        }
        return kVisitorContinue;
    });
}

// Reports stretches that start at a paragraph of the element's style and run to the next closing
// paragraph. The direction argument is ignored: the walk is always forward, since a stretch is
// known only once its closing paragraph is met.
void SVElementVisitors::VisitElementRanges(const SVGalleyText& text, const SVElementList* elements, int,
                                           const SVElement& element, const SVGenericRange<int>& range,
                                           const ElementVisitor& visitor)
{
    if (!elements)
        return;
    const int level = element.GetOutlineLevel();
    const std::optional<SVStyleSheetID> own =
        element.GetParagraphSpec() ? std::optional<SVStyleSheetID>(element.GetParagraphSpec()->GetStyleSheetID()) : std::nullopt;
    const SVElement::ClassType type = element.EffectiveClassType();
    int open = -1;
    std::optional<SVGenericRange<int>> finalRange;
    VisitElementParagraphs(text, elements, SV::kForward, range,
                           [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& found) {
        const int foundLevel = found.GetOutlineLevel();
        // An element of level 3 is closed by levels 3 and 4 but not by 2. At level 1, a paragraph
        // of level 2 or more closes it, while among the lowest levels only the same element does,
        // so other level 1 paragraphs stay inside the stretch.
        const bool closes = (level != 1 || foundLevel > 1) ? foundLevel >= level : found == element;
        // Closing comes before opening because one paragraph can do both: with the element at 0
        // and 50, the second reports 0 to 50 and then opens a new stretch at 50.
        if (closes && open >= 0) {
            if (visitor({open, paragraph.start, false}, type, element) == kVisitorStop)
                return kVisitorStop;
            open = -1;
        }
        const SVParagraphSpec* spec = found.GetParagraphSpec();
        if (own && spec && spec->GetStyleSheetID().SameParagraphStyle(*own))
            open = paragraph.start;
        // The stretch that reaches the text's end has no closing paragraph, so it is kept until
        // the walk is over. If the walk ends before the text does, a stretch still open is not
        // reported.
        if (paragraph.flag && open >= 0)
            finalRange = SVGenericRange<int>{open, paragraph.end, true};
        return kVisitorContinue;
    });
    if (finalRange) {
        const SVElement copy = element;
        // This is the last call, so the visitor's answer is not used.
        visitor(*finalRange, type, copy);
    }
}

// Visits the outer paragraphs and, for those of a general element, the paragraphs of their column
// texts. The step calls the paragraph walk with itself as visitor; depth, current text, path and
// the stop flag are shared by reference between the two levels. The direction argument is ignored
// and both levels go forward.
void SVElementVisitors::VisitNestedElementParagraphs(SVGalleyText& text, const SVElementList* elements, int,
                                                     const SVGenericRange<int>& range, const NestedVisitor& visitor,
                                                     bool clip, const ColumnSource& columns)
{
    if (!elements)
        return;
    int depth = 0;
    std::vector<SVGenericRange<int>> path;
    SVGalleyText* current = &text;
    bool stopped = false;

    std::function<SVVisitorStatus(const SVGenericRange<int>&, SVElement::ClassType, const SVElement&)> step;
    step = [&](const SVGenericRange<int>& found, SVElement::ClassType type, const SVElement& element) {
        SVGenericRange<int> paragraph = found;
        // Clipping cuts the paragraph to the bounds that the range spec gives and drops the
        // end-of-text flag. The columns are still looked up by the unclipped start.
        if (clip) {
            const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(current, paragraph.start, 1);
            paragraph.start = std::max(paragraph.start, bare.start);
            paragraph.end = std::min(paragraph.end, bare.end);
            paragraph.flag = false;
        }
        // An outer paragraph resets the path to one range. The first column paragraph appends a
        // second, and later ones overwrite it, so inside a column the path is the outer paragraph
        // followed by the inner one.
        if (depth == 0)
            path.assign(1, paragraph);
        else if (static_cast<int>(path.size()) == depth)
            path.push_back(paragraph);
        else
            path[static_cast<std::size_t>(depth)] = paragraph;
        if (visitor(path, *current, type, element) == kVisitorStop) {
            stopped = true;
            return kVisitorStop;
        }
        // Columns are asked for only at depth 0, so a general element inside a column is not
        // opened in turn.
        if (depth != 0 || element.GetClassType() != SVElement::kGeneral || !columns)
            return kVisitorContinue;
        const std::vector<SVGalleyText*> texts = columns(*current, found.start);
        if (texts.empty())
            return kVisitorContinue;
        SVGalleyText* outer = current;
        depth = 1;
        for (SVGalleyText* column : texts) {
            if (!column)
                continue;
            current = column;
            VisitElementParagraphs(*column, elements, SV::kForward, {0, column->GetTextSize(), false}, step);
            // The paragraph walk returns nothing, so a stop inside a column is known only by this
            // flag; without it the next column would still be visited.
            if (stopped)
                break;
        }
        // Depth and text have to be put back before the outer walk goes on, or the next outer
        // paragraph would be taken for a column's.
        depth = 0;
        current = outer;
        return stopped ? kVisitorStop : kVisitorContinue;
    };
    VisitElementParagraphs(text, elements, SV::kForward, range, step);
}

// Going back from the offset, visits each paragraph whose level exceeds the highest met so far.
// From level 1, with levels 2, 1 and 3 found going back, it visits the 2 and the 3. The visitor
// answers false to stop.
void SVElementVisitors::VisitOutlineAncestors(const SVGalleyText& text, const SVElementList* elements, int offset,
                                              const AncestorVisitor& visitor, int floor)
{
    if (!elements || !visitor)
        return;
    // The highest level in the element list marks where to give up: once it is reached, no earlier
    // paragraph can exceed it.
    int highest = 1;
    for (int i = 0; i < elements->GetCount(); ++i)
        highest = std::max(highest, elements->GetElement(i)->GetOutlineLevel());

    std::scoped_lock textLock(text.GetMutex());
    const gal_locked<galley_rec> locked(text.GetGalleyRef());
    galley_rec* doc = locked.get();
    const int size = static_cast<int>(doc->text_size);
    const std::vector<VisitorStyleRun> here = CopyParagraphStyleRuns(doc, std::clamp(offset, 0, size), std::clamp(offset, 0, size));
    if (here.empty())
        return;
    const SVElement* own = ElementOfStyle(*elements, here.front().style);
    int level = own ? own->GetOutlineLevel() : 1;
    if (level >= highest)
        return;
    // Back from the paragraph at the offset, one paragraph at a time.
    for (int at = text.GetParagraphRange(std::clamp(offset, 0, size)).start; at > std::max(floor, 0);) {
        const SVGenericRange<int> paragraph = text.GetParagraphRange(at - 1);
        at = paragraph.start;
        const std::vector<VisitorStyleRun> runs = CopyParagraphStyleRuns(doc, paragraph.start, paragraph.start);
        const SVElement* element = runs.empty() ? nullptr : ElementOfStyle(*elements, runs.front().style);
        if (!element || element->GetOutlineLevel() <= level)
            continue;
        level = element->GetOutlineLevel();
        if (!visitor(paragraph, *element) || level >= highest)
            return;
    }
}

void SVElementVisitors::ScheduleOutlineUpdates(const SVGalleyText& text, const SVElementList* elements,
                                               SVSPParagraphDataMgr& runs, int offset,
                                               const std::function<void(const SVUUID&)>& schedule)
{
    if (!elements || !schedule)
        return;
    int earliest = -1;
    // Finds the first run with links that starts before the offset; both breaks count on the runs
    // being in text order. With none, the outline walk is spared.
    for (const SVSPParagraphRun& run : runs.GetRuns()) {
        if (run.GetRange().start >= offset)
            break;
        if (!run.GetLinks().empty()) {
            earliest = run.GetRange().start;
            break;
        }
    }
    if (earliest < 0)
        return;
    // The earliest linked run is the floor, since ancestors before it have no links to schedule.
    // With the offset at 500 and the first links at 120, the walk looks back no further than the
    // paragraph at 120.
    VisitOutlineAncestors(text, elements, offset, [&](const SVGenericRange<int>& paragraph, const SVElement&) {
        if (SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(paragraph.start))) {
            run->ForEachLink([&schedule](SVSPParagraphRun::Link& link) { schedule(link.GetID()); });
        }
        return true;
    }, earliest);
}
