/*
 * Walks by position, not by run index: each step searches the run list again for the entry at the
 * current position, clips it to the range and moves the position to the run's far edge. The
 * constructor takes the text's mutex before it locks the engine record, and the members are
 * released in reverse order. Paragraph values are read through one cached copy, which a new run
 * marks as stale.
 */
#include "model/galleytext/walk/SVStyleWalker.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The run entry holding an offset of the text, and its bounds.
struct RunAt {
    int64_t start = 0;
    int64_t end = 0;
    int64_t format = 0;
};

RunAt FindRun(const galley_rec* doc, int64_t offset)
{
    // The terminator is not counted as a run. At least one real entry must exist, which Next
    // checks before it calls.
    const int64_t entries = gal_get_memory_size(doc->style_runs) - 1;
    const int64_t formats = gal_get_memory_size(doc->styles);
    const int64_t size = doc->text_size;
    const gal_locked<style_run> runs(doc->style_runs);
    // The runs are in increasing offset order: the last of them (the terminator aside) that
    // starts at or before the offset, found by halving, so that walking every paragraph of a
    // long text does not go through the run list from its start for each.
    const style_run* const first = &runs[0];
    // Starting at the second entry keeps the index below from going under 0. With runs at 0, 10
    // and 25, offset 12 stops at the third entry, so the second is chosen, with bounds 10 and 25.
    const style_run* const after = std::upper_bound(first + 1, first + entries, offset,
        [](int64_t value, const style_run& run) { return value < run.offset; });
    const int64_t i = (after - first) - 1;
    RunAt run;
    run.start = std::min(runs[i].offset, size);
    run.end = i + 1 == entries ? size : std::min(runs[i + 1].offset, size);
    // A format index past the style table falls back to the first style.
    run.format = runs[i].index < formats ? runs[i].index : 0;
    return run;
}

std::string FontName(memory_ref doc, int64_t index)
{
    font_rec font{};
    gal_get_font_record(doc, index < 0 ? 0 : index, &font);
    // The first unit holds the length and the characters follow it; the clamp keeps the count
    // within gal_font_name_units - 1.
    const int length = std::clamp<int>(font.font_name[0], 0, gal_font_name_units - 1);
    return sv::ToUTF8(font.font_name + 1, length);
}

} // namespace

SVStyleWalker::SVStyleWalker(SVGalleyText& text, const SVRangeSpec& range, bool backward)
    : mText(text), mTextLock(text.GetMutex()), mDoc(text.GetGalleyRef()), mBackward(backward)
{
    const SVGenericRange<int> resolved = text.ResolveRange(range);
    const int size = text.GetTextSize();
    if (resolved.start == kUnresolvedRangeStart) {
        mRange = SVGenericRange<int>(0, 0);
    } else {
        // Reversed bounds are accepted: 9 to 4 walks 4 to 9.
        const int start = std::clamp(std::min(resolved.start, resolved.end), 0, size);
        const int end = std::clamp(std::max(resolved.start, resolved.end), 0, size);
        mRange = SVGenericRange<int>(start, end, resolved.flag);
    }
    mPosition = mBackward ? mRange.end : mRange.start;
}

SVStyleWalker::~SVStyleWalker() = default;

SVStyleRun* SVStyleWalker::Next()
{
    // Dropped before any return, so that after the last run the paragraph getters throw instead of
    // answering for an old one.
    mRun.reset();
    const galley_rec* doc = mDoc.get();
    if (gal_get_memory_size(doc->style_runs) < 2 || gal_get_memory_size(doc->styles) < 1)
        return nullptr;
    if (mBackward ? mPosition <= mRange.start : mPosition >= mRange.end)
        return nullptr;
    // Going backward, the position is an exclusive end, so the unit before it picks the run: at
    // 25, offset 24 finds the run from 10 to 25, while 25 would find the one after it.
    const RunAt run = FindRun(doc, mBackward ? mPosition - 1 : mPosition);
    const int start = mBackward ? static_cast<int>(std::max<int64_t>(run.start, mRange.start)) : mPosition;
    const int end = mBackward ? mPosition : static_cast<int>(std::min<int64_t>(run.end, mRange.end));
    if (end <= start)
        return nullptr;
    style_info format{};
    gal_copy_style_record(mDoc.ref(), run.format, &format);
    mPosition = mBackward ? start : end;
    // The range's flag passes only to the run that reaches the range's end.
    mRun.emplace(mText, SVGenericRange<int>(start, end, end == mRange.end && mRange.flag), format,
                 FontName(mDoc.ref(), format.font_index));
    mParagraphRead = false;
    return &*mRun;
}

const par_info& SVStyleWalker::CurrentParagraph() const
{
    if (!mRun)
        throw std::logic_error("The style walker holds no run.");
    if (!mParagraphRead) {
        if (par_info* paragraph = gal_par_info_at(mDoc.get(), mRun->GetStart())) {
            mParagraph = *paragraph;
            // The paragraph is copied before this unlock, since the pointer leads into the locked
            // list.
            gal_unlock_memory(mDoc->pars);
        }
        // Set even when no paragraph was found, so the lookup is not repeated for this run.
        mParagraphRead = true;
    }
    return mParagraph;
}

int SVStyleWalker::GetAlignment() const
{
    return CurrentParagraph().justification;
}

std::int64_t SVStyleWalker::GetLeftIndent() const
{
    return CurrentParagraph().left_indent;
}

std::int64_t SVStyleWalker::GetRightIndent() const
{
    return CurrentParagraph().right_indent;
}

std::int64_t SVStyleWalker::GetFirstIndent() const
{
    return CurrentParagraph().first_indent;
}

std::int64_t SVStyleWalker::GetSpaceBefore() const
{
    return CurrentParagraph().spacing_before;
}

std::int64_t SVStyleWalker::GetLeading() const
{
    return CurrentParagraph().par_leading;
}
