#pragma once

#include "core/geometry/SVGenericPoint.h"

class SVGalleyText;
class SVRangeSpec;

// The scrolling of one text inside its view: the selection brought into view, the scroll position
// and its maximum, scroll commands, typewriter scrolling and the auto-scroll switches.
//
// Positions are the engine's scroll origin in page units ({h, v}, never negative, never above
// the maximum). Every operation that moves the text posts "Scroll Position Changed" with the text
// as sender; an operation that does not move it posts nothing. The scroller keeps no state of its
// own: everything lives in the text's engine document, under the text's lock.
class SVGalleyTextScroller {
public:
    explicit SVGalleyTextScroller(SVGalleyText& text);
    SVGalleyTextScroller(const SVGalleyTextScroller&) = delete;
    SVGalleyTextScroller& operator=(const SVGalleyTextScroller&) = delete;
    ~SVGalleyTextScroller();

    SVGalleyText& GetText() const { return mText; }

    // Scrolls as little as needed to bring the range into view, each direction left alone while
    // its auto-scroll is off. Placements: 1 keeps the end of the range in view (a range taller
    // than the view shows its end), 2 centres the range vertically when it is not wholly visible,
    // 4 puts the range's first line at the top of the view; 0 and every other value show the
    // start of the range (and as much of the range as fits). An unresolved range does nothing.
    // Answers whether the text moved.
    bool ScrollRangeIntoView(int placement, const SVRangeSpec& range);

    SVGenericPoint<int> GetScrollPosition() const;
    // Moves to the position, each component kept within 0 and the maximum.
    void SetScrollPosition(const SVGenericPoint<int>& position);
    // The farthest position: 0 in a direction in which the whole text is visible.
    SVGenericPoint<int> GetMaxScroll() const;

    // Scroll commands 1 to 6 in each direction: a unit toward the end, a unit toward the start,
    // a page toward the end, a page toward the start, to the start, to the end (the engine's verbs
    // -1, 1, -2, 2, 3, 4). Any other value does not scroll that direction. Answers whether the
    // text moved.
    bool ScrollBy(int horizontalKind, int verticalKind);
    // The engine verb of a scroll command; 0 for a value that is none.
    static int ScrollVerb(int kind);
    // Scrolls by an amount in page units; positive amounts move toward the end of the text.
    bool ScrollByAmount(int horizontal, int vertical);

    // While the preference "typewriter.scroll" is "type" or "all": scrolls vertically so that the
    // line holding the caret (the moving end of the selection) sits in the middle of the view,
    // the place a typewriter keeps its writing line. Answers whether the text moved.
    // With onSelection (the script text's scroll after a selection change) the modes are
    // "select" and "all".
    bool TypewriterScroll(bool onSelection = false);

    // Whether the text may scroll in that direction to follow the selection (engine state bits
    // 0x80000 and 0x100000 clear).
    bool GetHorizontalAutoScroll() const;
    void SetHorizontalAutoScroll(bool on);
    bool GetVerticalAutoScroll() const;
    void SetVerticalAutoScroll(bool on);

    // Gives the engine the text's scroll steps (32 units each way, a third of the view as room
    // below the text), brings a position beyond the new maximum back to it and posts "Check to
    // see if max scroll changed".
    void UpdateScrollExtent();
    // The scroll steps alone: nothing is laid out, clamped or posted.
    void SetScrollSteps();

private:
    // Moves the scroll origin by (current - new) through the engine, with the text's draw mode.
    bool MoveTo(long long h, long long v);
    bool GetStateBit(long long bit) const;
    void SetStateBit(long long bit, bool set);

    SVGalleyText& mText;
};
