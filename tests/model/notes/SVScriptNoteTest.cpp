/*
 * Checks script notes from two sides: as stored bytes, written to a stream and read back in the
 * current and an older form, and as live notes edited through a text and its note manager. The
 * stream tests build a note or clipboard item, turn it into bytes, sometimes shorten or alter
 * them, and read them into a separate object. The edit tests register a note on the text, change
 * it under a given writer, and then look at the note and at the manager's defaults. Delegates that
 * refuse commands or hold locks stand in the text's command path, so a refused edit shows as a
 * false result and unchanged values.
 */
#include "model/notes/NotesTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/dialogs/NoteDialogFakes.h"
#include "support/recording/SVRecordingObserver.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reads through the body pointer the note holds, so notes that share a body give the same text
// here.
std::string BodyText(const SVScriptNote& note)
{
    return note.GetBody()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

// The values differ from one another so that a field lost or swapped in storing shows up in the
// comparison. The ID is 7, which the tests tell apart from the IDs of the notes they read into.
SVScriptNote FilledNote()
{
    SVScriptNote note(7);
    note.SetName("Check the date");
    note.InsertBodyText("The year is wrong.", SVRangeSpec(0, 0), false, false);
    note.SetColorValue(SVColor(65535, 0, 0));
    note.SetTypeValue("Continuity");
    note.SetMarkerID(3);
    note.SetLegacyFlag(true);
    return note;
}

// A note in its form before version 12: no ID.
class OlderNoteForm : public SVStreamObject {
public:
    // Only a reference is kept, so the note must outlive this wrapper.
    explicit OlderNoteForm(const SVScriptNote& note) : mNote(note) {}
    void Read(SVIStream&) override {}
    void Write(SVOStream& out) const override
    {
        // The fields go out in the order the reader takes them: key, body, colour, type, name,
        // then two integers. Moving one would make the reader take the wrong bytes for the fields
        // after it.
        out.WriteString(SVScriptNote::kClassKey);
        out.WriteObject(*mNote.GetBody());
        mNote.GetColor().Write(out);
        out.WriteString(mNote.GetType()).WriteString(mNote.GetName()).WriteInt(0).WriteInt(0);
    }

private:
    const SVScriptNote& mNote;
};

using ScriptNoteStreams = GalleyEngineFixture;
using ScriptNoteEdits = NotesFixture;

} // namespace

// ---- stored forms ----

TEST_F(ScriptNoteStreams, ANoteReadsBackEveryStoredFieldAndWritesTheSameBytes)
{
    const SVScriptNote written = FilledNote();
    const std::string bytes = StoredBytes(written);
    SVScriptNote read;
    ReadStored(read, bytes);
    EXPECT_EQ(read.GetID(), 7);
    EXPECT_EQ(read.GetName(), "Check the date");
    EXPECT_EQ(BodyText(read), "The year is wrong.");
    EXPECT_EQ(read.GetColor(), SVColor(65535, 0, 0));
    EXPECT_EQ(read.GetType(), "Continuity");
    EXPECT_EQ(read.GetMarkerID(), 3);
    EXPECT_TRUE(read.GetLegacyFlag());
    // Reading gives the note a body of its own. Only copying shares one, so later edits to the
    // written note's body don't reach the note that was read.
    EXPECT_NE(read.GetBody(), written.GetBody());

    // Before version 12 the ID is not stored: the note keeps the one it had.
    SVScriptNote older(44);
    // The last argument is the version the bytes are read as. 11 is below 12, so the reader
    // expects no ID and the 44 given at construction stays.
    ReadStored(older, StoredBytes(OlderNoteForm(written)), 11);
    EXPECT_EQ(older.GetID(), 44);
    EXPECT_EQ(older.GetName(), "Check the date");
    EXPECT_EQ(older.GetType(), "Continuity");
    EXPECT_EQ(BodyText(older), "The year is wrong.");
}

TEST_F(ScriptNoteStreams, DamagedNoteAndClipboardBytesRaiseAndKeepWhatWasRead)
{
    const std::string bytes = StoredBytes(FilledNote());
    // Cut inside the body, and a body length larger than the bytes left.
    SVScriptNote cut(5);
    EXPECT_THROW(ReadStored(cut, bytes.substr(0, bytes.size() / 2)), std::exception);
    // The note began with ID 5 and now has 7: the ID comes before the body in the bytes, and a
    // failed read doesn't put back fields already taken.
    EXPECT_EQ(cut.GetID(), 7);
    std::string inflated = bytes;
    // Four bytes, the key's characters and four more bytes precede the body's length. For a key of
    // 10 characters the length would begin at byte 18.
    const std::size_t lengthAt = 4 + std::string(SVScriptNote::kClassKey).size() + 4;
    inflated[lengthAt] = '\x7f';
    SVScriptNote bad;
    EXPECT_THROW(ReadStored(bad, inflated), std::exception);

    // A clipboard list whose count the bytes cannot hold is refused before anything is made.
    std::vector<SVSPScrapNoteScrapItem> items;
    SVStreamObjectVector<SVSPScrapNoteScrapItem> list(items);
    SVMemObject block;
    {
        // The inner scope destroys the stream before the block's bytes are copied out.
        SVOStream out(block);
        // 2147483647 items are announced and no item follows, so the count has to be checked
        // against the bytes left before room is made for the items.
        out.WriteInt(0x7fffffff);
    }
    std::string huge(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    EXPECT_THROW(ReadStored(list, huge), std::exception);
    EXPECT_TRUE(items.empty());
}

TEST_F(ScriptNoteStreams, AScrapItemKeepsItsNoteAndPlaceAndReadsTheOlderForm)
{
    auto note = std::make_shared<SVScriptNote>(FilledNote());
    note->SetCreated(boost::posix_time::time_from_string("2026-01-05 09:07:00"));
    // The numbers are the base offset 3, the start offset 5 and the length 4. They differ so that
    // the checks after reading can tell them apart.
    const SVSPScrapNoteScrapItem item(note, 3, 5, 4, SVSPScrapNoteScrapItem::ToTimeText(note->GetCreated()), "",
                                      SVWriter("Ann", SVColor(0, 0, 65535), "ann-id"));
    EXPECT_EQ(item.GetName(), SVSPScrapNoteScrapItem::kWriteKey);
    EXPECT_EQ(item.GetCreatedText(), "2026-01-05T09:07:00");
    // The copy shares the body.
    EXPECT_EQ(item.GetNote().GetBody(), note->GetBody());

    SVSPScrapNoteScrapItem read;
    // An item that has read nothing answers to the read key. After reading it carries the write
    // key, like one built from a note.
    EXPECT_EQ(read.GetName(), SVSPScrapNoteScrapItem::kReadKey);
    ReadStored(read, StoredBytes(item));
    EXPECT_EQ(read.GetName(), SVSPScrapNoteScrapItem::kWriteKey);
    EXPECT_EQ(read.GetBaseOffset(), 3);
    EXPECT_EQ(read.GetStartOffset(), 5);
    EXPECT_EQ(read.GetLength(), 4);
    EXPECT_EQ(read.GetWriter().GetID(), "ann-id");
    EXPECT_EQ(read.GetNote().GetName(), "Check the date");
    EXPECT_EQ(read.GetCreatedText(), "2026-01-05T09:07:00");

    // Before version 12: one offset and a text range.
    SVMemObject block;
    {
        SVOStream out(block);
        out.WriteString(SVSPScrapNoteScrapItem::kReadKey);
        out.WriteObject(OlderNoteForm(*note));
        out.WriteInt(9).WriteInt(20).WriteInt(26);
    }
    SVSPScrapNoteScrapItem older;
    ReadStored(older, std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())), 11);
    EXPECT_EQ(older.GetBaseOffset(), 9);
    // The older form has one offset, 9, which serves as both base and start. The range 20 to 26
    // gives only the length, 26 - 20 = 6.
    EXPECT_EQ(older.GetStartOffset(), 9);
    EXPECT_EQ(older.GetLength(), 6);
    EXPECT_EQ(older.GetNote().GetName(), "Check the date");

    // A range ending before it starts, or wider than an offset can be, is refused.
    for (const auto& [start, end] : {std::pair{20, 19}, std::pair{-2147483647, 2147483647}}) {
        // The pair 20, 19 would give a length of -1. The pair -2147483647, 2147483647 is
        // 4294967294 wide, which a 32-bit int can't hold, so the width has to be checked before it
        // is narrowed.
        SVMemObject damaged;
        {
            SVOStream out(damaged);
            out.WriteString(SVSPScrapNoteScrapItem::kReadKey);
            out.WriteObject(OlderNoteForm(*note));
            out.WriteInt(9).WriteInt(start).WriteInt(end);
        }
        SVSPScrapNoteScrapItem refused;
        EXPECT_THROW(ReadStored(refused, std::string(reinterpret_cast<const char*>(damaged.GetData()),
                                                      static_cast<std::size_t>(damaged.GetSize())),
                                11),
                     std::exception)
            << start << ".." << end;
        EXPECT_EQ(refused.GetLength(), -1);
    }
}

TEST_F(ScriptNoteStreams, DefinitionsStoreTheirFieldsAndLabelTheirMarker)
{
    SVNoteMarker marker("Question");
    marker.SetMarker('?');
    marker.SetID(4);
    marker.SetColor(SVColor(1, 2, 3));
    marker.SetActive(false);
    SVNoteMarker read;
    ReadStored(read, StoredBytes(marker));
    EXPECT_EQ(read.GetName(), "Question");
    EXPECT_EQ(read.GetMarker(), '?');
    EXPECT_EQ(read.GetID(), 4);
    EXPECT_EQ(read.GetColor(), SVColor(1, 2, 3));
    // The marker was written inactive, yet the one read is active, because a new marker starts
    // that way and the bytes say nothing about it.
    EXPECT_TRUE(read.IsActive()); // not stored
    EXPECT_EQ(read.GetLabel(), "[?] - Question");
    // With no marker character set, the brackets stay but are empty.
    EXPECT_EQ(SVNoteMarker("Plain").GetLabel(), "[] - Plain");
}

TEST(ScriptNoteCopies, CopiesShareOneBody)
{
    // This test has no fixture to start the text engine, so it does so itself before the first
    // note is made.
    GalleyEngineTestStartUp::Ensure();
    SVScriptNote note(1);
    const SVScriptNote copy(note);
    // The text goes in after the copy is made. Inserted earlier, it would show up in the copy even
    // if the body had been duplicated.
    note.InsertBodyText("Shared", SVRangeSpec(0, 0), false, false);
    EXPECT_EQ(BodyText(copy), "Shared");
    EXPECT_NE(copy.GetRefID(), SVUUID::Nil());
    EXPECT_EQ(copy.GetRefID(), note.GetRefID());
}

// ---- edits through tokens ----

TEST_F(ScriptNoteEdits, TitlesAreTrimmedAndChangeOnlyForANewTitleOrAnotherWriter)
{
    const int id = Register(-1, {0, 4, false}, "Old");
    SVScriptNote& note = *Notes().GetScriptNote(id);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Script Note Data Updated", &Text());

    const SVWriter& me = SVWriter::GetCurrentWriter();
    // The title is trimmed in place through a reference, so the caller's own string changes and a
    // named variable is needed. "Old" becoming empty counts as a change.
    std::string blank = " \t\r ";
    EXPECT_TRUE(note.SetTitle(Text(), blank, me));
    EXPECT_EQ(blank, "");
    EXPECT_EQ(note.GetName(), "");
    std::string same = "  ";
    // Trimmed, this equals the present empty title, and the writer is the same, so nothing changes
    // and the log stays at one notice.
    EXPECT_FALSE(note.SetTitle(Text(), same, me));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].info, std::to_string(id));

    const SVWriter other("Other", SVColor(), "other-id");
    const SVScriptNote::Time before = note.GetModified();
    std::string again = "";
    // The title is still the same, but another writer sets it. That alone counts as a change and
    // moves the note to the new writer.
    EXPECT_TRUE(note.SetTitle(Text(), again, other));
    EXPECT_EQ(note.GetWriter().GetID(), "other-id");
    // Equality is allowed because both times may fall on the same clock tick.
    EXPECT_GE(note.GetModified(), before);
    // The notification centre outlives this test while the observer and its log are locals, so the
    // observer has to be taken out before they go.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

TEST_F(ScriptNoteEdits, ColourTypeAndBodyEditsSetTheDefaultsAndRefusedTokensChangeNothing)
{
    const int id = Register(-1, {0, 4, false});
    SVScriptNote& note = *Notes().GetScriptNote(id);
    const SVWriter& me = SVWriter::GetCurrentWriter();

    // Setting the colour the note already has reports no change, and setting its own body below
    // does the same.
    EXPECT_FALSE(note.SetColor(Text(), me, note.GetColor()));
    EXPECT_TRUE(note.SetColor(Text(), me, SVColor(0, 65535, 0)));
    EXPECT_EQ(Notes().GetDefaultColor(), SVColor(0, 65535, 0));
    EXPECT_TRUE(note.SetType(Text(), "Costume", me));
    EXPECT_EQ(Notes().GetDefaultType(), "Costume");
    EXPECT_TRUE(Notes().GetTypeNameSet().contains("Costume"));
    // A note inserted later takes both.
    const int later = Notes().InsertScriptNote(false, -1);
    EXPECT_EQ(Notes().GetScriptNote(later)->GetColor(), SVColor(0, 65535, 0));
    EXPECT_EQ(Notes().GetScriptNote(later)->GetType(), "Costume");

    SVGalleyText body;
    body.InsertText("New body", SVRangeSpec(0, 0), false, false);
    EXPECT_FALSE(note.SetBody(Text(), *note.GetBody(), me));
    EXPECT_TRUE(note.SetBody(Text(), body, me));
    EXPECT_EQ(BodyText(note), "New body");

    NoteRefusingDelegate refusing(Text());
    // The delegate refuses by command name, so each of the four edits needs its own entry here.
    refusing.refused = {"ChangeScriptNoteTitle", "ChangeScriptNoteColor", "ChangeScriptNoteType", "ChangeScriptNoteBody"};
    Text().SetCommandDelegate(&refusing);
    std::string title = "Refused";
    EXPECT_FALSE(note.SetTitle(Text(), title, me));
    EXPECT_FALSE(note.SetColor(Text(), me, SVColor(1, 1, 1)));
    EXPECT_FALSE(note.SetType(Text(), "Props", me));
    SVGalleyText other;
    EXPECT_FALSE(note.SetBody(Text(), other, me));
    std::string type = "Props";
    EXPECT_FALSE(Notes().ChangeNoteType(note, type)); // the refusal is not reported as a change
    // The refusing delegate is a local, so the text must be pointed back at its own delegate
    // before the test ends.
    Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());
    EXPECT_EQ(note.GetName(), "");
    EXPECT_EQ(note.GetColor(), SVColor(0, 65535, 0));
    EXPECT_EQ(note.GetType(), "Costume");
    EXPECT_EQ(BodyText(note), "New body");
    // A refused type must not be left among the known type names either, or it would be offered
    // without any note having taken it.
    EXPECT_FALSE(Notes().GetTypeNameSet().contains("Props"));
}

TEST_F(ScriptNoteEdits, ANoteLockedByAnotherWriterRefusesEveryWritersEditsButTheHolders)
{
    const int id = Register(-1, {0, 4, false}, "Locked");
    SVScriptNote& note = *Notes().GetScriptNote(id);
    NoteLockDelegate locks(Text());
    // Locks map a note's ID to the ID of the writer holding it. An edit is judged by the writer
    // passed in, so the current writer is refused and Ann is let through.
    locks.holders[id] = "ann-id";
    const SVWriter& me = SVWriter::GetCurrentWriter();
    const SVWriter ann("Ann", SVColor(), "ann-id");
    SVGalleyText body;
    body.InsertText("Body", SVRangeSpec(0, 0), false, false);

    std::string title = "Mine";
    EXPECT_FALSE(note.SetTitle(Text(), title, me));
    EXPECT_FALSE(note.SetBody(Text(), body, me));
    EXPECT_FALSE(note.SetColor(Text(), me, SVColor(1, 1, 1)));
    EXPECT_FALSE(note.SetType(Text(), "Props", me));
    Notes().DeleteScriptNote(id);
    // Deletion returns no result, so a refusal can only be seen by looking the note up again.
    ASSERT_TRUE(Notes().GetScriptNote(id));
    EXPECT_EQ(note.GetName(), "Locked");
    EXPECT_EQ(BodyText(note), "");

    // The holder's own edits (a replay of them) go through.
    std::string theirs = "Ann's";
    EXPECT_TRUE(note.SetTitle(Text(), theirs, ann));
    EXPECT_TRUE(note.SetBody(Text(), body, ann));
    // Deletion takes no writer argument, so it can't be made in Ann's name. The lock is released
    // first, and the reference to the note must not be used after the deletion.
    locks.holders.erase(id);
    Notes().DeleteScriptNote(id);
    EXPECT_FALSE(Notes().GetScriptNote(id));
}
