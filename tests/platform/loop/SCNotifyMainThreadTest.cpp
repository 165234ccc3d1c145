/*
 * Checks the hand-off that carries a signal from the thread that raises it to an observer on the
 * main thread. Each Signal() queues one empty notification, the main thread's event loop delivers
 * it, and destroying the hand-off drops what is still queued. The fixture makes the hand-off
 * through the installed factory, which also checks the type the platform supplies.
 */
#include "core/services/loop/SVNotifyMainThread.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCNotifyMainThread.h"
#include "platform/loop/SCNotifyMainThreadFactory.h"


#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using sv::test::SpinUntil;
using sv::test::Spin;

class RecordingObserver : public SVObserver {
public:
    // The thread is recorded before the optional throw, so a delivery that fails still counts. The
    // sum grows by 1 only when message, sender, payload and name are all absent.
    void Notify(const SVNotification& notification) override {
        threads.push_back(std::this_thread::get_id());
        emptyNotifications += notification.GetMessage() == nullptr && notification.GetSender() == nullptr &&
                              !notification.GetPayload() && notification.GetName().empty();
        if (throwIt)
            throw std::runtime_error("observer failed");
    }
    std::vector<std::thread::id> threads;
    int emptyNotifications = 0;
    bool throwIt = false;
};

class SCNotifyMainThreadTest : public testing::Test {
protected:
    void SetUp() override {
        sv::platform::InstallNotifyMainThreadFactory();
        handOff = SVNotifyMainThreadFactory::GetInstance()->Create(&observer);
        ASSERT_NE(dynamic_cast<SCNotifyMainThread*>(handOff.get()), nullptr);
        EXPECT_EQ(handOff->GetTarget(), &observer);
    }
    void TearDown() override { SVNotifyMainThreadFactory::Reset(); }

    // Declared before the hand-off, so it is destroyed after it and the hand-off's target stays
    // valid for its whole life.
    RecordingObserver observer;
    std::unique_ptr<SVNotifyMainThread> handOff;
};

} // namespace

TEST_F(SCNotifyMainThreadTest, SignalFromAWorkerArrivesOnTheMainThread) {
    // Joined before the loop turns, so Signal() has to return without waiting for the delivery.
    std::thread([this] { handOff->Signal(); }).join();
    ASSERT_TRUE(SpinUntil([&] { return observer.threads.size() == 1; }));
    EXPECT_EQ(observer.threads[0], std::this_thread::get_id());
    EXPECT_EQ(observer.emptyNotifications, 1);
}

TEST_F(SCNotifyMainThreadTest, SignalOnTheMainThreadIsQueuedOncePerSignal) {
    handOff->Signal();
    handOff->Signal();
    EXPECT_TRUE(observer.threads.empty()); // never inside Signal
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([this] { handOff->Signal(); });
    for (auto& w : workers)
        w.join();
    // Two signals from this thread and four from the workers make 6. The wait accepts more than
    // that, and the extra 20 ms give a surplus delivery time to appear before the exact count is
    // checked.
    ASSERT_TRUE(SpinUntil([&] { return observer.threads.size() >= 6; }));
    Spin(20);
    EXPECT_EQ(observer.threads.size(), 6u);
    EXPECT_EQ(observer.emptyNotifications, 6);
}

TEST_F(SCNotifyMainThreadTest, DestroyingTheHandOffDropsQueuedDeliveries) {
    handOff->Signal();
    std::thread([this] { handOff->Signal(); }).join();
    handOff.reset();
    Spin(30);
    EXPECT_TRUE(observer.threads.empty());
}

TEST_F(SCNotifyMainThreadTest, AHandOffMadeOnAWorkerDeliversOnTheMainThread) {
    std::unique_ptr<SVNotifyMainThread> fromWorker;
    std::thread([&] {
        // The creating thread has ended before the wait starts and runs no event loop, so the
        // delivery cannot depend on the thread that made the hand-off.
        fromWorker = SVNotifyMainThreadFactory::GetInstance()->Create(&observer);
        fromWorker->Signal();
    }).join();
    ASSERT_TRUE(SpinUntil([&] { return observer.threads.size() == 1; }));
    EXPECT_EQ(observer.threads[0], std::this_thread::get_id());
}

TEST_F(SCNotifyMainThreadTest, ObserverExceptionsStayInsideTheDelivery) {
    observer.throwIt = true;
    handOff->Signal();
    testing::internal::CaptureStderr();
    // The result is kept and checked later because an ASSERT here would leave the test with stderr
    // still captured.
    const bool delivered = SpinUntil([&] { return observer.threads.size() == 1; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Main-thread notification exception: observer failed\n");
    EXPECT_TRUE(delivered);
}
