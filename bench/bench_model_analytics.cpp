// Speed of the usage analytics on the real path: storing one queued event in events.db (the
// insert with its settling of the file), building the upload batch of a hundred queued events,
// and the main thread's part of a tick while the upload waits on a stalled server.
#include "BenchTempFolder.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/net/SVJson.h"
#include "model/analytics/SVAnalytics.h"
#include "model/analytics/SVAnalyticsDatabaseMgr.h"
#include "model/analytics/SVAnalyticsSettings.h"
#include "model/analytics/SVAnalyticsUpload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The program's data folder inside a fresh temporary home.
class BenchAnalyticsHome {
public:
    BenchAnalyticsHome() : mFolder("analytics-bench") {
        ::setenv("HOME", mFolder.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", mFolder.PathOf("data").c_str(), 1);
    }

private:
    BenchTempFolder mFolder;
};

SVAnalyticsEvent QueuedEvent(std::int64_t now) {
    return {{sv::analytics::kNow, std::to_string(now)},
            {sv::analytics::kCategory, "Script"},
            {sv::analytics::kName, "Writing Activity"},
            {sv::analytics::kUser, ""},
            {sv::analytics::kHardware, "3f2a9c4e-8b1d-4e6f-a2c7-5d9e0b1f4a63"},
            {sv::analytics::kProperties,
             R"({"DocumentId":"4b0c7e1d9a2f3c5e8d6b1a4f7e2c9d0b3a5f8e1c6d9b2a4f7e0c3d5b8a1f6e9c","Pages":"1.25"})"},
            {sv::analytics::kTraits, ""},
            {sv::analytics::kSessionId, "1798588800000"},
            {sv::analytics::kVersion, "13.3.4 Build 117"}};
}

void BM_AnalyticsInsertEvent(benchmark::State& state) {
    const BenchAnalyticsHome home;
    SVAnalyticsDatabaseMgr store;
    if (!store.Initialize()) {
        state.SkipWithError("events.db was not set up");
        return;
    }
    std::int64_t now = 1798588800000;
    for (auto _ : state)
        if (!store.InsertEvent(QueuedEvent(++now))) {
            state.SkipWithError("the event was not stored");
            return;
        }
}
BENCHMARK(BM_AnalyticsInsertEvent)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsBatchOfAHundred(benchmark::State& state) {
    std::vector<SVAnalyticsEvent> events;
    for (int i = 0; i < 100; ++i)
        events.push_back(QueuedEvent(1798588800000 + i));
    std::size_t size = 0;
    for (auto _ : state) {
        SVJson batch;
        for (const SVAnalyticsEvent& event : events)
            sv::analytics::AppendEventObject(batch, event);
        const std::string body = sv::analytics::MakeRequestBody("0123456789abcdef0123456789abcdef", batch.ToString());
        size = body.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_AnalyticsBatchOfAHundred)->Unit(benchmark::kMicrosecond);

// A main-thread queue that keeps the answers until the benchmark drains them.
class BenchMainQueue : public SVMainThreadQueue {
public:
    void Post(std::function<void()> task) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mTasks.push_back(std::move(task));
    }
    bool RunOne() {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mTasks.empty())
                return false;
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        task();
        return true;
    }

private:
    std::mutex mMutex;
    std::deque<std::function<void()>> mTasks;
};

// The main thread's share of a tick with a hundred events due while the analytics address does
// not answer (a closed port of this machine): the batch is built and handed to the worker, and
// the tick returns without waiting for the network.
void BM_AnalyticsTickMainThread(benchmark::State& state) {
    const BenchAnalyticsHome home;
    sv::SetMainThread();
    auto owned = std::make_unique<BenchMainQueue>();
    BenchMainQueue* queue = owned.get();
    SVMainThreadQueue::GetInstance(std::move(owned));
    ::setenv(sv::analytics::kEndpointVariable, "http://127.0.0.1:9/2/httpapi", 1);
    ::setenv(sv::analytics::kApiKeyVariable, "0123456789abcdef0123456789abcdef", 1);
    for (auto _ : state) {
        state.PauseTiming();
        SVAnalytics service;
        service.Enable();
        for (int i = 0; i < 100; ++i)
            service.QueueEvent({{sv::analytics::kName, "Writing Activity"}, {sv::analytics::kProperties, "{}"}});
        state.ResumeTiming();
        service.TakeAction();
        state.PauseTiming();
        if (!service.IsUploading())
            state.SkipWithError("no upload was started");
        while (service.IsUploading())
            if (!queue->RunOne())
                std::this_thread::yield();
        service.Disable();
        state.ResumeTiming();
    }
    SVMainThreadQueue::Reset();
    ::unsetenv(sv::analytics::kEndpointVariable);
    ::unsetenv(sv::analytics::kApiKeyVariable);
}
BENCHMARK(BM_AnalyticsTickMainThread)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
