/*
 * Turns change codes into one engine undo record per atom, and undoes that record into an inverse
 * atom. SVGalleyUndo asks CanTake first, then passes the code to Notify: range codes only store
 * pending offsets, which a removal or insertion code that follows uses to prepare the record. Once
 * a record is held, only typing that continues at its end extends it; other changes need a new
 * atom. Perform runs Undo, which hands the engine's redo record to a fresh atom on the same text.
 * Recording and undoing hold the text's mutex.
 */
#include "model/galleytext/undo/SVGalleyUndoAtom.h"

#include "core/services/events/SVEvent.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/SVGalleyUndoFailure.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace codes = SVGalleyUndoCodes;

namespace {

// The engine's undo verbs.
constexpr int64_t kVerbTyping = 1;
// Typing, backspace and forward delete must keep the numbers of the action ids 1, 2 and 4, because
// SVGalleyUndo::CanMerge passes an action id straight to IsTypingAt as a verb.
constexpr int64_t kVerbBackspace = 2;
constexpr int64_t kVerbDeleteRange = 3;
constexpr int64_t kVerbForwardDelete = 4;
constexpr int64_t kVerbPaste = 5;
constexpr int64_t kVerbFormats = SVGalleyUndoAtom::kFormatsVerb;
constexpr int64_t kVerbInsert = 7;
constexpr int64_t kVerbInsertTwo = 12;
constexpr int64_t kVerbInsertAt = 13;

// The typing verb of a key; 0 for a key that types nothing.
int64_t TypingVerbOf(const SVKeyEvent& event)
{
    const SVKey key = event.GetKey();
    switch (key.GetCode()) {
    case SVKey::kDelete:
        return kVerbBackspace;
    case SVKey::kFwdDelete:
        return kVerbForwardDelete;
    case SVKey::kEnter:
    case SVKey::kTab:
        return kVerbTyping;
    case SVKey::kCharacterKey:
        return key.GetText().empty() ? 0 : kVerbTyping;
    default:
        return 0;
    }
}

// The UTF-16 units a character key types: its characters (the key's text when it has none),
// without the control characters that are never typed in.
int64_t TypedUnits(const SVKeyEvent& event)
{
    const SVKey key = event.GetKey();
    const std::string typed = event.GetCharacters().empty() ? key.GetText() : event.GetCharacters();
    int64_t units = 0;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes are skipped, so a character is counted once, at its lead byte.
        if ((byte & 0xC0) == 0x80)
            continue;
        if (byte < 0x20 || byte == 0x7F)
            continue;
        // A lead byte from 0xF0 up starts a character that needs a surrogate pair in UTF-16, so a
        // letter followed by an emoji counts 1 + 2 = 3.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// What a key event or string adds to a typing record: its verb and the units beyond the first
// (a key that types a whole composed string adds them all).
struct TypingChange {
    int64_t verb = 0;
    int64_t extra = 0;
};

TypingChange TypingChangeOf(int code, const void* data)
{
    if (!data)
        return {};
    if (code == codes::kKeyEvent) {
        const auto& event = *static_cast<const SVKeyEvent*>(data);
        const int64_t verb = TypingVerbOf(event);
        // Enter and Tab share the typing verb but get no extra units. The clamp below keeps extra
        // at 0 when all the key's characters are control characters and the count is 0.
        const bool typesText = event.GetKey().GetCode() == SVKey::kCharacterKey && verb == kVerbTyping;
        return {verb, typesText ? std::max<int64_t>(0, TypedUnits(event) - 1) : 0};
    }
    if (code == codes::kString) {
        const auto& text = *static_cast<const std::u16string*>(data);
        if (text.empty())
            return {};
        // The string is already UTF-16, so its size is the unit count: "abc" gives an extra of 2.
        return {kVerbTyping, static_cast<int64_t>(text.size()) - 1};
    }
    return {};
}

} // namespace

// Undo takes this mark before calling the engine and Failed compares it afterwards; a different
// change count or text size means the text was already altered.
SVGalleyUndoAtom::DocumentMark SVGalleyUndoAtom::MarkOf(memory_ref doc)
{
    const gal_locked<galley_rec> record(doc);
    return {record->change_count, record->text_size};
}

namespace {

void Selection(memory_ref doc, int64_t& start, int64_t& end)
{
    gal_get_selection_range(doc, &start, &end);
    if (end < start)
        std::swap(start, end);
}

} // namespace

SVGalleyUndoAtom::SVGalleyUndoAtom(SVGalleyText& text) : mText(text) {}

// The atom takes over the record and disposes of it in its destructor, so the caller must not free
// it.
SVGalleyUndoAtom::SVGalleyUndoAtom(SVGalleyText& text, memory_ref record) : mText(text), mRecord(record) {}

SVGalleyUndoAtom::~SVGalleyUndoAtom()
{
    // Records live under a memory id of their own: freeing one never touches the text.
    gal_dispose_undo(mRecord);
}

// Range codes are left out because SVGalleyUndo::Notify lets them through separately. A code added
// here also needs a case in Notify, or its atom stays empty.
bool SVGalleyUndoAtom::IsRecordingCode(int code)
{
    switch (code) {
    case codes::kFormatsWillChange:
    case codes::kTextRemoved:
    case codes::kFormats:
    case codes::kTextInserted:
    case codes::kKeyEvent:
    case codes::kCharacter:
    case codes::kString:
    case codes::kPaste:
    case codes::kInsertAtOffset:
        return true;
    default:
        return false;
    }
}

// An atom without a record takes any code, so pending range offsets and the change they belong to
// meet in one atom. With a record, a range code has verb 0 and is refused, which starts a new
// atom.
bool SVGalleyUndoAtom::CanTake(int code, const void* data) const
{
    if (!mRecord)
        return true;
    const TypingChange change = TypingChangeOf(code, data);
    return change.verb != 0 && IsTypingAt(change.verb);
}

// The code decides what data points to, so the casts must match what the text reports. Range
// offsets are copied, so their pointers need not outlive the call.
void SVGalleyUndoAtom::Notify(int code, void* data)
{
    switch (code) {
    case codes::kRangeStart:
    case codes::kRangeStartAlt:
        if (data)
            mPendingStart = *static_cast<const int64_t*>(data);
        return;
    case codes::kRangeEnd:
    case codes::kRangeEndAlt:
        if (data)
            mPendingEnd = *static_cast<const int64_t*>(data);
        return;
    case codes::kKeyEvent:
    case codes::kString: {
        const TypingChange change = TypingChangeOf(code, data);
        if (change.verb != 0)
            RecordKey(change.verb, change.extra);
        return;
    }
    case codes::kCharacter:
        if (data) {
            int64_t count = static_cast<int64_t>(static_cast<const std::u16string*>(data)->size());
            RecordVerb(kVerbInsert, &count);
        }
        return;
    case codes::kPaste:
        if (data)
            RecordVerb(kVerbPaste, data);
        return;
    case codes::kFormatsWillChange:
    case codes::kFormats:
        RecordVerb(kVerbFormats, nullptr);
        return;
    case codes::kTextRemoved:
        RecordRemoval();
        return;
    case codes::kTextInserted:
        RecordInsertion(static_cast<const int64_t*>(data));
        return;
    case codes::kInsertAtOffset:
        if (data) {
            int64_t offset = *static_cast<const int64_t*>(data);
            RecordVerb(kVerbInsertTwo, &offset);
        }
        return;
    default:
        return;
    }
}

// Starts a typing record or extends the held one. IsTypingAt locks the text's mutex itself and has
// released it before this method takes it. With a selection from 0 to 4, backspace is still
// recorded; with a caret at 0 it is not.
void SVGalleyUndoAtom::RecordKey(int64_t verb, int64_t extra)
{
    if (mRecord && !IsTypingAt(verb))
        return;
    SVGalleyText& text = mText.Get();
    std::scoped_lock lock(text.GetMutex());
    const memory_ref doc = text.GetGalleyRef();
    int64_t start = 0;
    int64_t end = 0;
    Selection(doc, start, end);
    // Delete at the start and forward delete at the end change nothing; the engine would answer
    // no record, which must not read as a failure.
    if (start == end && ((verb == kVerbBackspace && start <= 0) || (verb == kVerbForwardDelete && start >= text.GetTextSize())))
        return;
    // Passing the held record lets the engine extend it; for the first key it is null.
    Keep(gal_prepare_undo(doc, verb, mRecord));
    // The engine counts one unit per key, so the rest is added here. Without it the record would
    // end before the caret and the next key could not join it.
    if (extra > 0) {
        const gal_locked<gal_undo_rec> record(mRecord);
        record->end += extra;
    }
}

void SVGalleyUndoAtom::RecordVerb(int64_t verb, void* data)
{
    if (mRecord)
        return;
    SVGalleyText& text = mText.Get();
    std::scoped_lock lock(text.GetMutex());
    Keep(gal_prepare_undo(text.GetGalleyRef(), verb, data));
}

void SVGalleyUndoAtom::RecordRemoval()
{
    if (mRecord)
        return;
    SVGalleyText& text = mText.Get();
    std::scoped_lock lock(text.GetMutex());
    const memory_ref doc = text.GetGalleyRef();
    // A removal needs both offsets to name its range; with either missing, the engine gets no
    // range list.
    if (!mPendingStart || !mPendingEnd) {
        Keep(gal_prepare_undo(doc, kVerbDeleteRange, nullptr));
        return;
    }
    const gal_owned_ref ranges(NewGalleyPairList(doc, *mPendingStart, *mPendingEnd));
    Keep(gal_prepare_undo(doc, kVerbDeleteRange, ranges.get()));
}

void SVGalleyUndoAtom::RecordInsertion(const int64_t* count)
{
    if (mRecord)
        return;
    SVGalleyText& text = mText.Get();
    std::scoped_lock lock(text.GetMutex());
    const memory_ref doc = text.GetGalleyRef();
    // A count without a start offset is recorded as a plain insertion, with no position given.
    if (count && !mPendingStart) {
        int64_t value = *count;
        Keep(gal_prepare_undo(doc, kVerbInsert, &value));
        return;
    }
    if (!mPendingStart || (!count && !mPendingEnd))
        return;
    // The pair is start and length. Without a count the length comes from the range: offsets 5 and
    // 12 give {5, 7}.
    int64_t values[2] = {*mPendingStart, count ? *count : *mPendingEnd - *mPendingStart};
    Keep(gal_prepare_undo(doc, kVerbInsertAt, values));
}

// A null record throws before the assignment, so the atom keeps what it held.
void SVGalleyUndoAtom::Keep(memory_ref record)
{
    if (!record)
        throw SVGalleyUndoFailure("The change could not be recorded for undo.", gal_err_out_of_memory);
    mRecord = record;
}

// With a record ending at 13, a caret at 13 matches, while a caret at 8 or a selection from 10 to
// 13 does not. A text that is gone gives false rather than an error.
bool SVGalleyUndoAtom::IsTypingAt(int64_t verb) const
{
    const SVGalleyText* text = mText.Find();
    if (!mRecord || !text)
        return false;
    std::scoped_lock lock(text->GetMutex());
    int64_t start = 0;
    int64_t end = 0;
    Selection(text->GetGalleyRef(), start, end);
    const gal_locked<gal_undo_rec> record(mRecord);
    // The engine extends a typing record only when its action is the verb and it ends at the
    // caret; any other record would be cleared and reused, losing what it holds.
    return record->action == verb && record->kind == verb && start == end && record->end == start;
}

int64_t SVGalleyUndoAtom::GetVerb() const
{
    return gal_get_undo_verb(mRecord);
}

// Throws on both paths, so Undo does not continue after its catch blocks. If the mark is
// unchanged, mSpent stays false and the record can be performed again later.
void SVGalleyUndoAtom::Failed(const SVGalleyText& text, const DocumentMark& before, int64_t code)
{
    // A failure after the engine changed the text leaves it partly undone: performing the
    // record again would apply the change twice.
    if (MarkOf(text.GetGalleyRef()) != before) {
        mSpent = true;
        throw SVGalleyUndoFailure("The text change was only partly undone.", code);
    }
    throw SVGalleyUndoFailure("The text change could not be undone.", code);
}

std::unique_ptr<SVGalleyUndoAtom> SVGalleyUndoAtom::Undo()
{
    if (mSpent)
        throw SVGalleyUndoFailure("The text change was only partly undone and cannot be undone again.",
                                  gal_err_out_of_memory);
    if (!mRecord)
        return nullptr;
    SVGalleyText& text = mText.Get();
    std::scoped_lock lock(text.GetMutex());
    memory_manager* manager = gal_get_memory_manager(text.GetGalleyRef());
    // Made first, so that the redo record has its owner the moment it exists.
    auto inverse = std::make_unique<SVGalleyUndoAtom>(text);
    memory_ref redo = nullptr;
    const DocumentMark before = MarkOf(text.GetGalleyRef());
    try {
        gal_frame frame(manager);
        // A linked text is undone from the same record first and that call's result is dropped;
        // only the call on this text supplies the redo record.
        if (const std::shared_ptr<SVGalleyText> linked = text.GetLinkedText())
            gal_undo(linked->GetGalleyRef(), mRecord, 0, gal_draw_none);
        redo = gal_undo(text.GetGalleyRef(), mRecord, 1, gal_draw_none);
        frame.pop();
    } catch (const gal_error& error) {
        Failed(text, before, error.code());
    } catch (const SVGalleyFatalException& error) {
        Failed(text, before, error.GetErrorCode());
    }
    // PerformTextUndo accepts null and adds no inverse atom for it.
    if (!redo)
        return nullptr;
    // The inverse now owns the redo record. This atom keeps its own, so the step still has all its
    // records if an older atom fails afterwards.
    inverse->mRecord = redo;
    return inverse;
}

std::unique_ptr<SVUndoObject> SVGalleyUndoAtom::Perform()
{
    return Undo();
}

// Merging is decided on the whole step, by SVGalleyUndo::CanMerge through IsTypingAt, not on a
// single atom.
bool SVGalleyUndoAtom::CanMerge(int, SVUndoable*) const
{
    return false;
}
