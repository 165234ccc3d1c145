#pragma once

#include "core/services/undo/SVUndoObject.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/undo/SVGalleyUndoTextRef.h"

#include <memory>
#include <optional>

class SVGalleyText;

// The elementary undo step of a text: one engine undo record, owned and freed with the atom.
//
// Recording (Notify, before the change; codes and data in model/galleytext/text/
// SVGalleyUndoCodes.h) maps a change to an engine verb:
//   key event        the engine's typing records: verb 1 for a character, Enter or Tab, 2 for
//                    Delete, 4 for forward delete. A typing record grows while keys of its kind
//                    follow at the place where it left the caret (CanTake); Delete at the text
//                    start and forward delete at its end record nothing.
//   character        verb 7 with the length of its units
//   string           the typing record of its first unit, its range then lengthened by the rest
//   paste            verb 5 with the pasted engine document
//   formats (3, 14)  verb 6
//   removal (4)      verb 3 for the range of the last start and end codes (else the selection)
//   insertion (15)   verb 13 {start, count} after a start code, else verb 7 with the count
//   insert at offset verb 12
// Apart from the growing typing record, an atom records once: a later change belongs in an atom
// of its own.
//
// Undo performs the record (on the linked text first, when there is one) and answers a new atom
// that owns the redo record, or null when the record gives none. A failure of the engine is
// raised (SVGalleyUndoFailure.h), never answered as null, and the atom keeps its record: when the
// engine failed before it changed the text, the step can still be performed once the cause is
// gone; when it failed halfway, the atom refuses to perform again rather than apply the change
// twice.
class SVGalleyUndoAtom : public SVUndoObject {
public:
    // The engine's verb of a formats record (GetVerb).
    static constexpr int64_t kFormatsVerb = 6;

    explicit SVGalleyUndoAtom(SVGalleyText& text);
    // Takes over an engine undo record (null: none).
    SVGalleyUndoAtom(SVGalleyText& text, memory_ref record);
    ~SVGalleyUndoAtom() override;

    // True when the atom records the code (the start and end codes are kept for the next one).
    static bool IsRecordingCode(int code);
    // Whether the change joins this atom: while it holds no record, any recording code; a typing
    // record takes a key event or string of its own kind typed where it left the caret.
    virtual bool CanTake(int code, const void* data) const;
    void Notify(int code, void* data) override;

    virtual std::unique_ptr<SVGalleyUndoAtom> Undo();
    // Undo, as an undo step.
    std::unique_ptr<SVUndoObject> Perform() override;
    bool IsEmpty() const override { return mRecord == nullptr; }
    bool CanMerge(int actionID, SVUndoable* undoable) const override;

    // Whether the atom holds a typing record of the verb (1, 2 or 4) that the next key of that
    // kind extends: the selection is a caret where the record ends.
    bool IsTypingAt(int64_t verb) const;
    memory_ref GetRecord() const { return mRecord; }
    // The record's kind (gal_get_undo_verb); 0 without a record.
    int64_t GetVerb() const;
    SVGalleyText* GetText() const { return mText.Find(); }

private:
    void RecordKey(int64_t verb, int64_t extra);
    void RecordVerb(int64_t verb, void* data);
    void RecordRemoval();
    void RecordInsertion(const int64_t* count);
    // Keeps a record the engine made; a null answer is a failure.
    void Keep(memory_ref record);
    // What tells whether the engine changed a document: its change count and text size.
    struct DocumentMark {
        int64_t changes;
        int64_t size;
        bool operator==(const DocumentMark&) const = default;
    };
    static DocumentMark MarkOf(memory_ref doc);
    [[noreturn]] void Failed(const SVGalleyText& text, const DocumentMark& before, int64_t code);

    SVGalleyUndoTextRef mText;
    memory_ref mRecord = nullptr;
    std::optional<int64_t> mPendingStart;
    std::optional<int64_t> mPendingEnd;
    // The engine failed after it had changed the text: the record must not be performed again.
    bool mSpent = false;
};
