// The index card pane over Qt and the index-card printer, offscreen, over a script of 300 scenes
// with summaries:
// - BM_IndexCardPaneReload300: the pane's cards reloaded in a 1000 × 700 window, 4 across: the
//   visible cards made or reused and filled from their scenes, then the grid painted once
//   (target 16 ms);
// - BM_IndexCardScrollOneRow: the grid scrolled one row of cards down and back: the cards of the
//   new row reused and refilled, placed (target 2 ms);
// - BM_IndexCardPrintGrid300: the cards printed 2 across and 3 down, 50 pages, into a print
//   context whose pages are drawn by the platform's graphics on one page image (target 100 ms).
#include "BenchCommandApp.h"
#include "BenchSceneScript.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintContextImp.h"
#include "core/text/colors/SVNamedColor.h"
#include "model/panes/printing/SVIndexCardPrinter.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCSceneViewController.h"
#include "ui/panes/cards/SCIndexCardPane.h"
#include "ui/panes/cards/SCIndexCardPaneViewController.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kScenes = 300;

// A script of 300 scenes, each a heading and a line of action in their elements' styles, with a
// summary and a card colour.
std::unique_ptr<SVScript> Scenes300()
{
    std::unique_ptr<SVScript> script = MakeBenchScenes(kScenes);
    for (int scene = 0; scene < script->GetSceneCount(); ++scene) {
        script->GetScene(scene).SetSummary("Scene " + std::to_string(scene) +
                                           ": they meet at last, and nothing goes as planned.");
        script->GetScene(scene).SetColor(SVNamedColor(SVColor(0xFFFF, 0xEEEE, 0xCCCC), ""));
    }
    return script;
}

// A card pane of the script in a shown 1000 × 700 window, 4 cards across.
struct ShownCards {
    explicit ShownCards(SVScript& script) : controller(&script)
    {
        window.resize(1000, 700);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(controller.GetCollectionView());
        script.GetText()->GetCardSettings().cardsAcross = 4;
        pane = std::make_unique<SCIndexCardPane>(*controller.GetCollectionView(), &script);
        controller.SetDisplayPane(pane.get());
    }
    ~ShownCards() { pane.reset(); }
    // Whether the script has its scenes and the window came up; the benchmark is skipped if not.
    bool Ready(benchmark::State& state, const SVScript& script)
    {
        if (script.GetSceneCount() == kScenes && BenchShowActive(window))
            return true;
        state.SkipWithError("the script or its window is not ready");
        return false;
    }
    SCCollectionView& Grid() const { return *controller.GetCollectionView(); }

    QWidget window;
    SCSceneViewController controller;
    std::unique_ptr<SCIndexCardPane> pane;
};

void BM_IndexCardPaneReload300(benchmark::State& state)
{
    BenchQtApplication();
    std::unique_ptr<SVScript> script = Scenes300();
    ShownCards cards(*script);
    if (!cards.Ready(state, *script))
        return;
    QPixmap surface(cards.Grid().viewport()->size());
    for (auto _ : state) {
        cards.pane->GetController()->RebuildCells();
        cards.Grid().viewport()->render(&surface);
        // The cards the reload discarded go, as the event loop would let them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["cards"] = static_cast<double>(cards.Grid().GetGrid().VisibleRange().length);
}
BENCHMARK(BM_IndexCardPaneReload300)->Unit(benchmark::kMillisecond);

void BM_IndexCardScrollOneRow(benchmark::State& state)
{
    BenchQtApplication();
    std::unique_ptr<SVScript> script = Scenes300();
    ShownCards cards(*script);
    if (!cards.Ready(state, *script))
        return;
    const int row = static_cast<int>(cards.Grid().GetGrid().GetCellHeight());
    QScrollBar& bar = *cards.Grid().verticalScrollBar();
    const int top = 10 * row;
    bar.setValue(top);
    bool down = false;
    for (auto _ : state) {
        down = !down;
        bar.setValue(down ? top + row : top);
    }
}
BENCHMARK(BM_IndexCardScrollOneRow)->Unit(benchmark::kMicrosecond);

// Letter pages drawn by the platform's graphics into one page image.
class ImagePrintContext : public SVPrintContextImp {
public:
    ImagePrintContext() : mPage(612, 792, QImage::Format_ARGB32_Premultiplied) {}
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override
    {
        mPage.fill(Qt::white);
        mPainter = std::make_unique<QPainter>(&mPage);
        ++pages;
    }
    void EndPage() override { mPainter.reset(); }
    SVGraphics CreateGraphics() override
    {
        if (!mPainter)
            return SVGraphics(std::make_shared<SCGraphicsImp>());
        return SVGraphics(std::make_shared<SCGraphicsImp>(mPainter.get(), QRectF(0, 0, 612, 792)));
    }
    SVGenericRect<int> GetPageBounds() override { return GetPaperRect(); }
    SVGenericRect<int> GetPaperRect() override { return {0, 0, 612, 792}; }
    SVGenericPoint<int> GetOrigin() override { return {0, 0}; }
    void SetPaperSize(const SVGenericRect<int>&) override {}
    bool IsFileDestination() override { return false; }

    int pages = 0;

private:
    QImage mPage;
    std::unique_ptr<QPainter> mPainter;
};

void BM_IndexCardPrintGrid300(benchmark::State& state)
{
    BenchQtApplication();
    std::unique_ptr<SVScript> script = Scenes300();
    SVIndexCardPrinter::Settings grid;
    grid.layout = 2;
    grid.columns = 2;
    grid.rows = 3;
    grid.frameCard = true;
    int pages = 0;
    for (auto _ : state) {
        auto context = std::make_shared<ImagePrintContext>();
        SVIndexCardPrinter printer(nullptr, nullptr, SVPrintContext(context), "Cards", script.get(), {}, 0);
        printer.Configure(grid);
        const bool printing = SVGraphics::SetPrintingFlag(true);
        printer.DoPrint();
        SVGraphics::SetPrintingFlag(printing);
        pages = context->pages;
    }
    if (pages != kScenes / 6)
        state.SkipWithError("the cards did not print on 50 pages");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_IndexCardPrintGrid300)->Unit(benchmark::kMillisecond);

} // namespace
