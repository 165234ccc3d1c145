// Three copies of the program, each an agent process of its own, editing one script through the
// loopback router over TLS: whatever the writers do at once, every copy ends the same.
#include "collab/support/CollabAgentSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const CollabAgentSession::Rows kScene = {{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls on the roof."}};

class SVCollabAgentSessionTest : public CollabAgentSession {
protected:
    void StartThree(const Rows& rows = kScene)
    {
        StartHost(rows);
        StartGuest("Gil");
        StartGuest("Ines");
    }
    std::string Text(CollabAgentProcess& agent) { return DumpText(Dump(agent)); }
    // The agent's item locks ("index:holder" in the order of the Plotwall's item ids).
    std::string Locks(CollabAgentProcess& agent)
    {
        agent.Send("dump");
        const std::optional<AgentLine> dump = agent.Next("dump");
        return dump ? dump->Get("locks") : "(no dump)";
    }
    // Every agent's item locks are the text.
    ::testing::AssertionResult LocksAre(const std::string& locks)
    {
        for (const auto& agent : agents)
            if (const std::string held = Locks(*agent); held != locks)
                return ::testing::AssertionFailure() << agent->GetName() << " has the locks \"" << held << "\"";
        return ::testing::AssertionSuccess();
    }
    static int Count(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

// The host and a guest type at different places while both guests type bursts at one caret,
// all at once: every copy is the same, and each writer's letters stay together and in order.
TEST_F(SVCollabAgentSessionTest, WritersTypingAtOnceConverge)
{
    StartThree();
    // "Rain" starts at 17; the end of the action is 40.
    Host().Send("type 0 XYZ");
    Guest(0).Send("type 40 abcdefgh");
    Guest(1).Send("type 40 ijklmnop");
    Guest(0).Send("type 17 qrs");
    Host().Send("type 30 TUV");
    Guest(1).Send("type 17 wxy");
    ASSERT_TRUE(Converged());
    const std::string text = Text(Host());
    for (const char* burst : {"XYZ", "abcdefgh", "ijklmnop", "qrs", "TUV", "wxy"})
        EXPECT_TRUE(Has(text, burst)) << burst << " in\n" << text;
    EXPECT_EQ(text.rfind("XYZ", 0), 0u) << text;

    // The guests leave, then the host: every agent ends cleanly (the sanitizers found nothing).
    for (int index = 1; index < 3; ++index)
        agents[static_cast<std::size_t>(index)]->Send("quit");
    for (int index = 1; index < 3; ++index)
        EXPECT_EQ(agents[static_cast<std::size_t>(index)]->WaitForExit(), 0);
    EXPECT_TRUE(Host().Next("left"));
    Host().Send("quit");
    EXPECT_EQ(Host().WaitForExit(), 0);
}

// Backspace bursts, a selection typed over, Enter and Tab making and changing paragraphs, and a
// script pasted after the host's edits moved its place: the same text and elements everywhere,
// each edit where its writer made it.
TEST_F(SVCollabAgentSessionTest, DeletingReplacingAndElementFlowConverge)
{
    StartThree({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls on the roof."}, {"C", "ANNA"}, {"D", "Hello there."}});
    // "ain" and " roo" go while the host types into the heading before them (each guest deletes
    // after the words it sees, however much of the host's typing has reached it by then).
    Guest(0).Send("backspace @Rain 3");
    Guest(1).Send("backspace @roo 4");
    Host().Send("type 5 qq");
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(Has(Text(Host()), "INT. qqHOUSE - DAY\nR falls on thef.\n")) << Text(Host());

    // "INT" typed over while the host ends the heading with Enter; a guest turns the new
    // paragraph into another element with Tab and types into it.
    Guest(0).Send("replace 0 3 EXT");
    Host().Send("key Enter 18");
    ASSERT_TRUE(Converged());
    Guest(1).Send("key Tab 19");
    Guest(1).Send("type 19 BOB");
    Guest(0).Send("key Enter 19");
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(Has(Text(Host()), "EXT. qqHOUSE - DAY\n")) << Text(Host());
    EXPECT_TRUE(Has(Text(Host()), "BOB")) << Text(Host());

    // A paragraph of script pasted inside "HOUSE", just after "qqHOU" as the guest sees it, while
    // the host types before it: however much of the host's typing has reached the guest's copy
    // by then (mostly none, so that the host's edit moves the paste's place), the paste lands
    // where the guest made it.
    Host().Send("type 0 ##");
    Guest(0).Send("paste @qqHOU D Pasted words.");
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(Has(Text(Host()), "##EXT. qqHOUPasted words.SE")) << Text(Host());
}

// The mouse held down at a guest keeps the host's edits from its copy while the others have
// them; they arrive in their order at the release. A modal alert that takes the press (no
// release ever comes) holds them only until the pause's time limit.
TEST_F(SVCollabAgentSessionTest, AHeldButtonHoldsEditsUntilReleaseOrItsTimeLimit)
{
    StartThree();
    Guest(0).Send("press");
    Guest(0).Send("echo pressed");
    ASSERT_TRUE(Guest(0).Next("echo"));
    for (const char* key : {"type 0 a", "type 1 b", "type 2 c"})
        Host().Send(key);
    ASSERT_TRUE(DumpUntil(Guest(1), [](const std::string& dump) { return Has(DumpText(dump), "abcINT."); }));
    EXPECT_FALSE(Has(Text(Guest(0)), "abc")) << "the held guest's copy changed";
    Guest(0).Send("release");
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Text(Guest(0)).rfind("abcINT.", 0), 0u);

    Guest(0).Send("press");
    Guest(0).Send("alert The dual dialogue is open elsewhere.");
    for (const char* key : {"type 0 d", "type 1 e", "type 2 f"})
        Host().Send(key);
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Text(Guest(0)).rfind("defabcINT.", 0), 0u);
}

// The router drops a guest in the middle of its typing: it answers Yes to the reconnect
// question, joins again and gets the host's copy; what it types once it knows of the loss waits
// for the new copy and lands there, and every copy is the same again.
TEST_F(SVCollabAgentSessionTest, ADroppedGuestRejoinsAndConverges)
{
    StartThree();
    const std::uint64_t dropped = SessionIdOf(Guest(0));
    for (int i = 0; i < 10; ++i)
        Guest(0).Send("type 40 " + std::string(1, static_cast<char>('a' + i)));
    Host().Send("type 0 HOST");
    ASSERT_EQ(CollabRouter::Get().Command("drop " + std::to_string(dropped)), "OK");
    ASSERT_TRUE(Guest(0).Next("status", [](const AgentLine& line) { return line.Number("status") == 11; }));
    Guest(0).Send("type 40 klmnopqrst");
    ASSERT_TRUE(Guest(0).Next("alert", [](const AgentLine& line) { return line.Get("first") == "Yes"; }));
    ASSERT_TRUE(Guest(0).Next("document"));
    ASSERT_TRUE(Guest(0).Next("joined"));
    EXPECT_NE(SessionIdOf(Guest(0)), dropped);
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(Has(Text(Host()), "klmnopqrst")) << Text(Host());
    Guest(0).Send("type 0 BACK");
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Text(Host()).rfind("BACKHOST", 0), 0u) << Text(Host());
}

// Beats on the Plotwall: a guest selects one while the other moves it, beats are added and
// removed, a newcomer learns who holds what, and a writer's locks go with it: the same boards and
// the same locks on every copy.
TEST_F(SVCollabAgentSessionTest, BoardEditsAndItemLocksConverge)
{
    StartThree();
    Host().Send("add-beat 100 100");
    Guest(0).Send("add-beat 400 100");
    ASSERT_TRUE(Converged());
    ASSERT_EQ(Count(Dump(Host()), " item "), 2) << Dump(Host());

    // The selection and the move of one beat race; whichever the host orders first decides.
    const std::string holder = std::to_string(SessionIdOf(Guest(0)));
    Guest(0).Send("select-beat 0");
    Guest(1).Send("move-beat 0 50 30");
    Host().Send("move-beat 1 -20 0");
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(LocksAre("0:" + holder));
    // Held by the first guest, the beat stays where it is whoever else tries.
    const std::string held = Dump(Host());
    Guest(1).Send("move-beat 0 500 500");
    Host().Send("remove-beat 0");
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Dump(Host()), held);

    Guest(1).Send("add-beat 700 300");
    Host().Send("remove-beat 1");
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Count(Dump(Host()), " item "), 2) << Dump(Host());

    // A newcomer is told who holds what; the holder's departure frees it everywhere.
    StartGuest("Jo");
    ASSERT_TRUE(Converged());
    const std::string locks = Locks(Host());
    EXPECT_EQ(Count(locks, ":" + holder), 1) << locks;
    EXPECT_TRUE(LocksAre(locks));
    Guest(0).Send("quit");
    ASSERT_EQ(Guest(0).WaitForExit(), 0);
    agents.erase(agents.begin() + 1);
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(LocksAre(""));
}

// The router silences the host while a guest holds the editing role: after half a second
// without the host's broadcasts the guests' session is lost with its host (status 15), and the
// question at its end is answered Keep Open: the script stays open with the session's edits,
// marked modified, outside any session.
TEST_F(SVCollabAgentSessionTest, ASilencedHostEndsTheSessionAndKeepOpenKeepsTheScript)
{
    StartHost(kScene);
    for (const char* name : {"Gil", "Ines"}) {
        CollabAgentProcess& guest = StartGuest(name, {"--expiry-ms", "500"});
        guest.Send("answer no longer connected=1");
    }
    Guest(0).Send("request-control");
    ASSERT_TRUE(Guest(0).Next("control", [](const AgentLine& line) { return line.Get("mine") == "true"; }));
    Guest(0).Send("type 0 abc");
    Guest(1).Send("type 40 xyz");
    ASSERT_TRUE(Converged());
    const std::string shared = Dump(Host());
    ASSERT_EQ(CollabRouter::Get().Command("stall " + std::to_string(SessionIdOf(Host()))), "OK");
    for (int index = 0; index < 2; ++index) {
        CollabAgentProcess& guest = Guest(index);
        ASSERT_TRUE(guest.Next("status", [](const AgentLine& line) { return line.Number("status") == 15; }));
        ASSERT_TRUE(guest.Next("session", [](const AgentLine& line) { return line.Number("state") == 3; }));
        const std::optional<AgentLine> question = guest.Next("alert", [](const AgentLine& line) {
            return line.Get("message").find("no longer connected") != std::string::npos;
        });
        ASSERT_TRUE(question);
        EXPECT_EQ(question->Get("first"), "Save and Close");
        EXPECT_EQ(question->Get("second"), "Keep Open");
        guest.Send("dump");
        const std::optional<AgentLine> kept = guest.Next("dump");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Get("dump"), shared);
        EXPECT_EQ(kept->Get("session"), "false");
        EXPECT_EQ(kept->Get("modified"), "true");
    }
}

// A dual dialogue opened by one guest and typed into by the other, a second one asked for while
// it is open (refused, with the alert, at the writer who asked), and the host closing it: one
// open at a time, the same on every copy.
TEST_F(SVCollabAgentSessionTest, OneDualDialogueOpenAtATimeOnEveryCopy)
{
    StartThree({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Mid"},
                {"C", "BEN"}, {"D", "Hey."}, {"C", "ANN"}, {"D", "Ho."}, {"A", "Out"}});
    // "BEN" starts at 28, "JOHN" at 6.
    Host().Send("dual-insert 28");
    Host().Send("dual-insert 6");
    ASSERT_TRUE(Converged());
    ASSERT_EQ(Count(Dump(Host()), "dual at "), 2) << Dump(Host());

    Guest(0).Send("dual-open 0");
    ASSERT_TRUE(Converged());
    ASSERT_EQ(Count(Dump(Host()), "dual in edit "), 1) << Dump(Host());
    Guest(1).Send("dual-type 1 zz");
    ASSERT_TRUE(Converged());
    EXPECT_TRUE(Has(Text(Host()), "JzzOHN")) << Text(Host());

    Guest(1).Send("dual-open 0");
    ASSERT_TRUE(Guest(1).Next("alert", [](const AgentLine& line) {
        return Has(line.Get("message"), "A different Dual Dialogue is currently being edited");
    }));
    ASSERT_TRUE(Converged());
    EXPECT_EQ(Count(Dump(Host()), "dual in edit "), 1) << Dump(Host());

    Host().Send("dual-close");
    ASSERT_TRUE(Converged());
    const std::string closed = Dump(Host());
    EXPECT_EQ(Count(closed, "dual in edit "), 0) << closed;
    EXPECT_EQ(Count(closed, "dual at "), 2) << closed;
    EXPECT_TRUE(Has(closed, "JzzOHN")) << closed;
}
