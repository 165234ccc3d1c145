// The toolbar of the script window over the 120-page script bench/gen_svx writes (read into a
// platform script document, checked to reach its page count), on the offscreen platform:
// - BM_ToolbarValidationPass: one coalesced validation pass of the road over the window's
//   toolbar as the toolbar builder makes it from the menu table (the element and bookmarks
//   pop-ups, the style, alignment, script-view, bookmark, revision and split segments, the
//   highlighter and the buttons: about thirty items), the script's text view focused with the
//   caret on page 120 and the window in front (target 0.3 ms). The application vetoes nothing, as
//   outside a collaboration session. Checked before timing: the toolbar has its items and the
//   pass leaves the style control enabled by the focused text view.
#include "BenchCommandApp.h"
#include "BenchPlatformScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/SCSPDocument.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCDocumentToolbarBuilder.h"
#include "ui/toolbar/SCSegmentedControlStyleItem.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/split/SCSplitView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The application outside a session: nothing is vetoed.
class OpenApp : public BenchCommandApp {
public:
    bool IsCommandBlocked(int) override { return false; }
};

// The display manager of the one window: its document, script, split view and text pane in front.
class OneWindowDisplays : public SVDisplayMgr {
public:
    OneWindowDisplays(SCSPDocument& document, SCSPWindow& window) : mDocument(document), mWindow(window) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDocument* GetFrontDocument() override { return mDocument.GetDocument(); }
    SVScript* GetFrontScript() override { return mDocument.GetSPDocument()->GetScript(); }
    SVSplitView* GetFrontSplitView() override { return mWindow.GetMacSplitView(); }
    SVTextDisplay* GetTextDisplayForDocument(SVDocument*) override { return nullptr; }
    SVSplitView* GetSplitViewForDocument(SVDocument*) override { return mWindow.GetMacSplitView(); }

private:
    SCSPDocument& mDocument;
    SCSPWindow& mWindow;
};

// The items of the toolbar, each segment counted.
int CountItems(const SCDocumentToolbar& toolbar) {
    int items = 0;
    for (const QAction* action : toolbar.actions()) {
        const auto* segments = dynamic_cast<const SCSegmentedControlToolbarItem*>(action);
        items += segments ? static_cast<int>(segments->GetIDs().size()) : 1;
    }
    return items;
}

void BM_ToolbarValidationPass(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    OpenApp app;
    SCSPDocument* document = bench_generated::PlatformScript120Pages();
    std::unique_ptr<SCWindow> window = document ? SCSPWindow::MakeWindow(*document) : nullptr;
    auto* object = dynamic_cast<SCSPWindow*>(window.get());
    if (!object || !object->GetMacSplitView() || !object->GetMacSplitView()->GetFirstPanel()) {
        state.SkipWithError("the generated script did not open into its window");
        return;
    }
    SVDisplayMgr::GetInstance(std::make_unique<OneWindowDisplays>(*document, *object));
    SCCommandRoad road;
    QWidget* shown = object->GetMainWindow();
    SCDocumentToolbar* toolbar = sv::ui::toolbar::BuildDocumentToolbar(road, shown);
    shown->resize(1400, 900);
    auto* textView = shown->findChild<SCGalleyTextView*>();
    SVSPText* text = object->GetSPText();
    bool sound = textView && text && BenchShowActive(*shown);
    if (sound) {
        textView->setFocus();
        for (int i = 0; i < 5 && QApplication::focusWidget() != textView; ++i)
            QApplication::processEvents();
        const int caret = text->GetPageRange(119).start + 10;
        text->SetSelection(SVRangeSpec(caret, caret), false);
        QApplication::processEvents();
        road.RunValidationPass();
        const auto* style = toolbar->findChild<SCSegmentedControlStyleItem*>();
        sound = QApplication::focusWidget() == textView && CountItems(*toolbar) >= 30 && style &&
                style->GetControl()->isEnabled();
    }
    if (!sound) {
        state.SkipWithError("the toolbar was not validated by the focused text view");
    } else {
        for (auto _ : state)
            road.RunValidationPass();
        state.counters["items"] = CountItems(*toolbar);
    }
    window.reset();
    SVDisplayMgr::Reset();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
BENCHMARK(BM_ToolbarValidationPass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
