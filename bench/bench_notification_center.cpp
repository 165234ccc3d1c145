// The notification centre under a realistic load: 5,000 registrations over 300 names, a fifth
// of them filtered on a sender.
//   BM_PostToOneName: one post of a name that 10 observers registered for. Target: 5 us median.
//   BM_ClearAllStorm: 100,000 subjects destroyed, each posting "Clear All Notifications" to
//   10 observers while some of them still have idle entries and filtered registrations.
//   Target: 100 ms.

#include "BenchCountingObserver.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNames = 300;
constexpr int kRegistrations = 5000;
constexpr int kObserversOfPostedName = 10;
constexpr int kSubjects = 100000;

std::string NameOf(int i) { return "Model notification number " + std::to_string(i); }

// Registers 5,000 observers' worth of interest: name 0 gets exactly 10 observers, the other
// 4,990 registrations spread over the remaining 299 names; every fifth one is sender-filtered.
class CenterWorld {
public:
    explicit CenterWorld(SVNotificationCenter& centre) : mCentre(centre), mObservers(kRegistrations), mSenders(50) {
        for (int i = 0; i < kObserversOfPostedName; ++i)
            centre.AddObserver(&mObservers[i], NameOf(0), i % 5 == 4 ? &mSenders[0] : nullptr);
        for (int i = kObserversOfPostedName; i < kRegistrations; ++i) {
            const int name = 1 + i % (kNames - 1);
            SVSubject* sender = i % 5 == 4 ? &mSenders[i % mSenders.size()] : nullptr;
            centre.AddObserver(&mObservers[i], NameOf(name), sender);
        }
    }
    ~CenterWorld() {
        for (BenchCountingObserver& o : mObservers)
            mCentre.RemoveObserver(&o, "");
    }
    SVSubject* Sender() { return &mSenders[0]; }
    long Delivered() const {
        long total = 0;
        for (const BenchCountingObserver& o : mObservers)
            total += o.count;
        return total;
    }

private:
    SVNotificationCenter& mCentre;
    std::vector<BenchCountingObserver> mObservers;
    std::vector<SVSubject> mSenders;
};

void BM_PostToOneName(benchmark::State& state) {
    SVNotificationCenter centre;
    CenterWorld world(centre);
    const std::string name = NameOf(0);
    SVSubject* sender = world.Sender();
    for (auto _ : state)
        centre.PostNotification(name, sender);
    state.counters["deliveries/post"] =
        static_cast<double>(world.Delivered()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PostToOneName)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ClearAllStorm(benchmark::State& state) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    CenterWorld world(centre);
    std::vector<BenchCountingObserver> farewellObservers(10);
    for (BenchCountingObserver& o : farewellObservers)
        centre.AddObserver(&o, kClearAllNotifications);

    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<SVSubject>> subjects;
        subjects.reserve(kSubjects);
        for (int i = 0; i < kSubjects; ++i) {
            subjects.push_back(std::make_unique<SVSubject>());
            if (i % 100 == 0) {
                centre.AddIdleNotification("build scene list at idle", subjects.back().get());
                centre.AddObserver(&farewellObservers[i % 10], "Text Changed", subjects.back().get());
            }
        }
        state.ResumeTiming();
        subjects.clear();
    }
    benchmark::DoNotOptimize(centre.GetRegistrationCount());
    for (BenchCountingObserver& o : farewellObservers)
        centre.RemoveObserver(&o, "");
}
BENCHMARK(BM_ClearAllStorm)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace
