#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

using namespace collab_actions;

namespace {

class SVCollabGrantRulesTest : public CollabScriptFixture {};

// A token of the name on the text; its answer.
bool Ask(SVSPText& text, const std::string& name, bool publish = true)
{
    sv::sptext::PlainToken token(&text, name, publish);
    return token.TryAcquire();
}

SVCollabCommandFrame FrameOf(const SVCollabPacket& packet)
{
    auto frame = SVCollabCommandFrame::Decode(packet.GetPayload());
    EXPECT_TRUE(frame);
    return frame ? *frame : SVCollabCommandFrame{};
}

} // namespace

// Outside a started session: without a controller and for a host that has not shared yet every
// edit runs and nothing is sent; a guest waiting for the document is refused.
TEST_F(SVCollabGrantRulesTest, BeforeTheSession)
{
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "Rain."}});
    {
        SVSPTextCollabCommandDelegate alone(script.Text(), {});
        alone.DidStartSession();
        EXPECT_TRUE(Ask(script.Text(), "DeleteText"));
        alone.WillEndSession();
    }
    TestWriter host(bus, "Hana");
    host.context->hostFlag = true;
    SVSPTextCollabCommandDelegate hosting(script.Text(), host.controller);
    hosting.DidStartSession();
    EXPECT_TRUE(Ask(script.Text(), "DeleteText"));
    hosting.WillEndSession();

    TestWriter guest(bus, "Gil");
    SVSPTextCollabCommandDelegate waiting(script.Text(), guest.controller);
    waiting.DidStartSession();
    EXPECT_FALSE(Ask(script.Text(), "DeleteText"));
    waiting.WillEndSession();
    EXPECT_TRUE(guest.Sent().empty());
}

// In a session: the sequencer runs an edit and sends it once done (destination 2, the log's
// length as sequence); a guest's edit is refused and goes to the host alone (destination 3, its
// known sequence); tokens inside a granted edit, local tokens and an unchanged selection send
// nothing; a direct selection carries the stored selection.
TEST_F(SVCollabGrantRulesTest, SequencerSendsAfterTheEditGuestsRequest)
{
    StartSession({{"A", "Rain falls."}}, 1);
    SVSPText& host = Host().Text();
    SVSPText& guest = Guest(0).Text();

    // The sequencer's deletion runs at once; its command follows with the log's length.
    host.DeleteText(SVRangeSpec(0, 5), 0);
    EXPECT_EQ(host.GetText(SVRangeSpec(0, host.GetTextSize()), 0, 0, 0, 0), "falls.");
    std::vector<SVCollabPacket> sent = Host().Commands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetDestination(), 2);
    SVCollabCommandFrame frame = FrameOf(sent[0]);
    EXPECT_EQ(frame.name, "DeleteText");
    EXPECT_EQ(frame.originator, Host().Id());
    EXPECT_EQ(frame.sequence, Host().Delegate().GetEditLog().size());
    Deliver();
    EXPECT_EQ(Guest(0).Delegate().GetKnownSequence(), frame.sequence);

    // A guest's deletion is refused locally and goes to the host alone.
    Guest(0).writer->MarkSent();
    guest.DeleteText(SVRangeSpec(0, 2), 0);
    EXPECT_EQ(guest.GetText(SVRangeSpec(0, guest.GetTextSize()), 0, 0, 0, 0), "falls.");
    sent = Guest(0).Commands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetDestination(), 3);
    EXPECT_EQ(sent[0].GetRecipients(), std::vector<std::uint64_t>{Host().Id()});
    frame = FrameOf(sent[0]);
    EXPECT_EQ(frame.sequence, Guest(0).Delegate().GetKnownSequence());
    EXPECT_EQ(frame.originator, Guest(0).Id());
    EXPECT_EQ(Guest(0).Delegate().GetUnansweredRequestCount(), 1u);
    Deliver();
    EXPECT_EQ(guest.GetText(SVRangeSpec(0, guest.GetTextSize()), 0, 0, 0, 0), "lls.");
    EXPECT_EQ(Guest(0).Delegate().GetUnansweredRequestCount(), 0u);
    EXPECT_TRUE(Converged());

    // Local tokens, Cuewise's and tokens inside a granted edit send nothing.
    Host().writer->MarkSent();
    EXPECT_TRUE(Ask(host, "CuewiseEnabled"));
    EXPECT_TRUE(Ask(host, "CuewisePreCharTyped", false));
    EXPECT_TRUE(Ask(host, "AddAlt", false));
    {
        sv::sptext::PlainToken outer(&host, "EndEditDualDialogue", true);
        ASSERT_TRUE(outer.TryAcquire());
        EXPECT_TRUE(Ask(host, "AddAlt"));
        EXPECT_TRUE(Host().Commands().empty());
    }
    EXPECT_EQ(Host().Commands().size(), 1u);

    // One selection is sent once.
    Host().writer->MarkSent();
    Select(host, 2);
    const SVGenericRange<int> caret{2, 2, false};
    {
        sv::sptext::SelectionToken first(&host, "SelectionChanged", true, caret);
        first.TryAcquire();
    }
    {
        sv::sptext::SelectionToken second(&host, "SelectionChanged", true, caret);
        EXPECT_FALSE(second.TryAcquire());
    }

    // The direct selection carries the stored selection, not the text's.
    Host().writer->MarkSent();
    Host().Delegate().SetDirectSelectionRange({1, 3, false});
    EXPECT_TRUE(Ask(host, "DirectSelectionChanged"));
    sent = Host().Commands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FrameOf(sent[0]).selection.start, 1);
    EXPECT_EQ(FrameOf(sent[0]).selection.end, 3);
    Deliver();
}

// The sender checks: the host takes a request only from a known writer for itself; a guest
// takes commands only from the host. A dropped command changes nothing.
TEST_F(SVCollabGrantRulesTest, SendersAreChecked)
{
    StartSession({{"A", "Rain falls."}}, 2);
    const std::string before = Dump(Host());
    const auto deletion = [](std::uint64_t originator, std::uint64_t sender) {
        sv::sptext::RangeToken token(nullptr, "DeleteText", true, SVGenericRange<int>{0, 4, false});
        SVCollabPacket packet("command", SVCollabCommandFrame::Encode({0, 0, false}, originator, 0, token), 3);
        packet.SetSender(sender);
        return packet;
    };
    // Guest 0 asks in guest 1's name; a stranger asks; guest 0 acts as the sequencer to guest 1.
    Host().Delegate().HandleCommandPacket(deletion(Guest(1).Id(), Guest(0).Id()));
    Host().Delegate().HandleCommandPacket(deletion(999, 999));
    Guest(1).Delegate().HandleCommandPacket(deletion(Guest(0).Id(), Guest(0).Id()));
    Deliver();
    EXPECT_EQ(Dump(Host()), before);
    EXPECT_EQ(Dump(Guest(1)), before);
    EXPECT_EQ(Host().Delegate().GetDroppedCount(), 2);
    EXPECT_EQ(Guest(1).Delegate().GetDroppedCount(), 1);
    // The host's own relay passes.
    Guest(1).Delegate().HandleCommandPacket(deletion(Guest(0).Id(), Host().Id()));
    EXPECT_NE(Dump(Guest(1)), before);
}
