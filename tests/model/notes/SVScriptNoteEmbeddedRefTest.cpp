/*
 * Checks how note objects embedded in the text become notes of the note manager, anchored at the
 * same places, and how such an object writes and reads itself. EmbedNote puts objects into a small
 * script, ConvertEmbeddedNotes takes them out and registers the notes, and the tests compare the
 * text, the note map and the anchors. The stream test converts first, because the manager's body
 * is used only for a note it knows.
 */
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVScriptNoteEmbeddedRef.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVRevisionModeSuspendScope.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVScriptNoteEmbeddedRefTest : public GalleyEngineFixture {};

// Covers the whole text, so a leftover object character would show up in a comparison with the
// text from before.
std::string TextOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// Embeds a note object holding the body at the offset.
void EmbedNote(SVSPText& text, int offset, const std::string& body, int markerID)
{
    SVScriptNoteEmbeddedRef note(markerID, 0, &text);
    SVGalleyText held;
    held.SetText(body, SVRangeSpec(0), false, false);
    note.SetText(held);
    text.InsertEmbeddedRef(note, SVPositionSpec(offset), false);
}

// The second paragraph has 31 characters, so the offsets 5 and 20 used below fall inside it.
ScriptBuilder Scene()
{
    return ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. MILL - DAY"}, {"A", "Flour everywhere, then silence."}});
}

} // namespace

// Conversion must restore the text exactly and number the notes in text order, whatever the order
// in which the objects were embedded.
TEST_F(SVScriptNoteEmbeddedRefTest, EmbeddedNotesBecomeNotesAnchoredWhereTheyStood)
{
    ScriptBuilder script = Scene();
    SVSPText& text = script.Text();
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    SVNoteMarker idea("Idea");
    idea.SetID(4);
    // Marker 4 is now known as "Idea", while 9 has no definition. Notes from marker 4 therefore
    // get the type "Idea" and the one from 9 an empty type.
    notes->GetNoteDefinitions().push_back(idea);
    const std::string before = TextOf(text);
    const int start = script.ParagraphStart(1);
    // Embedded from back to front, so no insertion shifts an offset still to be used, and the
    // anchors can be compared with these same numbers.
    EmbedNote(text, start + 20, "third", 9);
    EmbedNote(text, start + 5, "second", 4);
    EmbedNote(text, 3, "first", 4);
    // Three objects add six characters, two for each.
    ASSERT_EQ(text.GetTextSize(), static_cast<int>(before.size()) + 6);

    notes->ConvertEmbeddedNotes();
    EXPECT_EQ(TextOf(text), before);
    ASSERT_EQ(notes->GetNoteCount(), 3);
    std::vector<int> ids;
    std::vector<std::string> bodies;
    std::vector<std::string> types;
    std::vector<int> anchors;
    for (const auto& [id, note] : notes->GetNoteMap()) {
        ids.push_back(id);
        bodies.push_back(notes->GetNoteText(id));
        types.push_back(note->GetType());
        anchors.push_back(notes->GetAnchorStart(id));
    }
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[1] + 1);
    EXPECT_NE(bodies[0].find("first"), std::string::npos);
    EXPECT_NE(bodies[2].find("third"), std::string::npos);
    EXPECT_EQ(types, (std::vector<std::string>{"Idea", "Idea", ""}));
    EXPECT_EQ(anchors, (std::vector<int>{3, start + 5, start + 20}));
}

// In revision mode the removal of the objects' characters marks nothing once the reader suspends
// the mode, and with changes tracked the conversion still ends.
TEST_F(SVScriptNoteEmbeddedRefTest, ConvertingInRevisionModeLeavesNoMarksAndEnds)
{
    ScriptBuilder script = Scene();
    SVSPText& text = script.Text();
    EmbedNote(text, 4, "note", 0);
    text.GetRevisionMgr().SetRevisionMode(true);
    {
        // The suspension ends with this block; the mode is expected to be on again below.
        const SVRevisionModeSuspendScope unmarked(&script.Script());
        text.GetScriptNoteMgr()->ConvertEmbeddedNotes();
    }
    EXPECT_TRUE(script.Script().GetDeletionMgr()->GetRuns().empty());
    EXPECT_EQ(text.GetScriptNoteMgr()->GetNoteCount(), 1);
    EXPECT_TRUE(text.GetRevisionMgr().GetRevisionMode());

    ScriptBuilder tracked = Scene();
    EmbedNote(tracked.Text(), 4, "note", 0);
    // Here nothing suspends the tracking. Only the return of the conversion is tested, and nothing
    // is claimed about the text or the notes it leaves.
    tracked.Text().SetTrackChangesState(1, false);
    tracked.Text().GetScriptNoteMgr()->ConvertEmbeddedNotes();
    SUCCEED();
}

// The body is chosen when the object is written: a note ID known to the manager gives the
// manager's current body, and an unknown one gives the object's own text.
TEST_F(SVScriptNoteEmbeddedRefTest, ItsStreamFormCarriesTheManagersBodyOnceTheNoteIsKnown)
{
    ScriptBuilder script = Scene();
    SVSPText& text = script.Text();
    EmbedNote(text, 2, "own text", 3);
    text.GetScriptNoteMgr()->ConvertEmbeddedNotes();
    const int id = text.GetScriptNoteMgr()->GetNoteMap().begin()->first;
    // Edited after the conversion, so the manager's body and the object's "own text" differ and
    // the test can tell which was written.
    SVGalleyText edited;
    edited.SetText("edited body", SVRangeSpec(0), false, false);
    text.GetScriptNoteMgr()->GetScriptNote(id)->SetBodyText(edited);

    const auto roundTrip = [&](int noteID) {
        SVScriptNoteEmbeddedRef note(3, 7, &text);
        SVGalleyText held;
        held.SetText("own text", SVRangeSpec(0), false, false);
        note.SetText(held);
        note.SetNoteID(noteID);
        note.SetWindowRect(SVGenericRect<int>(1, 2, 10, 20));
        SVMemObject block;
        {
            SVOStream out(block);
            note.Write(out);
        }
        SVIStream in(block);
        // Built without a text, so the body it returns can only have come from the stream.
        SVScriptNoteEmbeddedRef read(nullptr);
        read.Read(in);
        EXPECT_EQ(read.GetFlag(), 7);
        EXPECT_EQ(read.GetMarkerID(), 3);
        EXPECT_EQ(read.GetNoteID(), noteID);
        EXPECT_EQ(read.GetWindowRect(), SVGenericRect<int>(1, 2, 10, 20));
        return TextOf(read.GetText());
    };
    EXPECT_NE(roundTrip(id).find("edited body"), std::string::npos);
    // The script has a single note, so id + 1000 is unknown to the manager and the object's own
    // text is kept.
    EXPECT_NE(roundTrip(id + 1000).find("own text"), std::string::npos);
    EXPECT_EQ(SVScriptNoteEmbeddedRef(&text).GetSize(nullptr), SVGenericDimension<int>(13, 11));
}

// Both ends of the text are tried, position 0 and the text size, and neither may yield notes.
TEST_F(SVScriptNoteEmbeddedRefTest, WithoutADualDialogueThereAreNoColumnNotes)
{
    ScriptBuilder script = Scene();
    int position = 0;
    EXPECT_TRUE(script.Text().GetScriptNoteMgr()->GetDualDialogueNotes(position).empty());
    position = script.Text().GetTextSize();
    EXPECT_TRUE(script.Text().GetScriptNoteMgr()->GetDualDialogueNotes(position).empty());
}
