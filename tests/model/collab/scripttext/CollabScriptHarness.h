#pragma once

#include "model/collab/controller/CollabControllerFixture.h"

#include "core/services/documents/SVWriter.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class LoopbackBus;
class SVDisplayBoardCollabCmdDelegate;
class SVSPDocument;
class SVSPText;
class SVSPTextCollabCommandDelegate;
struct ScriptRow;

// A session that does not come up ends the test there: the test body would go on to use writers
// that have no script. The failure is recorded, then the throw stops the body.
void RequireHeld(bool held, const char* what);

// A writer's client on the loopback bus. While the bus schedules, what it sends waits in the bus
// (one FIFO per sender and receiver, as a router keeps them) until the bus delivers it; before
// that (while the session is set up) packets travel at once, as on the controller tests' bus.
class LoopbackClient : public RecordingClient {
public:
    LoopbackClient(CollabTestBus& members, LoopbackBus& bus, SVCollabPacketHandler* handler);
    void Send(const SVCollabPacket& packet) override;

private:
    LoopbackBus& mBus;
};

// The loopback bus of one session: destinations as the transport defines them, the sender
// stamped, FIFO per pair, and a scheduler choosing the next delivery (round-robin, or seeded
// random) that honours scripted holds and a receiver's paused packet processing. Deliveries run
// on the test's main thread through the receiver's dispatch, so every run is deterministic.
class LoopbackBus {
public:
    enum class Order { RoundRobin, Random };
    using Hold = std::function<bool(std::uint64_t from, std::uint64_t to, const SVCollabPacket& packet)>;

    void Add(LoopbackClient* client) { mClients.push_back(client); }
    void Remove(LoopbackClient* client);
    bool IsScheduling() const { return mScheduling; }
    void StartScheduling(Order order, unsigned seed);
    // Packets travel at once again (a writer joins); waiting ones stay until scheduling resumes.
    void PauseScheduling() { mScheduling = false; }
    void ResumeScheduling() { mScheduling = true; }
    void Enqueue(LoopbackClient& from, const SVCollabPacket& packet);
    // Delivers one waiting packet; false when none may go.
    bool Step();
    // Delivers until nothing may go; false when the step limit ran out first.
    bool RunUntilQuiet(int maxSteps = 100000);
    std::size_t GetWaiting() const;
    Hold hold;

private:
    std::vector<LoopbackClient*> mClients;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::deque<SVCollabPacket>> mQueues;
    bool mScheduling = false;
    Order mOrder = Order::RoundRobin;
    std::mt19937 mRandom{1};
    std::size_t mNext = 0;
};

// One writer of harness A: its context and controller (TestWriter), its own script document
// with its boards, the script text's and the boards' collaboration delegates, attached as the
// session's document delegate would attach them.
class ScriptWriter {
public:
    ScriptWriter(CollabTestBus& members, LoopbackBus& bus, const std::string& name);
    ~ScriptWriter();

    SVSPText& Text() const;
    SVSPTextCollabCommandDelegate& Delegate() const { return *delegate; }
    SVDisplayBoardCollabCmdDelegate& Boards() const { return *boards; }
    SVCollabController& Controller() const { return *writer->controller; }
    std::uint64_t Id() const { return writer->Id(); }
    // The "command" packets this writer's clients sent.
    std::vector<SVCollabPacket> Commands() const;

    std::unique_ptr<TestWriter> writer;
    std::shared_ptr<SVSPDocument> document;
    std::unique_ptr<SVSPTextCollabCommandDelegate> delegate;
    // The boards' delegate, made once for the writer's program and attached to each session
    // document in turn (a script without boards leaves it idle).
    std::unique_ptr<SVDisplayBoardCollabCmdDelegate> boards;
    // This writer's identity ("writer-" and its name).
    SVWriter own;
};

// While it lives, the program's current writer is the writer's own, as it is on that writer's
// computer: what a writer does with notes locally asks the program's current writer.
class ActingWriter {
public:
    explicit ActingWriter(const ScriptWriter& writer);
    ~ActingWriter();
    ActingWriter(const ActingWriter&) = delete;
    ActingWriter& operator=(const ActingWriter&) = delete;
};

// Harness A: one host and guests in one process, each with its own document, on the loopback
// bus, the main thread pumped by the test.
class CollabScriptFixture : public CollabControllerFixture {
public:
    CollabScriptFixture();
    ~CollabScriptFixture() override;

    // The host shares a script of the rows; each guest joins and opens the host's copy. Then
    // the bus schedules every further packet.
    void StartSession(const std::vector<ScriptRow>& rows, int guests,
                      LoopbackBus::Order order = LoopbackBus::Order::RoundRobin, unsigned seed = 1);
    ScriptWriter& Host() const { return *writers.front(); }
    ScriptWriter& Guest(int index) const { return *writers.at(static_cast<std::size_t>(index) + 1); }
    void Deliver() { ASSERT_TRUE(loopback.RunUntilQuiet()); }
    // The canonical dump of a writer's copy: paragraphs (element, text, tracked additions and
    // deletions by writer id), notes (id, title, writer, anchor), alternates, the boards (their
    // items by id: rectangle, colour and attributes; the Arcway's lanes), the writer list.
    static std::string Dump(const ScriptWriter& writer);
    // Every copy's dump equals the host's.
    ::testing::AssertionResult Converged() const;
    // A further guest joins the running session and opens the host's copy.
    void JoinLate(const std::string& name);
    // Ends the session's writers and empties the bus, for the next session of one test.
    void EndSession();

    LoopbackBus loopback;
    std::vector<std::unique_ptr<ScriptWriter>> writers;
};

// Every dump equals the first, the host's (a failure shows the first that differs beside it).
::testing::AssertionResult ConvergedDumps(const std::vector<std::string>& dumps);
// The name of the guest of the index in a session's start: the four names in turn.
std::string GuestName(int index);
