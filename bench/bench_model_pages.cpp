// Laying out a generated rich text of 120 Letter pages in page view (2,163 paragraphs, 432,000
// characters: centred bold headings, body paragraphs in a proportional serif font at 12 points,
// measured and shaped through the engine's real font glue with the project's font configuration):
// the whole text from scratch (target: 15 ms). And a screenplay of 120 pages in the script font,
// laid out, drawn page by page into the recording graphics: every page one after another, each
// drawing its own lines only and laying out nothing (target: all 120 pages in 15 ms). Both
// documents are checked with the engine tests' document checker before they are timed.
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include "support/recording/SVRecordingGraphicsImp.h"

#include "BenchBookText.h"
#include "BenchDocumentCheck.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The generated rich text in page view on Letter paper with the default margins.
struct RichText {
    std::unique_ptr<SVRTText> text;

    RichText()
    {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        const SVPaper letter = SVPaper::GetTable().front();
        text = std::make_unique<SVRTText>(nullptr, 0, &letter);
        text->SetPageView();

        FillBenchBookText(*text);
        bench_check_document(text->GetGalleyRef());
    }
    ~RichText()
    {
        text.reset();
        ShutDownBenchEngine();
    }
    RichText(const RichText&) = delete;
    RichText& operator=(const RichText&) = delete;
};

void BM_MultiPageLayoutCold120Pages(benchmark::State& state)
{
    RichText rich;
    const int pages = rich.text->CountPages(0);
    if (pages < 115 || pages > 125) {
        state.SkipWithError("the book does not fill 120 pages");
        return;
    }
    const memory_ref doc = rich.text->GetGalleyRef();
    const gal_locked<galley_rec> rec(doc);
    for (auto _ : state) {
        gal_invalidate_range(doc, 0, rec->text_size);
        gal_build_all_lines(rec.get());
    }
    state.counters["pages"] = double(pages);
    state.counters["chars"] = double(rec->text_size);
}
BENCHMARK(BM_MultiPageLayoutCold120Pages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A screenplay of scene headings, action, character names and dialogue in "Courier Scrivora" at
// 12 points with the screenplay indents, in page view on Letter paper.
struct Screenplay {
    std::unique_ptr<SVRTText> text;

    Screenplay()
    {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        const SVPaper letter = SVPaper::GetTable().front();
        text = std::make_unique<SVRTText>(nullptr, 0, &letter);
        text->SetPageView();
        const char* const kinds[4] = {"INT. KITCHEN - NIGHT\r",
            "Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea and an "
            "unopened letter.\r",
            "MARGARET\r", "I told him not to come back here. Not after what he did to the garden, not ever.\r"};
        const int indents[4][2] = {{0, 0}, {0, 0}, {158, 0}, {72, 108}};
        const int before[4] = {24, 12, 12, 0};
        std::string chars;
        std::vector<std::pair<int, int>> paragraphs;
        for (int i = 0; i < 2632; ++i) {
            const std::string paragraph = kinds[i % 4];
            paragraphs.emplace_back(int(chars.size()), int(chars.size() + paragraph.size()));
            chars += paragraph;
        }
        text->BeginUpdate();
        text->SetText(chars, SVRangeSpec(0, 0), false, false);
        SVFontDesc font = SVFontDesc::OnlyName("Courier Scrivora");
        font.SetSize(12);
        text->SetFontDesc(font, SVRangeSpec(0, text->GetTextSize()), false);
        // A paragraph's right indent is given as the position of its right edge from the left.
        rectangle area{};
        gal_shape_bounds(gal_get_page_area(text->GetGalleyRef()), &area);
        const int width = int(area.bot_right.h - area.top_left.h);
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            SVParagraphDesc desc = SVParagraphDesc::OnlyIndents(0, indents[i % 4][0], width - indents[i % 4][1]);
            desc.SetSpaceBefore(before[i % 4]);
            text->SetParagraphDesc(desc, SVRangeSpec(paragraphs[i].first, paragraphs[i].second));
        }
        text->EndUpdate(0);
        bench_check_document(text->GetGalleyRef());
    }
    ~Screenplay()
    {
        text.reset();
        ShutDownBenchEngine();
    }
    Screenplay(const Screenplay&) = delete;
    Screenplay& operator=(const Screenplay&) = delete;
};

void BM_DrawEachPageOf120PageScreenplay(benchmark::State& state)
{
    Screenplay play;
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    const int pages = play.text->CountPages(0);
    if (pages < 115 || pages > 125)
        state.SkipWithError("the screenplay does not fill 120 pages");
    const SVGenericRect<int> rect{0, 0, 612, 792};
    const memory_ref doc = play.text->GetGalleyRef();
    const int64_t laid_out = gal_locked<galley_rec>(doc)->layout_count;
    for (auto _ : state) {
        for (int page = 0; page < pages; ++page)
            SVGalleyGraphics::DrawTextObject(graphics, *play.text, rect, page);
        state.PauseTiming();
        recording->ClearLog();
        state.ResumeTiming();
    }
    if (gal_locked<galley_rec>(doc)->layout_count != laid_out)
        state.SkipWithError("drawing laid the text out again");
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_DrawEachPageOf120PageScreenplay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
