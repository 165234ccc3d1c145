// Live collaboration between writers of one session, each with its own controller, through the
// tests' loopback router over TLS: one leg of a holder's command to a guest, a guest's keystroke
// through the host back into its own copy, the end of a session with a router that answers, and
// the chat window's transcript taking a thousand lines.

#include "BenchProjectFonts.h"
#include "BenchScriptSetUp.h"

#include "collab/support/CollabPeer.h"
#include "collab/support/CollabRouter.h"
#include "model/collab/chat/SVCollabTranscript.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/document/SVScrivoraCollabDelegate.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/PumpMainUntil.h"
#include "ui/collab/SCCollabChatController.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The guest's document side: opens the script it is sent, and stamps each command's arrival.
class StampingDelegate : public SVCollabControllerDelegate {
public:
    bool OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId, SVXMLDocument* xml) override {
        if (!xml)
            return false;
        opened = std::make_shared<SVSPDocument>();
        xml->Load(*opened, std::string());
        SVCollabLock lock;
        lock.document = opened;
        controller.SetLock(lockId, lock);
        return true;
    }
    void HandlePacket(SVCollabController&, const SVCollabPacket&) override {
        arrived = Clock::now();
        ++count;
    }
    Clock::time_point arrived;
    std::atomic<int> count{0};
    std::shared_ptr<SVSPDocument> opened;
};

// A writer's context as the benchmarks run it: quiet timings and one program version.
std::unique_ptr<SVCollabContext> BenchContext() {
    auto context = std::make_unique<SVCollabContext>();
    context->timings = QuietTimings();
    context->versionText = [] { return std::string("13.3.4"); };
    return context;
}

// Gives the controller its delegate and makes it the writer of the name at the router's address;
// answers the delegate.
template <class Delegate>
Delegate* ConnectWriter(SVCollabController& controller, const std::string& name, std::unique_ptr<Delegate> made) {
    Delegate* delegate = made.get();
    controller.SetDelegate(std::move(made));
    controller.ResetSession();
    controller.SetUser(name, SVColor(), "writer-" + name);
    controller.GetServerAddress() = CollabRouter::Get().GetAddress();
    return delegate;
}

// One writer with the router's address.
struct Writer {
    explicit Writer(const std::string& name) : context(BenchContext()) {
        controller = context->GetController();
        delegate = ConnectWriter(*controller, name, std::make_unique<StampingDelegate>());
    }
    ~Writer() {
        controller->StopWorkers();
        controller->EndSession(false, true);
    }
    std::unique_ptr<SVCollabContext> context;
    std::shared_ptr<SVCollabController> controller;
    StampingDelegate* delegate = nullptr;
};

// A host and a guest in one session, the test's thread their main thread.
struct Session {
    Session() : host("Hana"), guest("Anna") {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        document = std::make_shared<SVSPDocument>();
        host.context->hostFlag = true;
        host.controller->StartSession(true, nullptr, document, false, nullptr);
        ready = Pump([&] { return host.controller->IsJoined() && !host.controller->GetRoomID().empty(); });
        guest.controller->SetRoomID(host.controller->GetRoomID());
        guest.controller->StartSession(false, nullptr, nullptr, false, nullptr);
        ready = ready && Pump([&] { return guest.controller->IsJoined() && guest.controller->IsDocumentReady(); });
    }
    bool Pump(const std::function<bool()>& until) { return PumpMainUntil(*mainThread, until, std::chrono::seconds(10)); }

    ScopedManualMainThreadQueue mainThread;
    SVScopedDialogFactory<> dialogs;
    Writer host;
    Writer guest;
    std::shared_ptr<SVSPDocument> document;
    bool ready = false;
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// One "command" of 100 bytes from the holder to the guest, one in flight at a time: from the
// holder's send to the guest's document side.
void BM_CollabSessionHolderToGuestLeg(benchmark::State& state) {
    if (CollabRouter::IsNodeMissing() || !CollabRouter::GetFailure().empty()) {
        state.SkipWithError("the collaboration router cannot run");
        return;
    }
    Session session;
    if (!session.ready) {
        state.SkipWithError("the session did not start");
        return;
    }
    std::vector<double> legs;
    const std::string payload(100, 'k');
    for (auto _ : state) {
        const int before = session.guest.delegate->count.load();
        const Clock::time_point sent = Clock::now();
        session.host.controller->HandlePacket(SVCollabPacket(SVCollabPacketTypes::kCommand, payload, 2));
        if (!session.Pump([&] { return session.guest.delegate->count.load() > before; })) {
            state.SkipWithError("a command did not arrive");
            return;
        }
        legs.push_back(std::chrono::duration<double, std::milli>(session.guest.delegate->arrived - sent).count());
    }
    state.counters["p50_ms"] = Percentile(legs, 0.5);
    state.counters["p99_ms"] = Percentile(legs, 0.99);
}
BENCHMARK(BM_CollabSessionHolderToGuestLeg)->Iterations(2000)->Unit(benchmark::kMillisecond);

// A writer with the program's document side of a session (its collaboration delegate, received
// scripts read whole and kept without windows), counting the commands it replays.
class CountingDelegate : public SVScrivoraCollabDelegate {
public:
    using SVScrivoraCollabDelegate::SVScrivoraCollabDelegate;
    void HandlePacket(SVCollabController& controller, const SVCollabPacket& packet) override {
        SVScrivoraCollabDelegate::HandlePacket(controller, packet);
        ++commands;
    }
    int commands = 0;
};

struct TextWriter {
    explicit TextWriter(const std::string& name) : context(BenchContext()) {
        context->localWriter = [name] { return SVWriter(name, SVColor(), "writer-" + name); };
        controller = context->GetController();
        delegate = ConnectWriter(*controller, name, std::make_unique<CountingDelegate>(controller));
    }
    ~TextWriter() {
        controller->StopWorkers();
        controller->EndSession(false, true);
        controller->StopPacketProcessing();
        controller->SetDelegate(nullptr);
    }
    // The session's copy of the script; null before it has one.
    SVSPText* Text() const {
        const SVCollabLock* control = controller->FindLock(0);
        const auto document = control ? std::dynamic_pointer_cast<SVSPDocument>(control->document.lock()) : nullptr;
        return document ? document->GetScriptText().get() : nullptr;
    }
    std::unique_ptr<SVCollabContext> context;
    std::shared_ptr<SVCollabController> controller;
    CountingDelegate* delegate = nullptr;
};

// Runs the main thread's tasks until the condition holds, at most ten seconds, without sleeping:
// a sleep between empty rounds would add its length to what is measured.
bool Spin(ManualMainThreadQueue& queue, const std::function<bool()>& until) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (!until()) {
        if (queue.RunPending() == 0)
            std::this_thread::yield();
        if (Clock::now() > end)
            return false;
    }
    return true;
}

// A guest's keystroke, one at a time: from the key to the guest's own copy showing it, through
// the router to the host, which replays it in its script and relays it, and back through the
// router to the guest, which replays the relay. Host and guest share the benchmark's main thread.
void BM_CollabSessionGuestHostGuestKeystroke(benchmark::State& state) {
    if (CollabRouter::IsNodeMissing() || !CollabRouter::GetFailure().empty()) {
        state.SkipWithError("the collaboration router cannot run");
        return;
    }
    ScopedManualMainThreadQueue mainThread;
    SVScopedDialogFactory<> dialogs;
    {
        // The script first: it starts the engine the documents need.
        std::unique_ptr<SVScript> script = MakeBenchScript();
        auto document = std::make_shared<SVSPDocument>();
        document->SetScript(std::move(script));
        document->GetScriptText()->SetSVText(u"INT. HOUSE - DAY", SVRangeSpec(0, 0), false, false);
        TextWriter host("Hana");
        TextWriter guest("Anna");
        host.context->hostFlag = true;
        host.controller->StartSession(true, nullptr, document, false, nullptr);
        bool ready = Spin(*mainThread, [&] { return host.controller->IsJoined() && !host.controller->GetRoomID().empty(); });
        guest.controller->SetRoomID(host.controller->GetRoomID());
        guest.controller->StartSession(false, nullptr, nullptr, false, nullptr);
        // The guest's edits go once the host's first command gave its copy a sequence.
        ready = ready && Spin(*mainThread, [&] {
                    return guest.controller->IsJoined() && guest.Text() && guest.delegate->commands > 0;
                });
        if (!ready) {
            state.SkipWithError("the session did not start");
            return;
        }
        SVSPText& text = *guest.Text();
        std::vector<double> trips;
        for (auto _ : state) {
            const int before = text.GetTextSize();
            const Clock::time_point pressed = Clock::now();
            text.SetSelection(SVRangeSpec(before, before), false);
            text.HandleKeyEvent(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), "k", false, SVKey::FromText("k")));
            if (!Spin(*mainThread, [&] { return text.GetTextSize() > before; })) {
                state.SkipWithError("a keystroke did not come back");
                return;
            }
            trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
            // The script stays one short line.
            if (before > 200) {
                text.SetSelection(SVRangeSpec(16, text.GetTextSize()), false);
                text.HandleKeyEvent(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), std::string(), false,
                                               SVKey("Delete")));
                Spin(*mainThread, [&] { return text.GetTextSize() <= 16; });
            }
        }
        state.counters["p50_ms"] = Percentile(trips, 0.5);
        state.counters["p99_ms"] = Percentile(trips, 0.99);
    }
    mainThread->RunPending();
}
BENCHMARK(BM_CollabSessionGuestHostGuestKeystroke)->Iterations(2000)->Unit(benchmark::kMillisecond);

// The host ends a session of two writers while the router answers: the time the main thread is
// held.
void BM_CollabSessionEndSession(benchmark::State& state) {
    if (CollabRouter::IsNodeMissing() || !CollabRouter::GetFailure().empty()) {
        state.SkipWithError("the collaboration router cannot run");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        if (!session->ready) {
            state.SkipWithError("the session did not start");
            return;
        }
        state.ResumeTiming();
        session->host.controller->EndSession(false, false);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CollabSessionEndSession)->Iterations(10)->Unit(benchmark::kMillisecond);

// A thousand chat lines appended to the chat window's transcript.
void BM_CollabChatAppendThousandLines(benchmark::State& state) {
    SVCollabTranscript transcript;
    const auto entry = transcript.Chat("Anna", "The harbour scene runs long: cut the second walk along the sea wall.");
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<SCCollabChatController>(nullptr);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            window->AppendEntry(*entry);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CollabChatAppendThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CollabRouter::Shutdown();
    return 0;
}
