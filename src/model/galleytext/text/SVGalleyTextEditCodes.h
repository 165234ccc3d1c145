#pragma once

#include <cstdint>

// The numbers the text object's own edits use with the undo machinery and the tracked-changes
// code.
namespace SVGalleyTextEditCodes {

// Action ids of the undo steps the text opens itself.
inline constexpr int kTypingAction = 1;
inline constexpr int kDeleteAction = 2;
inline constexpr int kRemoveTextAction = 3;
inline constexpr int kForwardDeleteAction = 4;

// Change codes reported to the step being recorded (SVUndoable::NotifyUndoStep), each with a
// pointer to an std::int64_t value: the range start and end come first, then what happens to the
// range (its length for removals and insertions, 0 for a format change). Each is reported before
// the engine changes the text.
inline constexpr int kFormatChange = 3;
inline constexpr int kTextRemoved = 4;
inline constexpr int kRangeStart = 5;
inline constexpr int kRangeEnd = 6;
inline constexpr int kTextInserted = 15;

// Directions of a tracked deletion (TrackDeleteText).
inline constexpr int kBackward = 0;
inline constexpr int kForward = 1;

} // namespace SVGalleyTextEditCodes
