#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstddef>
#include <functional>
#include <vector>

class SVTextInterface;
class SVTextProcessor;

// The process-wide list of background text processors (SVTextProcessor::GetRegistry). It switches
// them all off and on, holds them during bulk edits, and passes a text's edits and re-processing
// requests on to the processors bound to that text. Processors enter it when they are made with
// registration and leave it when destroyed. Main thread only.
//
// Every pass over the processors works on a copy of the list and skips processors that left the
// registry meanwhile, so a processor may be made or destroyed by another one's work.
class SVTextProcessorRegistry {
public:
    SVTextProcessorRegistry();
    ~SVTextProcessorRegistry();
    SVTextProcessorRegistry(const SVTextProcessorRegistry&) = delete;
    SVTextProcessorRegistry& operator=(const SVTextProcessorRegistry&) = delete;

    // Entering twice, or leaving when absent, changes nothing.
    void Add(SVTextProcessor* processor);
    void Remove(SVTextProcessor* processor);
    bool Contains(const SVTextProcessor* processor) const;
    std::size_t GetCount() const { return mProcessors.size(); }
    // The registered processors bound to the text, in the order they entered.
    std::vector<SVTextProcessor*> GetProcessors(const SVTextInterface* text) const;
    // Calls the function for each processor bound to the text that is still registered.
    void ForEachProcessor(const SVTextInterface* text, const std::function<void(SVTextProcessor&)>& function) const;

    // While off, the registered processors do not run (on at start).
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    // While the count is above 0, edits only mark the processors dirty. The Release that brings
    // it back to 0 runs every dirty processor once over its whole text; a Release without a
    // Hold changes nothing.
    int GetHoldCount() const { return mHoldCount; }
    bool IsHeld() const { return mHoldCount > 0; }
    void Hold();
    void Release();

    // An insertion (amount > 0) or deletion (amount < 0) at the offset of the text: each
    // processor bound to it shifts its pending ranges and queues the edited span (the inserted
    // text, or a caret where text was removed) through TextChanged.
    void ShiftRanges(const SVTextInterface* text, int offset, int amount);
    // Each enabled processor bound to the text processes the range (cut to the text) again at
    // once, ProcessRange with no deferred list: for instance the whole text after it was read.
    // While the registry holds its processors they are only marked dirty.
    void ProcessRange(const SVTextInterface* text, const SVGenericRange<int>& range);

private:
    std::vector<SVTextProcessor*> mProcessors;
    bool mEnabled = true;
    int mHoldCount = 0;
};
