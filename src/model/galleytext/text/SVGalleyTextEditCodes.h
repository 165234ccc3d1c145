#pragma once

// The numbers the text object's own edits use with the undo machinery and the tracked-changes
// code.
namespace SVGalleyTextEditCodes {

// Action ids of the undo steps the text opens itself.
inline constexpr int kTypingAction = 1;
inline constexpr int kDeleteAction = 2;
inline constexpr int kRemoveTextAction = 3;
inline constexpr int kForwardDeleteAction = 4;

// Change codes reported to the step being recorded (SVUndoable::NotifyUndoStep), each before
// the engine changes the text. Data: the range ends a const int64_t* offset; a removal nothing
// (the range of the last start and end); an insertion a const int64_t* count at the last start;
// a format change nothing; a key the const SVKeyEvent* about to be typed at the selection; a
// string the const std::u16string* about to be typed there; a paste the engine document about
// to be pasted over the selection.
inline constexpr int kFormatChange = 3;
inline constexpr int kTextRemoved = 4;
inline constexpr int kRangeStart = 5;
inline constexpr int kRangeEnd = 6;
inline constexpr int kTextInserted = 15;
inline constexpr int kKeyEvent = 1028;
inline constexpr int kString = 1030;
inline constexpr int kPaste = 1031;

// Directions of a tracked deletion (TrackDeleteText).
inline constexpr int kBackward = 0;
inline constexpr int kForward = 1;

} // namespace SVGalleyTextEditCodes
