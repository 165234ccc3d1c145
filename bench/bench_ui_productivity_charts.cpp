// The writing-statistics window on its real paths (Release, offscreen Qt):
// - BM_ProductivityChartPaint: one paint of a Month chart, three pages of 31 bars each, into an
//   offscreen image through the Qt graphics, both passes (the plain pass and the one that fits the
//   Y axis to the bars in view) (target: 2 ms);
// - BM_ProductivityStatisticsWindowOpen/1 and /5: the statistics window opened over one and five
//   years of daily writing, until its chart, figures, streaks and peaks are shown, then closed
//   (targets: 50 ms and 100 ms).
// The files hold 15 writing sessions and one or two app sessions a day, ending today, written by
// the tests' generator.
#include "core/graphics/SVGraphics.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/productivity/SVProductivityClock.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityDashboardController.h"
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "support/productivity/ProductivityFixture.h"
#include "ui/productivity/SCProductivityDashboardController.h"

#include "BenchCommandApp.h"
#include "BenchProductivityYears.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <string>

namespace {


// Some years of writing up to today, whose app session has started (the first session's day).
BenchProductivityYears& Years(int years) {
    static std::set<int> started;
    BenchProductivityYears& file = BenchYearsOfWriting(years);
    if (started.insert(years).second)
        SVNotificationCenter::GetInstance().PostNotification("App Session Started");
    return file;
}

void SetUpQt() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    sv::platform::InstallGraphics();
}

void BM_ProductivityChartPaint(benchmark::State& state) {
    SetUpQt();
    BenchProductivityYears& file = Years(1);
    sv::productivity::test::QuietDashboard dashboard(*file.manager, file.database);
    dashboard.SetXAxisType(2);
    dashboard.SetYAxisType(1);
    dashboard.SetVisibleDates(0, 0);
    dashboard.SetPageWidth(700);
    // The newest page, its look-ahead and the one after it: three pages of 31 days.
    for (const double offset : {0.0, 700.0, 1400.0}) {
        dashboard.SetScrollOffset(offset);
        dashboard.EstimateVisibleDatesFromScrollPos();
        dashboard.LoadData();
    }
    dashboard.SetScrollOffset(700.0);
    if (dashboard.GetPageCache().size() < 3) {
        state.SkipWithError("the chart did not load three pages");
        return;
    }
    QImage image(780, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(image.rect())));
        dashboard.Draw(graphics, {0, 0, image.width(), image.height()}, true);
    }
    if (image.pixelColor(image.width() / 2, image.height() / 2).alpha() == 0)
        state.SkipWithError("the chart drew nothing");
}
BENCHMARK(BM_ProductivityChartPaint)->Unit(benchmark::kMicrosecond);

void BM_ProductivityStatisticsWindowOpen(benchmark::State& state) {
    SetUpQt();
    BenchProductivityYears& file = Years(static_cast<int>(state.range(0)));
    SVProductivityDashboardFactory::GetInstance(std::make_unique<SCProductivityDashboardFactory>());
    for (auto _ : state) {
        file.manager->ShowHideDashboard(0);
        const auto dashboard = file.manager->GetDashboardController();
        if (!dashboard) {
            state.SkipWithError("the window did not open");
            break;
        }
        state.PauseTiming();
        file.manager->ShowHideDashboard(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    SVProductivityDashboardFactory::GetInstance(std::make_unique<SVProductivityDashboardFactory>());
}
BENCHMARK(BM_ProductivityStatisticsWindowOpen)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
