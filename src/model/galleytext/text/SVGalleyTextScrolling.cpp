/*
 * Gives the text its scrolling interface by forwarding to an SVGalleyTextScroller, either the one
 * it owns or a temporary one built by WithScroller. GetScrollPosition is the exception and reads
 * the engine record directly. The scrolling calls return void, so the scroller's answer whether
 * the text moved is dropped here.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "galley/memory/gal_frame.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"

// A text made without a scroller scrolls through a scroller made for the call: the scroller
// keeps nothing of its own, so both behave the same.
template <class Operation>
auto SVGalleyText::WithScroller(Operation&& operation) const
{
    // The scroller needs a non-const text, yet the const getters come through here as well; the
    // operations they pass only read state.
    auto* self = const_cast<SVGalleyText*>(this);
    if (mScroller)
        return operation(*mScroller);
    // This scroller dies when the call returns, so an operation must not keep a reference to it.
    SVGalleyTextScroller scroller(*self);
    return operation(scroller);
}

void SVGalleyText::SetViewRect(const SVGenericRect<int>& rect)
{
    // The new rectangle must be set first: UpdateScrollExtent derives the room below the text from
    // the visible height and would otherwise use the old one.
    SetVisibleRect(rect);
    UpdateScrollExtent();
}

void SVGalleyText::ScrollToRange(int mode, const SVRangeSpec& range)
{
    ScrollRangeIntoView(mode, range);
}

void SVGalleyText::Scroll(int horizontal, int vertical)
{
    ScrollBy(horizontal, vertical);
}

SVGenericPoint<int> SVGalleyText::GetScrollPosition() const
{
    std::scoped_lock lock(GetMutex());
    // Copied into a local while the lock is held; the record itself is released at the end of this
    // statement.
    const co_ordinate position = gal_locked<galley_rec>(GetGalleyRef())->scroll_pos;
    return {GalleyTextView::ClampToInt(position.h), GalleyTextView::ClampToInt(position.v)};
}

void SVGalleyText::ScrollRangeIntoView(int mode, const SVRangeSpec& range)
{
    WithScroller([&](SVGalleyTextScroller& scroller) { return scroller.ScrollRangeIntoView(mode, range); });
}

void SVGalleyText::ScrollBy(int horizontal, int vertical)
{
    WithScroller([&](SVGalleyTextScroller& scroller) { return scroller.ScrollBy(horizontal, vertical); });
}

void SVGalleyText::ScrollTowards(const SVGenericPoint<int>&) {}

bool SVGalleyText::GetHorizontalAutoScroll() const
{
    return WithScroller([](SVGalleyTextScroller& scroller) { return scroller.GetHorizontalAutoScroll(); });
}

void SVGalleyText::SetHorizontalAutoScroll(bool on)
{
    WithScroller([on](SVGalleyTextScroller& scroller) { scroller.SetHorizontalAutoScroll(on); });
}

bool SVGalleyText::GetVerticalAutoScroll() const
{
    return WithScroller([](SVGalleyTextScroller& scroller) { return scroller.GetVerticalAutoScroll(); });
}

void SVGalleyText::SetVerticalAutoScroll(bool on)
{
    WithScroller([on](SVGalleyTextScroller& scroller) { scroller.SetVerticalAutoScroll(on); });
}

void SVGalleyText::UpdateScrollExtent()
{
    WithScroller([](SVGalleyTextScroller& scroller) { scroller.UpdateScrollExtent(); });
}

void SVGalleyText::UpdateScrollSteps()
{
    WithScroller([](SVGalleyTextScroller& scroller) { scroller.SetScrollSteps(); });
}
