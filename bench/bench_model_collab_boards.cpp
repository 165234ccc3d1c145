// What another writer's board moves cost at a receiver: 1,000 replayed "MoveItemRect" commands,
// each a whole "command" packet decoded and replayed through the boards' collaboration delegate,
// on a Plotwall of 500 beats (target: 1 s for the 1,000).
#include "BenchScriptSetUp.h"

#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVSPDocument.h"
#include "model/boards/SVItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Replays board moves from a pretended host on a guest's board, without any network. BoardReceiver
// builds the document and its board, sets a lock owned by kHost and starts the delegate's session
// on that lock; Move then encodes packets for beats of that same board. The benchmark makes all
// packets before the clock starts and feeds them to the delegate in order. Sound has to be checked
// first, since the constructor can stop early and leave the controller and the delegate null.
constexpr std::uint64_t kHost = 42;
constexpr int kBeats = 500;
constexpr int kMoves = 1000;

// A guest whose session document's Plotwall holds 500 beats, with the boards' delegate attached;
// the host (its lock's owner) sends the moves.
struct BoardReceiver {
    // Declared first and so destroyed last, after the controller obtained from it and the delegate
    // that uses that controller.
    SVCollabContext context;
    std::shared_ptr<SVCollabController> controller;
    std::shared_ptr<SVSPDocument> document;
    std::shared_ptr<SVBeatDisplayBoard> board;
    std::unique_ptr<SVDisplayBoardCollabCmdDelegate> boards;
    std::vector<SVUUID> ids;

    BoardReceiver()
    {
        SVBeatDisplayBoard::RegisterBoardKind();
        std::unique_ptr<SVScript> made = MakeBenchScript();
        document = std::make_shared<SVSPDocument>();
        document->SetScript(std::move(made));
        SVScript& script = *document->GetScript();
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &script);
        board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(script.GetBoard(1, 0));
        if (!board)
            return;
        // Lays the beats out in 20 rows of 25 with gaps of 10, so none overlap; beat 499 stands in
        // column 24 and row 19, at 6000, 2090.
        for (int i = 0; i < kBeats; ++i)
            ids.push_back(board->CreateItemInRect({(i % 25) * 250, (i / 25) * 110, 240, 100}, SVItemType::Beat,
                                                  SVUUID::Generate()));
        // Taken as a host's board before its document is shared: every replayed edit runs.
        context.hostFlag = true;
        controller = context.GetController();
        controller->SetUser("Bench", SVColor(), "writer-bench");
        // The lock goes in before the session starts, because the delegate is handed the lock that
        // FindLock(0) returns, and that result is dereferenced without a test.
        SVCollabLock lock;
        lock.document = document;
        lock.owner = kHost;
        controller->SetLock(0, lock);
        boards = std::make_unique<SVDisplayBoardCollabCmdDelegate>(controller);
        boards->DidStartSession(*controller->FindLock(0));
    }
    // Ends the session while its lock is still set, then replaces the lock with an empty one. The
    // null tests cover a constructor that returned early.
    ~BoardReceiver()
    {
        if (boards)
            boards->DidEndSession();
        if (controller)
            controller->SetLock(0, SVCollabLock{});
    }
    bool Sound() const { return board && board->GetItemCount() == kBeats && boards && boards->IsAttached(); }

    // The host's "MoveItemRect" of a beat by (dx, dy), as its board's token writes it.
    SVCollabPacket Move(const SVUUID& id, int dx, int dy) const
    {
        SVMemObject block(96);
        {
            SVOStream out(block);
            out.WriteString(board->GetID().ToString());
            out.WriteString(id.ToString());
            out.WritePoint({dx, dy});
            out.WritePoint({0, 0});
        }
        // Built from pointer and size, so zero bytes within the arguments do not cut the string
        // short.
        const std::string arguments(reinterpret_cast<const char*>(block.GetData()),
                                    static_cast<std::size_t>(block.GetSize()));
        SVCollabPacket packet(SVCollabPacketTypes::kCommand,
                              SVCollabCommandFrame::Encode({0x7fffffff, 0, false}, kHost, 0, "MoveItemRect", arguments), 2);
        // The sender is the same kHost that the frame carries and that owns the lock.
        packet.SetSender(kHost);
        return packet;
    }
};

void BM_CollabReplayMoveItemRect1000(benchmark::State& state)
{
    BoardReceiver receiver;
    if (!receiver.Sound()) {
        state.SkipWithError("the receiver's Plotwall holds not 500 beats, or its delegate is not attached");
        return;
    }
    std::vector<SVCollabPacket> packets;
    packets.reserve(kMoves);
    // As 7 and 500 share no factor, the 1,000 moves reach each beat exactly twice, at i and i +
    // 500 in the first half's terms. Both have the same parity, so the horizontal offsets add up
    // instead of cancelling: beat 0 gets (-40, -20) at i = 0 and (-40, 20) at i = 500, together
    // (-80, 0).
    for (int i = 0; i < kMoves; ++i)
        packets.push_back(receiver.Move(receiver.ids[static_cast<std::size_t>(i * 7) % receiver.ids.size()],
                                        (i % 2 ? 40 : -40), (i % 3 ? 20 : -20)));
    SVSPText* text = receiver.document->GetScriptText().get();
    const SVGenericRect<int> before = receiver.board->FindItem(receiver.ids.front())->GetRect();
    for (auto _ : state) {
        int taken = 0;
        for (const SVCollabPacket& packet : packets)
            taken += receiver.boards->HandleCommandPacket(packet, text) ? 1 : 0;
        benchmark::DoNotOptimize(taken);
        // Checked in every round, so a run in which some moves were refused never reports a time.
        // The dropped count must still be zero after all rounds so far.
        if (taken != kMoves || receiver.boards->GetDroppedCount() != 0) {
            state.SkipWithError("a replayed move was not taken");
            return;
        }
    }
    // Beat 0 is asked to go 80 to the left in each round, so an unchanged rectangle means that
    // packets were taken without effect.
    if (receiver.board->FindItem(receiver.ids.front())->GetRect() == before)
        state.SkipWithError("the replayed moves did not move the beats");
    // One iteration is the whole batch, so the time shown is for 1,000 moves and the item rate is
    // in single moves.
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_CollabReplayMoveItemRect1000)->Unit(benchmark::kMillisecond);

} // namespace
