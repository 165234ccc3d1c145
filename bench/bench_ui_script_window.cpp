// The script window over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h's
// reading, here into a platform script document), checked to reach its page count before anything
// is timed, on the offscreen platform:
// - BM_OpenScriptWindow120Pages: the window controller and the window object made for the
//   document, the split view with its script panel in place, the window shown at 1200 × 900 and
//   its first page painted (target 150 ms; closing it is not timed);
// - BM_FocusModeEnterLeave/0 and /1: focus mode entered (full screen, the Arcway strip and the
//   rulers away, the panel laid out and painted again) and left (all of it back), each way timed
//   on its own (target 50 ms each; the other way is not timed). No window manager animates here.
#include "BenchCommandApp.h"
#include "BenchPlatformScript.h"

#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/SCSPDocument.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/split/SCSplitView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The window of the document, shown and painted; null when it could not be made.
std::unique_ptr<SCWindow> OpenWindow(SCSPDocument& document) {
    std::unique_ptr<SCWindow> window = SCSPWindow::MakeWindow(document);
    auto* object = dynamic_cast<SCSPWindow*>(window.get());
    if (!object || !object->GetMacSplitView() || !object->GetMacSplitView()->GetFirstPanel())
        return nullptr;
    QWidget* shown = object->GetMainWindow();
    shown->resize(1200, 900);
    shown->show();
    QApplication::processEvents();
    shown->repaint();
    return window;
}

void BM_OpenScriptWindow120Pages(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SCSPDocument* document = bench_generated::PlatformScript120Pages();
    if (!document) {
        state.SkipWithError("the generated script did not open with its 120 pages");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<SCWindow> window = OpenWindow(*document);
        state.PauseTiming();
        const bool sound = window != nullptr;
        window.reset();
        Settle();
        state.ResumeTiming();
        if (!sound) {
            state.SkipWithError("the window did not open with its script panel");
            break;
        }
    }
}
BENCHMARK(BM_OpenScriptWindow120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FocusModeEnterLeave(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SCSPDocument* document = bench_generated::PlatformScript120Pages();
    std::unique_ptr<SCWindow> window = document ? OpenWindow(*document) : nullptr;
    auto* object = dynamic_cast<SCSPWindow*>(window.get());
    auto* controller = object ? dynamic_cast<SCScriptWindowController*>(object->GetController()) : nullptr;
    if (!controller) {
        state.SkipWithError("the window did not open with its script panel");
        return;
    }
    Settle();
    const bool timeEntering = state.range(0) == 0;
    const SVDisplayModeMgr::Holder& modes = SVDisplayModeMgr::GetInstance();
    auto toggle = [controller] {
        controller->ToggleDistractionFreeMode();
        QApplication::processEvents();
        controller->GetMainWindow()->repaint();
    };
    for (auto _ : state) {
        if (!timeEntering)
            state.PauseTiming();
        toggle();
        const bool entered = modes->IsModeActive(object->GetSPText(), SVDisplayMode::kDistractionFree) &&
                             controller->GetMainWindow()->isFullScreen();
        if (timeEntering)
            state.PauseTiming();
        else
            state.ResumeTiming();
        toggle();
        const bool left = !modes->IsModeActive(object->GetSPText(), SVDisplayMode::kDistractionFree) &&
                          !controller->GetMainWindow()->isFullScreen();
        if (timeEntering) {
            Settle();
            state.ResumeTiming();
        }
        if (!entered || !left) {
            state.SkipWithError("focus mode did not enter and leave");
            break;
        }
    }
    window.reset();
    Settle();
}
BENCHMARK(BM_FocusModeEnterLeave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
