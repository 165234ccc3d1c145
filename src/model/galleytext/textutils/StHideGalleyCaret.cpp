/*
 * Erases a caret that is on and draws it again when the scope ends, taking the mutex separately
 * for each step. Only the drawing changes; no engine state flag is set.
 */
#include "model/galleytext/textutils/StHideGalleyCaret.h"

#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <exception>
#include <iostream>

StHideGalleyCaret::StHideGalleyCaret(SVGalleyText& text) : mText(text)
{
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref doc = mText.GetGalleyRef();
    mWasShown = gal_is_blink_on(doc) != 0;
    if (mWasShown) {
        const GalleyPortScope scope(doc);
        gal_draw_cursor(doc, gal_cursor_hide);
    }
}

StHideGalleyCaret::~StHideGalleyCaret()
{
    if (!mWasShown)
        return;
    // An exception leaving a destructor would end the program, so a failed redraw is only logged.
    try {
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        const GalleyPortScope scope(doc);
        gal_draw_cursor(doc, gal_cursor_show);
    } catch (const std::exception& error) {
        std::cerr << "The caret could not be shown again: " << error.what() << '\n';
    }
}
