// The script window with its boards over the 120-page script bench/gen_svx writes, on the
// offscreen platform, the script read into a platform script document of its own with the
// Arcway and the Plotwall registered (and the Plotwall given 120 beats) before anything is timed:
// - BM_OpenScriptWindowWithBoards120Pages: the window controller and the window object made for
//   the document with the Arcway strip's board view in place, the split view with its script
//   panel, the window shown at 1200 × 900 with the strip, and the first paint of the window
//   (target 150 ms; closing it is not timed).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"
#include "BenchScriptWindow.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardCommands.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCSPDocument.h"
#include "ui/boards/SCArcwayStripView.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The generated script with its boards, once for the process; null when it did not open with its
// 120 pages and its boards.
SCSPDocument* BoardsScript120Pages() {
    static const std::unique_ptr<SCSPDocument> document = []() -> std::unique_ptr<SCSPDocument> {
        if (bench_generated::Script120PagesPath().empty())
            return nullptr;
        SVArcwayDisplayBoard::RegisterBoardKind();
        SVBeatDisplayBoard::RegisterBoardKind();
        sv::boards::InstallBoardCommands();
        auto made = std::make_unique<SCSPDocument>(nullptr, SVSPDocument::ForLoading());
        const bool loaded = bench_generated::LoadScript120Pages(*made->GetSPDocument());
        // The scripts of the other benchmarks are made without boards, as before.
        SVScriptBoardKinds::Unregister(0);
        SVScriptBoardKinds::Unregister(1);
        if (!loaded)
            return nullptr;
        SVScript* script = made->GetSPDocument()->GetScript();
        script->SetScriptLoaded();
        if (made->GetSPDocument()->GetScriptText()->CountPages(0) < 120)
            return nullptr;
        const auto plotwall = std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0));
        const std::shared_ptr<SVDisplayBoard> arcway = script->GetBoard(0, 0);
        if (!plotwall || !arcway)
            return nullptr;
        if (!plotwall->IsInitialized())
            plotwall->InitFromScript();
        if (!arcway->IsInitialized())
            arcway->InitFromScript();
        for (int n = 0; n < 120; ++n) {
            const SVGenericRect<int> rect{100 + (n % 12) * 300, 100 + (n / 12) * 160, 240, 100};
            const SVUUID id = plotwall->CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
            if (const std::shared_ptr<SVListItem> item = plotwall->FindListItem(id))
                item->FindAttribute(sv::attributes::Title)->SetValue("Beat " + std::to_string(n + 1));
        }
        return made;
    }();
    return document.get();
}

void BM_OpenScriptWindowWithBoards120Pages(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    sv::platform::InstallGraphics();
    SCSPDocument* document = BoardsScript120Pages();
    if (!document) {
        state.SkipWithError("the generated script did not open with its 120 pages and its boards");
        return;
    }
    sv::ui::InstallBoardViews();
    if (const auto& prefs = SVAppPrefs::GetInstance())
        prefs->SetShowArcway(true);
    for (auto _ : state) {
        std::unique_ptr<SCWindow> window = bench_window::OpenWindow(*document);
        state.PauseTiming();
        auto* object = dynamic_cast<SCSPWindow*>(window.get());
        auto* controller = object ? dynamic_cast<SCScriptWindowController*>(object->GetController()) : nullptr;
        QWidget* strip = controller ? controller->GetArcwayStrip() : nullptr;
        const bool sound = strip && strip->isVisible() && strip->findChild<SCArcwayStripView*>();
        window.reset();
        bench_window::Settle();
        state.ResumeTiming();
        if (!sound) {
            state.SkipWithError("the window did not open with its Arcway strip");
            break;
        }
    }
    sv::ui::ReleaseBoardViews();
}
BENCHMARK(BM_OpenScriptWindowWithBoards120Pages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
