#pragma once

#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVAltManager;
class SVGalleyText;
class SVSPParagraphRun;
class SVSPText;
class SVUndoObject;

// The undo step of an alternate operation on a dialogue line (add, remove, next, previous, jump
// to one). Besides the text change it puts the line's alternates back: the run's ids and shown
// place, and the texts in the script text's alternates manager.
//
// While the operation records, the operation hands the step its values on the undo-data channel
// (SetUndoData): the dialogue paragraph's range, the shown place before the operation, the id of
// the alternate it brought in and that alternate's text. Undoing brings back the alternate the
// operation took out of the list and takes away the one it stored; the text change itself is this
// step's own (the first time) or the text step it holds. Performing gives an SVAltRedoObject,
// performing that gives an SVAltUndoObject again.
class SVAltUndoObject : public SVScrivoraGalleyUndo {
public:
    // The action codes of the five operations.
    static constexpr int kAddAlt = 1040;
    static constexpr int kRemoveAlt = 1041;
    static constexpr int kNextAlt = 1042;
    static constexpr int kPreviousAlt = 1043;
    static constexpr int kJumpToAlt = 1044;

    // The undo-data kinds an operation reports.
    static constexpr int kCaptureIndex = 12;  // the run's shown place is captured (once)
    static constexpr int kParagraphStart = 13;
    static constexpr int kParagraphEnd = 14;
    static constexpr int kAltId = 15;         // the alternate brought in
    static constexpr int kKeepAltText = 16;   // the step keeps that alternate's text

    static bool IsAltCode(int code) { return code >= kAddAlt && code <= kJumpToAlt; }

    // A step recording an operation: nothing set yet.
    SVAltUndoObject(int type, SVSPText& text);
    // A step made by performing another one.
    SVAltUndoObject(int type, SVSPText& text, int altIndex, int altId, std::unique_ptr<SVUndoObject> textStep,
                    std::shared_ptr<SVGalleyText> altText);
    ~SVAltUndoObject() override;

    // With its paragraph known and a run there, PerformOnRun (the next step gets the paragraph);
    // otherwise the plain text undo of what the step holds.
    std::unique_ptr<SVUndoObject> Perform() override;
    // "Add Alt", "Remove Alt", "Next Alt", "Previous Alt", "Jump To Alt"; else the base's.
    std::string GetName() const override;
    void SetUndoData(int kind, std::int64_t value) override;
    // Not empty once the operation changed the line's alternates, even with the text unchanged:
    // an addition whose paragraph is known, another operation that brought an alternate in.
    bool IsEmpty() const override;
    // Undoes the operation on the line whose run is given; answers the inverse step.
    virtual std::unique_ptr<SVAltUndoObject> PerformOnRun(SVSPParagraphRun& run, SVSPText& text);

    int GetParagraphStart() const { return mParagraphStart; }
    int GetParagraphEnd() const { return mParagraphEnd; }
    int GetAltIndex() const { return mAltIndex; }
    int GetAltId() const { return mAltId; }
    const std::shared_ptr<SVGalleyText>& GetAltText() const { return mAltText; }
    bool HasTextStep() const { return mTextStep != nullptr; }

protected:
    // Whether the operation's kind took an alternate out of the list (undo brings it back).
    bool TookAlternateOut() const { return GetType() != kAddAlt; }
    // Whether it stored one (undo takes it away).
    bool StoredAlternate() const { return GetType() != kRemoveAlt; }

    // What performing does to the line's alternates. It is worked out before the text change and
    // put in place after it, so a text change that fails leaves the alternates as they were.
    struct AltChange {
        std::vector<std::int32_t> ids;
        int shown = 0;
        std::int32_t storedId = -1;
        std::shared_ptr<SVGalleyText> storedText;
        std::int32_t takenId = -1;
    };
    // The run's ids and shown place (within 0..count, also when a stream stored it unclamped).
    static AltChange StartChange(const SVSPParagraphRun& run);
    // The step's alternate comes back with the text, at the shown place; an id that is no
    // alternate id (never reported) brings nothing back.
    void BringBack(AltChange& change, std::shared_ptr<SVGalleyText> text) const;
    // The alternate at the step's index leaves the ids; nothing when the index is no place there.
    void TakeAway(AltChange& change) const;
    // The text change, then the change of the alternates: the texts stored and taken away, the
    // run's ids and shown place (the step's index), and the caret at the end of the line. Answers
    // the text change's inverse.
    std::unique_ptr<SVUndoObject> PerformWith(SVSPText& text, const AltChange& change);
    // The text change: the held text step, else this step's own records; answers the inverse.
    std::unique_ptr<SVUndoObject> PerformTextChange();
    // A copy of the dialogue line at the step's paragraph; null when there is none.
    std::shared_ptr<SVGalleyText> CopyOfLine(SVSPText& text) const;
    // The copy, or an empty text.
    std::shared_ptr<SVGalleyText> CopyOfLineOrEmpty(SVSPText& text) const;
    // The caret goes to the end of the text of the step's paragraph.
    void PutCaretAtLineEnd(SVSPText& text) const;
    // The run at the step's paragraph, looked up again (an undo puts the runs back as new ones).
    SVSPParagraphRun* RunAtParagraph(SVSPText& text) const;

private:
    int mParagraphStart = -1;
    int mParagraphEnd = -1;
    int mAltIndex = -1;
    int mAltId = -1;
    std::unique_ptr<SVUndoObject> mTextStep;
    std::shared_ptr<SVGalleyText> mAltText;
};
