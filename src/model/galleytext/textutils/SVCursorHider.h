#pragma once

class SVGalleyText;

// Keeps a text's caret off the screen for the extent of a scope, also through caret blinks and
// redraws: the caret is hidden and the engine's cursor drawing is switched off (state bit
// 0x2000000). The end switches cursor drawing back on, unless it was off before, and puts the
// caret back as it was (shown or hidden). The text view holds one while a drag hovers over it.
// Main thread only.
class SVCursorHider {
public:
    explicit SVCursorHider(SVGalleyText& text);
    ~SVCursorHider();
    SVCursorHider(const SVCursorHider&) = delete;
    SVCursorHider& operator=(const SVCursorHider&) = delete;

    // The caret state to restore: 3 shown, 4 hidden.
    int GetSavedState() const { return mSavedState; }

private:
    SVGalleyText& mText;
    int mSavedState;
    bool mFlagWasSet;
};
