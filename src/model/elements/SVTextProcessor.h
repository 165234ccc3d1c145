#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/text/regions/SVRangeRegion.h"

#include <memory>
#include <vector>

class SVTextInterface;
class SVTextProcessorRegistry;

// Base of the background processors that work through a text a little at a time on a timer
// (automatic CONT'D, automatic cast lists, spelling as you type). A processor keeps two regions
// of text still to be processed, the background region and the priority region; each tick hands
// at most a budget of characters of one of them, in order, to the subclass's ProcessRange.
// Edits of the text shift both regions and queue the edited span with priority.
//
// A processor is switched off until its owner switches it on. It may be entered in the
// process-wide registry, which can switch all its processors off, hold them during bulk edits
// and pass the text's edits and re-processing requests on to them. Main thread only.
//
// The text is not owned; the owner rebinds or destroys the processor before the text goes.
class SVTextProcessor : public SVPeriodicAction {
public:
    // Characters handed to ProcessRange per tick unless a subclass says otherwise.
    static constexpr int kDefaultBudget = 600;
    // How far an edited span is widened each way (within its paragraphs) before it is queued.
    static constexpr int kEditWindowMargin = 2;

    // Enters the processor in the registry when registerProcessor is true.
    SVTextProcessor(SVTextInterface* text, bool registerProcessor);
    // Stops the timer, then leaves the registry.
    ~SVTextProcessor() override;
    SVTextProcessor(const SVTextProcessor&) = delete;
    SVTextProcessor& operator=(const SVTextProcessor&) = delete;

    // ---- the processor's operations, in the order subclasses override them ----

    // One tick: Step with the budget.
    void TakeAction() override;
    // False: the processors wait while the writer types.
    bool RunsWhileTyping() const override;
    // Enabled, and the work region (the priority region when it is not empty, else the
    // background region), cut to the visible text when visible-only, is not empty.
    virtual bool HasPendingWork() const;
    // The processor's own switch and, for a registered processor, the registry's switch.
    virtual bool IsEnabled() const;
    // Queues the range in the priority region (priority true) or the background region. Nothing
    // is queued while the processor is processing or is switched off, nor an empty or
    // unresolved range.
    virtual void AddDirtyRange(const SVGenericRange<int>& range, bool priority);
    // The subclass's work on one range; it may hand back ranges to process at a later tick
    // (deferred is null when the caller keeps none).
    virtual void ProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred) = 0;
    // Characters per tick.
    virtual int GetBudget() const;
    // When enabled: drops the queued work past the end of the text; takes the priority region
    // when it is not empty, else the background region; cuts its ranges to the visible text when
    // visible-only; hands them in
    // order to ProcessRange until the budget is spent (the last one cut to what is left), each
    // taken out of the region first; queues the deferred ranges in the background region. When
    // nothing was processed, the priority ranges move to the background region. Finally the
    // changed range is redrawn when it overlaps the visible text, and emptied.
    virtual void Step(int budget);
    // The span an edit queues: the edited span widened by kEditWindowMargin each way, not past
    // the paragraphs it touches, clamped to the document. Unresolved when the text is not.
    virtual SVGenericRange<int> GetEditWindow(const SVGenericRange<int>& edited) const;

    // The periodic action's pending query is HasPendingWork.
    bool IsActionPending() const override;

    // A pass over the whole text at once when enabled (ProcessRange with no deferred list), for
    // instance once a document has finished opening. While the registry holds a registered
    // processor it is only marked dirty.
    virtual void ProcessWholeText();
    // Takes out of the text everything the processor put into it (the automatic CONT'Ds of the
    // CONT'D processor). A processor that adds nothing of its own has nothing to take out.
    virtual void ClearAll() {}

    // ---- edits of the text ----

    // The text changed over [position, position + length): the edit window of that span is
    // queued (in the priority region unless priority is false). While the registry holds its
    // processors, a registered processor only marks itself dirty instead. Ignored while the
    // processor is switched off or is processing (its own changes are not queued again).
    void TextChanged(int position, int length, bool priority = true);
    // Moves both regions and the changed range for an insertion of amount characters at the
    // offset (amount > 0) or a deletion of -amount characters from the offset (amount < 0), as
    // the text engine reports its edits: an insertion inside or at either end of a range grows
    // it and moves every later range; a deletion trims the ranges that overlap it, drops the
    // ranges inside it and moves every later range back.
    void ShiftRanges(int offset, int amount);

    // ---- state ----

    SVTextInterface* GetTextInterface() const { return mText; }
    // Binds the processor to another text (or to none); the queued work and the changed range of
    // the old text are dropped.
    void SetTextInterface(SVTextInterface* text);

    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsVisibleOnly() const { return mVisibleOnly; }
    void SetVisibleOnly(bool visibleOnly) { mVisibleOnly = visibleOnly; }
    // True while the processor hands ranges to ProcessRange.
    bool IsProcessing() const { return mProcessing; }
    bool IsRegistered() const { return mRegistered; }
    // Set by an edit that came while the registry held its processors.
    bool IsMarkedDirty() const { return mDirty; }

    const SVRangeRegion& GetBackgroundRegion() const { return mBackground; }
    const SVRangeRegion& GetPriorityRegion() const { return mPriority; }
    const SVRangeRegion& GetRegion(bool priority) const { return priority ? mPriority : mBackground; }

    // The accumulated range of text the processor changed: the union with the range; an empty
    // changed range takes the range as it is.
    void ExtendChangedRange(const SVGenericRange<int>& range);
    const SVGenericRange<int>& GetChangedRange() const { return mChangedRange; }

    // ---- the process-wide registry ----

    static SVTextProcessorRegistry& GetRegistry();
    // While off, the registered processors do not run.
    static void SetRegistryEnabled(bool enabled);
    // Holds the registered processors: edits only mark them dirty until the last Release, which
    // runs every dirty processor once over its whole text.
    static void Hold();
    static void Release();
    // Tells every processor of the registry bound to the text that the range changed (TextChanged
    // over it; flag true queues it with priority).
    static void NotifyTextChanged(SVTextProcessorRegistry& registry, const SVTextInterface* text,
                                  const SVGenericRange<int>& range, bool flag);

protected:
    SVRangeRegion& GetRegion(bool priority) { return priority ? mPriority : mBackground; }
    // Replaces the timer that calls TakeAction (null stops it).
    void SetInvoker(std::unique_ptr<SVPeriodicActionInvoker> invoker);
    // A repeating timer at the rate (calls per second) from the periodic-action factory; without
    // a factory the processor gets no timer.
    void StartTimer(double rate);
    bool HasTimer() const { return mInvoker != nullptr; }
    // Takes the range out of both regions, keeping what lies on either side of it.
    void RemoveFromRegions(const SVGenericRange<int>& range);
    // ProcessRange with the processing flag set (edits it makes are not queued again).
    void RunProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred);

private:
    friend class SVTextProcessorRegistry;

    // The held registry's release: a dirty processor runs once over its whole text.
    void RunIfDirty();
    // The document, cut to the visible text when visible-only.
    SVGenericRange<int> GetWorkWindow() const;

    SVTextInterface* mText;
    bool mEnabled = false;
    bool mVisibleOnly = true;
    // Declared background first, priority second: the region flag of AddDirtyRange means priority.
    SVRangeRegion mBackground;
    SVRangeRegion mPriority;
    SVGenericRange<int> mChangedRange;
    bool mProcessing = false;
    bool mRegistered = false;
    bool mDirty = false;
    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
};
