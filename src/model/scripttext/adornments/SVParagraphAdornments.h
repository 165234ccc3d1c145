#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <optional>
#include <string>
#include <vector>

class SVGraphics;
class SVSPParagraphRun;
class SVSPText;

// The small controls drawn beside a script paragraph by its paragraph run: on a dialogue line
// with alternates the buttons that add, delete and step through them and a counter, the marker
// of a dual dialogue open for editing in place, the writing assistant's hint in an empty
// paragraph, and the link marker of an outline paragraph linked to board items
// (SVSPParagraphRunLinks). The run records where each was drawn, answers hit tests and clicks, and keeps the
// adornment that is pressed (hot). Main thread only.
class SVSPParagraphRunAdornments {
public:
    enum Kind : char {
        kNoteMarker = 1,
        kAddAlt = 2,
        kAltsBox = 3,
        kDeleteAlt = 4,
        kNextAlt = 5,
        kPreviousAlt = 6,
        kCounter = 7,
        kLinkMarker = 8,
        kUndual = 9,
        kAssistantHint = 10,
    };
    struct Area {
        char kind = 0;
        SVGenericRect<int> rect;
    };

    static constexpr char kHintText[] = "Press 'Ctrl + /' to Ask Scrivora";

    SVSPParagraphRunAdornments() = delete;

    // Draws the adornments of the run's paragraph when the drawn range starts at the run's start,
    // rebuilding the run's record of drawn adornments. lineRect is the drawn row in the drawing's
    // coordinates.
    static void DrawAdornments(SVSPParagraphRun& run, SVGraphics& graphics, SVSPText& text,
                               const SVGenericRect<int>& lineRect, const SVGenericRange<int>& drawnRange);
    // The rectangle and kind of every adornment the last drawing marked drawn, in document or in
    // view coordinates, placed on the first line given (the paragraph's first line when none).
    static std::vector<Area> GetAdornmentRects(const SVSPParagraphRun& run, SVSPText& text,
                                               const std::optional<SVGenericRect<int>>& firstLine, bool inView);
    // Runs the action of the first drawn adornment (kinds 2 to 9) whose rectangle holds the point
    // (view coordinates) with the click count; false when none does. A link-marker click that
    // needs the Plotwall of a script without one is taken and does nothing.
    static bool HandleAdornmentClick(SVSPParagraphRun& run, SVSPText& text, const SVGenericPoint<int>& point,
                                     const int& clickCount);
    // Records the pressed adornment (or none when released) and redraws it in its new state;
    // pressing the link marker asks for the run's links to be shown. Nothing happens unless
    // pressed or an adornment is hot already.
    static void SetHotAdornment(SVSPParagraphRun& run, SVSPText& text, char kind,
                                const std::optional<SVGenericRect<int>>& firstLine, bool pressed);
    // Kinds 1 to 9; empty for any other.
    static std::string GetAdornmentToolTip(char kind);
};

// Puts the drawing and the click handling into the script text's adornment hooks; the removal
// empties them.
void InstallParagraphAdornments();
void RemoveParagraphAdornments();
