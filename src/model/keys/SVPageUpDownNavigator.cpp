/*
 * Carries out Page Up and Page Down. HandleKey either goes straight to the document's start or
 * end, when no scrolling is left in that direction, or scrolls a page and then works out the
 * offset to place at. The subclasses supply the direction and decide whether placing moves the
 * caret or extends the selection.
 */
#include "model/keys/SVPageUpDownNavigator.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/keys/SVDocNavigators.h"
#include "model/keys/SVTextPane.h"

namespace {

SVGenericPoint<int> ScrollPositionOf(const SVGalleyText& text)
{
    const SVGalleyTextScroller* scroller = text.GetScroller();
    return scroller ? scroller->GetScrollPosition() : text.GetScrollPosition();
}

int OffsetAt(const SVGalleyText& text, int x, int y)
{
    return text.GetRange(SVRectangleRangeSpec(SVGenericRect<int>{x, y, 0, 0})).start;
}

} // namespace

bool SVPageUpDownNavigator::HandleKey()
{
    auto* text = dynamic_cast<SVGalleyText*>(GetText());
    if (!text)
        return true;
    if (IsAtLimit(*text))
        PlaceAt(IsPreviousPage() ? 0 : GetDocumentEnd());
    else
        RunPageSteps(*text);
    return true;
}

// A text without a scroller counts as at its limit for Page Down, so the key goes to the document
// end.
bool SVPageUpDownNavigator::IsAtLimit(const SVGalleyText& text) const
{
    const int vertical = ScrollPositionOf(text).y;
    if (IsPreviousPage())
        return vertical <= 0;
    const SVGalleyTextScroller* scroller = text.GetScroller();
    return !scroller || vertical >= scroller->GetMaxScroll().y;
}

void SVPageUpDownNavigator::RunPageSteps(SVGalleyText& text)
{
    // The scroll must come first, since the visible range and rectangles below describe the view
    // after it.
    ScrollOnePage();
    const SVGenericRect<int> visible = text.GetCharRect(text.GetVisibleRect());
    const SVGenericRect<int> caret = text.GetCaretRect(SVPositionSpec(GetMovingEnd()));
    const int at = OffsetAt(text, caret.x, caret.y);
    const SVGenericRange<int> shown = text.GetRange(SVVisibleRangeSpec());
    int y = caret.y;
    // Suppose the page is 600 high and now shows offsets 1000 to 1800. A moving end at height 700
    // whose point gives offset 2000 lies past it, so the place is looked up at height 100. If the
    // point is still within the shown range, the height stays as it is.
    if (at > shown.end)
        y = caret.y - visible.height;
    else if (at < shown.start)
        y = caret.y + visible.height;
    PlaceAt(OffsetAt(text, caret.x, y));
}

namespace {

void ScrollPage(SVTextPane* pane, int kind)
{
    if (pane)
        pane->Scroll(0, kind);
}

void PlaceCaret(SVTextPane* pane, int offset)
{
    if (pane)
        pane->SetSelection(SVRangeSpec(offset, offset), true);
}

} // namespace

void SVPreviousPageNavigator::ScrollOnePage() { ScrollPage(GetPane(), SCDocScroller::kPageUp); }
void SVPreviousPageNavigator::PlaceAt(int offset) { PlaceCaret(GetPane(), offset); }
void SVNextPageNavigator::ScrollOnePage() { ScrollPage(GetPane(), SCDocScroller::kPageDown); }
void SVNextPageNavigator::PlaceAt(int offset) { PlaceCaret(GetPane(), offset); }

void SVPreviousPageSelectionExtender::ScrollOnePage() { ScrollPage(GetPane(), SCDocScroller::kPageUp); }
void SVPreviousPageSelectionExtender::PlaceAt(int offset)
{
    // Turns the target into a distance: offset 300 with the moving end at 420 extends by -120. The
    // notification follows once the selection has been extended.
    ExtendSelectionBy(offset - GetMovingEnd());
    PostUserChangedSelection();
}
void SVNextPageSelectionExtender::ScrollOnePage() { ScrollPage(GetPane(), SCDocScroller::kPageDown); }
void SVNextPageSelectionExtender::PlaceAt(int offset)
{
    ExtendSelectionBy(offset - GetMovingEnd());
    PostUserChangedSelection();
}
