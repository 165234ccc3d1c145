// Copying on the 120-page screenplay of BenchScriptScreenplay.h through the system clipboard
// (Qt's, on the offscreen platform):
// - BM_CopyWholeScript: Select All and Copy of the whole script: the script scrap made from the
//   text (with its runs, one per paragraph), written and put on the cleared clipboard with the
//   embedded images, the tag data and the plain text (target: 30 ms).
#include "core/services/display/SVClipboardImp.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVTextCommand.h"
#include "model/scripttext/SVSPText.h"
#include "platform/display/SCClipboard.h"

#include "BenchScriptScreenplay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void EnsureQt()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_model_clipboard";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

void BM_CopyWholeScript(benchmark::State& state)
{
    EnsureQt();
    bench_script::screenplay bench;
    SVClipboardImp::GetInstance(std::make_unique<SCClipboard>());
    SVSPText& text = bench.Text();
    SVSelectAllCommand selectAll(&text);
    SVCopyCommand copy(&text);
    for (auto _ : state) {
        selectAll.Execute();
        copy.Execute();
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const qsizetype bytes = data ? data->data(QStringLiteral("application/x-example-scrivora-scrap-galley")).size() : 0;
    if (bytes == 0)
        state.SkipWithError("the copy put no scrap on the clipboard");
    state.counters["scrap bytes"] = double(bytes);
    state.counters["characters"] = double(text.GetTextSize());
    QGuiApplication::clipboard()->clear();
    SVClipboardImp::Reset();
}
BENCHMARK(BM_CopyWholeScript)->Unit(benchmark::kMillisecond);

} // namespace
