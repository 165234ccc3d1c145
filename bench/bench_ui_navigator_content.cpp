// The navigator window over Qt with its real content (tab strip, tables, tool buttons), offscreen,
// over two documents of the 120-page script bench/gen_svx writes, each with four tabs (scenes,
// script notes, characters, tags) and a script pane:
// - BM_NavigatorDocumentSwitchQt: the front document changes ("Active Document Changed"): the
//   navigator rebuilds the four tabs from the new script's records, the content rebuilds its tab
//   strip, loads the selected tab's panel with its table built over the script, and the window
//   paints (target: 30 ms);
// - BM_NavigatorAfterScriptKeystroke: a character typed in the script text (the text edited and
//   laid out before the clock runs): the text, buffered-text and selection messages reach the
//   visible navigator, its scenes table refreshes the changed scene, and the window repaints what
//   changed (target: 1 ms).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"
#include "BenchNavigatorDocuments.h"
#include "BenchTempFolder.h"
#include "model/navigator/NavigatorPanes.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/script/SVScript.h"
#include "model/script/SVTableSettings.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "platform/views/SCTabControl.h"
#include "ui/navigator/SCCustomNavWindow.h"
#include "ui/navigator/SCNavigatorWindowController.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using navigatortest::NavigatorDisplay;
using navigatortest::TestScriptPane;

using bench_navigator::First;
using bench_navigator::Second;
using BenchDocument = bench_navigator::NavigatorDocument;

// The live navigator window with its content shown over the first document, 420 × 620.
class ShownNavigator {
public:
    ShownNavigator() : mHome("bench-navigator")
    {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        sv::platform::InstallGraphics();
        sv::platform::InstallPreferences(mHome.PathOf("Scrivora 13.conf"));
        auto made = std::make_unique<NavigatorDisplay>();
        mDisplay = made.get();
        SVDisplayMgr::GetInstance(std::move(made));
        if (!First().document || !Second().document)
            return;
        Front(First());
        SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow);
        auto* palette = dynamic_cast<SCCustomNavWindow*>(SVNavigatorPalette::GetExisting());
        if (!palette)
            return;
        palette->Show();
        window = palette->GetController();
        content = window ? dynamic_cast<SCNavigatorViewController*>(window->GetContent()) : nullptr;
        Settle();
    }
    ~ShownNavigator()
    {
        SCCustomNavWindow::Uninstall();
        Settle();
        SVDisplayMgr::Reset();
    }
    ShownNavigator(const ShownNavigator&) = delete;
    ShownNavigator& operator=(const ShownNavigator&) = delete;

    void Front(BenchDocument& shown)
    {
        mDisplay->frontDocument = shown.document;
        mDisplay->frontScript = shown.document->GetScript();
        mDisplay->activePane = &shown.pane;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Whether the window shows the scenes tab of the four with its table; the benchmark is
    // skipped otherwise.
    bool Ready(benchmark::State& state) const
    {
        if (content && window && window->isVisible() && content->GetTabControl().count() == 4 && content->DynamicTable())
            return true;
        state.SkipWithError("the navigator did not show the four tabs of the generated script");
        return false;
    }

    SCNavigatorWindowController* window = nullptr;
    SCNavigatorViewController* content = nullptr;

private:
    BenchTempFolder mHome;
    NavigatorDisplay* mDisplay = nullptr;
};

void BM_NavigatorDocumentSwitchQt(benchmark::State& state)
{
    ShownNavigator shown;
    if (!shown.Ready(state))
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    bool toSecond = true;
    for (auto _ : state) {
        shown.Front(toSecond ? Second() : First());
        toSecond = !toSecond;
        centre.PostNotification("Active Document Changed", nullptr);
        // The new tab strip and table painted.
        QApplication::processEvents();
    }
    state.counters["tabs"] = shown.content->GetTabControl().count();
    state.counters["rows"] = shown.content->DynamicTable()->GetRowCountShown();
}
BENCHMARK(BM_NavigatorDocumentSwitchQt)->Unit(benchmark::kMillisecond);

void BM_NavigatorAfterScriptKeystroke(benchmark::State& state)
{
    ShownNavigator shown;
    if (!shown.Ready(state))
        return;
    BenchDocument& window = First();
    SVScript& script = *window.document->GetScript();
    SVSPText& text = *script.GetText();
    const SVScene scene = script.GetScene(window.pane.selected.front());
    const int caret = scene.GetHeadingParagraphRange().end;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text.InsertText("x", SVRangeSpec(caret + typed), false, false);
        ++typed;
        text.SetSelection(SVRangeSpec(caret + typed), false);
        // The text is laid out again before its update is announced, as its view draws it first.
        benchmark::DoNotOptimize(text.GetPageLabelAt(SVPositionSpec(caret), 0));
        state.ResumeTiming();
        centre.PostNotificationWithInfo("Text Updated Range", std::to_string(caret + typed), &text);
        centre.PostNotification("Buffered Text Changed Message", &text);
        centre.PostNotification("Buffered Selection Change Message", &window.pane);
        // What changed repainted.
        QApplication::processEvents();
    }
    state.counters["rows"] = shown.content->DynamicTable()->GetRowCountShown();
    text.DeleteText(SVRangeSpec(caret, caret + typed), false);
    script.ForceBuildSceneList();
}
BENCHMARK(BM_NavigatorAfterScriptKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
