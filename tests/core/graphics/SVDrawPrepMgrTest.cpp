#include "core/graphics/SVDrawPrepMgr.h"

#include "core/graphics/SVNullPaintSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A pane that records its calls.
class RecordingPane : public SVDrawPrepMgr {
public:
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(std::make_unique<SVNullPaintSurface>()); }
    void BeginDrawing() override { log += "B"; }
    void EndDrawing() override { log += "E"; }
    void WillBeginDrawing() override { log += "W"; }
    void DidEndDrawing() override { log += "D"; }
    std::string log;
};

} // namespace

TEST(SVDrawPrepMgr, OperationsQueuedWhileTheQueueRunsRunInTheSamePass) {
    RecordingPane pane;
    pane.AddDrawOperation([](SVDrawPrepMgr& manager) {
        auto& self = static_cast<RecordingPane&>(manager);
        self.log += "a";
        manager.AddDrawOperation([](SVDrawPrepMgr& m) { static_cast<RecordingPane&>(m).log += "c"; });
    });
    pane.AddDrawOperation([](SVDrawPrepMgr& manager) { static_cast<RecordingPane&>(manager).log += "b"; });
    pane.RunDrawOperations();
    EXPECT_EQ(pane.log, "abc");
    EXPECT_EQ(pane.GetDrawOperationCount(), 0u);
}

TEST(SVDrawPrepMgr, AFailingOperationStaysAtTheFrontAndClearingDropsEverything) {
    RecordingPane pane;
    int runs = 0;
    pane.AddDrawOperation([&runs](SVDrawPrepMgr&) {
        ++runs;
        throw std::runtime_error("draw failed");
    });
    pane.AddDrawOperation([&runs](SVDrawPrepMgr&) { runs += 10; });
    EXPECT_THROW(pane.RunDrawOperations(), std::runtime_error);
    EXPECT_EQ(pane.GetDrawOperationCount(), 2u);
    pane.AddDrawOperation({});
    pane.ClearDrawOperations();
    pane.RunDrawOperations();
    EXPECT_EQ(runs, 1);
    pane.AddDrawOperation({});
    EXPECT_THROW(pane.RunDrawOperations(), std::bad_function_call);
    EXPECT_EQ(pane.GetDrawOperationCount(), 1u);
}

TEST(SVDrawPrepMgr, DestroyingAPaneRunsNoneOfItsOperations) {
    int runs = 0;
    {
        RecordingPane pane;
        pane.AddDrawOperation([&runs](SVDrawPrepMgr&) { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}

TEST(SVDrawPrepMgr, CountedDrawingNotifiesAtTheOutermostLevelOnly) {
    RecordingPane pane;
    SVDrawPrepMgr::BeginCountedDrawing(pane);
    SVDrawPrepMgr::BeginCountedDrawing(pane);
    EXPECT_EQ(SVDrawPrepMgr::GetDrawingCount(pane), 2);
    SVDrawPrepMgr::EndCountedDrawing(pane);
    SVDrawPrepMgr::EndCountedDrawing(pane);
    EXPECT_EQ(pane.log, "WD");
    SVDrawPrepMgr::EndCountedDrawing(pane); // unbalanced: no further notice
    EXPECT_EQ(pane.log, "WD");
    EXPECT_EQ(SVDrawPrepMgr::GetDrawingCount(pane), -1);
}

TEST(SVDrawPrepMgr, GuardsBracketOnlyWhenActiveWithAManager) {
    RecordingPane pane;
    { SVDrawPrepGuard guard(&pane, true); }
    { SVDrawPrepGuard guard(&pane, false); }
    { SVDrawPrepGuard guard(nullptr, true); }
    EXPECT_EQ(pane.log, "BE");
}
