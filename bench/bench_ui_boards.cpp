// The board view over Qt, offscreen, on the real Plotwall of a script, its beats titled:
// - BM_BoardPaint500Beats: one drawing pass of a Plotwall of 500 beats, all of them visible (25 %,
//   where the cards' 12-point texts would be 3 pixels high and are left out), into a 1920 × 1080
//   QImage through the platform's graphics (target 8 ms);
// - BM_BoardPaint1000At100: the same pass over 1000 beats at 100 %, about 30 of them in the
//   1920 × 1080 image (target 4 ms);
// - BM_BoardZoomStep: one zoom step of a shown board view with three beats selected: the board's
//   new level, its pages, the view's display area and scroll bars and the re-centring on the
//   selection (target 1 ms);
// - BM_PlotwallPdf500: the Plotwall of 500 beats as PDF bytes (target 100 ms).
#include "BenchCommandApp.h"
#include "BenchPlotwallBeats.h"
#include "BenchSceneScript.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/boards/SCBoardDrawing.h"
#include "ui/boards/SCBoardPdfWriter.h"
#include "ui/boards/SCBoardView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A loaded script whose Plotwall holds the beats in rows of the given length, each 240 × 100 at
// the given spacing, titled "Beat n".
struct BenchPlotwall {
    BenchPlotwall(int beats, int perRow, int dx, int dy)
    {
        SVBeatDisplayBoard::RegisterBoardKind();
        script = MakeBenchScenes(1);
        board = bench_plotwall::Plotwall(*script);
        if (!board)
            return;
        bench_plotwall::AddTitledBeats(*board, beats, perRow, dx, dy);
        board->UnSelectAll();
    }
    bool Sound() const { return board && board->GetItemCount() > 0; }

    std::unique_ptr<SVScript> script;
    std::shared_ptr<SVBeatDisplayBoard> board;
};

// One pass of the board over the image at the scale, from the board's origin.
void Paint(SVDisplayBoard& board, QImage& image, double scale)
{
    QPainter painter(&image);
    painter.scale(scale, scale);
    const SVGenericRect<int> rect{0, 0, static_cast<int>(image.width() / scale),
                                  static_cast<int>(image.height() / scale)};
    SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(rect.x, rect.y, rect.width, rect.height)));
    SCBoardDrawOptions options;
    options.hintRect = rect;
    options.deviceScale = scale;
    SCDrawBoard(board, graphics, rect, options);
}

BenchPlotwall& Plotwall500()
{
    static BenchPlotwall* const shown = new BenchPlotwall(500, 25, 300, 160);
    return *shown;
}

BenchPlotwall& Plotwall1000()
{
    static BenchPlotwall* const shown = new BenchPlotwall(1000, 25, 400, 200);
    return *shown;
}

void BM_BoardPaint500Beats(benchmark::State& state)
{
    BenchQtApplication();
    BenchPlotwall& plotwall = Plotwall500();
    if (!plotwall.Sound()) {
        state.SkipWithError("no Plotwall");
        return;
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // 25 beats of 300 across at 25 % are 1875 wide: every beat shows.
    for (auto _ : state) {
        Paint(*plotwall.board, image, 0.25);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BoardPaint500Beats)->Unit(benchmark::kMillisecond);

void BM_BoardPaint1000At100(benchmark::State& state)
{
    BenchQtApplication();
    BenchPlotwall& plotwall = Plotwall1000();
    if (!plotwall.Sound()) {
        state.SkipWithError("no Plotwall");
        return;
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Paint(*plotwall.board, image, 1.0);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BoardPaint1000At100)->Unit(benchmark::kMillisecond);

void BM_BoardZoomStep(benchmark::State& state)
{
    BenchQtApplication();
    BenchPlotwall& plotwall = Plotwall1000();
    if (!plotwall.Sound()) {
        state.SkipWithError("no Plotwall");
        return;
    }
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new SCBoardView(plotwall.board, &window);
    layout->addWidget(view);
    window.resize(1200, 800);
    if (!BenchShowActive(window))
        state.SkipWithError("the window did not become active");
    view->setFocus();
    QApplication::processEvents();
    const std::list<SVUUID> ids = plotwall.board->GetItemIDs();
    auto id = ids.begin();
    for (int i = 0; i < 3 && id != ids.end(); ++i, ++id)
        plotwall.board->SelectItem(*id);
    bool in = true;
    for (auto _ : state) {
        view->setZoomLevel(in ? 110.0 : 100.0);
        in = !in;
    }
    plotwall.board->UnSelectAll();
    plotwall.board->SetZoomLevel(100.0);
}
BENCHMARK(BM_BoardZoomStep)->Unit(benchmark::kMicrosecond);

void BM_PlotwallPdf500(benchmark::State& state)
{
    BenchQtApplication();
    BenchPlotwall& plotwall = Plotwall500();
    if (!plotwall.Sound()) {
        state.SkipWithError("no Plotwall");
        return;
    }
    const std::string first = SCBoardPdfWriter::Render(*plotwall.board);
    if (first.rfind("%PDF-", 0) != 0 || first.size() < 1000) {
        state.SkipWithError("the PDF was not made");
        return;
    }
    for (auto _ : state) {
        const std::string bytes = SCBoardPdfWriter::Render(*plotwall.board);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PlotwallPdf500)->Unit(benchmark::kMillisecond);

} // namespace
