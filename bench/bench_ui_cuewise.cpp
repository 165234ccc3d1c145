// The Cuewise list window over the 120-page script bench/gen_svx writes, shown in a script view of
// its own window on the offscreen platform, the caret in a cue on page 120 and the Cuewise manager
// bound to the script:
// - BM_CuewiseWindowSetItems25: twenty-five entries handed to the shown list window, each time
//   other ones than it shows: the row strings made, the table reloaded and the panel laid out
//   again at the caret (fitted to eighteen rows, placed below the caret line through the view's
//   screen mapper) (target 2 ms). Checked before timing: the script has its 120 pages, the panel
//   shows the twenty-five rows eighteen rows high.
#include "BenchShownScriptView.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/cuewise/SCCuewiseWindow.h"
#include "ui/cuewise/SCCuewiseWindowFactory.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 25;

// Twenty-five cue names; the two sets differ in every name.
std::vector<SVCuewiseListItem> Entries(const std::string& suffix)
{
    std::vector<SVCuewiseListItem> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.emplace_back("CHARACTER NUMBER " + std::to_string(i + 1) + suffix);
    return entries;
}

void BM_CuewiseWindowSetItems25(benchmark::State& state)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    sv::ui::RegisterCuewiseWindow();
    SVCuewiseMgr::GetInstance(std::make_unique<SVCuewiseMgrImp>());
    auto& cuewise = static_cast<SVCuewiseMgrImp&>(*SVCuewiseMgr::GetInstance());
    cuewise.Initialize();
    cuewise.autoPositionWindow = true;

    BenchShownScriptView<SCScriptGalleyTextView> shown(state);
    if (!shown.text)
        return;
    SVScript* script = shown.script;
    SVSPText& text = *shown.text;
    int at = text.GetRange(SVPageRangeSpec(119)).start;
    while (at < text.GetTextSize() && script->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kCharacter)
        at = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end;
    text.SetSelection(SVRangeSpec(at + 1), false);
    text.ScrollToSelection();
    cuewise.SelectSession(&text, SVElement::kCharacter);

    auto& list = static_cast<SCCuewiseWindow&>(*cuewise.GetListWindow());
    const std::vector<SVCuewiseListItem> first = Entries("");
    const std::vector<SVCuewiseListItem> second = Entries(" (V.O.)");
    list.SetItems(first);
    list.ShowMode("Characters", true);
    QApplication::processEvents();
    if (!list.IsVisible() || list.GetItems().size() != kEntries ||
        list.GetPanel()->height() != 18 * list.GetRowHeight()) {
        state.SkipWithError("the list window did not show the entries eighteen rows high");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        list.SetItems(flip ? first : second);
        flip = !flip;
    }
    list.HideIfVisible();
    SVAbstractSingleton<SVCuewiseMgr>::Reset();
    SVAbstractSingleton<SVCuewiseWindowFactory>::Reset();
}
BENCHMARK(BM_CuewiseWindowSetItems25)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
