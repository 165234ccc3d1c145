#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "galley/GalleyTestFonts.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

namespace {

// The values the program's start-up handed to the engine accessor; null until a test started it.
struct Started {
    memory_manager* manager = nullptr;
    engine_globals* globals = nullptr;
};

Started& TheEngine()
{
    static Started started;
    return started;
}

// Shuts the engine down after the last test, when a test started it and every text is gone.
class EngineEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        Started& engine = TheEngine();
        if (!engine.globals)
            return;
        GalleyEngineReleaseCaches();
        const int live = GalleyEngine::GetLiveWrapperCount();
        EXPECT_EQ(live, 0) << "text objects outlive the engine";
        if (live != 0)
            return;
        GalleyEngine::Set(engine.manager, engine.globals);
        GalleyEngineShutDown();
        engine = Started{};
    }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

void GalleyEngineTestStartUp::Ensure()
{
    Started& engine = TheEngine();
    if (engine.globals && GalleyEngine::GetGlobals() == engine.globals)
        return;
    GalleyTestFonts::Load();
    GalleyEngineStartUp(); // nothing while the engine runs
    // Still not started: the engine runs, but a test that handed the accessor values of its own
    // took them away again.
    if (!GalleyEngine::IsStarted() && engine.globals)
        GalleyEngine::Set(engine.manager, engine.globals);
    engine = Started{GalleyEngine::GetMemoryManager(), GalleyEngine::GetGlobals()};
}
