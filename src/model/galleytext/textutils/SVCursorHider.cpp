/*
 * Erases the caret and sets the engine's no-cursor flag for a scope, then undoes both in reverse
 * order. The mutex is held only inside the constructor and the destructor, not between them.
 */
#include "model/galleytext/textutils/SVCursorHider.h"

#include "galley/memory/gal_frame.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <exception>
#include <iostream>

SVCursorHider::SVCursorHider(SVGalleyText& text) : mText(text)
{
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref doc = mText.GetGalleyRef();
    mSavedState = gal_is_blink_on(doc) ? gal_cursor_show : gal_cursor_hide;
    {
        // Hidden first: with the flag set the cursor hook would not erase it.
        const GalleyPortScope scope(doc);
        gal_draw_cursor(doc, gal_cursor_hide);
    }
    const int64_t state = gal_locked<galley_rec>(doc)->state;
    // Remembered so that a hider made inside another's scope leaves the flag set for the outer
    // one.
    mFlagWasSet = (state & gal_state_no_cursor) != 0;
    gal_set_state_word(doc, state | gal_state_no_cursor);
}

SVCursorHider::~SVCursorHider()
{
    try {
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        // The flag goes first, since the cursor hook would not draw the caret while it is set.
        if (!mFlagWasSet)
            gal_set_state_word(doc, gal_locked<galley_rec>(doc)->state & ~gal_state_no_cursor);
        const GalleyPortScope scope(doc);
        gal_draw_cursor(doc, static_cast<int16_t>(mSavedState));
    } catch (const std::exception& error) {
        std::cerr << "The caret could not be restored: " << error.what() << '\n';
    }
}
