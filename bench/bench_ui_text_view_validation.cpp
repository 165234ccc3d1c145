// The menus' validation through the script view, over the 120-page script bench/gen_svx writes
// (BenchGeneratedScript.h), checked to reach its page count before anything is timed, shown at
// 100 % in its controller in a 1200 × 900 window on the offscreen platform:
// - BM_ValidateTextViewMenus: every item of the View and Format menus (and their sub-menus) of
//   the program's menu table validated through the script view, as one opening of both menus
//   would, with 25,000 characters selected from page 60 on (target 1 ms). Each pass ends with
//   its turn of the event loop (not timed), so each one samples the selection's formats anew.
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "core/services/commands/SVCommand.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRulerView.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QAction>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

namespace {

namespace menus = sv::ui::menus;

// The View and Format menus and every sub-menu below them.
std::set<int> ViewAndFormatMenus()
{
    std::set<int> shown{menus::kViewMenu, menus::kFormatMenu};
    for (bool grew = true; grew;) {
        grew = false;
        for (const menus::MenuDef& menu : menus::Menus())
            if (shown.count(menu.parent) && shown.insert(menu.id).second)
                grew = true;
    }
    return shown;
}

// One action per item of those menus, titled and tagged as the menu bar makes it.
std::vector<std::unique_ptr<QAction>> MenuItems()
{
    const std::set<int> shown = ViewAndFormatMenus();
    std::vector<std::unique_ptr<QAction>> items;
    for (const menus::MenuRow& row : menus::MenuRows()) {
        if (!shown.count(row.menu) || !row.title || row.id == 0)
            continue;
        auto action = std::make_unique<QAction>(QString::fromUtf8(row.title));
        action->setData(row.id);
        action->setCheckable(row.checkable);
        items.push_back(std::move(action));
    }
    return items;
}

void BM_ValidateTextViewMenus(benchmark::State& state)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    const BenchCommandApp app;
    SVSPDocument* document = bench_generated::Script120Pages();
    if (!document || document->GetScriptText()->CountPages(0) < 120) {
        state.SkipWithError("the generated script did not open with its 120 pages");
        return;
    }
    auto* view = new SCScriptGalleyTextView(nullptr);
    SCGalleyTextViewController controller(view);
    controller.SetRulerView(new SCRulerView);
    controller.GetView()->resize(1200, 900);
    if (!BenchShowActive(*controller.GetView())) {
        state.SkipWithError("the window did not become active");
        return;
    }
    SVScript* script = document->GetScript();
    script->SetScriptLoaded();
    controller.InitWithText(script->GetSharedText());
    SVSPText& text = *document->GetScriptText();
    const int start = text.GetRange(SVPageRangeSpec(59)).start;
    text.SetSelection(SVRangeSpec(start, start + 25000), false);
    const SVGenericRange<int> selected = text.GetRange(sv::textinterface::range::SELECTION);
    const std::vector<std::unique_ptr<QAction>> items = MenuItems();
    if (selected.end - selected.start != 25000 || items.size() < 80) {
        state.SkipWithError("the selection or the menus are not what is measured");
        return;
    }
    int enabled = 0;
    for (auto _ : state) {
        for (const std::unique_ptr<QAction>& action : items) {
            SVCommandUIObject item(std::make_shared<SCMenuCommandUIObject>(action.get()));
            enabled += view->ValidateUserInterfaceItem(item) ? 1 : 0;
        }
        // The pass ends with its turn of the event loop: the next one samples the selection anew.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(enabled);
    state.counters["items"] = static_cast<double>(items.size());
    controller.GetView()->hide();
}

} // namespace

BENCHMARK(BM_ValidateTextViewMenus)->Unit(benchmark::kMicrosecond);
