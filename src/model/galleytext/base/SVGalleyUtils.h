#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVVisitorStatus.h"
#include "galley/records/gal_engine.h"

#include <functional>

class SVGalleyText;
class SVStreamObject;

// Helpers of the text objects over engine records.
class SVGalleyUtils {
public:
    SVGalleyUtils() = delete;

    // The read-mode stack: while its innermost entry is set, program data unpacked from engine
    // records (embedded objects, paragraph user data) was written by an older program and is read
    // with stream version 9. An empty stack counts as clear; popping it does nothing. Main thread
    // only.
    static void PushReadMode(bool older);
    static void PopReadMode();
    static bool GetReadMode();

    // Pushes an entry for its lifetime.
    class ReadModeScope {
    public:
        explicit ReadModeScope(bool older) { PushReadMode(older); }
        ~ReadModeScope() { PopReadMode(); }
        ReadModeScope(const ReadModeScope&) = delete;
        ReadModeScope& operator=(const ReadModeScope&) = delete;
    };

    // Reads the object from the bytes of an engine data block where they lie, the block locked
    // while it reads, stored as one object block (SVIStream::ReadObject), with the object's
    // stream version (9 while the read mode is set) and legacy encoding. Data that does not hold
    // the block raises "Corrupted file"; an empty block (or none) is an absent object and leaves
    // it as it is.
    static void ReadStreamObject(SVStreamObject& object, memory_ref data);
    // The object written as one object block (SVOStream::WriteObject) into a new engine data
    // block of bytes, made by the engine's memory manager; the caller owns it. Throws
    // std::logic_error before the engine has started.
    static memory_ref WriteStreamObject(const SVStreamObject& object);

    static constexpr int kForward = 0;
    static constexpr int kBackward = 1;

    // Called with a paragraph-run entry's range and a copy of its paragraph format; kVisitorStop
    // ends the walk.
    using ParagraphVisitor = std::function<SVVisitorStatus(const SVGenericRange<int>& range, const par_info& format)>;

    // Visits the entries of the document's paragraph-run list that meet the range (that hold one
    // of its offsets, or its start when it is empty), forward from the first or backward from the
    // last, until the visitor stops. An entry covers its offset up to the next entry's; the entry
    // that reaches the end of the text ends at the text's end and carries the range flag. The
    // range is clamped to the text. The document stays locked for the whole walk; each step reads
    // the run list afresh and hands the visitor copies, so a visitor that changes the text never
    // makes the walk read records that moved. Any other direction throws std::runtime_error
    // "Which direction?".
    static void VisitParagraphs(int direction, const SVGenericRange<int>& range, memory_ref record,
        const ParagraphVisitor& visitor);

    // While the text hides its hidden text, a caret inside a run of hidden characters goes back
    // to the start of that run (the place in view just before it). A range selection, a text that
    // shows its hidden text and a caret in view stay as they are. Answers whether the caret moved.
    // Defined with the text operations (model/galleytext/textutils), above the text object.
    static bool JumpBackToNonHiddenPosition(SVGalleyText& text);
};
