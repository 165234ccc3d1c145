#pragma once

#include "core/geometry/SVGenericRange.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/walk/SVStyleRun.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class SVGalleyText;
class SVRangeSpec;

// Walks the style runs of a range of a text, forward, or backward when asked. The walker holds
// the text's lock and its engine record locked from construction to destruction. Each step
// reads the run list afresh at the offset the last run left, so a caller may change the formats
// of the run it holds (SVStyleRun::SetTagValue) without derailing the walk.
class SVStyleWalker {
public:
    SVStyleWalker(SVGalleyText& text, const SVRangeSpec& range, bool backward = false);
    ~SVStyleWalker();
    SVStyleWalker(const SVStyleWalker&) = delete;
    SVStyleWalker& operator=(const SVStyleWalker&) = delete;

    // The walked range (clamped to the text); unresolved ranges walk nothing.
    const SVGenericRange<int>& GetRange() const { return mRange; }
    // The next run (a maximal stretch of one format, clipped to the range), valid until the next
    // call; null past the range's end (its start when walking backward). An empty range gives no
    // run.
    SVStyleRun* Next();

    // The paragraph format where the current run starts (Next must have given a run), read when
    // first asked for the run: justification (0 left, 1 centre, 2 right, 3 full), indents, space
    // before and leading, in engine units.
    int GetAlignment() const;
    std::int64_t GetLeftIndent() const;
    std::int64_t GetRightIndent() const;
    std::int64_t GetFirstIndent() const;
    std::int64_t GetSpaceBefore() const;
    std::int64_t GetLeading() const;

private:
    const par_info& CurrentParagraph() const;

    SVGalleyText& mText;
    std::unique_lock<std::recursive_timed_mutex> mTextLock;
    gal_locked<galley_rec> mDoc;
    SVGenericRange<int> mRange;
    bool mBackward;
    int mPosition;
    std::optional<SVStyleRun> mRun;
    // The paragraph format of the current run, once read (the last one read while none is found).
    mutable par_info mParagraph{};
    mutable bool mParagraphRead = false;
};
