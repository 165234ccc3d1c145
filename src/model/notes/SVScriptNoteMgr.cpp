/*
 * Holds the notes of one script text by ID and passes questions about their place in the text to
 * the text's runs manager, which is reached through the text pointer and is therefore gone once
 * the text is. Notifications and restored undo steps only set a flag, and the periodic action
 * later renumbers once for all of them; a finished script load renumbers at once. Undo steps share
 * a cached copy of the notes map, which has to be dropped whenever the map changes.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// The notes map as an undo step holds it.
class NotesSnapshot : public SVSPTextSnapshotPart::Snapshot {
public:
    // The copied map holds shared pointers to the same notes as the live map, so a snapshot brings
    // back which notes exist, not what they contained.
    explicit NotesSnapshot(SVScriptNoteMgr::NoteMap notes) : notes(std::move(notes)) {}
    const SVScriptNoteMgr::NoteMap notes;
};

} // namespace

SVScriptNoteMgr::SVScriptNoteMgr(SVSPText* text) : mText(text)
{
    mTypeNames.insert(kNoType);
    // The manager of a text without document serves that text's note runs for one read or write,
    // during which none of the notices it follows is posted: it follows none.
    if (mText && mText->GetScript() && mText->GetScript()->IsWithoutDocument())
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, SVGalleyTextNotifications::kUndoOccurred, nullptr);
    centre.AddObserver(this, sv::notes::kScriptChanged, nullptr);
    centre.AddObserver(this, kActiveDocumentWasMarkedDirty, nullptr);
    centre.AddObserver(this, sv::notes::kActiveDocumentChanged, nullptr);
    centre.AddObserver(this, kWriterResetMessageName, nullptr);
    if (mText && mText->GetScript())
        centre.AddObserver(this, sv::notes::kScriptIsLoaded, mText->GetScript()->GetOwnerSubject());
}

SVScriptNoteMgr::~SVScriptNoteMgr()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    mDialogs.reset();
    mNotes.clear();
    mText = nullptr;
}

void SVScriptNoteMgr::Read(SVIStream& stream)
{
    // Everything is read into locals and stored together at the end. The order of definitions,
    // current index and switch must match Write.
    std::vector<SVNoteMarker> definitions;
    SVStreamObjectVector<SVNoteMarker> vector(definitions);
    stream.ReadObject(vector);
    std::int32_t current = mCurrentDefinition;
    stream.ReadInt(current);
    bool hide = mHideNotes;
    stream.ReadBool(hide);
    mDefinitions = std::move(definitions);
    mCurrentDefinition = current;
    mHideNotes = hide;
}

void SVScriptNoteMgr::Write(SVOStream& stream) const
{
    stream.WriteObject(SVStreamObjectVector<SVNoteMarker>(mDefinitions));
    stream.WriteInt(mCurrentDefinition);
    stream.WriteBool(mHideNotes);
}

void SVScriptNoteMgr::DoPeriodicAction()
{
    if (!mRebuildPending)
        return;
    // Scene entries cached before the change must not reach the renumbering, so the cache goes
    // first.
    mSceneCache.clear();
    RenumberNotes();
}

void SVScriptNoteMgr::Notify(const SVNotification& notification)
{
    // Set for every notice, also those without a branch below, such as an undo or a document
    // marked dirty.
    mRebuildPending = true;
    const std::string name = notification.GetName();
    if (name == sv::notes::kActiveDocumentChanged)
        mDataUpdatedPosted = false;
    else if (name == sv::notes::kScriptIsLoaded)
        RenumberNotes();
    else if (name == kWriterResetMessageName)
        UpdateWriterStamps();
}

void SVScriptNoteMgr::MarkChanged()
{
    // Must follow each change of the notes map; otherwise the next undo step would be handed the
    // map as it was before the change.
    mCachedSnapshot.reset();
}

// ---- SVSPTextNoteHooks ----

void SVScriptNoteMgr::TextShifted(int offset, int amount)
{
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->ShiftRuns(offset, amount);
}

void SVScriptNoteMgr::NotesEnterDualDialogue(const Range& range, int offset)
{
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->CollapseIntoDualDialogue(range, offset);
}

void SVScriptNoteMgr::NotesLeaveDualDialogue(int offset)
{
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->RemoveDualDialogueRunsAt(offset);
}

void SVScriptNoteMgr::AddRestoredRange(const Range& range)
{
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->AddExcludedRange(range);
}

void SVScriptNoteMgr::ClearRestoredRanges()
{
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->ClearExcludedRanges();
}

void SVScriptNoteMgr::DeleteOrphanScriptNotes(const Range& range)
{
    SVScriptNoteRunsMgr* runs = GetRunsMgr();
    if (!mText || !runs)
        return;
    SVSPParagraphDataMgr* paragraphs = mText->GetScriptParagraphDataMgr();
    std::vector<int> orphans;
    for (const auto& run : runs->GetNotesInRange(range, false)) {
        const SVSPParagraphRun* paragraph =
            paragraphs ? paragraphs->FindRun(SVPositionSpec(run->GetRange().start)) : nullptr;
        // A note stays only if the paragraph at its start exists and has a state flag other than
        // 0. The IDs are collected first so that deleting cannot disturb the runs being walked.
        if (!paragraph || paragraph->GetStateFlag() == 0)
            orphans.push_back(run->GetNoteID());
    }
    for (const int id : orphans)
        DeleteScriptNote(id);
}

void SVScriptNoteMgr::TextWillBeDestroyed()
{
    // This order matters: the window writes its scene back into the text, and the runs manager is
    // found through mText, so both steps must come before the pointer is cleared.
    if (mDialogs)
        mDialogs->CloseOmittedSceneWindow();
    if (SVScriptNoteRunsMgr* runs = GetRunsMgr())
        runs->DetachText();
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    mText = nullptr;
}

// ---- SVSPTextSnapshotPart ----

SVSPTextSnapshotPart::SnapshotPtr SVScriptNoteMgr::TakeUndoSnapshot() const
{
    // Steps taken while the map stays the same share one copy.
    if (!mCachedSnapshot)
        mCachedSnapshot = std::make_shared<const NotesSnapshot>(mNotes);
    return mCachedSnapshot;
}

void SVScriptNoteMgr::RestoreUndoSnapshot(const SnapshotPtr& snapshot)
{
    const auto* notes = dynamic_cast<const NotesSnapshot*>(snapshot.get());
    // A null snapshot or one of another part ends here, before the present map is touched.
    if (!notes)
        throw std::invalid_argument("Not a snapshot of the script notes");
    mNotes = notes->notes;
    // The map now equals this snapshot, so it serves as the cache and saves a copy. The restored
    // notes may carry old numbers, hence the pending rebuild.
    mCachedSnapshot = snapshot;
    mRebuildPending = true;
}

// ---- lookups ----

SVScriptNoteRunsMgr* SVScriptNoteMgr::GetRunsMgr() const
{
    return mText ? mText->GetScriptNoteRunsMgr().get() : nullptr;
}

SVScriptNoteMgr::NotePtr SVScriptNoteMgr::GetScriptNote(int id) const
{
    if (id == -1)
        return nullptr;
    const auto at = mNotes.find(id);
    return at == mNotes.end() ? nullptr : at->second;
}

SVGalleyText* SVScriptNoteMgr::GetNoteBody(int id) const
{
    const NotePtr note = GetScriptNote(id);
    return note ? note->GetBody() : nullptr;
}

std::string SVScriptNoteMgr::GetNoteText(int id) const
{
    const SVGalleyText* body = GetNoteBody(id);
    // An empty answer can mean an unknown ID, a note without a body or a blank note.
    return body ? body->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0) : std::string();
}

SVScriptNoteMgr::NotePtr SVScriptNoteMgr::GetScriptNoteAt(int index) const
{
    if (index < 0 || index >= GetNoteCount())
        return nullptr;
    // The index counts from 0 in ID order, while GetNoteIndex counts from 1: with IDs 3, 7 and 9,
    // index 1 gives note 7, whose GetNoteIndex is 2. The map is walked step by step, so a loop
    // over all indexes costs more than GetScriptNotes.
    return std::next(mNotes.begin(), index)->second;
}

int SVScriptNoteMgr::GetNoteIndex(const SVScriptNote& note) const
{
    const auto at = mNotes.find(note.GetID());
    return at == mNotes.end() ? -1 : static_cast<int>(std::distance(mNotes.begin(), at)) + 1;
}

std::vector<SVScriptNoteMgr::NotePtr> SVScriptNoteMgr::GetScriptNotes() const
{
    std::vector<NotePtr> notes;
    notes.reserve(mNotes.size());
    for (const auto& [id, note] : mNotes)
        notes.push_back(note);
    return notes;
}

std::vector<SVScriptNoteMgr::NotePtr> SVScriptNoteMgr::GetReplies(const SVUUID& parent) const
{
    const auto at = mReplies.find(parent);
    return at == mReplies.end() ? std::vector<NotePtr>() : at->second;
}

int SVScriptNoteMgr::GetAnchorStart(int id) const
{
    const SVScriptNoteRunsMgr* runs = GetRunsMgr();
    const auto run = runs ? runs->GetRun(id) : nullptr;
    return run ? run->GetRange().start : -1;
}

SVScriptNoteMgr::NotePtr SVScriptNoteMgr::GetFirstNoteInText() const
{
    const SVScriptNoteRunsMgr* runs = GetRunsMgr();
    return runs ? runs->GetNoteAtRunIndex(0) : nullptr;
}

int SVScriptNoteMgr::GetNextNoteID(const SVScriptNote& note) const
{
    const SVScriptNoteRunsMgr* runs = GetRunsMgr();
    return runs ? runs->GetNextNoteID(note) : -1;
}

int SVScriptNoteMgr::GetPreviousNoteID(const SVScriptNote& note) const
{
    const SVScriptNoteRunsMgr* runs = GetRunsMgr();
    return runs ? runs->GetPreviousNoteID(note) : -1;
}

void SVScriptNoteMgr::SetNoteMap(const NoteMap& notes)
{
    mNotes = notes;
    MarkChanged();
}

bool SVScriptNoteMgr::HoldsID(int id) const
{
    if (mNotes.contains(id))
        return true;
    // Replies are filed apart from the map, so an ID missing there can still be taken by a reply.
    for (const auto& [parent, replies] : mReplies) {
        if (std::any_of(replies.begin(), replies.end(), [id](const NotePtr& reply) { return reply->GetID() == id; }))
            return true;
    }
    return false;
}

// ---- the ID counter ----

int& SVScriptNoteMgr::IDCounterRef()
{
    static int counter = 1;
    return counter;
}

int SVScriptNoteMgr::NextID()
{
    int& counter = IDCounterRef();
    // SetIDCounter accepts any value; the lower bound keeps new IDs at 1 or above. A counter of -5
    // gives ID 1 and then stands at 2.
    const int id = std::max(counter, 1);
    counter = id + 1;
    mLastID = id;
    return id;
}

int SVScriptNoteMgr::ReserveID(int id)
{
    int& counter = IDCounterRef();
    // With the counter at 10, reserving 25 moves it to 26, and reserving 4 still moves it to 11.
    // The answer is the next free ID, not the reserved one.
    mLastID = std::max(id, counter);
    counter = mLastID + 1;
    return counter;
}

int SVScriptNoteMgr::GetIDCounter()
{
    return IDCounterRef();
}

void SVScriptNoteMgr::SetIDCounter(int value)
{
    IDCounterRef() = value;
}

void SVScriptNoteMgr::OpenNote(int id, bool isNew)
{
    // Once the dialogs exist the opener is not tried, even for an unknown ID, which then shows
    // nothing. The opener gets the ID unchecked and is not told whether the note is new.
    if (mDialogs) {
        if (const NotePtr note = GetScriptNote(id))
            mDialogs->ShowDialog(note, true, isNew);
    } else if (mNoteOpener) {
        mNoteOpener(*this, id);
    }
}

void SVScriptNoteMgr::SetDialogsHooks(std::shared_ptr<SVScriptNoteDialogsHooks> dialogs)
{
    mDialogs = std::move(dialogs);
}
