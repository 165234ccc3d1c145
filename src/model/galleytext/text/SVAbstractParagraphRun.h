#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>
#include <memory>

class SVUserDataCollection;

// The data a text keeps beside one paragraph: the range of that paragraph, the foreign XML user
// data a document attached to it, and a state flag. While the state flag is set, a deletion that
// covers the run does not remove it; fitting the run to its paragraph again clears it. Text and
// script runs derive from it and add their data.
//
// Copies and Assign share the user-data collection with their source (a run and its copy see the
// same entries); a snapshot that must not follow later edits of the live run (undo, clipboard)
// takes CloneUserData, which gives it a collection of its own.
class SVAbstractParagraphRun {
public:
    // A run over no paragraph yet: {INT_MAX, 0, false}, with a new empty user-data collection.
    SVAbstractParagraphRun();
    explicit SVAbstractParagraphRun(const SVGenericRange<int>& range);
    // Shares the source's user data; the state flag starts clear.
    SVAbstractParagraphRun(const SVAbstractParagraphRun& other);
    // Keeps the state flag, so that a locked run stays locked as its manager moves it.
    SVAbstractParagraphRun(SVAbstractParagraphRun&& other) noexcept = default;
    SVAbstractParagraphRun& operator=(const SVAbstractParagraphRun& other);
    SVAbstractParagraphRun& operator=(SVAbstractParagraphRun&& other) noexcept = default;
    virtual ~SVAbstractParagraphRun() = 0;

    // Copies start, end and flag.
    virtual void SetRange(const SVGenericRange<int>& range) { mRange = range; }
    const SVGenericRange<int>& GetRange() const { return mRange; }

    // delta characters were inserted (delta > 0) or deleted (delta < 0) at the text offset; the
    // run has been fitted to its paragraph after the edit. Moves the "Offset" attributes of the
    // user data that lie after the edit, and removes those in a deleted span or beyond the
    // paragraph's end. An edit outside the run changes nothing.
    virtual void AdjustForEdit(int delta, int position);
    // A deletion removed the run (unless the text has its own notice); nothing here.
    virtual void OnRemovedByEdit() const {}
    // Whether the run carries nothing a text must keep; runs that only hold a range do not.
    virtual bool IsEmpty() const { return true; }
    // Copies the range (start, end and flag) and shares the other run's user data; the state flag
    // stays.
    virtual void Assign(const SVAbstractParagraphRun& other);

    // Whether the position lies before the run's end; an empty run (start >= end) answers for its
    // start alone.
    bool IsPositionBeforeEnd(int position) const;
    // Shifts both ends by change and clears the range flag.
    void MoveBy(int change);
    // Shifts both ends by change, clearing the range flag when asked, without SetRange: the
    // manager moves every run after an edit this way.
    void ShiftRange(int change, bool clearFlag)
    {
        mRange.start += change;
        mRange.end += change;
        if (clearFlag)
            mRange.flag = false;
    }
    // Whether both runs cover the same start and end (the range flags are not compared).
    bool HasSameRange(const SVAbstractParagraphRun& other) const;
    // Whether deleting [start, end) at the position removes the run: never while the state flag is
    // set; for a non-empty deletion, not when the run is empty and ends at end, nor when the
    // position, the run's end and end coincide; otherwise when the run lies within [start, end].
    bool IsRemovedBy(int position, int start, int end) const;

    const std::shared_ptr<SVUserDataCollection>& GetUserData() const { return mUserData; }
    void SetUserData(std::shared_ptr<SVUserDataCollection> userData);
    // Replaces the shared collection by a copy of its own.
    void CloneUserData();

    // Stored as one byte.
    void SetStateFlag(int value) { mStateFlag = static_cast<std::uint8_t>(value); }
    int GetStateFlag() const { return mStateFlag; }

private:
    SVGenericRange<int> mRange{kUnresolvedRangeStart, 0, false};
    std::shared_ptr<SVUserDataCollection> mUserData;
    std::uint8_t mStateFlag = 0;
};

// Where a position lands once [start, end) is deleted: unchanged at or before start, pulled back
// by the deleted length after end, and at start inside the deleted span.
int AdjustPositionForRemoval(int position, int start, int end);
