#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVPlug.h"
#include "galley/records/gal_engine.h"

class SVGalleyText;

// The resize of a picture with the mouse, while the button is down. At most one exists: the
// current tracker is owned process-wide and destroyed when replaced, on release, when its text
// is destroyed, or at process exit (main thread only).
//
// While it exists, the text's scrolling follows the mouse no more and its document's highlight
// and caret hooks draw the resize frame (the tracker's rectangle, in unscaled document units)
// in place of the selection; destroying the tracker puts the document's hooks and the text's
// automatic scrolling back.
class SVImageResizeTracker : public SVSocket<SVGalleyText> {
public:
    explicit SVImageResizeTracker(SVGalleyText& text);
    SVImageResizeTracker(const SVImageResizeTracker&) = delete;
    SVImageResizeTracker& operator=(const SVImageResizeTracker&) = delete;
    ~SVImageResizeTracker() override;

    // The current tracker, or null.
    static SVImageResizeTracker* GetCurrent();
    // Makes a tracker for the text the current one, destroying the one before first.
    static SVImageResizeTracker& Start(SVGalleyText& text);
    // Destroys the current tracker, if any.
    static void Stop();

    // Null once the text has been destroyed.
    SVGalleyText* GetText() const { return mText; }
    const SVGenericRect<int>& GetRect() const { return mRect; }
    void SetRect(const SVGenericRect<int>& rect) { mRect = rect; }
    bool HasMoved() const { return mMoved; }
    void SetMoved() { mMoved = true; }

    // The text is going: the document's hooks are put back (its record outlives the text
    // object's own members) and the tracker ends.
    void PlugDestroyed(const SVPlug<SVGalleyText>* plug) override;

private:
    void RestoreHooks();

    SVGalleyText* mText;
    memory_ref mDocument;
    gal_highlight_region_hook mSavedHighlightRegion = nullptr;
    gal_draw_highlight_hook mSavedHighlightDraw = nullptr;
    gal_cursor_hook mSavedCursor = nullptr;
    SVGenericRect<int> mRect{0, 0, 0, 0};
    bool mSavedVerticalAutoScroll = false;
    bool mSavedHorizontalAutoScroll = false;
    bool mMoved = false;
};

// The caret hook of a document while a picture is resized: draws the resize frame; for the blink
// and idle verbs (1 and 2) the view is first redrawn whole, which erases the frame drawn before.
void SVCursorDrawProc(galley_rec* doc, t_select* selection, int16_t verb);
// The highlight-region hook while a picture is resized: the shape becomes the resize rectangle
// (two empty rectangles without a tracker).
void SVResizeHighlightRegionProc(galley_rec* doc, t_select* list, int64_t pairCount, memory_ref shape);
// The highlight-drawing hook while a picture is resized: the frame alone (cursor verb 0).
void SVResizeHighlightDrawProc(galley_rec* doc, memory_ref shape);
