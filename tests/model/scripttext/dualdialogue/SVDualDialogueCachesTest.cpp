#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"

#include "support/runtime/SVFreshProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The engine's shut-down clears the dual-dialogue caches from an exit handler registered before
// the caches are first used (as the fuzz targets and the program do); the caches must still be
// there when it runs, which the sanitizers check as the fresh process exits.
TEST(SVDualDialogueCaches, AnExitHandlerRegisteredBeforeTheirFirstUseStillClearsThem)
{
    SVInFreshProcess([] {
        std::atexit([] {
            SVDualDialogueMeasureCache::Clear();
            SVDualDialogueColumns::Clear();
        });
        SVDualDialogueMeasureCache::Key key;
        key.record = 1;
        SVDualDialogueMeasureCache::Store(key, std::make_shared<SVDualDialogueMeasureCache::Measured>());
        SVDualDialogueColumns::Clear();
        EXPECT_EQ(SVDualDialogueMeasureCache::GetSize(), 1);
    });
}

} // namespace
