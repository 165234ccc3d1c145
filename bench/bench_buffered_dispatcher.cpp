// The buffered dispatcher under keystroke bursts.
//   BM_NotifyWithPendingEntries: one incoming "Text Changed" while 20 buffered entries of other
//   senders are pending. Target: 1 us per notification.
//   BM_BurstIntoOnePost: 1,000 "Text Changed" from the script text, then one tick, which posts
//   one "Buffered Text Changed Message". Target: 1 us per incoming notification.

#include "BenchCountingObserver.h"
#include "core/services/display/SVBufferedDispatcher.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVScriptInterface.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Script : public SVSubject, public SVScriptInterface {
public:
    SVSubject* GetScriptSubject() override { return this; }
    SVSubject* GetScriptTextSubject() override { return &text; }
    bool IsSceneListStale() const override { return false; }
    bool IsUpdatePending() const override { return false; }
    SVSubject text;
};

class Display : public SVDisplayMgr {
public:
    explicit Display(Script* script) : mScript(script) {}
    SVScriptInterface* GetCurrentScript() override { return mScript; }

private:
    Script* mScript;
};

struct World {
    World() {
        SVDisplayMgr::GetInstance(std::make_unique<Display>(&script));
        SVNotificationCenter::GetInstance().AddObserver(&listener, "Buffered Text Changed Message");
        SVNotificationCenter::GetInstance().AddObserver(&listener, "Buffered Refresh Navigator Message");
    }
    ~World() {
        SVNotificationCenter::GetInstance().RemoveObserver(&listener, "");
        // Display holds a plain pointer to script; this body runs before the members are
        // destroyed, so the manager is reset while script still exists.
        SVDisplayMgr::Reset();
    }
    Script script;
    BenchCountingObserver listener;
};

void BM_NotifyWithPendingEntries(benchmark::State& state) {
    World world;
    SVBufferedDispatcher dispatcher;
    // Sized once and never grown, so the sender addresses given to the dispatcher stay valid.
    std::vector<SVSubject> senders(20);
    const SVGenericMessage refresh("General Refresh Navigator");
    for (SVSubject& sender : senders)
        dispatcher.Notify(SVNotification(&refresh, &sender));
    const SVGenericMessage changed("Text Changed");
    const SVNotification incoming(&changed, &world.script.text);
    // TakeAction is not called in this benchmark, so nothing here flushes the refresh entries
    // between notifications.
    for (auto _ : state)
        dispatcher.Notify(incoming);
    benchmark::DoNotOptimize(dispatcher.IsActionPending());
}
BENCHMARK(BM_NotifyWithPendingEntries);

void BM_BurstIntoOnePost(benchmark::State& state) {
    World world;
    SVBufferedDispatcher dispatcher;
    const SVGenericMessage changed("Text Changed");
    const SVNotification incoming(&changed, &world.script.text);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            dispatcher.Notify(incoming);
        dispatcher.TakeAction();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // One post per tick is required: 50 iterations send 50,000 notifications and must leave the
    // count at 50.
    if (world.listener.count != static_cast<long>(state.iterations()))
        state.SkipWithError("a burst did not collapse into one post");
}
BENCHMARK(BM_BurstIntoOnePost);

} // namespace
