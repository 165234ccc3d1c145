// The page layout window's OK over the 120-page script of bench/gen_svx (BenchGeneratedScript.h:
// read through the document format, page view, the project's fonts), checked before it is timed:
// - BM_PageLayoutApply120Pages: OK with a paper chosen (A4 and US Letter in turn, so that every
//   run changes the pages): the margins, colours and options saved in one update, the whole
//   script laid out again, and the page count asked (target: 30 ms).
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/dialogs/SVDocOptionsDataTransfer.h"
#include "model/pagination/dialogs/SVDocumentMarginsPage.h"
#include "model/pagination/dialogs/SVPageLayoutColors.h"
#include "model/pagination/dialogs/SVPageLayoutSheet.h"
#include "model/scripttext/SVSPText.h"

#include "BenchGeneratedScript.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void FailPageLayout(const char* why)
{
    std::fprintf(stderr, "The page layout benchmark cannot run: %s\n", why);
    std::abort();
}

// The margins tab as the window leaves it: the text's margins, the paper chosen.
class ChosenMargins : public SVDocumentMarginsPage {
public:
    explicit ChosenMargins(SVMultiPageText& text)
        : SVDocumentMarginsPage(text),
          mTop(text.GetTopMargin()),
          mBottom(text.GetBottomMargin()),
          mHeader(text.GetHeaderMargin()),
          mFooter(text.GetFooterMargin())
    {
    }
    void Choose(std::string paper) { mPaper = std::move(paper); }
    int GetTopMargin() const override { return mTop; }
    int GetBottomMargin() const override { return mBottom; }
    int GetHeaderMargin() const override { return mHeader; }
    int GetFooterMargin() const override { return mFooter; }
    std::string GetPaperTypeName() const override { return mPaper; }

private:
    int mTop;
    int mBottom;
    int mHeader;
    int mFooter;
    std::string mPaper = "US Letter";
};

void BM_PageLayoutApply120Pages(benchmark::State& state)
{
    SVSPDocument* document = bench_generated::Script120Pages();
    if (!document)
        FailPageLayout("the generated script could not be read");
    SVPageLayoutSheet sheet(*document);
    SVMultiPageText& text = sheet.GetText();
    ChosenMargins margins(text);
    const SVPageLayoutColors colors = SVPageLayoutColors::FromText(text);
    const SVDocOptionsDataTransfer options = SVDocOptionsDataTransfer::FromText(text);

    // The script is shared by the runs of the benchmark: each starts from US Letter.
    if (!sheet.Confirm(margins, colors, options))
        FailPageLayout("OK did not take US Letter");
    const int letterPages = document->GetPageCount();
    if (letterPages < 110)
        FailPageLayout("the generated script is not about 120 pages long");
    margins.Choose("A4");
    if (!sheet.Confirm(margins, colors, options) || text.GetPaperName() != "A4")
        FailPageLayout("OK did not take A4");
    const int a4Pages = document->GetPageCount();
    if (a4Pages >= letterPages)
        FailPageLayout("A4 did not take fewer pages");

    bool a4 = true;
    for (auto _ : state) {
        a4 = !a4;
        margins.Choose(a4 ? "A4" : "US Letter");
        sheet.Confirm(margins, colors, options);
        const int pages = document->GetPageCount();
        benchmark::DoNotOptimize(pages);
        if (pages != (a4 ? a4Pages : letterPages))
            FailPageLayout("the page count differs from the first layout on that paper");
    }
    margins.Choose("US Letter");
    sheet.Confirm(margins, colors, options);
    state.counters["pages"] = double(letterPages);
}
BENCHMARK(BM_PageLayoutApply120Pages)->Unit(benchmark::kMillisecond);

} // namespace
