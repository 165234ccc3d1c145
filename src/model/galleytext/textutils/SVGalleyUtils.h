#pragma once

class SVGalleyText;

// Operations on a text object from outside it.
class SVGalleyUtils {
public:
    // While the text hides its hidden text, a caret inside a run of hidden characters goes back
    // to the start of that run (the place in view just before it). A range selection, a text that
    // shows its hidden text and a caret in view stay as they are. Answers whether the caret moved.
    static bool JumpBackToNonHiddenPosition(SVGalleyText& text);
};
