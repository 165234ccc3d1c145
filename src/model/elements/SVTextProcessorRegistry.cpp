/*
 * Keeps a list of unowned processors and passes edits, processing requests and hold releases on to
 * them. Work run from here can destroy, rebind or add processors, so loops walk a copy of the list
 * and check each pointer against the live one before using it. Holds are counted, and the release
 * that brings the count to zero runs the processors marked dirty meanwhile.
 */
#include "model/elements/SVTextProcessorRegistry.h"

#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/elements/SVTextProcessor.h"

#include <algorithm>

SVTextProcessorRegistry::SVTextProcessorRegistry() = default;

SVTextProcessorRegistry::~SVTextProcessorRegistry() = default;

void SVTextProcessorRegistry::Add(SVTextProcessor* processor) {
    if (processor && !Contains(processor))
        mProcessors.push_back(processor);
}

void SVTextProcessorRegistry::Remove(SVTextProcessor* processor) { std::erase(mProcessors, processor); }

bool SVTextProcessorRegistry::Contains(const SVTextProcessor* processor) const {
    return std::find(mProcessors.begin(), mProcessors.end(), processor) != mProcessors.end();
}

// Null gives an empty list, even when some processors are bound to no text.
std::vector<SVTextProcessor*> SVTextProcessorRegistry::GetProcessors(const SVTextInterface* text) const {
    std::vector<SVTextProcessor*> bound;
    if (!text)
        return bound;
    for (SVTextProcessor* processor : mProcessors)
        if (processor->GetTextInterface() == text)
            bound.push_back(processor);
    return bound;
}

void SVTextProcessorRegistry::ForEachProcessor(const SVTextInterface* text,
                                               const std::function<void(SVTextProcessor&)>& function) const {
    // Contains compares addresses without dereferencing, so it must come before the
    // GetTextInterface call: an earlier callback may have destroyed this processor. One added
    // during the loop is not visited.
    for (SVTextProcessor* processor : GetProcessors(text))
        if (Contains(processor) && processor->GetTextInterface() == text)
            function(*processor);
}

void SVTextProcessorRegistry::Hold() { ++mHoldCount; }

void SVTextProcessorRegistry::Release() {
    // A release without a hold is ignored. After two holds, the first release takes the count from
    // 2 to 1 and returns; the second reaches 0 and runs the loop.
    if (mHoldCount == 0 || --mHoldCount > 0)
        return;
    const std::vector<SVTextProcessor*> processors = mProcessors;
    // When the loop stops early, the processors not reached keep their dirty mark for the release
    // that ends the new hold.
    for (SVTextProcessor* processor : processors) {
        // A processor's work may hold the registry again, or destroy other processors.
        if (IsHeld())
            return;
        if (Contains(processor))
            processor->RunIfDirty();
    }
}

void SVTextProcessorRegistry::ShiftRanges(const SVTextInterface* text, int offset, int amount) {
    if (amount == 0)
        return;
    // Shift first, since the edited span is in offsets of the text after the edit: inserting 5 at
    // 3 moves queued 10-20 to 15-25, then queues the window around 3-8. A deletion queues the
    // window around its offset.
    ForEachProcessor(text, [&](SVTextProcessor& processor) {
        processor.ShiftRanges(offset, amount);
        processor.TextChanged(offset, std::max(amount, 0));
    });
}

void SVTextProcessorRegistry::ProcessRange(const SVTextInterface* text, const SVGenericRange<int>& range) {
    if (range.start == kUnresolvedRangeStart)
        return;
    ForEachProcessor(text, [&](SVTextProcessor& processor) {
        if (!processor.IsEnabled())
            return;
        if (IsHeld()) {
            processor.mDirty = true; // the release runs it over the whole text
            return;
        }
        // Read for each processor, as the one before may have changed the text's length.
        const SVGenericRange<int> document = text->GetRange(sv::textinterface::range::DOCUMENT);
        if (document.start == kUnresolvedRangeStart)
            return;
        // In a document 0-100, 120-90 becomes 90-100, and 120-130 becomes the empty 100-100, which
        // is still handed on.
        const SVGenericRange<int> clamped{std::clamp(std::min(range.start, range.end), document.start, document.end),
                                          std::clamp(std::max(range.start, range.end), document.start, document.end),
                                          false};
        processor.RunProcessRange(clamped, nullptr);
    });
}
