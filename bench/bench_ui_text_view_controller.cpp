// The text view controller over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h),
// checked to reach its page count before anything is timed: the controller's grid of ruler, view
// and scroll bars shown at 100 % as a 1200 × 900 window on the offscreen platform, the ruler shown,
// the view focused in the active window.
// - BM_ZoomStepPage120: with the caret on page 120, one zoom step in (125 %), the layout at the new
//   scale and the view painted again (target 30 ms; going back to 100 % is not timed);
// - BM_ScrollBarKnobJump: the vertical knob moved to 70 % of the bar and the view painted (target
//   5 ms; going back to the top is not timed);
// - BM_PagePlacardPage120: the page placard filled with the caret on page 120 (target 20 µs);
// - BM_RulerViewPaint: the ruler view painted whole (target 1 ms).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/commands/SCControlledView.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRuler.h"
#include "ui/textview/SCRulerView.h"

#include <QPushButton>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kNaturalZoom = 1000;
constexpr int kZoomedIn = 1285;

class ScriptView : public SCGalleyTextView {
public:
    ScriptView() { CreateDisplayPane(); }

protected:
    std::unique_ptr<SCGalleyTextPP> CreateDisplayPaneImp() override
    {
        return std::make_unique<SCScriptDisplay>(GetHost());
    }
};

// The generated script in a controller of its own window with the ruler shown; `text` is null
// when the script did not open with its 120 pages, the window did not become active or the ruler
// is not shown, and the benchmark then stops with an error.
struct ShownController {
    explicit ShownController(benchmark::State& state)
    {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        sv::platform::InstallGraphics();
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document || document->GetScriptText()->CountPages(0) < 120) {
            state.SkipWithError("the generated script did not open with its 120 pages");
            return;
        }
        controller = std::make_unique<SCGalleyTextViewController>(new ScriptView);
        controller->SetRulerView(new SCRulerView);
        QWidget& window = *controller->GetView();
        window.resize(1200, 900);
        if (!BenchShowActive(window)) {
            state.SkipWithError("the window did not become active");
            return;
        }
        SVScript* script = document->GetScript();
        script->SetScriptLoaded();
        controller->InitWithText(script->GetSharedText());
        controller->ShowHideRuler(true);
        controller->SetZoom(kNaturalZoom);
        Settle();
        if (!controller->IsRulerShown() || controller->GetRulerView()->height() == 0) {
            state.SkipWithError("the ruler is not shown");
            return;
        }
        text = document->GetScriptText().get();
    }
    ~ShownController()
    {
        controller.reset();
        Settle();
    }
    ShownController(const ShownController&) = delete;
    ShownController& operator=(const ShownController&) = delete;

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    SCGalleyTextView& View() const { return *controller->GetTextView(); }
    // The caret at the start of page 120, scrolled into view and shown.
    void CaretOnPage120() const
    {
        const int at = text->GetRange(SVPageRangeSpec(119)).start;
        controller->GetTextView()->GetDisplayPane()->SetSelection(SVRangeSpec(at), false);
        text->ScrollToSelection();
        controller->ScriptDidScroll();
        View().InvalidateAll();
        Settle();
    }
    // The page the placard names with the caret on page 120.
    std::string Page120Title() const
    {
        return text->GetPageLabel(119, 0) + " of " + text->GetPageLabel(text->CountPages(0) - 1, 0);
    }

    std::unique_ptr<SCGalleyTextViewController> controller;
    SVSPText* text = nullptr;
};

void BM_ZoomStepPage120(benchmark::State& state)
{
    ShownController shown(state);
    if (!shown.text)
        return;
    SCGalleyTextViewController& controller = *shown.controller;
    SCGalleyTextPP& pane = *shown.View().GetDisplayPane();
    shown.CaretOnPage120();
    for (auto _ : state) {
        controller.ZoomIn();
        shown.View().repaint();
        state.PauseTiming();
        if (pane.GetZoom() != kZoomedIn)
            state.SkipWithError("zoom in did not reach 125 %");
        controller.SetZoom(kNaturalZoom);
        shown.CaretOnPage120();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomStepPage120)->Unit(benchmark::kMillisecond);

void BM_ScrollBarKnobJump(benchmark::State& state)
{
    ShownController shown(state);
    if (!shown.text)
        return;
    QScrollBar& bar = *shown.controller->GetVerticalScrollBar();
    const int target = bar.maximum() * 7 / 10;
    if (!bar.isVisible() || target <= 0) {
        state.SkipWithError("the vertical bar does not scroll");
        return;
    }
    for (auto _ : state) {
        bar.setSliderPosition(target);
        bar.triggerAction(QAbstractSlider::SliderMove);
        shown.View().repaint();
        state.PauseTiming();
        if (shown.text->GetScrollPosition().y != target)
            state.SkipWithError("the knob did not move the text");
        bar.setSliderPosition(0);
        bar.triggerAction(QAbstractSlider::SliderMove);
        shown.View().repaint();
        ShownController::Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollBarKnobJump)->Unit(benchmark::kMicrosecond);

void BM_PagePlacardPage120(benchmark::State& state)
{
    ShownController shown(state);
    if (!shown.text)
        return;
    shown.CaretOnPage120();
    QPushButton placard;
    shown.controller->UpdatePagePlacard(placard);
    if (placard.text().toStdString() != shown.Page120Title()) {
        state.SkipWithError("the placard does not name page 120");
        return;
    }
    for (auto _ : state) {
        shown.controller->UpdatePagePlacard(placard);
        benchmark::DoNotOptimize(placard.text().size());
    }
}
BENCHMARK(BM_PagePlacardPage120)->Unit(benchmark::kMicrosecond);

void BM_RulerViewPaint(benchmark::State& state)
{
    ShownController shown(state);
    if (!shown.text)
        return;
    shown.CaretOnPage120();
    SCRulerView& ruler = *shown.controller->GetRulerView();
    for (auto _ : state)
        ruler.repaint();
}
BENCHMARK(BM_RulerViewPaint)->Unit(benchmark::kMicrosecond);

} // namespace
