// A screen reader's questions to the script view over the 120-page script bench/gen_svx writes
// (BenchGeneratedScript.h), checked to reach its page count before anything is timed, shown at
// 100 % in a 1200 × 900 window on the offscreen platform, asked through the accessible interface
// Qt hands out for the view:
// - BM_AccessibleTextAtOffsetLine: the line at an offset and its text, the offsets walking the
//   whole script (target 50 µs);
// - BM_AccessibleCharacterRect: the screen rectangle of a character of the page shown, the
//   characters walking that page (target 50 µs).
#include "BenchShownScriptView.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/textview/accessibility/SCTextViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The generated script in a script view of its own window, asked through its text interface;
// `text` is null, and the benchmark stops with an error, also when the view has none.
struct ReadScript : BenchShownScriptView<SCScriptGalleyTextView> {
    explicit ReadScript(benchmark::State& state) : BenchShownScriptView(Installed(state))
    {
        if (!text)
            return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        reader = accessible ? accessible->textInterface() : nullptr;
        if (!reader) {
            state.SkipWithError("the view has no text interface");
            text = nullptr;
        }
    }
    // The accessible interfaces are made for text views from before the first view is made.
    static benchmark::State& Installed(benchmark::State& state)
    {
        BenchQtApplication();
        SCTextViewAccessible::Install();
        return state;
    }

    QAccessibleTextInterface* reader = nullptr;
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
