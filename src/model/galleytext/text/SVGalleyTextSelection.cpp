/*
 * Sets, moves, clamps and reports a text's selection, switches its highlight state and scrolls it
 * into view. Calls that change something lock the text, repeat themselves or their result on the
 * linked texts, then call the engine. These calls nest, SetSelection into DoSetSelection for
 * example, so the mutex must allow the same thread to lock it again.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <algorithm>

namespace {

// Highlight-state verbs of the engine: clear or set a deactivation bit.
constexpr std::int64_t kActivate = 1;
constexpr std::int64_t kDeactivate = 2;

// The placement that brings a range into view without special placement.
constexpr int kPlainPlacement = 0;

} // namespace

void SVGalleyText::SetSelection(const SVRangeSpec& range, bool redraw)
{
    std::scoped_lock lock(GetMutex());
    SVGenericRange<int> target;
    // A range that does not resolve leaves the selection as it was.
    if (!ResolveEditRange(range, target))
        return;
    DoSetSelection(target, redraw);
    if (redraw && target.IsEmpty() && ShouldLock(true))
        gal_draw_cursor(GetGalleyRef(), gal_cursor_show);
}

void SVGalleyText::DoSetSelection(const SVGenericRange<int>& range, bool flag)
{
    std::scoped_lock lock(GetMutex());
    // Linked texts receive the same offsets, not a range resolved again in each.
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.DoSetSelection(range, flag); });
    gal_set_selection(GetGalleyRef(), range.start, range.end, 0, flag ? EngineDrawMode(true) : gal_draw_none);
}

bool SVGalleyText::MoveSelection(int kind, int direction, bool extend)
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> before = GetSelectionRange();
    const memory_ref doc = GetGalleyRef();
    const int16_t drawMode = EngineDrawMode(true);
    switch (kind) {
    case 0: {
        const bool forward = direction != 0;
        // Going forward tests the end and going back tests the start, so a range touching one edge
        // can still move the other way.
        if (forward ? before.end >= SVGalleyWrapper::GetTextSize() : before.start <= 0)
            return false;
        SVGenericRange<int> moved = before;
        // With {3, 5} selected, forward gives {6, 6}, or {3, 6} when extending; backward gives {2,
        // 2}, or {2, 5}.
        if (forward)
            moved = extend ? SVGenericRange<int>{before.start, before.end + 1} : SVGenericRange<int>{before.end + 1, before.end + 1};
        else
            moved = extend ? SVGenericRange<int>{before.start - 1, before.end} : SVGenericRange<int>{before.start - 1, before.start - 1};
        DoSetSelection(moved, true);
        return true;
    }
    case 1: {
        // Here direction is an index into the engine's special characters, so it is checked before
        // the table is read.
        if (direction < 0 || direction >= gal_special_count)
            return true;
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.MoveSelection(kind, direction, extend); });
        const gal_special_char special = gal_get_globals(doc)->special_chars[direction];
        // Copies at most three units, whatever length the record gives.
        const std::u16string chars(special.chars, std::min<std::size_t>(special.length, 3));
        if (!chars.empty())
            InsertTyped(chars, 0, drawMode, 0);
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
        // Kinds 4 and 5 are engine verbs already. Kind 2 maps direction 0 to 5 and 1 to 4, kind 3
        // maps 0 to 2 and 1 to 3, and kind 6 passes direction through.
        std::int64_t verb = kind;
        if (kind == 2)
            verb = direction ^ 5;
        else if (kind == 3)
            verb = direction | 2;
        else if (kind == 6)
            verb = direction;
        if (extend)
            verb |= gal_arrow_extend;
        gal_do_arrow_key(doc, verb, drawMode);
        const SVGenericRange<int> after = GetSelectionRange();
        // Linked texts take the resulting offsets instead of repeating the key, so they are given
        // the same range as this text.
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.DoSetSelection(after, false); });
        break;
    }
    default:
        // The engine has no movement for other kinds: nothing moves.
        return false;
    }
    return GetSelectionRange() == before;
}

void SVGalleyText::ExtendSelection(int delta, bool redraw)
{
    std::scoped_lock lock(GetMutex());
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.ExtendSelection(delta, redraw); });
    gal_extend_selection(GetGalleyRef(), delta, gal_mod_keep_anchor, redraw ? EngineDrawMode(true) : gal_draw_none);
}

void SVGalleyText::ClampSelection()
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> selection = GetSelectionRange();
    const int size = SVGalleyWrapper::GetTextSize();
    // In a text of size 10, {8, 14} becomes {8, 10} and {12, 14} becomes a caret at 10.
    DoSetSelection({std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)}, false);
}

int SVGalleyText::GetVisibleFocusPosition() const
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> selection = GetSelectionRange();
    const SVGenericRange<int> visible = GetVisibleRange();
    if (visible.start == kUnresolvedRangeStart)
        return selection.start;
    // The visible range may come in either order, but std::clamp below needs its low bound first.
    const int visibleStart = std::min(visible.start, visible.end);
    const int visibleEnd = std::max(visible.start, visible.end);
    // Touching counts as visible: with 100 to 200 in view, a selection {50, 100} answers 50,
    // though that offset is itself out of view.
    if (selection.start <= visibleEnd && selection.end >= visibleStart)
        return selection.start;
    // With the selection wholly out of view, the offset at the middle of the visible area stands
    // in for it, held within the visible range.
    rectangle bounds{};
    gal_shape_bounds(gal_get_visible_area(GetGalleyRef()), &bounds);
    const SVGenericPoint<int> middle{static_cast<int>((bounds.top_left.h + bounds.bot_right.h) / 2),
                                     static_cast<int>((bounds.top_left.v + bounds.bot_right.v) / 2)};
    return std::clamp(GetOffsetAtPoint(middle), visibleStart, visibleEnd);
}

void SVGalleyText::SetActive(bool active)
{
    std::scoped_lock lock(GetMutex());
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.SetActive(active); });
    const std::int64_t verb = active ? kActivate : kDeactivate;
    gal_set_hilite_state(GetGalleyRef(), verb, verb, ShouldLock(true));
}

bool SVGalleyText::IsInactive() const
{
    std::scoped_lock lock(GetMutex());
    std::int64_t first = kActivate;
    std::int64_t second = kActivate;
    gal_get_hilite_state(GetGalleyRef(), &first, &second);
    // One deactivated state is enough here, while IsActive reads only the second. With first 2 and
    // second 1 both answer true, so neither can replace the other's negation.
    return first == kDeactivate || second == kDeactivate;
}

bool SVGalleyText::IsActive() const
{
    std::scoped_lock lock(GetMutex());
    std::int64_t second = kActivate;
    gal_get_hilite_state(GetGalleyRef(), nullptr, &second);
    return second == kActivate;
}

void SVGalleyText::ScrollToPosition(const SVPositionSpec& position)
{
    std::scoped_lock lock(GetMutex());
    // Each linked text resolves the position for itself.
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.ScrollToPosition(position); });
    ScrollRangeIntoView(kPlainPlacement, SVRangeSpec(ResolvePosition(position)));
}

void SVGalleyText::ScrollToSelection()
{
    std::scoped_lock lock(GetMutex());
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.ScrollToSelection(); });
    ScrollRangeIntoView(kPlainPlacement, sv::textinterface::range::SELECTION);
}
