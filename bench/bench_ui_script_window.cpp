// The script window over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h's
// reading, here into a platform script document), checked to reach its page count before anything
// is timed, on the offscreen platform:
// - BM_OpenScriptWindow120Pages: the window controller and the window object made for the
//   document, the split view with its script panel in place, the window shown at 1200 × 900 and
//   its first page painted (target 150 ms; closing it is not timed);
// - BM_FocusModeEnterLeave/0 and /1: focus mode entered (full screen, the Arcway strip and the
//   rulers away, the panel laid out and painted again) and left (all of it back), each way timed
//   on its own (target 50 ms each; the other way is not timed). No window manager animates here;
// - BM_TypeKeyScriptWindow120Pages: the script opened through the document controller into the
//   program's script window with its menu bar and toolbar over a command road, active at
//   1200 × 900 with the focus in its script text; one key typed into an Action paragraph on page
//   120 and the events processed: the text change, the road's coalesced pass over the toolbar and
//   the shortcuts, and the repaint of the changed lines (target 1 ms, median; taking the
//   character away is not timed).
#include "BenchCommandApp.h"
#include "BenchScriptWindow.h"

#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using bench_window::OpenWindow;
using bench_window::PlatformScript120Pages;
using bench_window::Settle;

void BM_OpenScriptWindow120Pages(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    SCSPDocument* document = PlatformScript120Pages();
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
    SCSPDocument* document = PlatformScript120Pages();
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

// The generated script opened by the document controller into the program's script window with
// its menu bar and toolbar over the road, active, the focus in its script text; `text` is null
// when any of that did not come about.
struct TypingWindow {
    BenchTempFolder home{"svbench-typing"};
    BenchCommandApp app;
    SCCommandRoad road;
    std::unique_ptr<SCDocumentController> controller;
    SCNSDocument* document = nullptr;
    SCGalleyTextView* view = nullptr;
    QToolBar* toolbar = nullptr;
    SVSPText* text = nullptr;
    SVScript* script = nullptr;

    TypingWindow() {
        ::setenv("HOME", home.Path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.PathOf("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.PathOf("data").c_str(), 1);
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        const std::string& path = bench_generated::Script120PagesPath();
        if (path.empty())
            return;
        sv::platform::InstallGraphics();
        SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
        sv::ui::InstallTextDocumentWindows(&road);
        controller = std::make_unique<SCDocumentController>();
        controller->SetKeepsRecentDocuments(false);
        document = controller->OpenDocumentWithContentsOfURL(path, true);
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        auto* window = platform ? dynamic_cast<SCSPWindow*>(platform->GetDocumentWindow()) : nullptr;
        QWidget* shown = window ? window->GetMainWindow() : nullptr;
        if (!shown)
            return;
        shown->resize(1200, 900);
        if (!BenchShowActive(*shown))
            return;
        view = shown->findChild<SCGalleyTextView*>();
        toolbar = shown->findChild<QToolBar*>();
        SVSPText* scriptText = platform->GetSPDocument()->GetScriptText().get();
        if (!view || !toolbar || toolbar->actions().isEmpty() || scriptText->CountPages(0) < 120)
            return;
        view->setFocus();
        Settle();
        script = platform->GetSPDocument()->GetScript();
        text = scriptText;
    }
    ~TypingWindow() {
        if (controller) {
            while (SCNSDocument* front = controller->GetFrontDocument())
                controller->CloseWithoutSaving(*front);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
        controller.reset();
        SCDocumentWindows::Reset();
        SCDocumentFactory::Reset();
    }
    TypingWindow(const TypingWindow&) = delete;
    TypingWindow& operator=(const TypingWindow&) = delete;

    // The first Action paragraph that starts on page 120 or after its start.
    int ActionOnPage120() const {
        int at = text->GetRange(SVPageRangeSpec(119)).start;
        while (at < text->GetTextSize() && script->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction)
            at = SVParagraphRangeSpec::ParagraphAt(text, at, 0).end;
        return at;
    }
    void Key(Qt::Key key, const QString& typed) const {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(view, &release);
        QApplication::processEvents();
    }
};

void BM_TypeKeyScriptWindow120Pages(benchmark::State& state) {
    TypingWindow window;
    if (!window.text) {
        state.SkipWithError("the generated script did not open into its active script window with its 120 pages");
        return;
    }
    SVSPText& text = *window.text;
    const int at = window.ActionOnPage120() + 10;
    text.SetSelection(SVRangeSpec(at), false);
    text.ScrollToSelection();
    window.view->InvalidateAll();
    Settle();
    for (auto _ : state) {
        window.Key(Qt::Key_X, QStringLiteral("x"));
        state.PauseTiming();
        if (text.GetCharacterAt(at) != u'x' || window.road.IsValidationPassPending())
            state.SkipWithError("the key typed nothing, or the road's pass did not run");
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        text.SetSelection(SVRangeSpec(at), false);
        // The removal is laid out here, untimed, as the repaint after it would: otherwise the next
        // key would lay out the removal before its own edit and be timed for both.
        (void)text.GetTextRect(SVRangeSpec(at), true, true);
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeKeyScriptWindow120Pages)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
