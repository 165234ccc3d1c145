#pragma once

#include "core/text/colors/SVColor.h"

#include <optional>

// The colour decisions of one drawn text run, apart from the engine: which kinds of colour the
// print options allow, and the run's final text, background and "no fill" colours.

// The kinds of colour a run may be drawn with. On screen every kind; while printing, what the
// print options allow.
struct SVRunColorPermissions {
    bool text = true;          // text colours ("Print Colored Text")
    bool background = true;    // background colours ("Print Colored Background")
    bool revisions = true;     // revision colours ("Print Colored Revisions")
    bool textRevisions = true; // text revision colours ("Print Colored Text Revisions")

    bool Any() const { return text || background; }

    // Every kind on screen; the four print options while printing.
    static SVRunColorPermissions ForScreen() { return {}; }
    static SVRunColorPermissions ForPrinting(bool text, bool background, bool revisions, bool textRevisions)
    {
        return {text, background, revisions, textRevisions};
    }
};

// What the run's final colours are decided from.
struct SVRunColorInputs {
    bool multiPage = true;  // a multi-page text (a script text is one)
    bool printing = false;
    SVRunColorPermissions allowed;
    bool tagged = false;                // the run carries a tag whose style applied
    std::optional<SVColor> runColor;    // the revision colour, when it changed the chosen colour
    SVColor chosenText;                 // c: the theme's text colour, or a revision, tag, writer or link colour
    SVColor chosenBackground;           // b: the theme's page colour, or a tag's background
    SVColor formatText;                 // f: the run format's own text colour
    SVColor formatBackground;           // g: the run format's own background colour
    SVColor dayText, dayPage;           // the "Day Mode" "TextColor" and "PageColor"
    SVColor themeText, themePage;       // the current theme's "TextColor" and "PageColor"
};

// The colours the run is drawn with: its text and background, and the background that counts as
// none (a run whose background equals it gets no fill).
struct SVRunColors {
    SVColor text;
    SVColor background;
    SVColor noFill;
};

SVRunColors DecideRunColors(const SVRunColorInputs& in);
