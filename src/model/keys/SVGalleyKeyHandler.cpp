/*
 * Feeds a key's character to the text engine as a key insertion, then tidies up the view around
 * the resulting selection. The text's mutex is held from before the engine call until the method
 * returns.
 */
#include "model/keys/SVGalleyKeyHandler.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/galleytext/base/SVGalleyUtils.h"

#include <mutex>

namespace {

// The engine verb that shows the caret.
constexpr int16_t kShowCaret = 3;

} // namespace

bool SVGalleyKeyHandler::HandleKey()
{
    if (!mText)
        return true;
    const char16_t unit = mEvent.GetKey().GetCharacter();
    if (unit == 0xFFFF)
        return true;
    std::scoped_lock lock(mText->GetMutex());
    const memory_ref doc = mText->GetGalleyRef();
    // The flags combine, so Shift and Command together set both bits; Option is not passed on.
    int16_t modifiers = 0;
    if (mEvent.IsShiftDown())
        modifiers |= gal_key_extend;
    if (mEvent.IsCommandDown())
        modifiers |= gal_key_word;
    const int16_t drawMode = mText->ShouldLock(true) ? gal_draw_choose : gal_draw_none;
    gal_insert(doc, &unit, 1, -1, gal_insert_key, modifiers, drawMode);
    // Comes before the scrolling, so that the view follows the selection as this step leaves it.
    SVGalleyUtils::JumpBackToNonHiddenPosition(*mText);
    if (SVGalleyTextScroller* scroller = mText->GetScroller())
        scroller->ScrollRangeIntoView(0, SVSelectionRangeSpec());
    // The caret is shown only for an empty selection.
    if (mText->GetRange(SVSelectionRangeSpec()).IsEmpty())
        gal_draw_cursor(doc, kShowCaret);
    return true;
}
