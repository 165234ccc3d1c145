/*
 * Feeds the text's click tracking from mouse events, holding a draw-prep guard around the
 * tracking. The consumed flag ties a gesture together: the press decides it, drags obey it and the
 * release clears it. A release is tracked even when its press was consumed.
 */
#include "model/textpanes/SVGalleyMouseListener.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <utility>

namespace {

// The engine's click-tracking verbs.
constexpr int kPress = 0;
constexpr int kDrag = 1;
constexpr int kRelease = 2;

} // namespace

SVGalleyMouseListener::SVGalleyMouseListener(SVGalleyText& text) : mText(text) {}

SVGalleyMouseListener::~SVGalleyMouseListener() = default;

std::int16_t SVGalleyMouseListener::ClickModifiers(const SVMouseEvent& event, bool drag)
{
    // Each flag has its own bit, so adding equals or-ing: a Shift double-click drag gives 1 + 2 +
    // 0x4000 = 0x4003.
    int modifiers = 0;
    if (event.IsCommandDown())
        modifiers |= kCommandModifier;
    if (event.IsShiftDown())
        modifiers += kShiftModifier;
    if (event.GetClickCount() == 2)
        modifiers += kDoubleClickModifier;
    else if (event.GetClickCount() >= 3)
        modifiers += kTripleClickModifier;
    if (drag)
        modifiers |= kDragModifier;
    return static_cast<std::int16_t>(modifiers);
}

bool SVGalleyMouseListener::MouseDown(const SVMouseEvent& event)
{
    const SVDrawPrepGuard drawing(mText.GetDrawPrepMgr(), true);
    mConsumed = false;
    // An action left over from a press that saw no release goes, and this press is consumed.
    if (mText.HasMouseUpAction()) {
        // Cleared before tracking, so the check afterwards sees only an action this press left.
        mText.SetMouseUpAction(nullptr);
        mConsumed = true;
    }
    mText.TrackClick(event.GetLocation(), kPress, ClickModifiers(event, false));
    // An embedded object took the press: its action runs at the release.
    if (mText.HasMouseUpAction())
        mConsumed = true;
    return true;
}

void SVGalleyMouseListener::MouseDragged(const SVMouseEvent& event)
{
    // A consumed press silences the drag handler as well.
    if (mConsumed)
        return;
    const SVDrawPrepGuard drawing(mText.GetDrawPrepMgr(), true);
    if (mDragHandler)
        mDragHandler(event);
    mText.TrackClick(event.GetLocation(), kDrag, ClickModifiers(event, true));
}

void SVGalleyMouseListener::MouseUp(const SVMouseEvent& event)
{
    const SVDrawPrepGuard drawing(mText.GetDrawPrepMgr(), true);
    mText.TrackClick(event.GetLocation(), kRelease, ClickModifiers(event, false));
    // Read after the release is tracked, since tracking may change the selection.
    const SVGenericRange<int> selection = mText.GetRange(sv::textinterface::range::SELECTION);
    if (selection.start == selection.end && event.IsCommandDown())
        mText.SetSelection(SVSentenceRangeSpec(sv::textinterface::range::SELECTION), true);
    mConsumed = false;
    mDragHandler = nullptr;
    // The member is emptied before the call, so a handler may install its successor, or a new drag
    // handler, without losing it here.
    if (Handler handler = std::exchange(mMouseUpHandler, nullptr))
        handler(event);
}
