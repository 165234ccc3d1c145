#pragma once

#include <string>

class SVSPText;
class SVTextDisplay;

// One kind of go-to target of the find window: a finder goes to a target named by a text (Go) or
// steps to the next (direction 0) or previous (direction 1) one from the selection of a text
// display. Each operation does nothing without a display, without its text, or over a text of a
// kind the finder does not search.
class SVFinder {
public:
    static constexpr int kNext = 0;
    static constexpr int kPrevious = 1;

    SVFinder() = default;
    SVFinder(const SVFinder&) = delete;
    SVFinder& operator=(const SVFinder&) = delete;
    virtual ~SVFinder() = default;

    // Goes to the target the text names; nothing in the base.
    virtual void GoTo(const std::string& target, SVTextDisplay* display);
    virtual void FindNext(int direction, SVTextDisplay* display, const std::string& argument) = 0;
    // Called when the find window sets up its searches; nothing in the base.
    virtual void Reset();

    // The display's text when it is a script text; null otherwise or without a display.
    static SVSPText* ScriptTextOf(SVTextDisplay* display);
};
