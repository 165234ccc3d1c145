/*
 * Checks the process-wide state of the engine accessor: the two pointers it hands out and its
 * count of live wrappers. Other tests share that state, so the pointers are put back and counts
 * are compared with the value found at the start.
 */
#include "model/galleytext/base/GalleyEngine.h"

#include <gtest/gtest.h>

TEST(GalleyEngineTest, HoldsTheValuesStartUpHandsOver)
{
    memory_manager* const previousManager = GalleyEngine::GetMemoryManager();
    engine_globals* const previousGlobals = GalleyEngine::GetGlobals();
    memory_manager manager{};
    engine_globals globals{};
    GalleyEngine::Set(&manager, &globals);
    EXPECT_TRUE(GalleyEngine::IsStarted());
    EXPECT_EQ(GalleyEngine::GetMemoryManager(), &manager);
    EXPECT_EQ(GalleyEngine::GetGlobals(), &globals);
    GalleyEngine::Set(nullptr, nullptr);
    EXPECT_FALSE(GalleyEngine::IsStarted());
    EXPECT_EQ(GalleyEngine::GetGlobals(), nullptr);
    // Without this, later tests would find the engine not started.
    GalleyEngine::Set(previousManager, previousGlobals);
}

TEST(GalleyEngineTest, CountsLiveWrappersAndNeverGoesBelowZero)
{
    const int before = GalleyEngine::GetLiveWrapperCount();
    {
        GalleyEngine::LiveWrapper first;
        GalleyEngine::LiveWrapper copy(first);
        EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), before + 2);
        // Assignment makes no new wrapper, so the count stays.
        copy = first;
        EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), before + 2);
    }
    EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), before);
    // With wrappers alive elsewhere, the extra lowering would spoil their count, so the floor is
    // tried only from zero.
    if (before == 0) {
        GalleyEngine::LowerLiveWrapperCount();
        EXPECT_EQ(GalleyEngine::GetLiveWrapperCount(), 0);
    }
}
