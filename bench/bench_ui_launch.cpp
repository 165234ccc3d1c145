// A second start's hand-over to the running program through the instance channel, without the
// process start: the lock, the connection, one "open" message and its acknowledgement. The
// running program listens on a thread of its own with its event loop, as the main thread of a
// running program serves it.
#include "BenchTempFolder.h"

#include "ui/app/launch/SCInstanceChannel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

void BM_SecondInstanceForward(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    const BenchTempFolder folder("scrivora-channel");
    ::chmod(folder.Path().c_str(), 0700);
    std::atomic<int> received = 0;
    std::atomic<QEventLoop*> serving = nullptr;
    // Qt serves sockets only on threads it started.
    std::unique_ptr<QThread> primary(QThread::create([&] {
        SCInstanceChannel channel(folder.Path().string(), [&](const std::string&) { ++received; });
        if (channel.Start({}) != SCInstanceChannel::Role::kPrimary)
            std::abort();
        QEventLoop loop;
        serving = &loop;
        loop.exec();
    }));
    primary->start();
    while (!serving)
        std::this_thread::yield();
    for (auto _ : state) {
        SCInstanceChannel second(folder.Path().string(), nullptr);
        if (second.Start({"open /home/writer/Scripts/Pilot.svx"}) != SCInstanceChannel::Role::kForwarded) {
            state.SkipWithError("the running program did not take the file");
            break;
        }
    }
    QMetaObject::invokeMethod(serving.load(), "quit", Qt::QueuedConnection);
    primary->wait();
    if (received != static_cast<int>(state.iterations()))
        state.SkipWithError("a forwarded file did not arrive");
}
BENCHMARK(BM_SecondInstanceForward)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
