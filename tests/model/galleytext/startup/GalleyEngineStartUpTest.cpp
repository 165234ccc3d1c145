#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include "core/kernel/SVException.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "support/SVFreshProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(GalleyEngineStartUpTest, StartsOnceAndShutsDownOnlyWhatRunsWithNoTextLeft)
{
    SVInFreshProcess([] {
        GalleyEngineShutDown(); // whatever the test program started
        ASSERT_FALSE(GalleyEngine::IsStarted());
        GalleyEngineShutDown(); // without a start-up: nothing
        EXPECT_FALSE(GalleyEngine::IsStarted());

        GalleyEngineStartUp();
        ASSERT_TRUE(GalleyEngine::IsStarted());
        engine_globals* globals = GalleyEngine::GetGlobals();
        memory_manager* manager = GalleyEngine::GetMemoryManager();
        GalleyEngineStartUp(); // a second start-up: nothing
        EXPECT_EQ(GalleyEngine::GetGlobals(), globals);
        EXPECT_EQ(GalleyEngine::GetMemoryManager(), manager);

        {
            GalleyEngine::LiveWrapper text;
#ifndef NDEBUG
            EXPECT_THROW(GalleyEngineShutDown(), SVAssert);
#else
            GalleyEngineShutDown();
#endif
            EXPECT_EQ(GalleyEngine::GetGlobals(), globals) << "a live text keeps the engine";
        }
        GalleyEngineShutDown();
        EXPECT_FALSE(GalleyEngine::IsStarted());
        EXPECT_EQ(GalleyEngine::GetGlobals(), nullptr);
    });
}

} // namespace
