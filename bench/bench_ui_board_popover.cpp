// The popover of the board items stacked under a point, over Qt, offscreen, on the real Plotwall of
// a script whose ten titled beats lie on top of one another, each with its page goal, shown in a
// 1440 × 900 window:
// - BM_ItemBoxPopover10: the click presentation of the stack: the ten beats sorted by page, a box
//   made for each with its controls bound to the beat's attributes, laid out in the popup and
//   shown with its first paint (target 10 ms); closing it again is not timed.
#include "BenchCommandApp.h"
#include "BenchSceneScript.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/boards/SCBoardView.h"
#include "ui/boards/popover/SCItemBoxPopoverController.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

namespace {

void BM_ItemBoxPopover10(benchmark::State& state)
{
    BenchQtApplication();
    sv::platform::InstallGraphics();
    sv::ui::InstallItemBoxTextControls();
    SVBeatDisplayBoard::RegisterBoardKind();
    const std::unique_ptr<SVScript> script = MakeBenchScenes(1);
    const auto board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0));
    if (!board) {
        state.SkipWithError("no Plotwall");
        return;
    }
    if (!board->IsInitialized())
        board->InitFromScript();
    board->SetSnapToGrid(false);
    const SVGenericRect<int> spot{100, 100, 240, 100};
    std::set<SVUUID> stacked;
    for (int i = 0; i < 10; ++i) {
        const SVUUID id = board->CreateItemInRect(spot, SVItemType::Beat, SVUUID::Generate());
        if (const std::shared_ptr<SVListItem> item = board->FindListItem(id)) {
            item->FindAttribute(sv::attributes::Title)->SetValue("Stacked beat " + std::to_string(i + 1));
            item->FindAttribute(sv::attributes::PageGoal)->SetValue(static_cast<double>((i * 7) % 10));
        }
        if (const std::shared_ptr<SVItem> shown = board->FindItem(id))
            shown->EndEditing();
        stacked.insert(id);
    }
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new SCBoardView(board, &window);
    layout->addWidget(view);
    window.resize(1440, 900);
    if (!BenchShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto* popover = new SCItemBoxPopoverController(&window);
    const std::weak_ptr<SVDisplayBoard> weak = board;
    const auto source = [&] {
        return SVItemBoxPopoverDatasource{weak, [&stacked] { return stacked; }, [spot] { return spot; }, {}};
    };
    for (auto _ : state) {
        popover->showPopoverInView(view->viewport(), 3, source());
        QApplication::processEvents();
        state.PauseTiming();
        const bool shown = popover->isShown() && popover->boxes().size() == stacked.size();
        popover->closePopover();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the stack did not show");
            break;
        }
    }
}
BENCHMARK(BM_ItemBoxPopover10)->Unit(benchmark::kMillisecond);

} // namespace
