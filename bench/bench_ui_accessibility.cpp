// A screen reader's questions to the script view over the 120-page script bench/gen_svx writes
// (BenchGeneratedScript.h), checked to reach its page count before anything is timed, shown at
// 100 % in a 1200 × 900 window on the offscreen platform, asked through the accessible interface
// Qt hands out for the view:
// - BM_AccessibleTextAtOffsetLine: the line at an offset and its text, the offsets walking the
//   whole script (target 50 µs);
// - BM_AccessibleCharacterRect: the screen rectangle of a character of the page shown, the
//   characters walking that page (target 50 µs).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/textview/accessibility/SCTextViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The generated script in a script view of its own window; `text` is null when the script did
// not open with its 120 pages, the window did not become active or the view has no text
// interface, and the benchmark then stops with an error.
struct ReadScript {
    explicit ReadScript(benchmark::State& state)
    {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        SCTextViewAccessible::Install();
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document || document->GetScriptText()->CountPages(0) < 120) {
            state.SkipWithError("the generated script did not open with its 120 pages");
            return;
        }
        window = std::make_unique<QWidget>();
        window->resize(1200, 900);
        view = new SCScriptGalleyTextView(window.get());
        view->setGeometry(0, 0, 1200, 900);
        if (!BenchShowActive(*window)) {
            state.SkipWithError("the window did not become active");
            return;
        }
        document->GetScript()->SetScriptLoaded();
        view->SetGalleyText(document->GetScript()->GetSharedText());
        view->setFocus();
        Settle();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        reader = accessible ? accessible->textInterface() : nullptr;
        if (!reader) {
            state.SkipWithError("the view has no text interface");
            return;
        }
        text = document->GetScriptText().get();
    }
    ~ReadScript()
    {
        window.reset();
        Settle();
    }
    ReadScript(const ReadScript&) = delete;
    ReadScript& operator=(const ReadScript&) = delete;

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    SCScriptGalleyTextView* view = nullptr;
    QAccessibleTextInterface* reader = nullptr;
    SVSPText* text = nullptr;
};

void BM_AccessibleTextAtOffsetLine(benchmark::State& state)
{
    ReadScript read(state);
    if (!read.text)
        return;
    const int size = read.text->GetTextSize();
    int offset = 0;
    int start = 0;
    int end = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read.reader->textAtOffset(offset, QAccessible::LineBoundary, &start, &end));
        if (start > offset || end <= offset)
            state.SkipWithError("the line does not hold the offset");
        offset = (offset + 7919) % size;
    }
}
BENCHMARK(BM_AccessibleTextAtOffsetLine)->Unit(benchmark::kMicrosecond);

void BM_AccessibleCharacterRect(benchmark::State& state)
{
    ReadScript read(state);
    if (!read.text)
        return;
    SVSPText& text = *read.text;
    const SVGenericRange<int> page = text.GetPageRange(59);
    text.SetSelection(SVRangeSpec(page.start), false);
    text.ScrollToSelection();
    read.view->InvalidateAll();
    ReadScript::Settle();
    int offset = page.start;
    for (auto _ : state) {
        const QRect rect = read.reader->characterRect(offset);
        benchmark::DoNotOptimize(rect);
        if (rect.isNull())
            state.SkipWithError("a character of the page shown has no rectangle");
        offset = offset + 13 < page.end ? offset + 13 : page.start;
    }
}
BENCHMARK(BM_AccessibleCharacterRect)->Unit(benchmark::kMicrosecond);

} // namespace
