#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVPaintSurface.h"
#include "core/text/interface/SVTextEvent.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"

#include <cstdint>
#include <utility>
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"

namespace {

// The bottom of the visible area in document coordinates, with a page to spare: what a layout
// must reach for the view to show the text right.
int64_t BatchShownBottom(const galley_rec* doc)
{
    rectangle visible{};
    gal_shape_bounds(doc->visible_area, &visible);
    rectangle page{};
    gal_shape_bounds(doc->page_area, &page);
    return visible.bot_right.v + doc->scroll_pos.v - doc->port.origin.v + (page.bot_right.v - page.top_left.v);
}

} // namespace

void SVGalleyText::BeginUpdate()
{
    std::scoped_lock lock(GetMutex());
    ++mUpdateCount;
}

void SVGalleyText::EndUpdate(int mode)
{
    std::scoped_lock lock(GetMutex());
    if (mUpdateCount == 0)
        return;
    if (--mUpdateCount > 0)
        return;
    // The batch drew nothing: lay out what it changed and what is shown, then show it once.
    {
        const gal_locked<galley_rec> doc(GetGalleyRef());
        const bool shown = mPaintSurface && mPaintSurface->IsValid();
        if (std::exchange(mBatchLayoutLeft, false))
            mLayoutDeferred = gal_layout_pending(doc.get());
        else
            mLayoutDeferred = gal_build_lines_through(doc.get(), shown ? BatchShownBottom(doc.get()) : INT64_MIN);
    }
    if (mode == 1 && mPaintSurface && mPaintSurface->IsValid())
        InvalidateDisplay();
}

void SVGalleyText::LeaveBatchLayoutForLater()
{
    std::scoped_lock lock(GetMutex());
    if (mUpdateCount > 0)
        mBatchLayoutLeft = true;
}

bool SVGalleyText::CompleteDeferredLayout()
{
    std::scoped_lock lock(GetMutex());
    if (!mLayoutDeferred)
        return false;
    mLayoutDeferred = false;
    gal_build_all_lines(gal_locked<galley_rec>(GetGalleyRef()).get());
    return true;
}

bool SVGalleyText::IsUpdating() const
{
    std::scoped_lock lock(GetMutex());
    return mUpdateCount > 0;
}

bool SVGalleyText::BeginChange(int)
{
    std::scoped_lock lock(GetMutex());
    const bool outermost = mUpdateCount == 0;
    BeginUpdate();
    return outermost;
}

void SVGalleyText::NoteChange(int flags, int mode)
{
    SVTextListener* listener = nullptr;
    int code = 0;
    {
        std::scoped_lock lock(GetMutex());
        if (flags == SVTextEvent::kUnflushedKind) {
            // Told on its own; what is pending waits for the next change.
            listener = mTextListener;
            code = flags;
        } else {
            mPendingChanges |= flags;
            const long changeCount = static_cast<long>(gal_get_change_count(GetGalleyRef()));
            if (mode == 1 || changeCount != mChangeCountSeen) {
                mChangeCountSeen = changeCount;
                code = mPendingChanges;
                mPendingChanges = 0;
                listener = mTextListener;
            }
        }
    }
    // Outside the lock: a listener may work on other texts.
    if (listener && code != 0)
        listener->TextChanged(SVTextEvent(code));
}

void SVGalleyText::ChangeNotice(int kind, bool flag)
{
    NoteChange(kind, flag ? 1 : 0);
}

void SVGalleyText::OffsetsShifted(int offset, int amount, int)
{
    if (const std::shared_ptr<SVAbstractParagraphDataMgr> manager = GetParagraphDataMgr())
        manager->TextChangedAt(amount, offset);
    if (!mSmartRanges.empty() && amount != 0) {
        if (amount > 0) {
            mSmartRanges.AdjustForInsertion(offset, amount);
        } else {
            // The deletion takes [offset, offset - amount): a point inside it goes to its start,
            // a point after it moves back by its length; emptied ranges go.
            const long long end = static_cast<long long>(offset) - amount;
            const auto moved = [offset, amount, end](int point) {
                if (point <= offset)
                    return point;
                return point < end ? offset : point + amount;
            };
            for (SVGenericRange<int>& range : mSmartRanges)
                range = SVGenericRange<int>(moved(range.start), moved(range.end), range.flag);
            mSmartRanges.Normalize();
        }
    }
    // The spelling data counts a deletion back from its end.
    mSpellCheckDocData.TextChanged(amount > 0 ? offset : offset - amount, amount);
    InsertDelete(offset, amount);
}

void SVGalleyText::InsertDelete(int, int) {}
