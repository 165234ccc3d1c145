#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <memory>

class SVGalleyText;
class SVGraphics;
class SVScriptNote;
class SVScriptNoteMgr;

// The anchor of one script note in the script text: the note's ID and the text range it belongs
// to ({-2, -2} without flag for a note that has no anchor), kept in step with edits by its
// manager. It also lays out, draws and hit-tests the note's flag in the right margin of the page.
class SVScriptNoteRun {
public:
    using Range = SVGenericRange<int>;
    static constexpr int kFlagSize = 13;
    static constexpr int kHoverFlagSize = 17;

    SVScriptNoteRun(std::shared_ptr<SVScriptNoteMgr> manager, int noteID, const Range& range);
    virtual ~SVScriptNoteRun();
    SVScriptNoteRun(const SVScriptNoteRun&) = default;
    SVScriptNoteRun& operator=(const SVScriptNoteRun&) = default;

    static bool IsUnanchoredRange(const Range& range) { return range.start == -2 && range.end == -2; }

    int GetNoteID() const { return mNoteID; }
    void SetNoteID(int id) { mNoteID = id; }
    const Range& GetRange() const { return mRange; }
    void SetRange(const Range& range) { mRange = range; }
    bool IsUnanchored() const { return IsUnanchoredRange(mRange); }
    bool IsInDualDialogue() const { return mInDualDialogue; }
    void SetInDualDialogue(bool inside) { mInDualDialogue = inside; }
    // The note, through the manager; null when it is gone.
    std::shared_ptr<SVScriptNote> GetNote() const;
    // The same length from the new start.
    void MoveTo(int start);

    // count characters inserted at position: typing inside the run widens it, an insertion at or
    // before its start moves it, one at its end leaves it (an empty run moves only for an
    // insertion before it).
    void TextInserted(int position, int count);
    // [position, position + count) deleted; a run deleted entirely becomes the empty range at the
    // position with its flag cleared.
    void TextDeleted(int position, int count);

    // ---- the flag ----

    // Lays the flag out at the right edge of the page area for the line the run starts on, grown
    // while the mouse is over it; answers the box (text coordinates).
    const SVGenericRect<int>& LayoutFlag(const SVGalleyText& text, const SVGenericRect<int>& lineRect);
    const SVGenericRect<int>& GetBox() const { return mBox; }
    SVGenericRect<int> GetFlagRect(const SVGalleyText& text) const;
    // The flag in the note's colour (the contrast colour of the text's background for a note
    // without colour), with the count of runs met on the line when there are several ("+" from
    // 100). Nothing while the notes are hidden or when the note is gone.
    void DrawFlag(SVGalleyText& text, SVGraphics& graphics, const SVGenericRect<int>& lineRect, int count);
    bool IsHover() const { return mHover; }
    // Stores the hover state and has the text redrawn.
    void SetHover(SVGalleyText& text, bool hover);
    // True when the point (view coordinates) lies on the flag; a click (count above 0) also ends
    // the hover and asks the manager to open the note.
    bool HandleClick(SVGalleyText& text, const SVGenericPoint<int>& point, int clickCount);
    // Selects the anchored text and brings it into view (nothing for an unanchored run).
    void SelectRange(SVGalleyText& text) const;
    static SVGenericPoint<int> GetFlagSize() { return {kFlagSize, kFlagSize}; }

private:
    std::shared_ptr<SVScriptNoteMgr> mManager;
    int mNoteID;
    Range mRange;
    SVGenericRect<int> mBox{0, 0, 0, 0};
    bool mHover = false;
    bool mInDualDialogue = false;
};
