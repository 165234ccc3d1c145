/*
 * Turns queued ranges of a text into spelling marks. Step feeds the queue when the option changes
 * or the caret moves, then hands over to the base class. ProcessRange widens a range to paragraphs
 * and either clears it or gives it to SpellCheckRange, which walks the findings and lets
 * MarkFinding mark or defer each one. SetMark is the one place that writes the formatting. The
 * choice between clearing and checking hangs on mCheckingOn, which after construction changes only
 * in Step.
 */
#include "model/spelling/SVSpellCheckProcessor.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"

#include <algorithm>
#include <utility>

namespace {

using Range = SVGenericRange<int>;
namespace range = sv::textinterface::range;

bool IsResolved(const Range& r) { return r.start != kUnresolvedRangeStart; }

} // namespace

// Reading the option here keeps the first Step from taking an unchanged option for a change and
// queuing the whole text.
SVSpellCheckProcessor::SVSpellCheckProcessor(SVTextInterface* text, std::shared_ptr<SVGalleyTextSpellMgr> manager,
                                             bool registerProcessor)
    : SVTextProcessor(text, registerProcessor), mManager(std::move(manager)),
      mCheckingOn(SVSpellCheckEngine().GetCheckAsYouType()) {
    StartTimer(kTicksPerSecond);
}

SVSpellCheckProcessor::~SVSpellCheckProcessor() = default;

SVGenericRange<int> SVSpellCheckProcessor::GetCaretWord() const {
    const SVTextInterface* text = GetTextInterface();
    if (!text)
        return {kUnresolvedRangeStart, 0, false};
    return text->GetRange(SVWordRangeSpec(range::SELECTION));
}

void SVSpellCheckProcessor::QueueWholeText(bool priority) {
    const SVTextInterface* text = GetTextInterface();
    if (!text)
        return;
    const Range document = text->GetRange(range::DOCUMENT);
    if (IsResolved(document) && !document.IsEmpty())
        GetRegion(priority).AddRange({document.start, document.end, false});
}

bool SVSpellCheckProcessor::HasPendingWork() const {
    const SVTextInterface* text = GetTextInterface();
    if (!IsEnabled() || !text)
        return false;
    // Background ranges count only once the priority region is empty, even if the priority ranges
    // lie outside the visible text.
    const SVRangeRegion& work = GetPriorityRegion().empty() ? GetBackgroundRegion() : GetPriorityRegion();
    const Range visible = text->GetRange(range::VISIBLE);
    if (!IsResolved(visible))
        return false;
    const SVRangeRegion left = work.Intersection({std::min(visible.start, visible.end),
                                                  std::max(visible.start, visible.end), false});
    if (left.empty())
        return false;
    if (left.size() >= 2)
        return true;
    // With the caret's word at 10 to 15, a single range 10 to 15 gives false, while 10 to 40 gives
    // true.
    const Range word = GetCaretWord();
    return !(left.front().start == word.start && left.front().end == word.end);
}

void SVSpellCheckProcessor::Step(int budget) {
    if (IsEnabled() && GetTextInterface() && !IsProcessing()) {
        // The option is polled here, since Notify ignores what it receives. A change in either
        // direction queues the whole text, because ProcessRange has to mark it or clear it.
        const bool now = SVSpellCheckEngine().GetCheckAsYouType();
        if (now != mCheckingOn) {
            mCheckingOn = now;
            QueueWholeText(false);
        }
        const Range word = GetCaretWord();
        // The start alone identifies the word, so a word that grows from 10 to 14 into 10 to 15 is
        // not queued here again.
        if (IsResolved(word) && word.start != mLastCaretWordStart) {
            if (!word.IsEmpty())
                GetRegion(false).AddRange({std::min(word.start, word.end), std::max(word.start, word.end), false});
            mLastCaretWordStart = word.start;
        }
    }
    // Runs even when the block above was skipped; those conditions guard only the queuing.
    SVTextProcessor::Step(budget);
}

void SVSpellCheckProcessor::ProcessRange(const SVGenericRange<int>& r, std::vector<SVGenericRange<int>>* deferred) {
    SVTextInterface* text = GetTextInterface();
    if (!text || !IsResolved(text->GetRange(range::DOCUMENT)))
        return;
    const Range first = text->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(r.start)));
    const Range last = text->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(std::max(r.start, r.end))));
    if (!IsResolved(first) || !IsResolved(last))
        return;
    // A queued 12 to 14 inside a paragraph at 0 to 40 becomes 0 to 40.
    const Range widened{std::min(first.start, r.start), std::max(last.end, r.end), false};
    const SVTextUpdateGuard batch(text, 0);
    if (!mCheckingOn)
        ClearMisspelledWords(widened);
    else
        SpellCheckRange(widened, deferred, kSpellContextBackground);
}

std::vector<SVSpellResult> SVSpellCheckProcessor::CheckRange(const SVRangeSpec& spec, SVSpellCheckContext context) {
    // Without a manager there are no findings, so SpellCheckRange clears its whole range.
    if (!mManager)
        return {};
    return mManager->CheckRange(spec, context);
}

void SVSpellCheckProcessor::Notify(const SVNotification& notification) { static_cast<void>(notification); }

void SVSpellCheckProcessor::ClearMisspelledWords(const SVGenericRange<int>& r) { SetMark(r, kClean); }

void SVSpellCheckProcessor::SpellCheckRange(const SVGenericRange<int>& r, std::vector<SVGenericRange<int>>* deferred,
                                            SVSpellCheckContext context) {
    const std::vector<SVSpellResult> results = CheckRange(SVRangeSpec(r.start, r.end), context);
    // pos is the end of the part already settled, which relies on findings in ascending order. For
    // 0 to 20 with one finding at 5 to 8, 0 to 5 is cleared, 5 to 8 is marked and the last call
    // clears 8 to 20.
    int pos = r.start;
    for (const SVSpellResult& result : results) {
        // A restart belongs to the interactive walk; it marks nothing.
        if (result.kind == kSpellNoProblem || result.kind == kSpellRestart)
            continue;
        pos = MarkFinding(pos, deferred, result);
    }
    SetMark({pos, r.end, false}, kClean);
}

int SVSpellCheckProcessor::MarkFinding(int pos, std::vector<SVGenericRange<int>>* deferred, const SVSpellResult& result) {
    const SVTextInterface* text = GetTextInterface();
    const Range selection = text->GetRange(range::SELECTION);
    // Applies to a bare caret, not to a selection with an extent. Both edges count: for a finding
    // at 5 to 8 the caret may stand at 5 or at 8.
    if (deferred && mDeferCaretWord && IsResolved(selection) && selection.start >= selection.end &&
        result.start <= selection.start && selection.start <= result.end) {
        const Range word = GetCaretWord();
        if (!IsResolved(word) || word.IsEmpty())
            return pos;
        // Removes a mark left by an earlier pass. pos stays where it was, so the next clearing
        // covers this word too.
        SetMark(word, kClean);
        deferred->push_back(word);
        return pos;
    }
    SetMark({pos, result.start, false}, kClean);
    SetMark({result.start, result.end, false}, kMarked);
    // An overlapping finding that ends earlier must not move pos back, or the final clearing would
    // wipe marks just set.
    return std::max(pos, result.end);
}

void SVSpellCheckProcessor::SetMark(const SVGenericRange<int>& r, std::int32_t value) {
    SVTextInterface* text = GetTextInterface();
    // Empty ranges are normal here: a finding that starts at pos leaves no gap to clear.
    if (!text || r.start >= r.end)
        return;
    const SVRangeSpec spec(r.start, r.end);
    const SVFontDesc now = text->GetFontDesc(spec);
    if (now.IsAdornmentStyleValid() && now.GetAdornmentStyle() == value)
        return;
    // Comes after the comparison, so a range that needed no write is not reported as changed.
    ExtendChangedRange(r);
    const SVFontDesc mark = SVFontDesc::OnlyAdornmentStyle(value);
    // A mark is formatting only: the Galley text's direct road records no undo step, stamps no
    // revision and reports no change of the document.
    if (auto* galley = dynamic_cast<SVGalleyText*>(text))
        galley->ApplyFontDescDirect(mark, spec, false);
    else
        text->SetFontDesc(mark, spec, false);
}
