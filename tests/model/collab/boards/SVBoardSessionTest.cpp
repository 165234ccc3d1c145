#include "model/collab/boards/CollabBoardFixture.h"

#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVBeatItem.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObjectMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

class SVBoardSessionTest : public CollabBoardFixture {
protected:
    // A command's argument bytes: the board's id, then what the writer adds.
    static std::string Arguments(const SVDisplayBoard& board, const std::function<void(SVOStream&)>& write)
    {
        SVMemObject block(128);
        {
            SVOStream out(block);
            out.WriteString(board.GetID().ToString());
            if (write)
                write(out);
        }
        return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    }
    // A command packet the writer sends as it is, past its board delegate's rules.
    static void SendRaw(ScriptWriter& from, std::uint64_t originator, const std::string& name,
                        const std::string& arguments, int destination, std::vector<std::uint64_t> recipients = {})
    {
        SVCollabPacket packet(SVCollabPacketTypes::kCommand,
                              SVCollabCommandFrame::Encode({0x7fffffff, 0, false}, originator, 0, name, arguments),
                              destination);
        if (!recipients.empty())
            packet.SetRecipients(std::move(recipients));
        from.Controller().HandlePacket(packet);
    }
    static SVItem& Item(const ScriptWriter& writer, const SVUUID& id) { return *Plotwall(writer).FindItem(id); }
    static int Disconnects(const ScriptWriter& writer)
    {
        const std::vector<SVCollabPacket> sent = writer.writer->Sent();
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [](const SVCollabPacket& packet) {
            return packet.GetType() == SVCollabPacketTypes::kDisconnect;
        }));
    }
};

using NamedToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVUUID&>;

} // namespace

// Which board tokens run where they are raised and where they travel: the host's edits run and
// go to everybody once done, a guest's go to the host alone and do not run; what nobody replays
// and the Arcway's own layout stay where they are made; a token inside a granted one travels
// with it.
TEST_F(SVBoardSessionTest, GrantRulesByCommandName)
{
    StartBoards(1);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    struct Row {
        const char* name;
        bool arcway;
        bool hostGranted;
        const char* hostSends;
        bool guestGranted;
        const char* guestSends;
    };
    const std::vector<Row> rows = {
        {"SelectItem", false, true, "SelectItem to all", false, "SelectItem to sequencer"},
        {"UnSelectItem", false, true, "UnSelectItem to all", false, "UnSelectItem to sequencer"},
        {"MoveItemRect", false, true, "MoveItemRect to all", false, "MoveItemRect to sequencer"},
        {"SetItemRect", false, true, "SetItemRect to all", false, "SetItemRect to sequencer"},
        {"RemoveItem", false, true, "RemoveItem to all", false, "RemoveItem to sequencer"},
        {"SetListItemColor", false, true, "SetListItemColor to all", false, "SetListItemColor to sequencer"},
        {"PasteItem", false, true, "PasteItem to all", false, "PasteItem to sequencer"},
        {"OutlineEditorPanelCommand", true, true, "OutlineEditorPanelCommand to all", false,
         "OutlineEditorPanelCommand to sequencer"},
        {"SetItemRect", true, true, "", true, ""},
        {"DisplayBoardStartUndoRecording", false, true, "", false, "DisplayBoardStartUndoRecording to sequencer"},
        {"DisplayBoardStopUndoRecording", false, true, "", false, "DisplayBoardStopUndoRecording to sequencer"},
        {"UpdateDisplayBoardSelections", false, true, "", true, ""},
        {"ShowHideArcway", true, true, "", true, ""},
        {"SetTargetScriptLength", true, true, "", true, ""},
        {"DisplayBoardUndo", false, true, "", true, ""},
        {"AddListItem", false, true, "", true, ""},
        {"temp", false, true, "", true, ""},
    };
    for (const Row& row : rows) {
        for (ScriptWriter* writer : {&Host(), &Guest(0)}) {
            const bool host = writer == &Host();
            SCOPED_TRACE(std::string(row.name) + (row.arcway ? " on the Arcway" : "") + (host ? " at the host" : " at a guest"));
            SVDisplayBoard& board = row.arcway ? static_cast<SVDisplayBoard&>(Arcway(*writer))
                                               : static_cast<SVDisplayBoard&>(Plotwall(*writer));
            SentNames(*writer);
            bool granted = false;
            {
                NamedToken token(&board, row.name, true, beat);
                granted = token.TryAcquire();
            }
            EXPECT_EQ(granted, host ? row.hostGranted : row.guestGranted);
            const std::string expected = host ? row.hostSends : row.guestSends;
            const std::vector<std::string> sent = SentNames(*writer);
            EXPECT_EQ(sent, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
        }
    }
    // Inside a granted edit, the tokens it raises run and travel with it.
    SentNames(Host());
    {
        NamedToken outer(&Plotwall(Host()), "MoveItemRect", true, beat);
        ASSERT_TRUE(outer.TryAcquire());
        NamedToken inner(&Plotwall(Host()), "SetItemRect", true, beat);
        EXPECT_TRUE(inner.TryAcquire());
    }
    EXPECT_EQ(SentNames(Host()), std::vector<std::string>{"MoveItemRect to all"});

    // What a script-text edit does to a board runs with the edit and travels with it alone.
    {
        sv::sptext::RangeToken edit(&Host().Text(), "DeleteText", true, SVGenericRange<int>{0, 1, false});
        ASSERT_TRUE(edit.TryAcquire());
        NamedToken inner(&Plotwall(Host()), "MoveItemRect", true, beat);
        EXPECT_TRUE(inner.TryAcquire());
    }
    EXPECT_EQ(SentNames(Host()), std::vector<std::string>{"DeleteText to all"});
}

// The item locks: a guest's selection comes back through the host and marks the item as that
// guest's on every other copy, in its colour; another writer can neither change the item (its
// sender refuses, the host drops a request made past that) nor take the lock away with an
// unselect of its own; the lock goes when its writer leaves.
TEST_F(SVBoardSessionTest, ItemLocksBelongToTheirWriters)
{
    StartBoards(2);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    ScriptWriter& owner = Guest(0);
    ScriptWriter& third = Guest(1);

    Plotwall(owner).SelectItem(beat);
    EXPECT_FALSE(Item(owner, beat).IsSelected()) << "the selection waits for the host's order";
    Deliver();
    EXPECT_TRUE(Item(owner, beat).IsSelected());
    EXPECT_TRUE(owner.Boards().GetItemLocks().empty());
    for (ScriptWriter* other : {&Host(), &third}) {
        EXPECT_EQ(other->Boards().GetItemLocks().at(beat), owner.Id());
        EXPECT_TRUE(other->Boards().IsItemHeldByOther(beat));
        const auto& user = other->Controller().GetUsers().at(owner.Id());
        ASSERT_TRUE(user && user->colour);
        const SVColor grey(49344, 49344, 49344);
        EXPECT_EQ(dynamic_cast<SVBeatItem&>(Item(*other, beat)).GetBorderColor(), user->colour->Multiply(grey));
        EXPECT_FALSE(Item(*other, beat).IsEditable());
    }

    // The third writer's move is refused where it is made: nothing travels.
    const std::string before = Dump(Host());
    SentNames(third);
    Plotwall(third).MoveItemRect(Item(third, beat), 80, 80, {0, 0}, false);
    EXPECT_TRUE(SentNames(third).empty());
    // Made past its sender's rules, the host drops it and relays nothing.
    const int dropped = Host().Boards().GetDroppedCount();
    SendRaw(third, third.Id(), "MoveItemRect", Arguments(Plotwall(third), [&](SVOStream& out) {
                out.WriteString(beat.ToString());
                out.WritePoint({80, 80});
                out.WritePoint({0, 0});
            }),
            3, {Host().Id()});
    Deliver();
    EXPECT_EQ(Host().Boards().GetDroppedCount(), dropped + 1);
    EXPECT_EQ(Dump(Host()), before);
    EXPECT_TRUE(Converged());

    // The third writer's unselect of the item leaves the owner's lock.
    SendRaw(third, third.Id(), "UnSelectItem", Arguments(Plotwall(third), [&](SVOStream& out) {
                out.WriteString(beat.ToString());
            }),
            3, {Host().Id()});
    Deliver();
    EXPECT_EQ(Host().Boards().GetItemLocks().at(beat), owner.Id());
    EXPECT_EQ(third.Boards().GetItemLocks().at(beat), owner.Id());
    EXPECT_TRUE(Item(owner, beat).IsSelected());

    // Its own unselect frees it everywhere.
    Plotwall(owner).UnSelectItem(beat);
    Deliver();
    for (ScriptWriter* writer : {&Host(), &owner, &third})
        EXPECT_FALSE(writer->Boards().IsItemHeldByOther(beat));
    EXPECT_FALSE(Item(owner, beat).IsSelected());

    // Selected again, the lock goes when the owner leaves.
    Plotwall(owner).SelectItem(beat);
    Deliver();
    ASSERT_TRUE(third.Boards().IsItemHeldByOther(beat));
    owner.Controller().EndSession(false, false);
    Deliver();
    ASSERT_TRUE(Pump([&] { return !Host().Boards().IsItemHeldByOther(beat) && !third.Boards().IsItemHeldByOther(beat); }));
    Plotwall(third).MoveItemRect(Item(third, beat), 80, 80, {0, 0}, false);
    Deliver();
    EXPECT_EQ(Item(Host(), beat).GetRect().x, 120);
    EXPECT_EQ(Dump(third), Dump(Host()));
}

// Board commands from a writer that may not send them, and arguments a board may not take, are
// dropped on arrival and change no copy: an id that is nil or in use where an item is made, an
// item type no board makes, rectangles turned inside out or beyond the board's bounds, a page
// goal that is not a number, a count the bytes cannot hold, a missing argument, an attribute
// that does not exist, a board the script does not have.
TEST_F(SVBoardSessionTest, BadCommandsAreDroppedEverywhere)
{
    StartBoards(2);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    const SVUUID fresh = SVUUID::Generate();
    const auto item = [](const SVUUID& id) { return [id](SVOStream& out) { out.WriteString(id.ToString()); }; };
    const auto add = [](const SVUUID& id, signed char type, SVGenericRect<int> rect) {
        return [id, type, rect](SVOStream& out) {
            out.WriteString(id.ToString());
            out.WriteBytes(&type, 1);
            out.WriteRect(rect);
        };
    };
    struct Row {
        const char* what;
        const char* name;
        std::function<void(SVOStream&)> write;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Row> rows = {
        {"a nil id", "AddItem", add(SVUUID::Nil(), 2, {0, 0, 240, 100})},
        {"an id in use", "AddItem", add(beat, 2, {0, 0, 240, 100})},
        {"type 11", "AddItem", add(fresh, 11, {0, 0, 240, 100})},
        {"type -2", "AddItem", add(fresh, -2, {0, 0, 240, 100})},
        {"a connector from nothing", "AddItem", add(fresh, 9, {0, 0, 240, 100})},
        {"right before left", "AddItem",
         [&](SVOStream& out) {
             out.WriteString(fresh.ToString());
             const signed char type = 2;
             out.WriteBytes(&type, 1);
             for (const int value : {100, 0, 50, 100})
                 out.WriteInt(value);
         }},
        {"beyond the bounds", "SetItemRect",
         [&](SVOStream& out) {
             out.WriteString(beat.ToString());
             out.WriteRect({20'000'000, 0, 10, 10});
         }},
        {"a move beyond the bounds", "MoveItemRect",
         [&](SVOStream& out) {
             out.WriteString(beat.ToString());
             out.WritePoint({-20'000'000, 0});
             out.WritePoint({0, 0});
         }},
        {"a missing rectangle", "SetItemRect", item(beat)},
        {"a page goal that is no number", "SetListItemPageGoal",
         [&](SVOStream& out) {
             out.WriteString(beat.ToString());
             out.WriteDouble(nan);
             out.WriteDouble(4.0);
             out.WriteInt(0);
         }},
        {"an endless page goal", "SetListItemPageGoal",
         [&](SVOStream& out) {
             out.WriteString(fresh.ToString());
             out.WriteDouble(2.0);
             out.WriteDouble(std::numeric_limits<double>::infinity());
             out.WriteInt(0);
         }},
        {"a count beyond the bytes", "SetListItemDisplay",
         [&](SVOStream& out) {
             out.WriteString(beat.ToString());
             out.WriteInt(std::numeric_limits<int>::max());
         }},
        {"an attribute that does not exist", "SetListItemString",
         [&](SVOStream& out) {
             out.WriteString(beat.ToString());
             out.WriteString("Password");
             out.WriteString("x");
         }},
        {"an id that does not parse", "RemoveItem", [](SVOStream& out) { out.WriteString("not an id"); }},
    };
    const std::string before = Dump(Host());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int dropped = Guest(0).Boards().GetDroppedCount();
        SendRaw(Host(), Host().Id(), row.name, Arguments(Plotwall(Host()), row.write), 2);
        Deliver();
        EXPECT_EQ(Guest(0).Boards().GetDroppedCount(), dropped + 1);
        EXPECT_EQ(Dump(Guest(0)), before);
    }
    // A board the script does not have.
    const int dropped = Guest(0).Boards().GetDroppedCount();
    SVMemObject block(64);
    {
        SVOStream out(block);
        out.WriteString(SVUUID::Generate().ToString());
        out.WriteString(beat.ToString());
    }
    SendRaw(Host(), Host().Id(), "RemoveItem",
            std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())), 2);
    Deliver();
    EXPECT_EQ(Guest(0).Boards().GetDroppedCount(), dropped + 1);

    // A command in another writer's name.
    SendRaw(Guest(0), Guest(1).Id(), "RemoveItem", Arguments(Plotwall(Guest(0)), item(beat)), 2);
    // Only the host tells a writer the lock table.
    SendRaw(Guest(0), Guest(0).Id(), "UpdateDisplayBoardSelections", Arguments(Plotwall(Guest(0)), [&](SVOStream& out) {
                std::map<SVUUID, unsigned long long> table{{beat, Guest(0).Id()}};
                out.WriteObject(SVStreamObjectMap<SVUUID, unsigned long long>(table));
            }),
            2);
    Deliver();
    EXPECT_TRUE(Guest(1).Boards().GetItemLocks().empty());
    EXPECT_EQ(Dump(Host()), before);
    EXPECT_TRUE(Converged());
}

// Concurrent board work of three writers converges whatever order the bus delivers in: a guest
// selects an item while another moves it, items are added and removed, a newcomer is told who
// holds what, and a leaving writer's items are free again everywhere.
TEST_F(SVBoardSessionTest, ConcurrentBoardWorkConverges)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartBoards(2, LoopbackBus::Order::Random, seed);
        const SVUUID first = HostBeat({40, 40, 240, 100});
        const SVUUID second = HostBeat({400, 40, 240, 100});
        ScriptWriter& selector = Guest(0);
        ScriptWriter& mover = Guest(1);
        Plotwall(selector).SelectItem(first);
        Plotwall(mover).MoveItemRect(Item(mover, first), 120, 60, {0, 0}, false);
        Plotwall(Host()).MoveItemRect(Item(Host(), first), -20, 40, {0, 0}, false);
        Plotwall(mover).CreateItemInRect({700, 300, 240, 100}, SVItemType::Beat, SVUUID::Generate());
        Plotwall(Host()).RemoveItem(second);
        Plotwall(selector).SetItemColor(first, SVColor(0, 30000, 65535), false);
        Deliver();
        EXPECT_TRUE(Converged());
        EXPECT_TRUE(Item(selector, first).IsSelected());
        EXPECT_EQ(Plotwall(Host()).FindItem(second), nullptr);

        JoinLate("Jo");
        ScriptWriter& newcomer = *writers.back();
        Deliver();
        EXPECT_TRUE(Converged());
        EXPECT_EQ(newcomer.Boards().GetItemLocks(), mover.Boards().GetItemLocks());
        EXPECT_EQ(newcomer.Boards().GetItemLocks().at(first), selector.Id());

        selector.Controller().EndSession(false, false);
        Deliver();
        for (ScriptWriter* writer : {&Host(), &mover, &newcomer})
            EXPECT_TRUE(Pump([&] { return !writer->Boards().IsItemHeldByOther(first); }));
        Plotwall(newcomer).MoveItemRect(Item(newcomer, first), 40, 0, {0, 0}, false);
        Deliver();
        EXPECT_EQ(Dump(newcomer), Dump(Host()));
        EXPECT_EQ(Dump(mover), Dump(Host()));
        EndSession();
    }
}

// A session board that goes while the session runs ends this writer's part once: the leaving is
// posted, the going boards are not reached again, and a second board going sends nothing more.
TEST_F(SVBoardSessionTest, BoardsGoingEndTheSessionOnce)
{
    StartBoards(1);
    ScriptWriter& guest = Guest(0);
    auto* script = dynamic_cast<SVScript*>(guest.Text().GetScript());
    ASSERT_TRUE(script);
    ASSERT_TRUE(guest.Boards().IsAttached());
    const SVUUID plotwall = Plotwall(guest).GetID();
    const SVUUID arcway = Arcway(guest).GetID();
    EXPECT_TRUE(script->RemoveBoard(plotwall));
    EXPECT_TRUE(script->RemoveBoard(arcway));
    EXPECT_FALSE(guest.Boards().IsAttached());
    EXPECT_EQ(Disconnects(guest), 0) << "the leaving waits for the main loop";
    ASSERT_TRUE(Pump([&] { return Disconnects(guest) > 0; }));
    Settle();
    EXPECT_EQ(Disconnects(guest), 1);
    guest.Boards().DidEndSession();
}

// Held edits leave together: three moves inside two nested holds go when the outer one closes,
// in the order they were made.
TEST_F(SVBoardSessionTest, HeldBoardEditsLeaveTogetherInOrder)
{
    StartBoards(1);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    SVDisplayBoardCollabCmdDelegate& boards = Host().Boards();
    SentNames(Host());
    ASSERT_TRUE(boards.BeginSendHold());
    ASSERT_TRUE(boards.BeginSendHold());
    for (const int dx : {40, 80, 120})
        Plotwall(Host()).SetItemRect(Item(Host(), beat), {dx, 40, 240, 100}, false);
    EXPECT_TRUE(boards.EndSendHold());
    EXPECT_TRUE(SentNames(Host()).empty());
    EXPECT_TRUE(boards.EndSendHold());
    EXPECT_EQ(SentNames(Host()), std::vector<std::string>(3, "SetItemRect to all"));
    Deliver();
    EXPECT_EQ(Item(Guest(0), beat).GetRect().x, 120);
    EXPECT_FALSE(boards.EndSendHold()) << "no hold is open";
}

// The host's table replaces a writer's locks as a whole: an empty one frees every item.
TEST_F(SVBoardSessionTest, AnEmptyLockTableFreesEveryItem)
{
    StartBoards(2);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    Plotwall(Guest(0)).SelectItem(beat);
    Deliver();
    ASSERT_TRUE(Guest(1).Boards().IsItemHeldByOther(beat));
    SendRaw(Host(), Host().Id(), "UpdateDisplayBoardSelections", Arguments(Plotwall(Host()), [](SVOStream& out) {
                const std::map<SVUUID, unsigned long long> none;
                out.WriteObject(SVStreamObjectMap<SVUUID, unsigned long long>(none));
            }),
            3, {Guest(1).Id()});
    Deliver();
    EXPECT_TRUE(Guest(1).Boards().GetItemLocks().empty());
    EXPECT_TRUE(Item(Guest(1), beat).IsEditable());
}
