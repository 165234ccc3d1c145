#pragma once

#include "core/geometry/SVGenericRange.h"

class SVSPParagraphRun;
class SVSPText;

// The edit operations on the alternates of a dialogue line: the line's run keeps the ids of its
// stored alternates in cycle order and the shown line's place among them, the script text's
// alternates manager keeps their texts. Each operation asks its edit token first ("AddAlt",
// "RemoveAlt", "NextAlt", "PrevAlt", "ChooseAlt"), does nothing when it is refused, and runs as
// one undo step (SVAltUndoObject, codes 1040 to 1044).
//
// The run is named by the caller; the operations look it up again by its paragraph's start after
// each edit, since edits and undo may replace the runs. They act only on Dialogue paragraphs.
class SVSPParagraphRunAlts {
public:
    // The start of the range of a paragraph that is no dialogue line.
    static constexpr int kNoLine = 0x7fffffff;

    // The paragraph (without its end mark) that holds the run's start when it is a Dialogue
    // paragraph; otherwise {0x7fffffff, 0}.
    static SVGenericRange<int> GetDialogueRange(const SVSPText& text, const SVSPParagraphRun& run);
    // The selection is a caret inside (or at either end of) the run's dialogue line.
    static bool IsCaretInDialogue(const SVSPText& text, const SVSPParagraphRun& run);
    // IsCaretInDialogue, and the line has a stored alternate.
    static bool HasAlts(const SVSPText& text, const SVSPParagraphRun& run);

    // Stores the shown line as an alternate just before the shown place and empties the line in
    // its character format, for a new version to be typed. With no free alternate id the add is
    // refused with a beep and nothing changes. Nothing for a count below 1.
    static void AddAlt(SVSPText& text, SVSPParagraphRun& run, const int& count);
    // Stores the shown line and shows the version after it (from the last, the first).
    static void ShowNextAlt(SVSPText& text, SVSPParagraphRun& run, const int& count);
    // Stores the shown line and shows the version before it (from the first, the last).
    static void ShowPreviousAlt(SVSPText& text, SVSPParagraphRun& run, const int& count);
    // Drops the shown line and shows the version after it (the one before it when the shown line
    // was the last). When the line cannot be deleted whole, shows the next version instead.
    // Nothing without stored alternates.
    static void DeleteCurrentAlt(SVSPText& text, SVSPParagraphRun& run, const int& count);
    // Shows the version at the position of the cycle (0 to the count of stored alternates, the
    // shown line counted at its place); the shown line is stored first.
    static void ChooseAlt(SVSPText& text, SVSPParagraphRun& run, const int& position);
    // Opens the Cuewise list window on the line's versions in cycle order (the shown line at its
    // place, a stored alternate whose text is gone as an empty entry, so that an entry's row is
    // its position), below the line's first line and as wide as the paragraph; choosing an entry
    // shows that version. Nothing for a count below 1 or without a Cuewise list window.
    static void ShowAltsList(SVSPText& text, SVSPParagraphRun& run, const int& count);
};
