#include "core/graphics/SVDrawPrepMgr.h"

#include "core/graphics/SVNullPaintSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A pane that records its calls.
class RecordingPane : public SVDrawPrepMgr {
public:
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(std::make_unique<SVNullPaintSurface>()); }
    void BeginDrawing() override { log += "B"; }
    void EndDrawing() override {
        log += "E";
        if (endThrows)
            throw std::runtime_error("focus lost");
    }
    void WillBeginDrawing() override { log += "W"; }
    void DidEndDrawing() override { log += "D"; }
    void DrawingFailed(const std::string& what) override {
        failures.push_back(what);
        if (reportThrows)
            throw std::logic_error("no log");
    }
    std::string log;
    std::vector<std::string> failures;
    bool endThrows = false;
    bool reportThrows = false;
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

// A failing operation is taken off the queue and reported once, so that it does not throw again
// on every drawing pass (through the view's paint event); the operations after it still run.
TEST(SVDrawPrepMgr, AFailingOperationIsReportedOnceAndTheRestRun) {
    RecordingPane pane;
    int runs = 0;
    pane.AddDrawOperation([&runs](SVDrawPrepMgr&) {
        ++runs;
        throw std::runtime_error("draw failed");
    });
    pane.AddDrawOperation({});
    pane.AddDrawOperation([&runs](SVDrawPrepMgr&) { runs += 10; });
    EXPECT_NO_THROW(pane.RunDrawOperations());
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(pane.GetDrawOperationCount(), 0u);
    ASSERT_EQ(pane.failures.size(), 2u);
    EXPECT_NE(pane.failures[0].find("draw failed"), std::string::npos);
    EXPECT_NE(pane.failures[1].find("empty"), std::string::npos);
    pane.RunDrawOperations(); // the next pass: nothing runs again
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(pane.failures.size(), 2u);

    pane.AddDrawOperation([&runs](SVDrawPrepMgr&) { ++runs; });
    pane.ClearDrawOperations();
    pane.RunDrawOperations();
    EXPECT_EQ(runs, 11);
}

// A guard's end of drawing that throws is reported, not thrown out of the destructor (which
// would end the program); a reporting hook that throws in turn is not heard either.
TEST(SVDrawPrepMgr, AGuardReportsAThrowingEndOfDrawing) {
    RecordingPane pane;
    pane.endThrows = true;
    EXPECT_NO_THROW({ SVDrawPrepGuard guard(&pane, true); });
    ASSERT_EQ(pane.failures.size(), 1u);
    EXPECT_NE(pane.failures[0].find("focus lost"), std::string::npos);
    pane.reportThrows = true;
    EXPECT_NO_THROW({ SVDrawPrepGuard guard(&pane, true); });
    pane.AddDrawOperation({});
    EXPECT_NO_THROW(pane.RunDrawOperations());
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
