#pragma once

#include "core/services/undo/SVUndoable.h"

#include <cstdint>

// The change codes a text reports to the undo step being recorded (SVUndoable::NotifyUndoStep),
// and the action ids of the undo steps the text opens. Every code is sent BEFORE the change it
// announces, since the step saves what the change is about to destroy. The steps
// (model/galleytext/undo) turn them into engine undo records.
//
// Data conventions (the void* of NotifyUndoStep):
//   kFormatsWillChange, kFormats        null
//   kTextRemoved                        null: the range given by the last start and end codes
//                                       (the selection when none was given)
//   kRangeStart(Alt), kRangeEnd(Alt)    const int64_t*: the offset
//   kTextInserted                       const int64_t*: the count inserted at the last start
//                                       offset (at the selection when none was given); null:
//                                       the range given by the last start and end codes
//   kKeyEvent                           const SVKeyEvent*: the key about to be typed at the
//                                       selection (a character, Enter, Tab, Delete or forward
//                                       delete; other keys are not recorded)
//   kCharacter                          const std::u16string*: a character (its units) about to
//                                       replace the selection
//   kString                             const std::u16string*: a string about to be typed at
//                                       the selection
//   kPaste                              memory_ref: the engine document about to be pasted over
//                                       the selection
//   kInsertAtOffset                     const int64_t*: the offset of two characters about to
//                                       be inserted there
namespace SVGalleyUndoCodes {

// The codes the text objects share with the attributed-string steps.
inline constexpr int kFormatsWillChange = 3;
inline constexpr int kTextRemoved = 4;
inline constexpr int kRangeStart = 5;
inline constexpr int kRangeEnd = 6;
inline constexpr int kRangeStartAlt = 12;
inline constexpr int kRangeEndAlt = 13;
inline constexpr int kFormats = 14;
inline constexpr int kTextInserted = 15;
// The text delegate and page-goal callbacks record; the base steps keep nothing for it.
inline constexpr int kDelegateRecord = 1108;

// The text engine's own codes (the range 1028 to 1076 is reserved for them).
inline constexpr int kKeyEvent = 1028;
inline constexpr int kCharacter = 1029;
inline constexpr int kString = 1030;
inline constexpr int kPaste = 1031;
inline constexpr int kInsertAtOffset = 1032;

// Action ids of the undo steps a text opens. Typing, Delete (backward) and forward delete are
// the engine's typing verbs: a step of one of them takes further keys of the same kind at the
// place where the last one left the caret.
inline constexpr int kActionTyping = 1;
inline constexpr int kActionDelete = 2;
inline constexpr int kActionRemoveText = 3;
inline constexpr int kActionForwardDelete = 4;
// Every other changing call of a text opens a step of one of these (model/galleytext/text/README.md).
inline constexpr int kActionReplaceText = 5;
inline constexpr int kActionPaste = 6;
inline constexpr int kActionFormat = 7;
inline constexpr int kActionTrackingOff = 1100;
inline constexpr int kActionTrackingOn = 1101;

// Directions of a tracked deletion (SVGalleyText::TrackDeleteText): where the caret ends.
inline constexpr int kTrackBackward = 0; // before the range
inline constexpr int kTrackForward = 1;  // after the range

// Reports that the text of [start, end) is about to be removed.
inline void NotifyRemoval(SVUndoable& text, int64_t start, int64_t end)
{
    text.NotifyUndoStep(kRangeStart, &start);
    text.NotifyUndoStep(kRangeEnd, &end);
    text.NotifyUndoStep(kTextRemoved, nullptr);
}

// Reports that count units are about to be inserted at the offset.
inline void NotifyInsertion(SVUndoable& text, int64_t offset, int64_t count)
{
    text.NotifyUndoStep(kRangeStart, &offset);
    text.NotifyUndoStep(kTextInserted, &count);
}

} // namespace SVGalleyUndoCodes
