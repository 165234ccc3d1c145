#pragma once

#include "model/find/SVPageFinder.h"
#include "model/find/SVParagraphFinder.h"
#include "model/find/SVRevisionFinder.h"
#include "model/find/SVSceneFinder.h"
#include "model/find/SVScriptNoteFinder.h"

struct SVGotoValues;
class SVTextDisplay;

// The go-to finders of the find window, one of each kind for the window's lifetime, and the
// decisions of its Go To tab over the tab's values: whether Go applies, what Go does, and what
// Next and Previous do, for the display the window searches.
class SVGotoFinders {
public:
    // Go applies to a page label of the front text (a text pane in front whose text has pages and
    // a page with exactly that label), to a scene number typed, and to a selected bookmark or
    // header label; to nothing else.
    bool CanGo(const SVGotoValues& values) const;
    // The page of the label, the scene of the number, the selected bookmark or header label;
    // nothing for the other kinds.
    void Go(const SVGotoValues& values, SVTextDisplay* display);
    // The next (direction 0) or previous (1) target of the kind: page, scene heading, paragraph
    // of the chosen element (or its starting text when one is typed), bookmark, passage of the
    // selected revision set (the active one without a selection), header label, script note.
    void Step(const SVGotoValues& values, int direction, SVTextDisplay* display);
    void Next(const SVGotoValues& values, SVTextDisplay* display) { Step(values, SVFinder::kNext, display); }
    void Previous(const SVGotoValues& values, SVTextDisplay* display) { Step(values, SVFinder::kPrevious, display); }
    // The searches start again from the selection (the paragraph finder's text search).
    void Reset();

private:
    // Goes to the paragraph of the named item of the paragraph-data kind, or steps from the
    // selection when no name is given.
    static void GoToParagraphData(int kind, SVTextDisplay* display, const std::string* name, int direction);

    SVPageFinder mPages;
    SVSceneFinder mScenes;
    SVParagraphFinder mParagraphs;
    SVRevisionFinder mRevisions;
    SVScriptNoteFinder mNotes;
};
