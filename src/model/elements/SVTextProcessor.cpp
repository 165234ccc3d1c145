#include "model/elements/SVTextProcessor.h"

#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVTextProcessorRegistry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

using Range = SVGenericRange<int>;
namespace range = sv::textinterface::range;

constexpr Range kUnresolved{kUnresolvedRangeStart, 0, false};

bool IsResolved(const Range& r) { return r.start != kUnresolvedRangeStart; }

bool Overlaps(const Range& a, const Range& b) { return a.start < b.end && a.end > b.start; }

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX - 1));
}

// Where an offset goes when amount characters are inserted at the offset of an edit; a start at
// the insertion stays (the range grows), an end there moves.
int MovedByInsertion(int value, int at, int amount, bool isEnd) {
    const bool moves = isEnd ? value >= at : value > at;
    return moves ? ClampToInt(static_cast<std::int64_t>(value) + amount) : value;
}

// Where an offset goes when [from, to) is removed: offsets inside collapse to from.
int MovedByDeletion(int value, int from, int to) {
    if (value <= from)
        return value;
    if (value >= to)
        return ClampToInt(static_cast<std::int64_t>(value) - (static_cast<std::int64_t>(to) - from));
    return from;
}

Range Shifted(const Range& r, int offset, int amount) {
    if (amount > 0)
        return {MovedByInsertion(r.start, offset, amount, false), MovedByInsertion(r.end, offset, amount, true), false};
    const int to = ClampToInt(static_cast<std::int64_t>(offset) - amount);
    return {MovedByDeletion(r.start, offset, to), MovedByDeletion(r.end, offset, to), false};
}

void ShiftRegion(SVRangeRegion& region, int offset, int amount) {
    for (Range& r : region)
        r = Shifted(r, offset, amount);
    region.Normalize(); // drops the ranges a deletion emptied, merges those it made touch
}

// Takes the span out of the region, keeping what lies on either side of it.
void RemoveSpan(SVRangeRegion& region, const Range& span) {
    std::vector<Range> kept;
    kept.reserve(region.size() + 1);
    for (const Range& r : region) {
        if (!Overlaps(r, span)) {
            kept.push_back(r);
            continue;
        }
        if (r.start < span.start)
            kept.push_back({r.start, span.start, false});
        if (span.end < r.end)
            kept.push_back({span.end, r.end, false});
    }
    region.assign(kept.begin(), kept.end());
}

// A range with its ends in order; unresolved stays unresolved.
Range Ordered(const Range& r) {
    if (!IsResolved(r))
        return kUnresolved;
    return {std::min(r.start, r.end), std::max(r.start, r.end), false};
}

// Sets a flag for the lifetime of the object and puts back the value it had.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : mFlag(flag), mOld(std::exchange(flag, true)) {}
    ~FlagScope() { mFlag = mOld; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
    bool mOld;
};

} // namespace

SVTextProcessor::SVTextProcessor(SVTextInterface* text, bool registerProcessor) : mText(text) {
    if (registerProcessor) {
        GetRegistry().Add(this);
        mRegistered = true;
    }
}

SVTextProcessor::~SVTextProcessor() {
    mInvoker.reset();
    if (mRegistered)
        GetRegistry().Remove(this);
}

void SVTextProcessor::TakeAction() { Step(GetBudget()); }

bool SVTextProcessor::RunsWhileTyping() const { return false; }

bool SVTextProcessor::HasPendingWork() const {
    if (!IsEnabled() || !mText)
        return false;
    const SVRangeRegion& work = mPriority.empty() ? mBackground : mPriority;
    if (work.empty())
        return false;
    if (!mVisibleOnly)
        return true;
    const Range visible = mText->GetRange(range::VISIBLE);
    return IsResolved(visible) && work.Intersects(visible);
}

bool SVTextProcessor::IsEnabled() const { return mEnabled && (!mRegistered || GetRegistry().IsEnabled()); }

void SVTextProcessor::AddDirtyRange(const SVGenericRange<int>& range, bool priority) {
    if (mProcessing || !mEnabled)
        return;
    const Range ordered = Ordered(range);
    if (!IsResolved(ordered) || ordered.IsEmpty())
        return;
    GetRegion(priority).AddRange(ordered);
}

int SVTextProcessor::GetBudget() const { return kDefaultBudget; }

void SVTextProcessor::Step(int budget) {
    // A step inside the processor's own ProcessRange would hand it overlapping work.
    if (!IsEnabled() || !mText || mProcessing)
        return;
    SVTextInterface* const text = mText;
    // Work past the end of the text can never be done.
    const Range document = text->GetRange(range::DOCUMENT);
    if (IsResolved(document)) {
        mBackground = mBackground.Intersection(document);
        mPriority = mPriority.Intersection(document);
    }
    const bool priority = !mPriority.empty();
    std::vector<Range> deferred;
    bool processed = false;
    int left = std::max(budget, 0);
    while (left > 0) {
        // Read afresh for every range: the work of the previous one may have edited the text,
        // which moved the regions and the document end.
        const Range window = GetWorkWindow();
        if (!IsResolved(window) || window.IsEmpty())
            break;
        const SVRangeRegion work = GetRegion(priority).Intersection(window);
        if (work.empty())
            break;
        Range piece = work.front();
        if (piece.GetLength() > left)
            piece.end = piece.start + left;
        RemoveSpan(GetRegion(priority), piece);
        left -= piece.GetLength();
        processed = true;
        RunProcessRange(piece, &deferred);
        if (mText != text) {
            // The work bound the processor to another text: what it left is of the old one.
            mChangedRange = Range();
            return;
        }
    }
    // Deferred work waits in the background region: queued with priority again it would keep
    // the background region waiting for as long as the subclass defers it.
    for (const Range& later : deferred) {
        const Range ordered = Ordered(later);
        if (IsResolved(ordered) && !ordered.IsEmpty())
            mBackground.AddRange(ordered);
    }
    if (!processed && priority) {
        for (const Range& r : mPriority)
            mBackground.AddRange(r);
        mPriority.clear();
    }
    if (IsResolved(mChangedRange) && !mChangedRange.IsEmpty()) {
        const Range visible = text->GetRange(range::VISIBLE);
        if (IsResolved(visible) && Overlaps(mChangedRange, visible)) {
            text->InvalidateRange(SVRangeSpec(mChangedRange));
            // What the work changed is on the screen: it is drawn again, not only laid out.
            text->InvalidateView();
        }
    }
    mChangedRange = Range();
}

SVGenericRange<int> SVTextProcessor::GetEditWindow(const SVGenericRange<int>& edited) const {
    if (!mText)
        return kUnresolved;
    const Range document = mText->GetRange(range::DOCUMENT);
    const Range span = Ordered(edited);
    if (!IsResolved(document) || !IsResolved(span))
        return kUnresolved;
    const int start = std::clamp(span.start, document.start, document.end);
    const int end = std::clamp(span.end, document.start, document.end);
    // The paragraphs the span touches: the one holding its first character and the one holding
    // its last (for a caret, the one holding the caret).
    const Range first = mText->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(start)));
    const Range last = mText->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(end > start ? end - 1 : start)));
    int from = std::max(start - kEditWindowMargin, document.start);
    int to = std::min(end, document.end - kEditWindowMargin) + kEditWindowMargin;
    if (IsResolved(first))
        from = std::max(from, std::min(first.start, start));
    if (IsResolved(last))
        to = std::min(to, std::max(last.end, end));
    return {from, to, false};
}

bool SVTextProcessor::IsActionPending() const { return HasPendingWork(); }

void SVTextProcessor::TextChanged(int position, int length, bool priority) {
    if (mProcessing || !mEnabled || !mText)
        return;
    if (mRegistered && GetRegistry().IsHeld()) {
        mDirty = true;
        return;
    }
    const Range edited{position, ClampToInt(static_cast<std::int64_t>(position) + std::max(length, 0)), false};
    AddDirtyRange(GetEditWindow(edited), priority);
}

void SVTextProcessor::ShiftRanges(int offset, int amount) {
    if (amount == 0)
        return;
    ShiftRegion(mBackground, offset, amount);
    ShiftRegion(mPriority, offset, amount);
    if (IsResolved(mChangedRange) && !mChangedRange.IsEmpty())
        mChangedRange = Shifted(mChangedRange, offset, amount);
}

void SVTextProcessor::SetTextInterface(SVTextInterface* text) {
    mText = text;
    mBackground.clear();
    mPriority.clear();
    mChangedRange = Range();
    mDirty = false;
}

void SVTextProcessor::ExtendChangedRange(const SVGenericRange<int>& range) {
    const Range ordered = Ordered(range);
    if (!IsResolved(ordered))
        return;
    if (!IsResolved(mChangedRange) || mChangedRange.IsEmpty()) {
        mChangedRange = ordered;
        return;
    }
    mChangedRange = {std::min(mChangedRange.start, ordered.start), std::max(mChangedRange.end, ordered.end), false};
}

SVTextProcessorRegistry& SVTextProcessor::GetRegistry() {
    static SVTextProcessorRegistry registry;
    return registry;
}

void SVTextProcessor::SetRegistryEnabled(bool enabled) { GetRegistry().SetEnabled(enabled); }

void SVTextProcessor::Hold() { GetRegistry().Hold(); }

void SVTextProcessor::Release() { GetRegistry().Release(); }

void SVTextProcessor::NotifyTextChanged(SVTextProcessorRegistry& registry, const SVTextInterface* text,
                                        const SVGenericRange<int>& range, bool flag) {
    const Range ordered = Ordered(range);
    if (!IsResolved(ordered))
        return;
    registry.ForEachProcessor(text, [&](SVTextProcessor& processor) {
        processor.TextChanged(ordered.start, ordered.GetLength(), flag);
    });
}

void SVTextProcessor::SetInvoker(std::unique_ptr<SVPeriodicActionInvoker> invoker) { mInvoker = std::move(invoker); }

void SVTextProcessor::StartTimer(double rate) {
    mInvoker.reset();
    if (const auto& factory = SVPeriodicActionFactory::GetInstance())
        mInvoker = factory->CreateRepeatingInvoker(this, rate);
}

void SVTextProcessor::RunProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred) {
    FlagScope processing(mProcessing);
    ProcessRange(range, deferred);
}

void SVTextProcessor::RemoveFromRegions(const SVGenericRange<int>& range) {
    const Range ordered = Ordered(range);
    if (!IsResolved(ordered) || ordered.IsEmpty())
        return;
    RemoveSpan(mBackground, ordered);
    RemoveSpan(mPriority, ordered);
}

void SVTextProcessor::ProcessWholeText() {
    if (!mText || !IsEnabled())
        return;
    if (mRegistered && GetRegistry().IsHeld()) {
        mDirty = true;
        return;
    }
    const Range document = mText->GetRange(range::DOCUMENT);
    if (IsResolved(document))
        RunProcessRange(document, nullptr);
}

void SVTextProcessor::RunIfDirty() {
    if (!std::exchange(mDirty, false) || !mText)
        return;
    const Range document = mText->GetRange(range::DOCUMENT);
    if (!IsResolved(document))
        return;
    if (IsEnabled())
        RunProcessRange(document, nullptr);
    else
        AddDirtyRange(document, false); // the registry is switched off: done when it is on again
}

SVGenericRange<int> SVTextProcessor::GetWorkWindow() const {
    const Range document = mText->GetRange(range::DOCUMENT);
    if (!IsResolved(document) || !mVisibleOnly)
        return document;
    const Range visible = Ordered(mText->GetRange(range::VISIBLE));
    if (!IsResolved(visible))
        return kUnresolved;
    return {std::max(document.start, visible.start), std::min(document.end, visible.end), false};
}
