/*
 * Computes how far a text must scroll, limits the target to the scrollable extent and has the
 * engine move the view. Requests by range, amount or caret all end in MoveTo, which clamps and
 * moves, while ScrollBy hands verbs straight to the engine. Engine state is read and changed under
 * the text's mutex, which nested calls such as MoveTo to GetMaxScroll lock again, so it has to be
 * recursive. Notifications are posted after the method's own lock scope has closed.
 */
#include "model/galleytext/text/SVGalleyTextScroller.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"

#include <algorithm>
#include <cstdint>

using GalleyTextView::ClampToInt;

namespace {

constexpr int16_t kScrollUnit = 32;

struct Span {
    int64_t first;
    int64_t last;
    int64_t Length() const { return last - first; }
};

// The scroll in one direction that brings the range's span into the visible span.
int64_t LeastMove(const Span& range, const Span& visible, bool showEnd)
{
    // A range longer than the view cannot fit, so one edge is aligned instead: with 100 to 200
    // visible, a range of 50 to 300 gives 100 when the end is wanted and -50 otherwise.
    if (range.Length() > visible.Length())
        return showEnd ? range.last - visible.last : range.first - visible.first;
    // The range fits from here on, so it can stick out on one side at most: with 100 to 200
    // visible, 50 to 90 gives -50 and 180 to 230 gives 30.
    if (range.first < visible.first)
        return range.first - visible.first;
    if (range.last > visible.last)
        return range.last - visible.last;
    return 0;
}

// The extent of a text is that of all its lines: they are laid out first.
void LayOut(memory_ref docRef)
{
    // Keeps the record locked until both engine calls have used its raw pointer.
    const gal_locked<galley_rec> doc(docRef);
    gal_build_all_lines(doc.get());
    gal_update_doc_bounds(doc.get());
}

} // namespace

SVGalleyTextScroller::SVGalleyTextScroller(SVGalleyText& text) : mText(text) {}

SVGalleyTextScroller::~SVGalleyTextScroller() = default;

bool SVGalleyTextScroller::ScrollRangeIntoView(int placement, const SVRangeSpec& range)
{
    int64_t h = 0;
    int64_t v = 0;
    {
        // One lock spans resolving and measuring, so the offsets and both rectangles describe the
        // same state of the text.
        std::scoped_lock lock(mText.GetMutex());
        const SVGenericRange<int> resolved = mText.ResolveRange(range);
        if (resolved.start < 0 || resolved.start > mText.SVGalleyWrapper::GetTextSize() || resolved.end < resolved.start)
            return false;
        const rectangle target = RectToGalleyRect(mText.GetTextRect(SVRangeSpec(resolved), false, true));
        const rectangle visible = GalleyTextView::VisiblePageRect(mText.GetGalleyRef());
        const Span rows{target.top_left.v, target.bot_right.v};
        const Span shown{visible.top_left.v, visible.bot_right.v};
        switch (placement) {
        case 1:
            v = LeastMove(rows, shown, true);
            break;
        case 2:
            // Rows already wholly visible leave v at 0. Otherwise the midpoints are matched: rows
            // 300 to 320 in a view of 0 to 200 give 310 - 100 = 210. Rows taller than the view
            // align their top, because centring would hide their start.
            if (rows.first < shown.first || rows.last > shown.last)
                v = rows.Length() > shown.Length() ? rows.first - shown.first
                                                   : (rows.first + rows.last) / 2 - (shown.first + shown.last) / 2;
            break;
        case 4:
            // Applies even when the rows are already visible; near the end of the text MoveTo's
            // clamp may stop the line short of the top.
            v = rows.first - shown.first;
            break;
        default:
            v = LeastMove(rows, shown, false);
            break;
        }
        h = LeastMove({target.top_left.h, target.bot_right.h}, {visible.top_left.h, visible.bot_right.h}, placement == 1);
        if (!GetHorizontalAutoScroll())
            h = 0;
        if (!GetVerticalAutoScroll())
            v = 0;
    }
    // With both directions switched off the amounts are 0, and ScrollByAmount returns false before
    // any layout is done.
    return ScrollByAmount(ClampToInt(h), ClampToInt(v));
}

SVGenericPoint<int> SVGalleyTextScroller::GetScrollPosition() const
{
    std::scoped_lock lock(mText.GetMutex());
    co_ordinate origin{};
    gal_get_scroll_origin(mText.GetGalleyRef(), &origin);
    return {ClampToInt(origin.h), ClampToInt(origin.v)};
}

void SVGalleyTextScroller::SetScrollPosition(const SVGenericPoint<int>& position)
{
    MoveTo(position.x, position.y);
}

SVGenericPoint<int> SVGalleyTextScroller::GetMaxScroll() const
{
    std::scoped_lock lock(mText.GetMutex());
    // The maximum depends on the extent of all lines, so each call lays out the whole text before
    // asking for it. MoveTo pays this cost too.
    LayOut(mText.GetGalleyRef());
    int64_t h = 0;
    int64_t v = 0;
    gal_max_scroll(gal_locked<galley_rec>(mText.GetGalleyRef()).get(), &h, &v);
    return {ClampToInt(h), ClampToInt(v)};
}

int SVGalleyTextScroller::ScrollVerb(int kind)
{
    static constexpr int kVerbs[] = {-gal_scroll_unit, gal_scroll_unit, -gal_scroll_page,
                                     gal_scroll_page,  gal_scroll_home, gal_scroll_end};
    // Command numbers start at 1 and the table at 0: kind 3 reads entry 2, -gal_scroll_page. Kinds
    // 0 and 7 give 0.
    return kind >= 1 && kind <= 6 ? kVerbs[kind - 1] : 0;
}

bool SVGalleyTextScroller::ScrollBy(int horizontalKind, int verticalKind)
{
    const int h = ScrollVerb(horizontalKind);
    const int v = ScrollVerb(verticalKind);
    if (h == 0 && v == 0)
        return false;
    // Movement is judged by comparing positions before and after, so a verb that leaves the text
    // where it was, such as home at the start, posts nothing.
    const SVGenericPoint<int> before = GetScrollPosition();
    {
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        LayOut(doc);
        const int16_t mode = GalleyTextView::DrawMode(mText);
        // The port is set up for the document only when the engine will draw; with gal_draw_none
        // the scope gets a null document. It must outlive the scroll call below.
        const GalleyPortScope scope(mode != gal_draw_none ? doc : nullptr);
        gal_scroll(doc, h, v, mode);
    }
    const bool moved = GetScrollPosition() != before;
    if (moved)
        mText.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged);
    return moved;
}

bool SVGalleyTextScroller::ScrollByAmount(int horizontal, int vertical)
{
    if (horizontal == 0 && vertical == 0)
        return false;
    const SVGenericPoint<int> now = GetScrollPosition();
    // The sum is widened first, since adding a large amount to the current position could overflow
    // int before MoveTo clamps it.
    return MoveTo(static_cast<long long>(now.x) + horizontal, static_cast<long long>(now.y) + vertical);
}

bool SVGalleyTextScroller::TypewriterScroll(bool onSelection)
{
    std::string mode = "disabled";
    SVPreferences().GetString(sv::prefs::kTypewriterScroll, mode);
    // The mode has to fit the caller: "type" does nothing when onSelection is true, "select"
    // nothing when it is false, and "all" passes both. The initial "disabled" matches none of
    // them.
    if (mode != (onSelection ? "select" : "type") && mode != "all")
        return false;
    int64_t v = 0;
    {
        std::scoped_lock lock(mText.GetMutex());
        if (!GetVerticalAutoScroll())
            return false;
        const SVPositionSpec caret(SVRangeSpecStartOrEnd(1, SVAnchoredRangeSpec(1)));
        const rectangle line = RectToGalleyRect(mText.GetLineRect(0, 0, caret));
        const rectangle visible = GalleyTextView::VisiblePageRect(mText.GetGalleyRef());
        // Distance between the two midpoints: a caret line at 480 to 500 in a view of 0 to 400
        // gives 490 - 200 = 290, toward the end.
        v = (line.top_left.v + line.bot_right.v) / 2 - (visible.top_left.v + visible.bot_right.v) / 2;
    }
    return ScrollByAmount(0, ClampToInt(v));
}

// The engine bits mean "no auto-scroll", so the getters and setters here invert them: switching on
// clears the bit.
bool SVGalleyTextScroller::GetHorizontalAutoScroll() const { return !GetStateBit(gal_state_no_h_autoscroll); }

void SVGalleyTextScroller::SetHorizontalAutoScroll(bool on) { SetStateBit(gal_state_no_h_autoscroll, !on); }

bool SVGalleyTextScroller::GetVerticalAutoScroll() const { return !GetStateBit(gal_state_no_v_autoscroll); }

void SVGalleyTextScroller::SetVerticalAutoScroll(bool on) { SetStateBit(gal_state_no_v_autoscroll, !on); }

void SVGalleyTextScroller::SetScrollSteps()
{
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref doc = mText.GetGalleyRef();
    rectangle visible{};
    gal_get_areas(doc, nullptr, &visible);
    // The engine takes the room as int16_t, so the third is limited before the cast: a height of
    // 900 gives 300, 100000 gives 32767 instead of 33333, and a negative height gives 0.
    const int64_t room = std::clamp<int64_t>((visible.bot_right.v - visible.top_left.v) / 3, 0, INT16_MAX);
    gal_set_scroll_values(doc, kScrollUnit, kScrollUnit, 0, static_cast<int16_t>(room));
}

void SVGalleyTextScroller::UpdateScrollExtent()
{
    bool clamped = false;
    {
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        // The steps go in before the clamp, so that the position is checked against the new
        // settings.
        SetScrollSteps();
        const int16_t mode = GalleyTextView::DrawMode(mText);
        const GalleyPortScope scope(mode != gal_draw_none ? doc : nullptr);
        clamped = gal_clamp_scroll(doc, mode) != 0;
    }
    if (clamped)
        mText.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged);
    // Posted on every call, even when nothing was clamped, and after the position change if there
    // was one.
    mText.PostNotification(SVGalleyTextNotifications::kMaxScrollChanged);
}

bool SVGalleyTextScroller::MoveTo(long long h, long long v)
{
    bool moved = false;
    {
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        const SVGenericPoint<int> max = GetMaxScroll();
        co_ordinate origin{};
        gal_get_scroll_origin(doc, &origin);
        // std::clamp needs an upper bound of at least 0 here. The bounds are ints, so the wide
        // inputs come back into int range.
        const int64_t toH = std::clamp<long long>(h, 0, max.x);
        const int64_t toV = std::clamp<long long>(v, 0, max.y);
        if (toH == origin.h && toV == origin.v)
            return false;
        const int16_t mode = GalleyTextView::DrawMode(mText);
        const GalleyPortScope scope(mode != gal_draw_none ? doc : nullptr);
        // The engine takes current minus new, so moving from 100 to 250 passes -150; negative
        // values go toward the end, as with the verbs.
        gal_scroll_pixels(doc, origin.h - toH, origin.v - toV, mode);
        co_ordinate after{};
        // The origin is read again because the result reports where the engine actually ended up,
        // not the position requested.
        gal_get_scroll_origin(doc, &after);
        moved = after.h != origin.h || after.v != origin.v;
    }
    if (moved)
        mText.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged);
    return moved;
}

bool SVGalleyTextScroller::GetStateBit(long long bit) const
{
    std::scoped_lock lock(mText.GetMutex());
    return (gal_locked<galley_rec>(mText.GetGalleyRef())->state & bit) != 0;
}

void SVGalleyTextScroller::SetStateBit(long long bit, bool set)
{
    // The lock covers both the read and the write of the state word, so a change to another bit
    // under the same lock is not lost in between.
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref doc = mText.GetGalleyRef();
    const int64_t state = gal_locked<galley_rec>(doc)->state;
    gal_set_state_word(doc, set ? (state | bit) : (state & ~int64_t(bit)));
}
