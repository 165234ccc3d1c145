// The collaboration transport over the tests' loopback router (node must be installed and the
// router's packages present: scripts/bootstrap): one leg between two clients, a burst, a large
// "file", the idle cost of a watched session, and the send path's own cost.
#include "collab/support/CollabPeer.h"
#include "collab/support/CollabRouter.h"

#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/wamp/SVOutgoingQueue.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>

namespace {

using Clock = std::chrono::steady_clock;

// Counts what arrives and keeps the payloads' order numbers.
class CountingHandler : public SVCollabPacketHandler {
public:
    bool HandlePacket(const SVCollabPacket&) override { return true; }
    bool ReceivePacket(const SVCollabPacket& packet) override {
        {
            std::lock_guard lock(mMutex);
            ++mCount;
            if (packet.GetPayload().size() >= 4)
                mLast = *reinterpret_cast<const std::uint32_t*>(packet.GetPayload().data());
            mInOrder = mInOrder && (mCount == 1 || mLast == mPrevious + 1);
            mPrevious = mLast;
        }
        mArrived.notify_all();
        return true;
    }
    bool WaitForCount(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mMutex);
        return mArrived.wait_for(lock, limit, [&] { return mCount >= count; });
    }
    std::size_t Count() {
        std::lock_guard lock(mMutex);
        return mCount;
    }
    bool InOrder() {
        std::lock_guard lock(mMutex);
        return mInOrder;
    }

private:
    std::mutex mMutex;
    std::condition_variable mArrived;
    std::size_t mCount = 0;
    std::uint32_t mLast = 0;
    std::uint32_t mPrevious = 0;
    bool mInOrder = true;
};

// Two clients in one room of the router.
struct Pair {
    CountingHandler aHandler, bHandler;
    std::shared_ptr<SVCollabClient> a, b;
    std::atomic<int> aStatus{0}, bStatus{0};

    explicit Pair(const SVCollabTimings& timings = SVCollabTimings()) {
        CollabRouter& router = CollabRouter::Get();
        a = std::make_shared<SVCollabClient>(&aHandler, timings);
        b = std::make_shared<SVCollabClient>(&bHandler, timings);
        a->Connect(router.GetAddress(), [this](sv::io_service::SVPubSubStatus& s) { aStatus = s; });
        if (!WaitFor([&] { return aStatus == sv::io_service::Subscribed; }))
            throw std::runtime_error("no room");
        b->SetRoomID(a->GetRoomID());
        b->Connect(router.GetAddress(), [this](sv::io_service::SVPubSubStatus& s) { bStatus = s; });
        if (!WaitFor([&] { return bStatus == sv::io_service::Subscribed; }))
            throw std::runtime_error("no second participant");
    }
    ~Pair() {
        a->Disconnect();
        b->Disconnect();
    }
};

SVCollabPacket Numbered(std::uint32_t number, std::size_t size, const std::string& type = SVCollabPacketTypes::kCommand) {
    std::string payload(std::max<std::size_t>(size, 4), 'c');
    std::memcpy(payload.data(), &number, 4);
    return SVCollabPacket(type, payload, 2);
}

bool RouterReady(benchmark::State& state) {
    if (!CollabRouter::GetFailure().empty()) {
        state.SkipWithError(CollabRouter::GetFailure().c_str());
        return false;
    }
    return true;
}

} // namespace

// One "command" packet from A to B, one in flight at a time; p50 and p99 in microseconds.
static void BM_CollabOneLeg(benchmark::State& state) {
    if (!RouterReady(state))
        return;
    Pair pair;
    std::vector<double> legs;
    std::uint32_t number = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        pair.a->Send(Numbered(number++, 120));
        if (!pair.bHandler.WaitForCount(number)) {
            state.SkipWithError("lost");
            return;
        }
        legs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(legs.begin(), legs.end());
    state.counters["p50_us"] = legs[legs.size() / 2];
    state.counters["p99_us"] = legs[legs.size() * 99 / 100];
}
BENCHMARK(BM_CollabOneLeg)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// 5,000 packets of 100 bytes sent back to back, all received in order.
static void BM_CollabBurst5000(benchmark::State& state) {
    if (!RouterReady(state))
        return;
    Pair pair;
    std::uint32_t number = 0;
    for (auto _ : state) {
        const std::size_t target = pair.bHandler.Count() + 5000;
        for (int i = 0; i < 5000; ++i)
            pair.a->Send(Numbered(number++, 100));
        if (!pair.bHandler.WaitForCount(target, std::chrono::seconds(30)) || !pair.bHandler.InOrder()) {
            state.SkipWithError("lost or out of order");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CollabBurst5000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One 8 MiB "file" packet from A to B.
static void BM_CollabFile8MiB(benchmark::State& state) {
    if (!RouterReady(state))
        return;
    Pair pair;
    std::uint32_t number = 0;
    const SVCollabPacket file = Numbered(0, 8 << 20, SVCollabPacketTypes::kFile);
    for (auto _ : state) {
        ++number;
        pair.a->Send(file);
        if (!pair.bHandler.WaitForCount(number, std::chrono::seconds(30))) {
            state.SkipWithError("lost");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * (8 << 20));
}
BENCHMARK(BM_CollabFile8MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of one core that an idle session takes with the control watch ticking every second,
// measured over three seconds.
static void BM_CollabIdleCost(benchmark::State& state) {
    if (!RouterReady(state))
        return;
    SVCollabTimings timings;
    timings.pingInterval = std::chrono::seconds(1);
    Pair pair(timings);
    pair.a->ListenForControlBroadcast();
    pair.b->ListenForHostBroadcast();
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3)); // idle, as the measure asks
        getrusage(RUSAGE_SELF, &after);
        auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                           seconds(before.ru_stime);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["core_percent"] = 100.0 * cpu / wall;
    }
}
BENCHMARK(BM_CollabIdleCost)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The send path's own cost: the wire form of a 100-byte packet and its push onto the outgoing
// queue (and the pop that makes room again).
static void BM_CollabPacketBytesAndPush(benchmark::State& state) {
    sv::io_service::SVOutgoingQueue queue;
    const SVCollabPacket packet(SVCollabPacketTypes::kCommand, std::string(100, 'c'), 2);
    sv::io_service::SVOutgoingMessage taken;
    for (auto _ : state) {
        sv::io_service::SVOutgoingMessage message;
        message.kind = 1;
        message.arguments.push_back(GetPacketAsBytes(packet));
        queue.Push(std::move(message));
        queue.Pop(taken);
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_CollabPacketBytesAndPush);
