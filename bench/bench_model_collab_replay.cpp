// What a remote keystroke costs at a receiver on the generated 120-page script: a replayed
// "CharTyped" at page 60 against the same keystroke typed locally, the scene-list rebuild every
// replay ends with, the sequencer's mapping of a request over 1,000 log records and of 1,000
// requests made against one old sequence, and 1,000 remote edits applied in a row (the longest
// single replay is reported as the stall).
#include "BenchGeneratedScript.h"

#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVCollabEditRecord.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// The receiver: a writer whose controller replays every command (a host that has not shared
// yet sends nothing), with the script text's collaboration delegate attached.
struct Receiver {
    SVCollabContext context;
    std::shared_ptr<SVCollabController> controller;
    std::shared_ptr<SVSPDocument> document;
    std::unique_ptr<SVSPTextCollabCommandDelegate> delegate;
    bool loaded = false;

    Receiver()
    {
        // The generated script's path starts the text engine before the document is made.
        loaded = !bench_generated::Script120PagesPath().empty();
        document = std::make_shared<SVSPDocument>();
        loaded = loaded && bench_generated::LoadScript120Pages(*document);
        context.hostFlag = true;
        controller = context.GetController();
        controller->SetUser("Bench", SVColor(), "writer-bench");
        SVCollabLock lock;
        lock.document = document;
        controller->SetLock(0, lock);
        delegate = std::make_unique<SVSPTextCollabCommandDelegate>(Text(), controller);
        delegate->DidStartSession();
    }
    ~Receiver()
    {
        delegate->WillEndSession();
        controller->SetLock(0, SVCollabLock{});
    }
    SVSPText& Text() const { return *document->GetScriptText(); }
    int Middle() const { return Text().GetTextSize() / 2; }
};

Receiver& TheReceiver()
{
    static Receiver receiver;
    return receiver;
}

SVCollabPacket Command(const SVStreamObject& token, int at, std::uint64_t sequence)
{
    SVCollabPacket packet("command", SVCollabCommandFrame::Encode({at, at, false}, 0, sequence, token), 2);
    packet.SetSender(0);
    return packet;
}

void TypeLocally(SVSPText& text, const char* key)
{
    text.HandleKeyEvent(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), key, false, SVKey::FromText(key)));
}

// A character typed and taken back by Backspace, in the text's own key handling.
void BM_CollabLocalCharTyped(benchmark::State& state)
{
    Receiver& r = TheReceiver();
    if (!r.loaded) {
        state.SkipWithError("no generated script");
        return;
    }
    r.delegate->WillEndSession();
    const int at = r.Middle();
    for (auto _ : state) {
        r.Text().SetSelection(SVRangeSpec(at, at), false);
        TypeLocally(r.Text(), "x");
        r.Text().HandleKeyEvent(SVKeyEvent(SVKey("Delete")));
    }
    r.delegate->DidStartSession();
}
BENCHMARK(BM_CollabLocalCharTyped)->Unit(benchmark::kMicrosecond);

// The same pair arriving as two "CharTyped" commands at page 60, through the frame, the
// sender checks, the selection swap, the key road and the scene-list rebuild.
void BM_CollabReplayedCharTyped(benchmark::State& state)
{
    Receiver& r = TheReceiver();
    if (!r.loaded) {
        state.SkipWithError("no generated script");
        return;
    }
    const int at = r.Middle();
    const sv::sptext::CharTypedToken typed(nullptr, kRemoteCommandCharTyped, true, false, false, false, SVString("x"),
                                           SVFontDesc(), SVString(""));
    const sv::sptext::CharTypedToken back(nullptr, kRemoteCommandCharTyped, true, false, false, false,
                                          SVString("Delete"), SVFontDesc(), SVString(""));
    for (auto _ : state) {
        r.delegate->HandleCommandPacket(Command(typed, at, r.delegate->GetEditLog().size()));
        r.delegate->HandleCommandPacket(Command(back, at + 1, r.delegate->GetEditLog().size()));
    }
}
BENCHMARK(BM_CollabReplayedCharTyped)->Unit(benchmark::kMicrosecond);

// The rebuild of the scene list that follows every replayed command.
void BM_CollabSceneListRebuild(benchmark::State& state)
{
    Receiver& r = TheReceiver();
    if (!r.loaded) {
        state.SkipWithError("no generated script");
        return;
    }
    for (auto _ : state)
        r.Text().GetScript()->ForceBuildSceneList();
}
BENCHMARK(BM_CollabSceneListRebuild)->Unit(benchmark::kMicrosecond);

SVCollabEditLog TypingLog(int records)
{
    SVCollabEditLog log;
    for (int i = 0; i < records; ++i)
        log.push_back({{5000 + i, 5000 + i, false}, 1, -1, 0});
    return log;
}

// One request mapped over the 1,000 records its writer had not seen.
void BM_CollabMapOver1000Records(benchmark::State& state)
{
    const SVCollabEditLog log = TypingLog(1000);
    SVGenericRange<int> range{9000, 9010, false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(range = sv::collab::MapOverEditLog(log, 0, {9000, 9010, false}, 7));
    }
}
BENCHMARK(BM_CollabMapOver1000Records)->Unit(benchmark::kMicrosecond);

// A typing burst of 1,000 requests made against one old sequence: each maps over the records
// its predecessors left (the sequencer logs every one).
void BM_Collab1000RequestsOneOldSequence(benchmark::State& state)
{
    for (auto _ : state) {
        SVCollabEditLog log;
        for (int i = 0; i < 1000; ++i) {
            const SVGenericRange<int> at = sv::collab::MapOverEditLog(log, 0, {9000, 9000, false}, 7);
            log.push_back({{at.start, at.start, false}, 1, -1, 0});
        }
        benchmark::DoNotOptimize(log.back());
    }
}
BENCHMARK(BM_Collab1000RequestsOneOldSequence)->Unit(benchmark::kMillisecond);

// 1,000 remote characters replayed in a row at page 60, then taken back by one deletion; the
// longest single replay is the stall.
void BM_Collab1000RemoteEdits(benchmark::State& state)
{
    Receiver& r = TheReceiver();
    if (!r.loaded) {
        state.SkipWithError("no generated script");
        return;
    }
    const int at = r.Middle();
    const sv::sptext::CharTypedToken typed(nullptr, kRemoteCommandCharTyped, true, false, false, false, SVString("y"),
                                           SVFontDesc(), SVString(""));
    double longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            r.delegate->HandleCommandPacket(Command(typed, at + i, r.delegate->GetEditLog().size()));
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        r.Text().DeleteText(SVRangeSpec(at, at + 1000), 0);
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_Collab1000RemoteEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
