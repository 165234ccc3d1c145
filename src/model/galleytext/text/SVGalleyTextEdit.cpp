/*
 * Changes the contents of a galley text: replacing, typing, deleting, pasting, appending,
 * reformatting and renewing it. The main edits lock the mutex, resolve the caller's range to
 * offsets inside the text, open an undo step and let the linked text repeat the change, then alter
 * the engine document. Replacement and pasting remove text through RemoveRange, which either
 * deletes it or, while changes are tracked, hands it to the tracked-changes code, so the place for
 * new text depends on what really went. Undo notes go out before the engine call they describe,
 * and the change notice follows it. Offsets and lengths count UTF-16 units.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/editing/gal_delete.h"
#include "galley/embeds/gal_embed_mask.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace {

namespace notices = SVGalleyTextNotifications;
namespace codes = SVGalleyUndoCodes;

// Answered by the edits that return a range when there is no source or the range can't be
// resolved. Callers recognise it by its start value.
constexpr SVGenericRange<int> kUnresolved{kUnresolvedRangeStart, 0, false};

// Style slots of the text objects: the adornment, and the writers of tracked additions and
// deletions.
constexpr int kAdornmentSlot = 29;
constexpr int kTrackedAdditionSlot = 31;
constexpr int kTrackedDeletionSlot = 32;
// Left alone when formatting is cleared, like the two tracking slots above.
constexpr int kRevisionSlot = 28;


// An engine document disposed of when the scope ends.
class OwnedDocument {
public:
    // Takes over disposal of the document. Null is accepted, and the destructor then does nothing.
    explicit OwnedDocument(memory_ref doc) : mDoc(doc) {}
    ~OwnedDocument()
    {
        if (mDoc)
            gal_dispose(mDoc);
    }
    // Two owners of one document would dispose of it twice, so copying is ruled out.
    OwnedDocument(const OwnedDocument&) = delete;
    OwnedDocument& operator=(const OwnedDocument&) = delete;
    memory_ref get() const { return mDoc; }

private:
    memory_ref mDoc;
};

// Whether a character run of the document has a format with an adornment. Clearing the slot
// over a text where none has one leaves every run on its record: the change finds nothing to do.
bool AnyRunAdorned(memory_ref galley)
{
    const gal_locked<galley_rec> doc(galley);
    // Three entries in this list mean two runs to look at, at indexes 0 and 1.
    const std::int64_t runs = gal_get_memory_size(doc->style_runs);
    const std::int64_t formats = gal_get_memory_size(doc->styles);
    // The last run is the list's terminator.
    for (std::int64_t i = 0; i + 1 < runs; ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        // A record number outside the list stands for the first record, as the change reads it.
        const std::int64_t index = run->index >= formats ? 0 : run->index;
        if (static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false))->styles[kAdornmentSlot] != 0)
            return true;
    }
    return false;
}

// Answers the one-unit straight form of a curly quote, or an empty string for any other unit,
// which StraightenQuotes takes to mean that nothing is to be done at that offset.
std::u16string QuoteStraightened(char16_t unit)
{
    switch (unit) {
    case u'\u2018':
    case u'\u2019':
        return u"'";
    case u'\u201C':
    case u'\u201D':
        return u"\"";
    default:
        return {};
    }
}

// Whole seconds since the system clock's epoch, the unit written into the tracked-addition
// timestamp.
std::int64_t NowInSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// ---- shared steps -----------------------------------------------------------------------------

void SVGalleyText::RepeatOnLinkedText(const std::function<void(SVGalleyText&)>& change)
{
    // A counted reference keeps the linked text alive while it repeats the change.
    const std::shared_ptr<SVGalleyText> linked = mLinkedText;
    // The flag keeps two texts that are linked to each other from passing a change back and forth
    // without end: the first marks the second before calling it, so when the second's own edit
    // gets here it returns at once. A marked text also opens no undo step and sends no undo notes,
    // since OpenUndoStep and NoteEditForUndo look at the same flag.
    if (!linked || linked.get() == this || mRepeatingLinkedChange || linked->mRepeatingLinkedChange)
        return;
    linked->mRepeatingLinkedChange = true;
    // The flag has to come down even when the change throws. Left up, it would keep the linked
    // text from recording undo or taking part in later linked changes.
    try {
        change(*linked);
    } catch (...) {
        linked->mRepeatingLinkedChange = false;
        throw;
    }
    linked->mRepeatingLinkedChange = false;
}

// Answers false and leaves out untouched when the range resolves to nothing. An empty range is
// still a success, because a caret is a valid place to insert; edits that need characters test
// IsEmpty themselves.
bool SVGalleyText::ResolveEditRange(const SVRangeSpec& range, SVGenericRange<int>& out) const
{
    const SVGenericRange<int> resolved = ResolveRange(range);
    if (resolved.start == kUnresolvedRangeStart)
        return false;
    // The size is asked of SVGalleyWrapper by qualified name, so the limit is the wrapper's own
    // count even if a derived text answers GetTextSize differently.
    out = OrderedClampedRange({resolved.start, resolved.end, false}, SVGalleyWrapper::GetTextSize());
    return true;
}

int16_t SVGalleyText::EngineDrawMode(bool draw) const
{
    // The caller's wish to draw is not final: ShouldLock decides, and its refusal means the engine
    // is told not to draw.
    return ShouldLock(draw) ? gal_draw_choose : gal_draw_none;
}

// Callers keep the returned scope in a local for the length of the edit, so it closes on every way
// out. Null is a normal answer for a text that is repeating a linked change, so the result must
// not be dereferenced without a test.
std::unique_ptr<SVUndoRecordingScope> SVGalleyText::OpenUndoStep(int action)
{
    if (mRepeatingLinkedChange)
        return nullptr;
    return std::make_unique<SVUndoRecordingScope>(this, action);
}

// What data points to depends on the code: a 64-bit offset or length for ranges and insertions, a
// UTF-16 string for typed text, the engine document for a paste, or null. Callers often pass the
// address of a local that is gone soon after the call. The cast drops const only to fit
// NotifyUndoStep's parameter.
void SVGalleyText::NoteEditForUndo(int code, const void* data)
{
    if (!mRepeatingLinkedChange)
        NotifyUndoStep(code, const_cast<void*>(data));
}

// The removal code carries no data of its own, so both ends must be sent ahead of it. Call this
// before the engine deletes, while the characters are still in the document.
void SVGalleyText::NoteRemovalForUndo(const SVGenericRange<int>& range)
{
    const std::int64_t start = range.start;
    const std::int64_t end = range.end;
    NoteEditForUndo(codes::kRangeStart, &start);
    NoteEditForUndo(codes::kRangeEnd, &end);
    NoteEditForUndo(codes::kTextRemoved, nullptr);
}

// The start goes first and the length travels with the insertion code itself: 3 units put at 10
// are sent as start 10, then length 3. The length is the one asked for, as the insertion has not
// happened yet.
void SVGalleyText::NoteInsertionForUndo(int offset, int count)
{
    const std::int64_t start = offset;
    const std::int64_t length = count;
    NoteEditForUndo(codes::kRangeStart, &start);
    NoteEditForUndo(codes::kTextInserted, &length);
}

bool SVGalleyText::IsTrackingNow() const
{
    // Without a tracker nothing is tracked; the question goes to the tracked-changes code only
    // when there is one.
    return mChangeTracker && IsTrackingChanges();
}

short SVGalleyText::ResolveWriter(short writer) const
{
    // A positive number is taken as given. Zero or less stands for the current writer when there
    // is a tracker to ask, and otherwise comes back unchanged.
    if (writer > 0 || !mChangeTracker)
        return writer;
    return mChangeTracker->GetWriterManager().GetCurrentWriterNumber();
}

// Callers treat the answer as the number of units that really left the text, and work out from it
// where new text goes. An untracked deletion measures it by the text size before and after instead
// of trusting the length of the range.
int SVGalleyText::RemoveRange(const SVGenericRange<int>& range, short writer, int16_t drawMode)
{
    if (range.IsEmpty())
        return 0;
    if (IsTrackingNow())
        return TrackDeleteText(range, writer, codes::kTrackForward);
    // Tracked deletions have returned above, so this note covers only text that is really deleted.
    NoteRemovalForUndo(range);
    const int before = SVGalleyWrapper::GetTextSize();
    const gal_select_pair pair{range.start, range.end};
    gal_delete(GetGalleyRef(), &pair, drawMode);
    return before - SVGalleyWrapper::GetTextSize();
}

// Sends the units as data, where InsertTyped sends them as keys. The answer is how much the text
// grew, not the length asked for, so only what arrived is marked as a tracked addition.
int SVGalleyText::InsertAt(const std::u16string& text, int offset, short writer, int16_t drawMode)
{
    if (text.empty())
        return 0;
    const int length = static_cast<int>(text.size());
    NoteInsertionForUndo(offset, length);
    const int before = SVGalleyWrapper::GetTextSize();
    gal_insert(GetGalleyRef(), text.data(), length, offset, gal_insert_data, 0, drawMode);
    const int inserted = SVGalleyWrapper::GetTextSize() - before;
    if (inserted > 0 && IsTrackingNow())
        MarkTrackedAddition({offset, offset + inserted}, writer);
    return inserted;
}

namespace {

// Text put where an object began takes the object's run in the engine; plain text keeps the
// run's character format without the object, as typing after an object does. Only the fields
// the object set change: the rest of the run's format (its font, metrics, tracked marks) stays.
void DropObjectFormat(memory_ref galley, const gal_select_pair& pair)
{
    style_info value{};
    style_info mask{};
    gal_get_style_info(galley, &pair, 0, &value, &mask);
    {
        // The document record is locked just for this call. The inner scope lets go of it before
        // gal_set_style_info works on the same document.
        const gal_locked<galley_rec> doc(galley);
        if (!gal_embed_clear_insert_proc(doc.get(), &value))
            return;
    }
    // The mask decides which fields of value are written back. It has to be set after
    // gal_get_style_info, which is handed the same mask to write to.
    gal_embed_object_mask(&mask);
    gal_set_style_info(galley, &pair, &value, &mask, gal_draw_none);
}

} // namespace

// Swaps the range for the text, leaves the caret after it and answers where the new text lies. The
// caller must hold the lock, have resolved the range and have opened any undo step. The linked
// text goes first; the range is resolved again there because that text can have another size, and
// it never draws from here.
SVGenericRange<int> SVGalleyText::ReplaceRangeText(const std::u16string& text, const SVGenericRange<int>& range,
                                                   int16_t drawMode)
{
    RepeatOnLinkedText([&](SVGalleyText& linked) {
        std::scoped_lock linkedLock(linked.GetMutex());
        SVGenericRange<int> there;
        if (linked.ResolveEditRange(SVRangeSpec(range.start, range.end), there))
            linked.ReplaceRangeText(text, there, gal_draw_none);
    });
    // Asked before the deletion, as the insertion point depends on how the range is about to be
    // removed.
    const bool tracking = IsTrackingNow();
    const int removed = RemoveRange(range, 0, drawMode);
    // A tracked deletion leaves its text in place: the new text follows it.
    const int at = tracking ? std::clamp(range.end - removed, range.start, range.end) : range.start;
    // Take a range of 5 to 9. Untracked, the text goes in at 5. Tracked with nothing really
    // removed, it goes in at 9, behind the text marked deleted; if one unit did go, it goes in at
    // 8. The clamp keeps the place inside the old range.
    const int inserted = InsertAt(text, at, 0, drawMode);
    // The test looks at the first new unit, so it can only be made once the text is in and has
    // taken on its run.
    if (inserted > 0 && HasObjectFormatAt(at) && GetEmbedRecordAt(at))
        DropObjectFormat(GetGalleyRef(), {at, at + inserted});
    gal_set_selection(GetGalleyRef(), at + inserted, at + inserted, 0, drawMode);
    return {at, at + inserted, false};
}

void SVGalleyText::MarkTrackedAddition(const SVGenericRange<int>& range, short writer)
{
    if (range.IsEmpty())
        return;
    // Both structures start zeroed, and a field takes part only where its mask is set, so
    // formatting other than the tracking marks stays as it was.
    style_info value{};
    style_info mask{};
    value.styles[kTrackedAdditionSlot] = ResolveWriter(writer);
    value.tracked_addition_timestamp = NowInSeconds();
    mask.styles[kTrackedAdditionSlot] = -1;
    mask.tracked_addition_timestamp = -1;
    // New text typed next to deleted text must not take its deletion mark.
    mask.styles[kTrackedDeletionSlot] = -1;
    // The deletion fields of value are still zero, so setting their masks wipes both the mark and
    // its time.
    mask.tracked_deletion_timestamp = -1;
    const gal_select_pair pair{range.start, range.end};
    gal_set_style_info(GetGalleyRef(), &pair, &value, &mask, gal_draw_none);
}

// ---- changing text ----------------------------------------------------------------------------

void SVGalleyText::SetSVText(const std::u16string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret)
{
    {
        // The inner scope gives up this lock before the notice is posted. The mutex is recursive,
        // though, and a caller such as SwapAsciiLetterCase goes on holding it meanwhile.
        std::scoped_lock lock(GetMutex());
        SVGenericRange<int> target;
        if (!ResolveEditRange(range, target))
            return;
        // Empty text over a real range is a deletion and goes on. Empty text at a caret would
        // change nothing, so it ends here without an undo step or notice.
        if (text.empty() && target.IsEmpty())
            return;
        const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionReplaceText);
        ReplaceRangeText(text, target, EngineDrawMode(drawNow));
        ChangeNotice(1, false);
    }
    PostNotification(notices::kTextChanged);
    if (scrollToCaret)
        ScrollToSelection();
}

// Only the letters a to z and A to Z change; accented letters, digits and punctuation are stepped
// over. In "ab1C" with one format, "ab" is replaced by "AB", "1" is skipped and "C" is replaced by
// "c". A change of font record also ends a stretch. The answer says whether there was a letter to
// swap.
bool SVGalleyText::SwapAsciiLetterCase(const SVRangeSpec& range)
{
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    // Works for letters only: a unit outside a to z is taken for a capital, so isLetter must be
    // asked first.
    const auto swapped = [](char16_t c) {
        return static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c - u'A' + u'a');
    };
    std::scoped_lock lock(GetMutex());
    SVGenericRange<int> target;
    if (!ResolveEditRange(range, target) || target.IsEmpty())
        return false;
    const std::u16string units = ImpGetText16(SVRangeSpec(target.start, target.end), 0, 0, 0, 0);
    // The smaller length bounds the loop, so neither the string nor the range is overrun should
    // the two differ.
    const int count = std::min(static_cast<int>(units.size()), target.end - target.start);
    bool changed = false;
    int i = 0;
    while (i < count) {
        if (!isLetter(units[i])) {
            ++i;
            continue;
        }
        // A stretch of letters of one character format is replaced through the text's own setter
        // (which a script text passes as its edit) and given that format back.
        const int record = GetFontRecordAt(target.start + i);
        int j = i + 1;
        while (j < count && isLetter(units[j]) && GetFontRecordAt(target.start + j) == record)
            ++j;
        std::u16string stretch = units.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i));
        std::transform(stretch.begin(), stretch.end(), stretch.begin(), swapped);
        const SVRangeSpec place(target.start + i, target.start + j);
        // The format must be read before the replacement. Read afterwards, it would be whatever
        // the new text had taken on.
        const SVFontDesc format = GetFontDesc(place);
        SetSVText(stretch, place, false, false);
        SetFontDesc(format, place, true);
        changed = true;
        i = j;
    }
    // The setter leaves the caret behind each stretch, so the whole range is selected once at the
    // end.
    SetSelection(SVRangeSpec(target.start, target.end), false);
    return changed;
}

void SVGalleyText::SetText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret)
{
    // Text that is not UTF-8 converts with U+FFFD in place of each bad sequence, so a bad
    // string never leaves the range deleted with nothing in its place.
    SetSVText(StringToGalleyText(text), range, drawNow, scrollToCaret);
}

void SVGalleyText::InsertText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret)
{
    // The qualified call stays with this class's SetText even where a derived text overrides it. A
    // range that isn't empty is replaced, not pushed along.
    SVGalleyText::SetText(text, range, drawNow, scrollToCaret);
}

// Null runs mean plain text. Otherwise only the run list is taken from runs; the characters come
// from text, and the run offsets are applied to those.
void SVGalleyText::SetTextFromUTF8(const std::string& text, const SVAttributedString* runs, const SVRangeSpec& range)
{
    if (!runs) {
        SetSVText(StringToGalleyText(text), range, true, false);
        return;
    }
    SVAttributedString formatted(text, runs->GetRuns());
    ApplyAttributedString(formatted, range, true);
}

// Opens no undo step, leaves the linked text alone and sends no change notice. Callers adding many
// pieces bracket them with BeginAppendingAtEnd and FinishAppendingAtEnd, and the latter gives one
// notice for the lot.
void SVGalleyText::AppendTextAtEnd(std::u16string_view text)
{
    if (text.empty())
        return;
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    // The caret follows the text, as after an insertion: text added at the caret takes the
    // typing format when there is one.
    const int start = SVGalleyWrapper::GetTextSize();
    gal_append_paragraph(doc, text.data(), static_cast<std::int64_t>(text.size()), nullptr, nullptr);
    const int size = SVGalleyWrapper::GetTextSize();
    // A typing format left by an object that was deleted (an emptied text that began with one)
    // would make the text part of the object: plain text keeps only the character format.
    if (size > start && HasObjectFormatAt(start) && GetEmbedRecordAt(start))
        DropObjectFormat(doc, {start, size});
    gal_set_selection(doc, size, size, 0, gal_draw_none);
}

void SVGalleyText::AppendTextAtEnd(const std::string& text)
{
    // The converted string is a temporary that lives until the call has returned, so the view
    // stays valid throughout. The explicit view also selects the other overload instead of this
    // one.
    AppendTextAtEnd(std::u16string_view(StringToGalleyText(text)));
}

// While appending, adjoining insertions are added up and passed to the registry as one shift. With
// joining on, 4 units at 10 and then 3 at 14 are held as 7 at 10. A shift at 30 doesn't adjoin 17,
// so the 7 at 10 are passed on first and then the new shift by itself. Negative amounts are never
// joined.
void SVGalleyText::ShiftProcessorRanges(int offset, int amount)
{
    std::scoped_lock lock(GetMutex());
    if (mJoiningShifts && amount > 0) {
        // A zero amount means nothing is held, so this shift starts a new group at its own offset
        // and the adjoining test below is bound to succeed.
        if (mJoinedShiftAmount == 0)
            mJoinedShiftStart = offset;
        if (offset == mJoinedShiftStart + mJoinedShiftAmount) {
            mJoinedShiftAmount += amount;
            return;
        }
    }
    // Anything else comes after the joined insertions.
    if (mJoinedShiftAmount > 0)
        SVTextProcessor::GetRegistry().ShiftRanges(this, mJoinedShiftStart, std::exchange(mJoinedShiftAmount, 0));
    SVTextProcessor::GetRegistry().ShiftRanges(this, offset, amount);
}

// Must be followed by FinishAppendingAtEnd: until then the last joined amount is held back from
// the registry unless another shift forces it out. This is a flag and not a count, so pairs don't
// nest.
void SVGalleyText::BeginAppendingAtEnd()
{
    std::scoped_lock lock(GetMutex());
    mJoiningShifts = true;
}

void SVGalleyText::FinishAppendingAtEnd()
{
    {
        std::scoped_lock lock(GetMutex());
        mJoiningShifts = false;
        // The exchange zeroes the held amount before the registry is called, so the same shift
        // can't be passed on twice.
        if (mJoinedShiftAmount > 0)
            SVTextProcessor::GetRegistry().ShiftRanges(this, mJoinedShiftStart, std::exchange(mJoinedShiftAmount, 0));
        // A text still empty after the appending gets no change notice.
        if (SVGalleyWrapper::GetTextSize() == 0)
            return;
        ChangeNotice(1, false);
    }
    PostNotification(notices::kTextChanged);
}

SVGenericRange<int> SVGalleyText::InsertString(const std::string& text, const SVRangeSpec& range)
{
    std::string converted = text;
    // The conversion works on a copy, and both the inserted string and the length answered come
    // from that copy.
    sv::ConvertDetectedCharset(converted);
    SVGenericRange<int> target;
    {
        std::scoped_lock lock(GetMutex());
        if (!ResolveEditRange(range, target))
            return kUnresolved;
        const std::u16string units = StringToGalleyText(converted);
        ApplyAttributedString(SVAttributedString(converted), SVRangeSpec(target.start, target.end), true);
        // The length is counted in UTF-16 units, not in the bytes of the string: an "é" held as
        // two UTF-8 bytes adds one.
        target = {target.start, target.start + static_cast<int>(units.size()), false};
    }
    PostNotification(notices::kSelectionChanged);
    PostNotification(notices::kScrollPositionChanged);
    return target;
}

void SVGalleyText::TypeText(const std::string& text)
{
    const std::u16string chars = StringToGalleyText(text);
    if (chars.empty())
        return;
    bool inserted = false;
    {
        std::scoped_lock lock(GetMutex());
        const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionTyping);
        // Only the characters are passed on, so the linked text types them at its own selection.
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.TypeText(text); });
        // While changes are tracked, what typing over a selection marks deleted is reported by
        // the tracked-changes code.
        if (!IsTrackingNow() || GetSelectionRange().IsEmpty())
            NoteEditForUndo(codes::kString, &chars);
        // Only an answer of 1 counts as a change. Both 0, where nothing moved, and -1, where the
        // hook ended the typing, leave the text without a notice.
        inserted = InsertTyped(chars, 0, EngineDrawMode(true), 0) > 0;
        if (inserted)
            ChangeNotice(65, false);
    }
    if (inserted)
        PostNotification(notices::kTextChanged);
}

// Answers 1 when the text or the selection changed, 0 when neither did, and -1 when the insert
// hook answered 0, which stops the keys before the engine sees them. The caller holds the lock and
// opens the undo step.
int SVGalleyText::InsertTyped(const std::u16string& chars, int16_t modifiers, int16_t drawMode, short writer)
{
    const memory_ref doc = GetGalleyRef();
    const int length = static_cast<int>(chars.size());
    gal_hook_table hooks{};
    gal_get_hooks(doc, &hooks);
    if (hooks.insert_text) {
        std::int64_t answer = 0;
        {
            // The document record stays locked only while the hook runs, and is let go before the
            // engine is called again.
            const gal_locked<galley_rec> record(doc);
            answer = hooks.insert_text(record.get(), chars.data(), length, -1, gal_insert_key, modifiers, drawMode,
                                       writer);
        }
        if (answer == 0)
            return -1;
    }
    // Size and selection are both kept for the answer at the end. An arrow key changes only the
    // selection, and one letter typed over one selected letter leaves the size as it was.
    const SVGenericRange<int> before = GetSelectionRange();
    const int sizeBefore = SVGalleyWrapper::GetTextSize();
    // Typed keys go to the engine as keys (arrows, backspace and quotes keep their meaning) but
    // are never held back in its key buffer: the change is there when this returns.
    const std::int64_t changed =
        gal_insert(doc, chars.data(), length, -1, gal_insert_flushed_keys, modifiers, drawMode);
    const int added = SVGalleyWrapper::GetTextSize() - sizeBefore;
    if (added > 0 && IsTrackingNow()) {
        // The new units are taken to end at the caret: 3 added with the caret now at 8 are marked
        // from 5 to 8.
        const int end = GetSelectionRange().start;
        MarkTrackedAddition({std::max(0, end - added), end}, writer);
    }
    return changed != 0 || SVGalleyWrapper::GetTextSize() != sizeBefore || GetSelectionRange() != before ? 1 : 0;
}

// Answers the count from RemoveRange. With 0, no change is noted and no notice is posted.
int SVGalleyText::DeleteText(const SVRangeSpec& range, short writer)
{
    int count = 0;
    bool selectionMet = false;
    {
        std::scoped_lock lock(GetMutex());
        SVGenericRange<int> target;
        if (!ResolveEditRange(range, target) || target.IsEmpty())
            return 0;
        const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionRemoveText);
        // The delegate may widen or narrow what is deleted; the answer is kept inside the text.
        if (const std::shared_ptr<SVGalleyTextDelegate> delegate = GetDelegate()) {
            delegate->AdjustDeleteRange(*this, target);
            // A delegate can call the deletion off by emptying the range. The range is resolved
            // again because the delegate can have moved either end.
            if (!ResolveEditRange(SVRangeSpec(target.start, target.end), target) || target.IsEmpty())
                return 0;
        }
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.DeleteText(SVRangeSpec(target.start, target.end), writer); });
        // Read before the deletion, while the selection and the target still count offsets in the
        // same text.
        const SVGenericRange<int> selection = GetSelectionRange();
        const int selectionStart = std::min(selection.start, selection.end);
        const int selectionEnd = std::max(selection.start, selection.end);
        // A selection that reaches into the range (or a caret inside it or at its end) moves.
        selectionMet = selectionStart <= target.end && selectionEnd > target.start;
        count = RemoveRange(target, writer, EngineDrawMode(true));
        if (count == 0)
            return 0;
        ChangeNotice(1, false);
    }
    if (selectionMet)
        PostNotification(notices::kSelectionChanged);
    PostNotification(notices::kTextChanged);
    PostNotification(notices::kMaxScrollChanged);
    return count;
}

void SVGalleyText::RemoveText(const SVRangeSpec& range)
{
    DeleteText(range, 0);
}

void SVGalleyText::PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer)
{
    PasteTextRange(source, range, trim, tracked, writer);
}

// Replaces the range with the source's contents and answers where they lie, or kUnresolved without
// a source or a valid range. An empty source still removes the range.
SVGenericRange<int> SVGalleyText::PasteTextRange(SVTextInterface* source, const SVRangeSpec& range, bool trim,
                                                 bool tracked, short writer)
{
    if (!source)
        return kUnresolved;
    auto* galleySource = dynamic_cast<SVGalleyText*>(source);
    // Another kind of text gives its plain text, held in a scratch document for the paste.
    std::unique_ptr<SVGalleyText> scratch;
    if (!galleySource) {
        const std::u16string plain = source->GetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
        scratch = std::make_unique<SVGalleyText>();
        gal_insert(scratch->GetGalleyRef(), plain.data(), static_cast<std::int64_t>(plain.size()), 0, gal_insert_data,
                   0, gal_draw_none);
        // The scratch text is owned by the outer scope, so this pointer stays good to the end of
        // the paste.
        galleySource = scratch.get();
    }

    // Declared after scratch so that it is released first: it may hold the scratch text's own
    // mutex, which must be unlocked before that text is destroyed.
    std::unique_lock<std::recursive_timed_mutex> sourceLock;
    std::scoped_lock lock(GetMutex());
    // Both texts can have the same mutex, as when a text is pasted into itself, and then the one
    // lock covers both.
    if (&galleySource->GetMutex() != &GetMutex())
        sourceLock = std::unique_lock<std::recursive_timed_mutex>(galleySource->GetMutex());

    SVGenericRange<int> target;
    if (!ResolveEditRange(range, target))
        return kUnresolved;
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionPaste);
    RepeatOnLinkedText([&](SVGalleyText& linked) {
        linked.PasteTextRange(galleySource, SVRangeSpec(target.start, target.end), trim, tracked, writer);
    });

    const memory_ref sourceDoc = galleySource->GetGalleyRef();
    int pastedSize = galleySource->SVGalleyWrapper::GetTextSize();
    // Trimming leaves out the source's final paragraph end: the copy of the rest is pasted.
    std::unique_ptr<OwnedDocument> trimmed;
    if (trim && pastedSize > 0 && galleySource->GetCharacter(pastedSize - 1) == kGalleyParagraphBreak) {
        // A source that is only a paragraph end trims down to nothing. No copy is made and nothing
        // is pasted, but the target range is still removed.
        --pastedSize;
        if (pastedSize > 0) {
            gal_owned_ref pairs(NewGalleyPairList(sourceDoc, 0, pastedSize));
            // With no destination given, gal_copy answers a new document, which the wrapper
            // disposes of when the paste is over.
            trimmed = std::make_unique<OwnedDocument>(gal_copy(sourceDoc, nullptr, pairs.get()));
        }
    }
    const memory_ref pasted = trimmed ? trimmed->get() : sourceDoc;

    const int16_t drawMode = EngineDrawMode(true);
    const bool tracking = IsTrackingNow();
    const int removed = RemoveRange(target, writer, drawMode);
    // Follows the rule in ReplaceRangeText: text that a tracked deletion leaves in place stays
    // ahead of the paste.
    const int at = tracking ? std::clamp(target.end - removed, target.start, target.end) : target.start;
    int added = 0;
    if (pastedSize > 0) {
        const int before = SVGalleyWrapper::GetTextSize();
        gal_set_selection(GetGalleyRef(), at, at, 0, gal_draw_none);
        // The note carries the document that the engine is about to get, which is the trimmed copy
        // when there is one.
        NoteEditForUndo(codes::kPaste, pasted);
        gal_paste_doc(GetGalleyRef(), pasted, at, 0, drawMode);
        added = SVGalleyWrapper::GetTextSize() - before;
        // The caller's flag is not enough by itself: the text must also have been tracking changes
        // when the paste began.
        if (added > 0 && tracked && tracking)
            MarkTrackedAddition({at, at + added}, writer);
    }
    gal_set_selection(GetGalleyRef(), at + added, at + added, 0, drawMode);
    if (added > 0 || removed > 0) {
        ChangeNotice(1, false);
        PostNotification(notices::kTextChanged);
        PostNotification(notices::kMaxScrollChanged);
    }
    return {at, at + added, false};
}

// With insert set, the string's text first replaces the range; without it, only the formats are
// laid over what is there. Run offsets count from the start of the target, so a run of 2 to 5 on a
// target starting at 10 formats 12 to 15.
void SVGalleyText::ApplyAttributedString(const SVAttributedString& string, const SVRangeSpec& range, bool insert)
{
    bool changed = false;
    {
        std::scoped_lock lock(GetMutex());
        SVGenericRange<int> target;
        if (!ResolveEditRange(range, target))
            return;
        const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionReplaceText);
        if (insert) {
            const std::u16string text = StringToGalleyText(string.GetText());
            if (!text.empty() || !target.IsEmpty()) {
                // The target becomes the place where the text really went. While changes are
                // tracked that is behind the deleted text, and the runs below must be counted from
                // there.
                target = ReplaceRangeText(text, target, EngineDrawMode(true));
                changed = true;
            }
        }
        // Later runs win where runs overlap, as they are laid down in order.
        for (const SVAttributeRun& run : string.GetRuns()) {
            const int size = SVGalleyWrapper::GetTextSize();
            // Reversed runs are put in order and runs reaching past the text are cut to it. A run
            // left with no length is skipped.
            const int start = std::clamp(target.start + std::min(run.range.start, run.range.end), 0, size);
            const int end = std::clamp(target.start + std::max(run.range.start, run.range.end), 0, size);
            if (start >= end)
                continue;
            // The call stands first so that it is made for every run; the other way round, the
            // first success would keep the later runs from being applied.
            changed = ApplyFontDesc(run.desc, SVRangeSpec(start, end), true) || changed;
        }
        if (changed)
            ChangeNotice(1, false);
    }
    if (changed)
        PostNotification(notices::kTextChanged);
}

void SVGalleyText::SetAttributedText(const SVAttributedString& string)
{
    ApplyAttributedString(string, sv::textinterface::range::DOCUMENT, true);
}

void SVGalleyText::StraightenQuotes(const SVRangeSpec& range)
{
    bool changed = false;
    {
        std::scoped_lock lock(GetMutex());
        SVGenericRange<int> target;
        if (!ResolveEditRange(range, target) || target.IsEmpty())
            return;
        const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionReplaceText);
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.StraightenQuotes(SVRangeSpec(target.start, target.end)); });
        const memory_ref doc = GetGalleyRef();
        // Kept because the insertions and deletions below can move the selection. It can be put
        // back with the same offsets, as each quote is swapped for one unit.
        const SVGenericRange<int> selection = GetSelectionRange();
        for (int offset = target.start; offset < target.end; ++offset) {
            const std::u16string straight = QuoteStraightened(GetCharacter(offset));
            if (straight.empty())
                continue;
            // The straight mark goes in after the curly one, taking its format, and the curly
            // one goes: every unit keeps its place and its format.
            NoteInsertionForUndo(offset + 1, 1);
            // For a quote at 4, the straight mark goes in at 5; deleting 4 to 5 then moves it to
            // 4. The size is back to what it was, so target.end and the offsets still to come
            // hold.
            gal_insert(doc, straight.data(), 1, offset + 1, gal_insert_data, 0, gal_draw_none);
            NoteRemovalForUndo({offset, offset + 1});
            const gal_select_pair pair{offset, offset + 1};
            // Deleted directly and not through RemoveRange, so the curly mark really goes even
            // while changes are tracked. Left in place as a tracked deletion, it would push the
            // later offsets along.
            gal_delete(doc, &pair, gal_draw_none);
            changed = true;
        }
        if (!changed)
            return;
        gal_set_selection(doc, selection.start, selection.end, 0, gal_draw_none);
        // The engine calls above were made without drawing, so the range is invalidated and drawn
        // once for all the quotes.
        gal_invalidate_range(doc, target.start, target.end);
        if (ShouldLock(true))
            gal_redraw_all(doc, gal_draw_choose);
        ChangeNotice(1, false);
    }
    PostNotification(notices::kTextChanged);
}

void SVGalleyText::ClearFormatting(const SVRangeSpec& range)
{
    {
        std::scoped_lock lock(GetMutex());
        SVGenericRange<int> target;
        if (!ResolveEditRange(range, target) || target.IsEmpty())
            return;
        const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(codes::kActionFormat);
        RepeatOnLinkedText([&](SVGalleyText& linked) { linked.ClearFormatting(SVRangeSpec(target.start, target.end)); });
        const memory_ref doc = GetGalleyRef();

        // Every character field goes back to the document's default format except what is not
        // formatting: embedded objects, tracked-change marks and revisions, and the procedures.
        style_info style{};
        gal_get_default_style(doc, &style);
        font_rec font{};
        // The default style holds only an index to its font, so the record itself is fetched to be
        // applied along with the style.
        gal_get_font_record(doc, style.font_index, &font);
        style_info styleMask;
        // The mask starts with every bit set, and the fields to keep are zeroed below. A field
        // added to style_info is therefore cleared with the formatting unless it is zeroed here
        // too.
        std::memset(&styleMask, 0xFF, sizeof(styleMask));
        // The font is passed as a record with a mask of its own, so the index is not written as a
        // style field.
        styleMask.font_index = 0;
        styleMask.styles[kRevisionSlot] = 0;
        styleMask.styles[kTrackedAdditionSlot] = 0;
        styleMask.styles[kTrackedDeletionSlot] = 0;
        styleMask.tracked_addition_timestamp = 0;
        styleMask.tracked_deletion_timestamp = 0;
        styleMask.embed_entry = nullptr;
        styleMask.embed_style_refcon = 0;
        styleMask.embed_refcon = 0;
        styleMask.embed_id = 0;
        styleMask.embed_object = 0;
        std::memset(&styleMask.user_var, 0, sizeof(styleMask.user_var));
        std::memset(&styleMask.procs, 0, sizeof(styleMask.procs));
        font_rec fontMask;
        std::memset(&fontMask, 0xFF, sizeof(fontMask));

        // Paragraphs keep their identity and procedures.
        par_info par{};
        // Paragraph record 0 supplies the values given to the paragraphs of the range.
        gal_copy_par_record(doc, 0, &par);
        par_info parMask;
        std::memset(&parMask, 0xFF, sizeof(parMask));
        std::memset(parMask.par_values8, 0, sizeof(parMask.par_values8));
        std::memset(&parMask.par_procs, 0, sizeof(parMask.par_procs));

        const std::int64_t start = target.start;
        const std::int64_t end = target.end;
        NoteEditForUndo(codes::kRangeStart, &start);
        NoteEditForUndo(codes::kRangeEnd, &end);
        // Sent after both ends of the range and before the engine changes anything, while the old
        // formats are still in the document.
        NoteEditForUndo(codes::kFormatsWillChange, nullptr);
        const int16_t drawMode = EngineDrawMode(true);
        gal_owned_ref pairs(NewGalleyPairList(doc, target.start, target.end));
        gal_set_font_and_style(doc, pairs.get(), &style, &styleMask, &font, &fontMask, drawMode);
        const gal_select_pair pair{target.start, target.end};
        gal_set_par_info(doc, &pair, &par, &parMask, drawMode);
        ChangeNotice(1, false);
    }
    PostNotification(notices::kTextChanged);
}

// The result is never null: a range that is empty or can't be resolved gives a text without copied
// characters that still has this text's leading.
std::unique_ptr<SVGalleyText> SVGalleyText::CreateTextFromRange(const SVRangeSpec& range, bool applyDefaultFont) const
{
    auto copy = std::make_unique<SVGalleyText>();
    CopyRangeInto(*copy, range, applyDefaultFont);
    return copy;
}

// The flag applyDefaultFont does no more than clear the adornment slot of the copy; fonts and
// other formats arrive as they are in this text.
void SVGalleyText::CopyRangeInto(SVGalleyText& copy, const SVRangeSpec& range, bool applyDefaultFont) const
{
    copy.SetDocumentLeading(mDocumentLeading);
    std::scoped_lock lock(GetMutex());
    SVGenericRange<int> source;
    if (!ResolveEditRange(range, source) || source.IsEmpty())
        return;
    gal_owned_ref pairs(NewGalleyPairList(GetGalleyRef(), source.start, source.end));
    gal_copy(GetGalleyRef(), copy.GetGalleyRef(), pairs.get());
    if (applyDefaultFont && copy.SVGalleyWrapper::GetTextSize() > 0 && AnyRunAdorned(copy.GetGalleyRef())) {
        style_info value{};
        style_info mask{};
        mask.styles[kAdornmentSlot] = -1;
        const gal_select_pair whole{0, copy.SVGalleyWrapper::GetTextSize()};
        gal_set_style_info(copy.GetGalleyRef(), &whole, &value, &mask, gal_draw_none);
    }
}

// The short way for RenewAsNew to empty a plain text. It answers false when the text is already
// empty, when something else has a part in deletions or when the engine declines, and the caller
// then takes the ordinary way.
bool SVGalleyText::EmptyBelowEditingBeforeRenewal()
{
    std::scoped_lock lock(GetMutex());
    const int size = GetTextSize();
    // What SVGalleyText::DeleteText does besides the engine's deletion is then only the change
    // noted and the notices: no undo step, linked text, delegate or tracked deletion takes part.
    if (size <= 0 || GetUndoMgr() || mRepeatingLinkedChange || mLinkedText || !mDelegate.expired() || IsTrackingNow())
        return false;
    const SVGenericRange<int> selection = GetSelectionRange();
    if (!gal_empty_before_renewal(GetGalleyRef()))
        return false;
    ChangeNotice(1, false);
    // This is DeleteText's selection test for a target of 0 to size: in a ten-unit text a caret at
    // 0 gives no notice, and one at 10 does.
    if (std::min(selection.start, selection.end) <= size && std::max(selection.start, selection.end) > 0)
        PostNotification(notices::kSelectionChanged);
    PostNotification(notices::kTextChanged);
    PostNotification(notices::kMaxScrollChanged);
    return true;
}

// Brings a used text to the state of fresh while keeping its own engine document. A false answer
// from the first tests leaves the text as it was, but a later one can come after the contents,
// paragraph data and tracker are gone, so the text must not be taken for unchanged.
bool SVGalleyText::RenewAsNew(const SVGalleyText& fresh)
{
    if (&fresh == this)
        return false;
    // Locking both in one scoped_lock avoids a deadlock when two threads take the same pair in
    // opposite order.
    std::scoped_lock lock(GetMutex(), fresh.GetMutex());
    // Ties to other objects, extra drawings, embedded objects, an update still open or a different
    // scale rule the renewal out, as none of these is reset below. The fresh text must be empty,
    // since its contents are not copied.
    if (mLinkedText || fresh.mLinkedText || fresh.GetTextSize() != 0 || mUpdateCount != 0 || HasEmbeddedObjects()
        || !mExtraDrawings.empty() || mTextListener || mMouseListener || mDrawPrepMgr || mScroller
        || !mDelegate.expired() || mOwner || mOwnerUndoMgr || mRunRemovalTest || mRunRemovalNotice
        || GetScale() != fresh.GetScale())
        return false;
    // Nothing follows the removal: no runs of paragraph data, no tracker, nobody who hears of it;
    // the formats it leaves unused stay for the renewal to replace.
    mParagraphDataMgr.reset();
    // With no tracker IsTrackingNow answers false, so the deletion below really removes the text
    // and doesn't just mark it.
    mChangeTracker = nullptr;
    {
        const SVNotificationScope quiet;
        // The typeid test below matches this exact class only, so a derived text goes to
        // DeleteAllBeforeRenewal. That call must remove all of this size, or the renewal is given
        // up.
        const int size = GetTextSize();
        // A plain text's deletion is SVGalleyText::DeleteText's alone.
        if (size > 0 && !(typeid(*this) == typeid(SVGalleyText) && EmptyBelowEditingBeforeRenewal())
            && DeleteAllBeforeRenewal(0) != size)
            return false;
    }
    const memory_ref doc = GetGalleyRef();
    const memory_ref freshDoc = fresh.GetGalleyRef();
    // The styles are renewed first, and the view fields are tried only if that succeeded.
    if (!RenewStylesOf(fresh) || !gal_renew_view_fields(freshDoc, doc))
        return false;
    gal_set_attributes(doc, gal_get_attributes(freshDoc));
    PlacePageRect(fresh.GetPageRect());
    mDocumentLeading = fresh.mDocumentLeading;
    mSmartRanges = fresh.mSmartRanges;
    mSpellCheckDocData.Clear();
    mLayoutDeferred = fresh.mLayoutDeferred;
    mBatchLayoutLeft = fresh.mBatchLayoutLeft;
    mPendingChanges = fresh.mPendingChanges;
    return true;
}

void SVGalleyText::ClearTable()
{
    // The text's ordered table is its registry of extra drawing callbacks, kept by range.
    std::scoped_lock lock(GetMutex());
    // Only the drawing registrations go; the characters and their formats are not touched.
    mExtraDrawings.clear();
}

bool SVGalleyText::CanEdit() const
{
    return true;
}
