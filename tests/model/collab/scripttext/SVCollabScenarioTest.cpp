#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElementList.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/runtime/SVManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace collab_actions;

namespace {

class SVCollabScenarioTest : public CollabScriptFixture {
protected:
    static std::string Text(const ScriptWriter& writer)
    {
        const SVSPText& text = writer.Text();
        return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    }
};

// Letters that appear once each, so that a range names what its writer saw.
const std::vector<ScriptRow> kLetters = {{"A", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"}};

} // namespace

// A guest's requests made against an older copy land on the letters it saw: the host inserted
// before them, deleted over their start, and deleted their tail while the requests waited.
TEST_F(SVCollabScenarioTest, RequestsMadeOnAnOlderCopyLandOnTheirLetters)
{
    StartSession(kLetters, 2);
    // The guest deletes "uvwxy" (20 to 25) while the host inserts five characters at 10.
    Guest(0).Text().DeleteText(SVRangeSpec(20, 25), 0);
    Host().Text().SetSVText(u"12345", SVRangeSpec(10, 10), false, false);
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Text(Host()), "abcdefghij12345klmnopqrstzABCDEFGHIJKLMNOPQRSTUVWXYZ");

    // The guest deletes "KLMNO" while the host deletes from "F" into it.
    const int k = static_cast<int>(Text(Guest(0)).find('K'));
    Guest(0).Text().DeleteText(SVRangeSpec(k, k + 5), 0);
    Host().Text().DeleteText(SVRangeSpec(k - 5, k + 2), 0);
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Text(Host()).find_first_of("FGHIJKLMNO"), std::string::npos) << Text(Host());
    EXPECT_NE(Text(Host()).find("EP"), std::string::npos) << Text(Host());

    // A paste made before the host's insertion lands where the guest pasted.
    const int z = static_cast<int>(Text(Guest(1)).find('z'));
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "PASTE"}});
    Guest(1).Text().PasteText(&other.Text(), SVRangeSpec(z, z), true, true, 0);
    Host().Text().SetSVText(u"++", SVRangeSpec(0, 0), false, false);
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_NE(Text(Host()).find("PASTEz"), std::string::npos) << Text(Host());
}

// A writer who joins after the host's edits types where it typed (its copy knows its sequence
// from the host's first command); a truncated command and one naming a range beyond the text
// are dropped on every copy, once reported.
TEST_F(SVCollabScenarioTest, LateJoinerAndBadCommands)
{
    StartSession(kLetters, 1);
    for (int i = 0; i < 20; ++i)
        Host().Text().SetSVText(u"#", SVRangeSpec(0, 0), false, false);
    Deliver();
    JoinLate("Ines");
    ScriptWriter& late = *writers.back();
    const int a = static_cast<int>(Text(late).find('m'));
    Select(late.Text(), a);
    Type(late.Text(), "!");
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_NE(Text(Host()).find("l!m"), std::string::npos) << Text(Host());

    const std::string before = Dump(Host());
    const auto request = [&](const std::string& arguments) {
        SVCollabPacket packet("command",
                              SVCollabCommandFrame::Encode({0, 0, false}, late.Id(), late.Delegate().GetKnownSequence(),
                                                           "DeleteText", arguments),
                              3);
        packet.SetSender(late.Id());
        Host().Delegate().HandleCommandPacket(packet);
    };
    request(std::string());                                        // no range
    request(std::string("\x00\x00\x00\x01\x00\x00\x7f\xff", 8));     // beyond the text
    request(std::string("\x00\x00\x00\x09\x00\x00\x00", 7));         // cut short
    Deliver();
    EXPECT_EQ(Dump(Host()), before);
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Host().Delegate().GetDroppedCount(), 3);
}

// Notes made by a guest take the host's id on every copy, keep their writer, and are retitled
// and deleted by the others by that id; the lock is the sender's.
TEST_F(SVCollabScenarioTest, NotesTravelByTheHostsIds)
{
    StartSession(kLetters, 2);
    Select(Guest(0).Text(), 4);
    Guest(0).Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
    Select(Guest(1).Text(), 9);
    Guest(1).Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
    Deliver();
    ASSERT_TRUE(Converged());
    const auto& notes = Host().Text().GetScriptNoteMgr()->GetNoteMap();
    ASSERT_EQ(notes.size(), 2u);
    const int first = notes.begin()->first;
    // The note's writer and its lock are the inserting guest's, as its session record names it.
    const std::string gil = Host().Controller().GetUsers().at(Guest(0).Id())->writerId;
    ASSERT_FALSE(gil.empty());
    EXPECT_EQ(Host().Text().GetScriptNoteMgr()->GetScriptNote(first)->GetWriter().GetID(), gil);
    EXPECT_EQ(Guest(1).Delegate().GetNoteLockWriters().at(first), gil);

    std::string title = "Rain again";
    Guest(1).Text().GetScriptNoteMgr()->GetScriptNote(std::prev(notes.end())->first)->SetTitle(Guest(1).Text(), title,
                                                                                              Guest(1).Delegate().GetUserWriter(Guest(1).Id()));
    Deliver();
    EXPECT_TRUE(Converged());
    // A note id that a copy holds already is never taken twice.
    const bool openEditor = false;
    sv::sptext::InsertNoteToken again(nullptr, "InsertScriptNote", true, openEditor, first);
    SVCollabPacket packet("command", SVCollabCommandFrame::Encode({0, 0, false}, Host().Id(), 0, again), 2);
    packet.SetSender(Host().Id());
    Guest(0).Delegate().HandleCommandPacket(packet);
    EXPECT_EQ(Guest(0).Text().GetScriptNoteMgr()->GetNoteMap().size(), 2u);
    // The writer who holds the note's lock deletes it.
    {
        const ActingWriter acting(Guest(1));
        Guest(1).Text().GetScriptNoteMgr()->DeleteScriptNote(std::prev(notes.end())->first);
    }
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Guest(0).Text().GetScriptNoteMgr()->GetNoteMap().size(), 1u);
}

// A guest's bracketed edit is one step on every copy; an undo replayed anywhere undoes the same
// (top) step everywhere, once.
TEST_F(SVCollabScenarioTest, UndoAcrossWriters)
{
    StartSession(kLetters, 2);
    SVSPText& guest = Guest(0).Text();
    const std::string start = Dump(Host());
    {
        const int action = 1001;
        const bool merge = false;
        sv::sptext::StartUndoToken open(&guest, "StartUndoRecording", true, action, merge);
        open.TryAcquire();
    }
    guest.DeleteText(SVRangeSpec(0, 2), 0);
    guest.DeleteText(SVRangeSpec(5, 7), 0);
    {
        sv::sptext::PlainToken close(&guest, "StopUndoRecording", true);
        close.TryAcquire();
    }
    Deliver();
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Text(Host()).substr(0, 5), "cdehi");
    {
        sv::sptext::PlainToken undo(&Guest(1).Text(), "Undo", true);
        undo.TryAcquire();
    }
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Dump(Host()), start);
}

// Changes tracked during the session carry their writer on every copy; a Parenthetical applied
// by a guest marks its parentheses as that guest's; the mouse held at a guest holds its incoming
// commands until the release.
TEST_F(SVCollabScenarioTest, TrackedChangesAndTheMousePause)
{
    StartSession({{"C", "ANNA"}, {"D", "(beat)"}, {"D", "Hello."}}, 2);
    Guest(0).document->SetTrackChangesState(1, false);
    Deliver();
    ASSERT_EQ(Host().Text().GetChangeTracker()->GetState(), 1);
    Guest(1).Text().DoApplyElement(Guest(1).Text().GetElementList().FindElement(SVElement::kParenthetical),
                                   SVRangeSpec(5, 5), false, true, false);
    Select(Guest(0).Text(), 12);
    Type(Guest(0).Text(), "Hi");
    Deliver();
    EXPECT_TRUE(Converged());
    const SVFontDesc open = Guest(0).Text().GetFontDesc(SVRangeSpec(5, 6));
    EXPECT_GT(open.GetTrackedAdditionNumber(), 0);
    // The parenthesis and the typing carry the writers who made them, on every copy.
    EXPECT_NE(Dump(Host()).find("0+"), std::string::npos) << Dump(Host());

    Guest(0).Delegate().HoldOutgoingCommands();
    const std::string held = Text(Guest(0));
    Select(Host().Text(), 0);
    Type(Host().Text(), "X");
    Deliver();
    EXPECT_EQ(Text(Guest(0)), held);
    Guest(0).Delegate().ReleaseOutgoingCommands();
    Deliver();
    EXPECT_TRUE(Converged());
}

// A pause whose release never comes ends after its time limit; requests that wait longer than
// theirs are told once in the chat, with Refresh offered.
TEST_F(SVCollabScenarioTest, PausesAndWaitingRequestsEndInTime)
{
    StartSession(kLetters, 1);
    SVScopedManualClock clock;
    Guest(0).Delegate().HoldOutgoingCommands();
    Type(Host().Text(), "X");
    Deliver();
    EXPECT_TRUE(Guest(0).Delegate().IsMousePauseOn());
    clock.Advance(std::chrono::milliseconds(SVSPTextCollabCommandDelegate::kMousePauseMs + 100));
    EXPECT_FALSE(Guest(0).Delegate().IsMousePauseOn());
    Deliver();
    EXPECT_TRUE(Converged());

    // The host hears nothing from the guest for a while.
    loopback.hold = [&](std::uint64_t, std::uint64_t to, const SVCollabPacket&) { return to == Host().Id(); };
    Guest(0).Text().DeleteText(SVRangeSpec(0, 1), 0);
    Deliver();
    EXPECT_FALSE(Guest(0).Delegate().CheckUnansweredRequests());
    clock.Advance(std::chrono::milliseconds(SVSPTextCollabCommandDelegate::kRequestWaitMs + 100));
    EXPECT_TRUE(Guest(0).Delegate().CheckUnansweredRequests());
    EXPECT_FALSE(Guest(0).Delegate().CheckUnansweredRequests());
    ASSERT_TRUE(Guest(0).writer->chat);
    const auto& lines = Guest(0).writer->chat->lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find("Refresh") != std::string::npos; }));
    loopback.hold = nullptr;
    Deliver();
    EXPECT_EQ(Guest(0).Delegate().GetUnansweredRequestCount(), 0u);
    EXPECT_TRUE(Converged());
}

// The handler map holds the 48 replayed names; the other text commands are taken without one,
// and a board command is left to the board's delegate.
TEST_F(SVCollabScenarioTest, HandlerMapAndTheCommandsWithoutHandlers)
{
    StartSession(kLetters, 1);
    const auto& handlers = Host().Delegate().GetCommandHandlers();
    EXPECT_EQ(handlers.size(), 48u);
    for (const char* none : {"SelectionChanged", "DirectSelectionChanged", "SetStyleSheetID", "CuewiseEnabled"})
        EXPECT_EQ(handlers.count(none), 0u) << none;
    const std::string before = Dump(Guest(0));
    const auto from = [&](const std::string& name) {
        SVCollabPacket packet("command", SVCollabCommandFrame::Encode({0, 0, false}, Host().Id(), 0, name, ""), 2);
        packet.SetSender(Host().Id());
        return packet;
    };
    EXPECT_TRUE(Guest(0).Delegate().HandleCommandPacket(from("SetStyleSheetID")));
    EXPECT_FALSE(Guest(0).Delegate().HandleCommandPacket(from("MoveItemRect")));
    EXPECT_FALSE(Guest(0).Delegate().HandleCommandPacket(from("HideOutlineinScript")));
    EXPECT_EQ(Dump(Guest(0)), before);
}
