/*
 * Holds a script note's content, its streaming and the edits a writer makes to it. SetTitle,
 * SetBody, SetColor and SetType check the collaboration lock, acquire a token on the script text
 * and pass the actual change as a function to RecordEdit, which surrounds it with the undo step,
 * the writer and time stamp and the notification. The plain setters change the note directly and
 * at most stamp the time.
 */
#include "model/notes/SVScriptNote.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVDateTime.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/ScriptNoteNames.h"
#include "model/notes/ScriptNoteUndo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

namespace {

// Tab, carriage return and blank off both ends, in place.
void TrimTitle(std::string& title)
{
    constexpr char kBlanks[] = "\t\r ";
    const std::size_t first = title.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        title.clear();
        return;
    }
    // The tail goes first, while the index of the first kept character is still valid. For a tab,
    // a blank, "Act 1", a blank and a carriage return, the end is cut at index 7 and then two
    // characters at the front.
    title.erase(title.find_last_not_of(kBlanks) + 1);
    title.erase(0, first);
}

} // namespace

SVScriptNote::SVScriptNote() : SVScriptNote(-1) {}

// A new note gets a fresh reference ID and its own empty body. Both times stay at not_a_date_time
// until they are set or Touch runs.
SVScriptNote::SVScriptNote(int id)
    : SVNameObject(kClassKey), mID(id), mRefID(SVUUID::Generate()), mBody(std::make_shared<SVGalleyText>())
{
}

// Copies keep the note ID and the reference ID as well, so neither tells a copy from its source.
// Changing the shared body in place through one shows in the other.
SVScriptNote::SVScriptNote(const SVScriptNote& other) = default;
SVScriptNote& SVScriptNote::operator=(const SVScriptNote& other) = default;
SVScriptNote::~SVScriptNote() = default;

SVScriptNote::Time SVScriptNote::Now()
{
    return boost::posix_time::microsec_clock::universal_time();
}

void SVScriptNote::Read(SVIStream& stream)
{
    SVNameObject::Read(stream);
    // For an older stream the ID stays what it was before the call.
    if (stream.GetVersion() >= kIDStreamVersion)
        stream.ReadInt(mID);
    // Reading into the present body would also overwrite the text of every note copy that shares
    // it.
    mBody = std::make_shared<SVGalleyText>();
    stream.ReadObject(*mBody);
    mColor.Read(stream);
    stream.ReadString(mType);
    stream.ReadString(mTitle);
    stream.ReadInt(mMarkerID);
    int legacy = 0;
    stream.ReadInt(legacy);
    mLegacyFlag = legacy != 0;
}

void SVScriptNote::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteInt(mID);
    stream.WriteObject(*mBody);
    mColor.Write(stream);
    stream.WriteString(mType);
    stream.WriteString(mTitle);
    stream.WriteInt(mMarkerID);
    stream.WriteInt(mLegacyFlag ? 1 : 0);
}

void SVScriptNote::SetName(std::string title)
{
    mTitle = std::move(title);
    Touch();
}

void SVScriptNote::SetBodyText(const SVGalleyText& text)
{
    mBody->CopyFrom(text);
    Touch();
}

void SVScriptNote::InsertBodyText(const std::string& text, const SVRangeSpec& range, bool drawNow,
                                  bool scrollToCaret)
{
    Touch();
    mBody->InsertText(text, range, drawNow, scrollToCaret);
}

void SVScriptNote::Touch()
{
    mModified = Now();
}

std::string SVScriptNote::GetCreatedTimeText() const
{
    return sv::FormatNoteDateTime(mCreated, true);
}

std::string SVScriptNote::GetModifiedTimeText() const
{
    return sv::FormatNoteDateTime(mModified, true);
}

void SVScriptNote::SetColorValue(const SVColor& color)
{
    Touch();
    mColor = color;
}

void SVScriptNote::SetTypeValue(const std::string& type)
{
    mType = type;
    Touch();
}

// Runs one edit as a single undo step. The change is called before this method returns, which is
// why the callers' functions may capture their arguments by reference.
void SVScriptNote::RecordEdit(SVSPText& text, int undoKind, const SVWriter& writer,
                              const std::function<void()>& change)
{
    const std::unique_ptr<SVUndoRecordingScope> recording = sv::notes::OpenScriptUndo(text, undoKind);
    // The step captures the note before it changes.
    sv::notes::NotifyScriptUndoData(text, undoKind, mID);
    change();
    mWriter = writer;
    Touch();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVNotificationScope scope(centre, false);
    // The ID travels as decimal text, "7" for note 7, with the script text as the sender.
    // Observers find the change, writer and time already in place.
    centre.PostNotificationWithInfo(sv::notes::kScriptNoteDataUpdated, std::to_string(mID), &text);
}

// A note counts as free when the text has no command delegate or the holder is empty. If "B" holds
// the lock, writer "A" is refused and "B" may go on.
bool SVScriptNote::IsLockedByOther(const SVSPText& text, int id, const std::string& writerID)
{
    const SVSPTextCommandDelegate* delegate = text.GetCommandDelegate();
    if (!delegate)
        return false;
    const std::string holder = delegate->GetScriptNoteLockOwner(id);
    return !holder.empty() && holder != writerID;
}

bool SVScriptNote::SetTitle(SVSPText& text, std::string& title, const SVWriter& writer)
{
    if (IsLockedByOther(text, mID, writer.GetID()))
        return false;
    // The caller's string is trimmed here even if the edit is then refused or changes nothing;
    // only a locked note leaves it untouched.
    TrimTitle(title);
    if (title == mTitle && writer == SVWriter::GetCurrentWriter())
        return false;
    sv::sptext::NoteTextToken token(&text, "ChangeScriptNoteTitle", true, mID, title);
    if (!token.TryAcquire())
        return false;
    RecordEdit(text, kUndoTitle, writer, [this, &title] { SetName(title); });
    return true;
}

bool SVScriptNote::SetBody(SVSPText& text, SVGalleyText& body, const SVWriter& writer)
{
    if (IsLockedByOther(text, mID, writer.GetID()))
        return false;
    // This compares which text it is, not what it says: another text with the same words is still
    // copied and recorded.
    if (body.GetGalleyRef() == mBody->GetGalleyRef())
        return false;
    sv::sptext::NoteBodyToken token(&text, "ChangeScriptNoteBody", true, mID, body);
    if (!token.TryAcquire())
        return false;
    RecordEdit(text, kUndoBody, writer, [this, &body] { mBody->CopyFrom(body); });
    return true;
}

bool SVScriptNote::SetColor(SVSPText& text, const SVWriter& writer, SVColor color)
{
    if (IsLockedByOther(text, mID, writer.GetID()))
        return false;
    if (color == mColor)
        return false;
    sv::sptext::NoteColorToken token(&text, "ChangeScriptNoteColor", true, mID, color);
    if (!token.TryAcquire())
        return false;
    RecordEdit(text, kUndoColor, writer, [this, &text, &color] {
        mColor = color;
        // The new default colour is set inside the recorded change, after the undo data was
        // captured. A text without a note manager still gets the note's colour changed.
        if (const std::shared_ptr<SVScriptNoteMgr> manager = text.GetScriptNoteMgr())
            manager->SetDefaultColor(color);
    });
    return true;
}

// There is no test for an unchanged type, so choosing the present type again still records a step,
// stamps the note and announces it.
bool SVScriptNote::SetType(SVSPText& text, const std::string& type, const SVWriter& writer)
{
    if (IsLockedByOther(text, mID, writer.GetID()))
        return false;
    sv::sptext::NoteTextToken token(&text, "ChangeScriptNoteType", true, mID, type);
    if (!token.TryAcquire())
        return false;
    RecordEdit(text, kUndoType, writer, [this, &text, &type] {
        const std::shared_ptr<SVScriptNoteMgr> manager = text.GetScriptNoteMgr();
        // The name joins the manager's list before it becomes the default type, so the default is
        // a name the manager has been given.
        if (manager)
            manager->AddTypeName(type);
        mType = type;
        if (manager)
            manager->SetDefaultType(type);
    });
    return true;
}
