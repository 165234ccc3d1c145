#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "galley/GalleyTestFonts.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/base/GalleyEngine.h"

namespace {

struct Engine {
    memory_manager manager{};
    engine_globals globals{};
    bool started = false;
};

Engine& TheEngine()
{
    static Engine engine;
    return engine;
}

// Shuts the engine down after the last test, when a test started it.
class EngineEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        Engine& engine = TheEngine();
        if (!engine.started)
            return;
        EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), 0) << "text objects outlive the engine";
        GalleyEngine::Set(nullptr, nullptr);
        gal_dispose_globals(&engine.globals);
        gal_dispose_memory_manager(&engine.manager);
        engine.started = false;
    }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

void GalleyEngineTestStartUp::Ensure()
{
    Engine& engine = TheEngine();
    if (!engine.started) {
        GalleyTestFonts::Load();
        gal_init_memory_manager(&engine.manager, 0);
        gal_init_globals(&engine.globals, &engine.manager);
        engine.started = true;
    }
    if (GalleyEngine::GetGlobals() != &engine.globals)
        GalleyEngine::Set(&engine.manager, &engine.globals);
}
