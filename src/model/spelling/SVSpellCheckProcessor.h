#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVObserver.h"
#include "core/strings/SVSpellCheckEngineImp.h"
#include "core/strings/SVSpellResult.h"
#include "model/elements/SVTextProcessor.h"

#include <memory>
#include <vector>

class SVGalleyTextSpellMgr;
class SVNotification;
class SVRangeSpec;

// Checks the spelling of a text a little at a time on a twice-a-second timer and marks each
// finding with the character format's adornment style (-1 a finding, 0 clean). Ranges are widened
// to whole paragraphs, so the spell manager always sees whole sentences. The marks are formatting
// only: no undo step, no modification of the document, and only where the stored adornment
// differs from the wanted one, so a steady text is never written or redrawn.
//
// While the caret sits in a word with a finding, that word is left unmarked and queued again
// (defer caret word); the small edit field switches this off when editing ends.
class SVSpellCheckProcessor : public SVTextProcessor, public SVObserver {
public:
    static constexpr double kTicksPerSecond = 2.0;
    static constexpr std::int32_t kMarked = -1;
    static constexpr std::int32_t kClean = 0;

    SVSpellCheckProcessor(SVTextInterface* text, std::shared_ptr<SVGalleyTextSpellMgr> manager, bool registerProcessor);
    ~SVSpellCheckProcessor() override;

    // False when switched off or when nothing queued meets the visible text; with one range
    // left, false when it is exactly the caret's word (only that word waits).
    bool HasPendingWork() const override;
    // The paragraphs around the range, checked and marked (or cleared when checking as you
    // type is off) inside one update batch.
    void ProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred) override;
    // Notices a change of the check-as-you-type option and a caret that moved to another word
    // (both queued directly), then the base's step.
    void Step(int budget) override;
    virtual std::vector<SVSpellResult> CheckRange(const SVRangeSpec& range, SVSpellCheckContext context);
    void Notify(const SVNotification& notification) override;
    virtual void ClearMisspelledWords(const SVGenericRange<int>& range);
    // Marks the findings of the range (all kinds alike) and clears the rest of it.
    virtual void SpellCheckRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred,
                                 SVSpellCheckContext context);

    void SetDeferCaretWord(bool defer) { mDeferCaretWord = defer; }
    bool GetDeferCaretWord() const { return mDeferCaretWord; }
    const std::shared_ptr<SVGalleyTextSpellMgr>& GetManager() const { return mManager; }

protected:
    // The word around the selection, resolved; unresolved without a text.
    SVGenericRange<int> GetCaretWord() const;
    // The whole text queued in the background (or priority) region, bypassing the processing
    // switch of AddDirtyRange.
    void QueueWholeText(bool priority);
    // Sets the adornment style over the range unless it already holds it throughout.
    void SetMark(const SVGenericRange<int>& range, std::int32_t value);

private:
    int MarkFinding(int pos, std::vector<SVGenericRange<int>>* deferred, const SVSpellResult& result);

    std::shared_ptr<SVGalleyTextSpellMgr> mManager;
    bool mCheckingOn;
    bool mDeferCaretWord = true;
    int mLastCaretWordStart = -1;
};
