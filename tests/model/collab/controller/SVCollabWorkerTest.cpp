#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPacketQueue.h"
#include "model/collab/controller/SVCollabPayload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class SVCollabWorkerTest : public CollabControllerFixture {
protected:
    // A chat line from the host, as the guest's client receives it.
    void Say(TestWriter& from, TestWriter& to, const std::string& text) {
        SVCollabPacket chat("chat", SVCollabPayloadWriter().String(from->GetMyUserName()).String(text).GetPayload(), 1);
        chat.SetSender(from.Id());
        to->ReceivePacket(chat);
    }
    static std::vector<std::string> Said(const TestWriter& writer) {
        std::vector<std::string> lines;
        for (const std::string& line : writer.chat->lines)
            if (line.rfind("chat ", 0) == 0)
                lines.push_back(line.substr(line.find(": ") + 2));
        return lines;
    }
};

// Paused, the worker takes nothing; packets it took before the pause wait; the resume runs them
// at once, in order, ahead of every later one.
TEST_F(SVCollabWorkerTest, APausedWorkerWaitsAndTheResumeRunsWhatWaitedInOrder) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    // The worker takes "one" and hands it over; the pause comes before the main thread runs it.
    Say(host, guest, "one");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mainThread->GetPendingCount() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(mainThread->GetPendingCount(), 0u);
    guest->PausePacketProcessing();
    Settle();
    EXPECT_TRUE(Said(guest).empty());
    // Resumed, what waited runs at once, without a later packet to carry it.
    guest->ResumePacketProcessing();
    Settle();
    EXPECT_EQ(Said(guest), std::vector<std::string>{"one"});
    guest->PausePacketProcessing();
    Say(host, guest, "two");
    Say(host, guest, "three");
    Settle();
    EXPECT_EQ(Said(guest), std::vector<std::string>{"one"});
    EXPECT_EQ(guest->GetIncomingPackets().GetCount(), 2u);
    guest->ResumePacketProcessing();
    Say(host, guest, "four");
    Settle();
    EXPECT_EQ(Said(guest), (std::vector<std::string>{"one", "two", "three", "four"}));
}

// Stopping empties the queue and ends the one worker; a new start has a new worker and nothing of
// the last session.
TEST_F(SVCollabWorkerTest, StopEmptiesTheQueueAndEveryStartHasOneWorker) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    guest->PausePacketProcessing();
    Say(host, guest, "stale");
    guest->StopPacketProcessing();
    EXPECT_FALSE(guest->IsProcessingRunning());
    EXPECT_EQ(guest->GetIncomingPackets().GetCount(), 0u);
    Say(host, guest, "dropped");
    EXPECT_EQ(guest->GetIncomingPackets().GetCount(), 0u);
    guest->StartPacketProcessing();
    guest->StartPacketProcessing();
    EXPECT_TRUE(guest->IsProcessingRunning());
    Say(host, guest, "fresh");
    Settle();
    EXPECT_EQ(Said(guest), std::vector<std::string>{"fresh"});
    // A cancelled start leaves no worker.
    TestWriter idle(bus, "Cleo");
    idle->SetUser("", SVColor(), "");
    EXPECT_FALSE(idle->StartSession(true, nullptr, nullptr, false, nullptr));
    EXPECT_FALSE(idle->IsProcessingRunning());
    EXPECT_EQ(idle->GetSessionState(), SVCollabController::kIdle);
    EXPECT_THROW(guest->StartSession(false, nullptr, nullptr, false, nullptr), std::runtime_error);
}

// While the host's question about a join is up (a modal alert runs the main loop), another
// packet arrives: it waits for the answer and is handled after it, in order.
TEST_F(SVCollabWorkerTest, APacketArrivingWhileAnAlertRunsTheLoopWaitsForTheAnswer) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    bool shownDuringAlert = false;
    dialogs->whileShown = [&] {
        Say(guest, host, "meanwhile");
        PumpMainUntil(*mainThread, [] { return false; }, std::chrono::milliseconds(50));
        shownDuringAlert = !Said(host).empty();
    };
    Join(guest);
    EXPECT_FALSE(shownDuringAlert);
    EXPECT_TRUE(guest->IsJoined());
    EXPECT_EQ(Said(host), std::vector<std::string>{"meanwhile"});
}

// More packets than the queue holds end the session, with an alert, instead of growing without
// bound while the main thread is busy.
TEST_F(SVCollabWorkerTest, AFloodBeyondTheQueueEndsTheSession) {
    TestWriter host(bus, "Hana");
    TestWriter guest(bus, "Anna");
    Host(host);
    Join(guest);
    guest->PausePacketProcessing();
    for (std::size_t i = 0; i <= SVCollabPacketQueue::kCapacity; ++i)
        Say(host, guest, "flood");
    Settle();
    EXPECT_EQ(guest->GetSessionState(), SVCollabController::kIdle);
    EXPECT_NE(dialogs->alerts.back().message.find("ended"), std::string::npos);
}

} // namespace
