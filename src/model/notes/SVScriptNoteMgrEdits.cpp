/*
 * Creates, registers, pastes and deletes notes while keeping the note map, the anchor runs and the
 * numbering in step. An insertion acquires a token, opens the undo recording and goes through
 * RegisterScriptNote, which passes a note without a parent on to PlaceScriptNote. Placing and
 * pasting store the note first, then add its run, then renumber, because the numbering finds notes
 * through the IDs of the runs. Replies are kept apart in mReplies and get no anchor. Deletion
 * sends its undo data before the note leaves the map.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/notes/ScriptNoteUndo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <charconv>
#include <string>

namespace {

// The preference as a whole number, read with from_chars; the fallback when it is missing or
// does not start with a number.
long IndentPreference(const std::string& key, long fallback)
{
    std::string text;
    SVPreferences().GetString(key, text);
    if (text.empty())
        return fallback;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped first: "
    // +20" reads as 20.
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first != last && *first == '+')
        ++first;
    long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Text after the number is ignored, so "20abc" gives 20, while "abc" or a number too large for
    // long gives the fallback.
    return error == std::errc() && end != first ? value : fallback;
}

// 7.2 points for every unit of the element's indent preference.
long IndentUnits(const SVElement& element)
{
    switch (element.GetClassType()) {
    case SVElement::kDialogue:
        return IndentPreference("EditorDialogueIndent", 20);
    case SVElement::kCharacter:
        return IndentPreference("EditorCharacterIndent", 25);
    default:
        return IndentPreference("EditorIndent", 15);
    }
}

} // namespace

// Builds a note whose body knows the paragraph styles of the script's elements, moved left to suit
// the note. The note is not entered in mNotes; the caller does that. Without a text or script it
// comes back with no styles added.
SVScriptNoteMgr::NotePtr SVScriptNoteMgr::NewScriptNote(int id) const
{
    auto note = std::make_shared<SVScriptNote>(id);
    if (!mText || !mText->GetScript())
        return note;
    SVGalleyText& body = *note->GetBody();
    const SVElementList& elements = mText->GetElementList();
    for (int index = 0; index < elements.GetCount(); ++index) {
        const SVElement& element = *elements.GetElement(index);
        const SVParagraphSpec* spec = element.GetParagraphSpec();
        // Elements can share a style sheet; the first one with a given ID sets the style and its
        // indent, and later ones are passed over.
        if (!spec || body.HasParagraphStyle(spec->GetStyleSheetID()))
            continue;
        SVParagraphSpec pulled(*spec);
        // With the dialogue fallback of 20 units, 144 is taken off, so a left indent of 180
        // becomes 36. An indent smaller than the deduction goes negative, and the cast drops any
        // fraction.
        const float indent = static_cast<float>(spec->GetLeftIndent()) - 7.2f * static_cast<float>(IndentUnits(element));
        pulled.SetLeftIndent(static_cast<std::int32_t>(indent));
        body.AddParagraphStyle(spec->GetStyleSheetID(), pulled);
    }
    return note;
}

int SVScriptNoteMgr::InsertScriptNote(bool showDialog, int id)
{
    if (!mText)
        return -1;
    // The token holds the ID by reference: an ID taken after the grant is the one it carries.
    sv::sptext::InsertNoteToken token(mText, "InsertScriptNote", true, showDialog, id);
    if (!token.TryAcquire())
        return -1;
    const std::unique_ptr<SVUndoRecordingScope> recording = sv::notes::OpenScriptUndo(*mText, kUndoInsert);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVNotificationScope scope(centre, false);
    // The ID is drawn after the token is granted, so a refused insertion uses none up. Passing -1
    // asks for a fresh ID, and an ID already held is replaced as well.
    if (id == -1 || HoldsID(id))
        id = NextID();
    const NotePtr note = NewScriptNote(id);
    // The selection becomes the anchor and is read before the first notification goes out, so
    // receivers cannot shift it by moving the selection.
    const Range selection = mText->GetRange(sv::textinterface::range::SELECTION);
    SVSPTextOwner* script = mText->GetScript();
    SVSubject* scriptSubject = script ? script->GetOwnerSubject() : nullptr;
    centre.PostNotification(sv::notes::kWillInsertScriptNote, scriptSubject);
    const Time now = SVScriptNote::Now();
    RegisterScriptNote(note, selection, note->GetRefID(), "", mDefaultColor, mDefaultType,
                       SVWriter::GetCurrentWriter(), now, now, false, SVUUID::Nil());
    if (script)
        script->ForceBuildSceneList();
    centre.PostNotification(sv::notes::kAllScriptNoteDataUpdated, scriptSubject);
    sv::notes::NotifyScriptUndoData(*mText, kDataInsertedNote, note->GetID());
    // The anchor can be looked up only now, since its run is added during the registration above.
    sv::notes::NotifyScriptUndoData(*mText, kDataAnchorStart, GetAnchorStart(note->GetID()));
    sv::notes::NotifyScriptUndoData(*mText, kUndoInsert, 0);
    return note->GetID();
}

void SVScriptNoteMgr::DeleteScriptNote(int id)
{
    // A note that another writer has locked is left alone, as is an ID this manager does not know.
    if (!mText || !GetScriptNote(id) || SVScriptNote::IsLockedByOther(*mText, id, SVWriter::GetCurrentWriter().GetID()))
        return;
    sv::sptext::IntToken token(mText, "DeleteScriptNote", true, id);
    if (!token.TryAcquire())
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVNotificationScope scope(centre, false);
    const std::unique_ptr<SVUndoRecordingScope> recording = sv::notes::OpenScriptUndo(*mText, kUndoDelete);
    // The undo data goes out while the note is still in the map, so a receiver can still look it
    // up by this ID.
    sv::notes::NotifyScriptUndoData(*mText, kDataDeletedNote, id);
    sv::notes::NotifyScriptUndoData(*mText, kUndoDelete, 0);
    SVSPText* text = mText;
    RemoveScriptNote(id);
    centre.PostNotification(sv::notes::kDocModified, text);
    centre.PostNotification(sv::notes::kScriptChanged, text);
}

// Takes the note out of the map and tells listeners, without a token or undo data of its own;
// DeleteScriptNote adds those. The run is not touched here, and RenumberNotes passes over runs
// whose note is gone.
void SVScriptNoteMgr::RemoveScriptNote(int id)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVCloseScriptNotePopoverMessage close(id);
    // Sent before the ID is checked, so a popover is asked to close even when no note is erased.
    centre.Dispatch(SVNotification(&close, mText));
    if (id <= 0 || !mNotes.erase(id))
        return;
    MarkChanged();
    const SVScriptNoteDeletedMessage deleted(id);
    centre.Dispatch(SVNotification(&deleted, mText));
    RenumberNotes();
    SVSPTextOwner* script = mText ? mText->GetScript() : nullptr;
    // Posted here as well because RenumberNotes may stay silent: it returns early when no notes
    // are left, and posts only while mDataUpdatedPosted is false.
    centre.PostNotification(sv::notes::kAllScriptNoteDataUpdated, script ? script->GetOwnerSubject() : nullptr);
}

// Drops the note without messages or renumbering; mRebuildPending records that the numbers are out
// of date until RenumberNotes next runs through.
void SVScriptNoteMgr::ForgetNote(int id)
{
    if (mNotes.erase(id)) {
        MarkChanged();
        mRebuildPending = true;
    }
}

// Fills in the note and files it. The result is the ID the note ended up with, which can differ
// from the one it came with, so callers should go on with the returned value; a null note gives
// -1.
int SVScriptNoteMgr::RegisterScriptNote(const NotePtr& note, const Range& anchor, const SVUUID& refID,
                                        const std::string& title, const SVColor& color, const std::string& type,
                                        const SVWriter& writer, const Time& created, const Time& modified, bool keepID,
                                        const SVUUID& parentID)
{
    if (!note)
        return -1;
    // An ID this manager holds already would take over that note's anchor: a fresh one instead.
    if (note->GetID() < 0 || HoldsID(note->GetID()))
        note->SetID(NextID());
    else if (keepID)
        ReserveID(note->GetID());
    note->SetColorValue(color);
    note->SetName(title);
    note->SetTypeValue(type);
    note->SetCreated(created);
    note->SetModified(modified);
    note->SetWriter(writer);
    note->SetRefID(refID);
    note->SetParentID(parentID);
    // A reply is filed under its parent and leaves here: it gets no run, no order and no entry in
    // mNotes.
    if (!parentID.is_nil()) {
        mReplies[parentID].push_back(note);
        return note->GetID();
    }
    AddTypeName(type);
    PlaceScriptNote(note->GetID(), note, anchor);
    return note->GetID();
}

// Registers the note with kUnanchored as its anchor, so the numbering leaves it without an order.
// The title is emptied, the colour and both times are set anew, and the note's own type, writer
// and reference ID are kept.
int SVScriptNoteMgr::AddUnanchoredNote(const NotePtr& note)
{
    if (!note)
        return -1;
    const Time now = SVScriptNote::Now();
    return RegisterScriptNote(note, kUnanchored, note->GetRefID(), "", mDefaultColor, note->GetType(), note->GetWriter(),
                              now, now, false, SVUUID::Nil());
}

void SVScriptNoteMgr::AddScriptNote(const SVScriptNote& note, const Range& anchor)
{
    // The manager stores its own SVScriptNote object, so setting a field on the caller's note
    // later does not change the stored one.
    PlaceScriptNote(note.GetID(), std::make_shared<SVScriptNote>(note), anchor);
}

int SVScriptNoteMgr::PasteScriptNote(const SVScriptNote& source, const Range& anchor, bool newID)
{
    if (!mText)
        return -1;
    int id = source.GetID();
    // One counter value is skipped, as the clipboard's own form always did.
    if (newID || id < 0 || HoldsID(id)) {
        int& counter = IDCounterRef();
        // With the counter at 5 the note gets 6 and the counter moves to 7; with the counter at 0
        // the note gets 2 and the counter moves to 3.
        id = std::max(counter, 1) + 1;
        counter = id + 1;
        mLastID = id;
    }
    const NotePtr note = NewScriptNote(id);
    // The body already has this script's paragraph styles from NewScriptNote when the source's
    // text is put in.
    note->SetBodyText(*source.GetBody());
    note->SetColorValue(source.GetColor());
    note->SetName(source.GetName());
    note->SetTypeValue(source.GetType());
    AddTypeName(source.GetType());
    note->SetWriter(source.GetWriter());
    note->SetLegacyFlag(source.GetLegacyFlag());
    note->SetMarkerID(source.GetMarkerID());
    note->SetCreated(source.GetCreated());
    note->SetModified(source.GetModified());
    mNotes.emplace(id, note);
    MarkChanged();
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->AddRun(anchor, id);
    RenumberNotes();
    return id;
}

void SVScriptNoteMgr::PlaceScriptNote(int id, const NotePtr& note, const Range& anchor)
{
    if (!mText || !note)
        return;
    AddTypeName(note->GetType());
    // emplace leaves an existing entry as it is, so the change mark is set only for a real
    // insertion. The run is added and the notes are renumbered in both cases.
    if (mNotes.emplace(id, note).second)
        MarkChanged();
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->AddRun(anchor, id);
    RenumberNotes();
}
