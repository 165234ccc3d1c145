/*
 * Runs a table of script-text edits through a collaborative session, one fresh session per row. A
 * row pairs a command name with a function that performs the edit at a guest, sometimes after
 * preparation at the host. The loop reads the guest's sent commands before delivery and the host's
 * after it, so a row passes only if its name went up as a request and came back down as a relay.
 * Comparing dumps then shows whether the copies agree.
 */
#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVWriter.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

#include <functional>

using namespace collab_actions;

namespace {

class SVCollabReplayTableTest : public CollabScriptFixture {};

struct Row {
    // Must equal the name decoded from the command frame, character for character, since it is
    // searched for in the sent packets.
    const char* command;
    // What the guest does in its copy (the host may prepare first).
    std::function<void(CollabScriptFixture&, ScriptWriter& host, ScriptWriter& guest)> edit;
    // False skips only the check that the guest's dump differs from the starting one; it does not
    // assert that the dump stayed equal. Convergence, command names and dropped counts are still
    // checked.
    bool changesDump = true;
};

// Names come back in sending order. A payload that fails to decode is left out, so it shows up as
// a missing name and not as a crash.
std::vector<std::string> CommandNames(const ScriptWriter& writer)
{
    std::vector<std::string> names;
    for (const SVCollabPacket& packet : writer.Commands())
        if (const auto frame = SVCollabCommandFrame::Decode(packet.GetPayload()))
            names.push_back(frame->name);
    return names;
}

// Gives -1 when the copy holds no note. A guest's insertion reaches its own copy only through the
// host's relay, so callers run the loopback first.
int FirstNote(const ScriptWriter& writer)
{
    const auto& notes = writer.Text().GetScriptNoteMgr()->GetNoteMap();
    return notes.empty() ? -1 : notes.begin()->first;
}

} // namespace

// The wire form of every script-text handler: a guest's edit travels as its request, the host
// replays it and relays it, and every copy, the guest's among them, ends with the same dump.
TEST_F(SVCollabReplayTableTest, EveryTextCommandReplaysTheSameOnEveryCopy)
{
    // Offsets in the rows count one character per paragraph break in the script the loop starts:
    // the heading is 0 to 16, the action 17 to 28, ANNA 29 to 33 and "Hello." 34 to 40.
    const std::vector<Row> rows = {
        {"CharTyped", [](auto&, auto&, ScriptWriter& g) { Select(g.Text(), 3); Type(g.Text(), "Q"); }},
        {"TypeText", [](auto&, auto&, ScriptWriter& g) { Select(g.Text(), 2); g.Text().TypeText("hey", false); }},
        {"SetText", [](auto&, auto&, ScriptWriter& g) { g.Text().SetSVText(u"XY", SVRangeSpec(0, 4), false, false); }},
        {"DeleteText", [](auto&, auto&, ScriptWriter& g) { g.Text().DeleteText(SVRangeSpec(0, 4), 0); }},
        {"PasteText",
         [](auto&, auto&, ScriptWriter& g) {
             ScriptBuilder other(std::vector<ScriptRow>{{"A", "Pasted words"}});
             g.Text().PasteText(&other.Text(), SVRangeSpec(2, 2), true, true, 0);
         }},
        {"ScrapPaste",
         [](auto&, auto&, ScriptWriter& g) {
             // This source script and the scrap are gone when the lambda returns, before the final
             // delivery, so the replay has to work from what the request carried.
             ScriptBuilder other(std::vector<ScriptRow>{{"A", "Scrap words"}});
             std::unique_ptr<SVGalleyScrapText> scrap;
             other.Text().CopyRangeToScrap(scrap, SVRangeSpec(0, 5), 0);
             g.Text().ScrapPaste(*scrap, SVRangeSpec(2, 2), false, true);
         }},
        {"ApplyElement",
         [](auto&, auto&, ScriptWriter& g) {
             g.Text().DoApplyElement(g.Text().GetElementList().GetActionElement(), SVRangeSpec(0, 0), false, true, false);
         }},
        {"FontDesc",
         [](auto&, auto&, ScriptWriter& g) {
             const SVFontDesc bold = SVFontDesc::StylesOn(1);
             g.Text().SetFontDesc(bold, SVRangeSpec(0, 4), true, false);
         },
         false},
        {"BackgroundColor", [](auto&, auto&, ScriptWriter& g) { g.Text().SetBackgroundColor(SVColor(100, 200, 300)); }, false},
        {"SmartQuotes", [](auto&, auto&, ScriptWriter& g) { g.Text().SetSmartQuotes(false); }, false},
        {"ShowInvisibles", [](auto&, auto&, ScriptWriter& g) { g.Text().SetShowInvisibles(true); }, false},
        {"InsertScriptNote",
         [](auto&, auto&, ScriptWriter& g) {
             Select(g.Text(), 2);
             g.Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
         }},
        {"ChangeScriptNoteTitle",
         [](CollabScriptFixture& f, ScriptWriter&, ScriptWriter& g) {
             Select(g.Text(), 1);
             g.Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
             // Without this delivery the guest would have no note yet, and FirstNote would return
             // -1.
             f.loopback.RunUntilQuiet();
             std::string title = "Check the rain";
             g.Text().GetScriptNoteMgr()->GetScriptNote(FirstNote(g))->SetTitle(g.Text(), title, g.Delegate().GetUserWriter(g.Id()));
         }},
        {"DeleteScriptNote",
         [](CollabScriptFixture& f, ScriptWriter&, ScriptWriter& g) {
             Select(g.Text(), 1);
             g.Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
             f.loopback.RunUntilQuiet();
             const ActingWriter acting(g);
             g.Text().GetScriptNoteMgr()->DeleteScriptNote(FirstNote(g));
         },
         false},
        {"InsertImage",
         [](auto&, auto&, ScriptWriter& g) {
             const SVEmbeddedImage image(SVUUID::Generate(), std::vector<std::uint8_t>(64, 7), "picture", {12, 12});
             g.Text().InsertEmbeddedImage(image, SVRangeSpec(2, 2));
         }},
        {"InsertDualDialogue",
         [](CollabScriptFixture& f, ScriptWriter& h, ScriptWriter& g) {
             // Appends at 40, the end of the text: the break sits at 40 and BEN starts at 41,
             // which is why the Character element is applied there. The guest then needs this
             // second speech in its copy before asking at 29, the start of ANNA.
             h.Text().SetSVText(u"\rBEN\rHi.", SVRangeSpec(40, 40), false, false);
             h.Text().DoApplyElement(h.Text().GetElementList().GetCharacterElement(), SVRangeSpec(41, 41), false, true, false);
             f.loopback.RunUntilQuiet();
             g.Text().InsertDualDialogue(SVPositionSpec(29), true, 0, true);
         }},
        {"AcceptTrackedChanges",
         [](CollabScriptFixture& f, ScriptWriter& h, ScriptWriter& g) {
             // Tracking has to be on before the typing, or "zz" would not be a tracked change to
             // accept.
             h.document->SetTrackChangesState(1, false);
             Select(h.Text(), 20);
             Type(h.Text(), "zz");
             f.loopback.RunUntilQuiet();
             g.Text().AcceptTrackedChanges(SVRangeSpec(0, g.Text().GetTextSize()));
         }},
        {"AddAlt",
         [](auto&, auto&, ScriptWriter& g) {
             // As the writer's Add Alt does: the Dialogue paragraph's run made, then the alternate.
             Select(g.Text(), 36);
             // The alternate is added through the reference SetRunData returns, not the temporary
             // passed in; 34 is the start of "Hello.".
             SVSPParagraphRun& run = g.Text().GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), 34);
             SVSPParagraphRunAlts::AddAlt(g.Text(), run, 1);
         }},
        {"TrackChangesStateChanged", [](auto&, auto&, ScriptWriter& g) { g.document->SetTrackChangesState(1, false); }, false},
        {"Undo",
         [](CollabScriptFixture& f, ScriptWriter& h, ScriptWriter& g) {
             // Gives the undo a step to reverse; the deleted characters come back, so this row
             // expects no lasting change.
             h.Text().DeleteText(SVRangeSpec(0, 3), 0);
             f.loopback.RunUntilQuiet();
             sv::sptext::PlainToken undo(&g.Text(), "Undo", true);
             undo.TryAcquire();
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EndSession();
        // With two guests, one copy neither makes the edit nor sequences it and depends on the
        // relay alone.
        StartSession({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls."}, {"C", "ANNA"}, {"D", "Hello."}}, 2);
        ScriptWriter& host = Host();
        ScriptWriter& guest = Guest(0);
        // Taken before the row runs, so changes from the host's preparation also count as a
        // difference.
        const std::string before = Dump(host);
        row.edit(*this, host, guest);
        // Read before the final delivery. Preparation may have added other names, hence a search
        // and not an exact match.
        const std::vector<std::string> asked = CommandNames(guest);
        EXPECT_NE(std::find(asked.begin(), asked.end(), row.command), asked.end()) << ::testing::PrintToString(asked);
        Deliver();
        EXPECT_TRUE(Converged());
        if (row.changesDump) {
            EXPECT_NE(Dump(guest), before);
        }
        // The host's own preparation is listed here too, but under other names than the row's, so
        // a match comes from the relayed request.
        const std::vector<std::string> relayed = CommandNames(host);
        EXPECT_NE(std::find(relayed.begin(), relayed.end(), row.command), relayed.end()) << ::testing::PrintToString(relayed);
        // A dropped command changes nothing, so copies could agree without having replayed it;
        // zero drops rules that out.
        EXPECT_EQ(guest.Delegate().GetDroppedCount(), 0);
        EXPECT_EQ(host.Delegate().GetDroppedCount(), 0);
    }
}
