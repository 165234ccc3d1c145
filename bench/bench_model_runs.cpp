// The script text's per-keystroke bookkeeping on a 120-page screenplay (3,356 paragraphs of the
// paragraph cycle of BenchScreenplay.h: scene heading, action, character, dialogue) in a text
// object with the project's fonts and the engine's real font glue:
// - BM_TokenAcquireRelease: one edit token built, granted and released, without a command
//   delegate and with the text's own (target: 0.5 µs);
// - BM_RunsUpdateAfterInsertPage120 / ...Page1 (a fixed count of insertions, each undone untimed,
//   which re-fits every run): the paragraph runs (one per paragraph) following
//   a one-character insertion near the end of the text (page 120, target 5 µs) and in its first
//   paragraph (page 1, every later run moves; target 30 µs); the insertion itself is not timed;
// - BM_VisitElementsParagraphPage120: the elements of one paragraph near the end (target 5 µs);
// - BM_VisitElementParagraphsWhole: the elements of every paragraph (target 0.5 ms).
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextTokens.h"

#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParagraphs = 3356;
const char* const kCycle[4] = {
    "INT. KITCHEN - NIGHT",
    "Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea and an unopened letter.",
    "MARGARET",
    "I told him not to come back here. Not after what he did to the garden, not ever.",
};
// The style numbers of the cycle's elements.
constexpr int kStyles[4] = {2, 3, 4, 6};

// The script text as its tokens see it.
class BenchPublisher : public SVSPTextTokenPublisher {
public:
    explicit BenchPublisher(SVGalleyText& text) : mText(text), mDelegate(*this) {}
    SVSPTextCommandDelegate* GetCommandDelegate() const override { return active; }
    SVGalleyText& GetPublisherText() override { return mText; }
    const SVGalleyText& GetPublisherText() const override { return mText; }
    bool IsScriptLoaded() const override { return true; }
    bool IsTypewriterLineSuppressed() const override { return false; }
    bool IsEntirelyTrackedDD(const SVGenericRange<int>&) const override { return false; }
    void SetAutoScrollMark(bool) override {}
    void SetMouseUseCallback(std::function<void()>) override {}

    SVSPTextCommandDelegate* active = nullptr;
    SVSPTextCommandDelegate& Local() { return mDelegate; }

private:
    SVGalleyText& mText;
    SVSPTextCommandDelegate mDelegate;
};

// The screenplay in a text object, its paragraph starts, its elements and one run per paragraph.
struct Screenplay {
    std::unique_ptr<SVGalleyText> text;
    std::vector<int> starts;
    SVElementList elements;
    std::shared_ptr<SVSPParagraphDataMgr> runs;

    Screenplay()
    {
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        text = std::make_unique<SVGalleyText>();
        std::string chars;
        for (int i = 0; i < kParagraphs; ++i) {
            starts.push_back(static_cast<int>(chars.size()));
            chars += kCycle[i % 4];
            if (i + 1 < kParagraphs)
                chars += '\r';
        }
        text->BeginUpdate();
        text->SetText(chars, SVRangeSpec(0, 0), false, false);
        SVFontDesc font = SVFontDesc::OnlyName("Courier Scrivora");
        font.SetSize(12);
        text->SetFontDesc(font, SVRangeSpec(0, text->GetTextSize()), false);
        for (const int style : kStyles) {
            SVParagraphSpec spec;
            spec.SetStyleSheetID(SVStyleSheetID(style));
            text->DefineStyle(font, spec, false);
        }
        for (int i = 0; i < kParagraphs; ++i)
            text->SetStyleSheetID(SVStyleSheetID(kStyles[i % 4]), SVRangeSpec(starts[i], starts[i]));
        text->EndUpdate(0);

        const char* names[4] = {"Scene Heading", "Action", "Character", "Dialogue"};
        for (int k = 0; k < 4; ++k) {
            SVElement element(names[k]);
            SVParagraphSpec spec;
            spec.SetStyleSheetID(SVStyleSheetID(kStyles[k]));
            spec.SetOutlineLevel(k == 0 ? 2 : 1);
            element.SetParagraphSpec(spec);
            elements.Append(element);
        }

        runs = std::make_shared<SVSPParagraphDataMgr>(text.get());
        for (int i = 0; i < kParagraphs; ++i) {
            auto& run = static_cast<SVSPParagraphRun&>(runs->NewParagraphRun(SVPositionSpec(starts[i])));
            if (i % 4 == 0)
                run.SetNumber(std::to_string(i / 4 + 1));
        }
    }
    ~Screenplay()
    {
        runs.reset();
        text.reset();
        ShutDownBenchEngine();
    }
    Screenplay(const Screenplay&) = delete;
    Screenplay& operator=(const Screenplay&) = delete;

    // An offset inside a dialogue line of the last page (the last 28 paragraphs) or of the first.
    int DialogueOffset(bool lastPage) const
    {
        const int paragraph = lastPage ? kParagraphs - 5 : 3;
        return starts[static_cast<std::size_t>(paragraph)] + 10;
    }
};

Screenplay& Play()
{
    static Screenplay play;
    return play;
}

void BM_TokenAcquireRelease(benchmark::State& state)
{
    Screenplay& play = Play();
    BenchPublisher publisher(*play.text);
    publisher.active = state.range(0) ? &publisher.Local() : nullptr;
    const SVGenericRange<int> range{10, 12};
    for (auto _ : state) {
        sv::sptext::RangeToken token(&publisher, "DeleteText", true, range);
        benchmark::DoNotOptimize(token.TryAcquire());
    }
    state.SetLabel(state.range(0) ? "local delegate" : "no delegate");
}
BENCHMARK(BM_TokenAcquireRelease)->Arg(0)->Arg(1);

void RunsUpdateAfterInsert(benchmark::State& state, bool lastPage)
{
    Screenplay& play = Play();
    const int at = play.DialogueOffset(lastPage);
    for (auto _ : state) {
        play.text->SetText("x", SVRangeSpec(at, at), false, false);
        const auto start = std::chrono::steady_clock::now();
        play.runs->TextChanged(1, SVPositionSpec(at));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Back to the same text and runs, untimed.
        play.text->DeleteText(SVRangeSpec(at, at + 1), 0);
        play.runs->TextChanged(-1, SVPositionSpec(at));
    }
    state.counters["runs"] = play.runs->GetRunCount();
}

void BM_RunsUpdateAfterInsertPage120(benchmark::State& state) { RunsUpdateAfterInsert(state, true); }
BENCHMARK(BM_RunsUpdateAfterInsertPage120)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_RunsUpdateAfterInsertPage1(benchmark::State& state) { RunsUpdateAfterInsert(state, false); }
BENCHMARK(BM_RunsUpdateAfterInsertPage1)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_VisitElementsParagraphPage120(benchmark::State& state)
{
    Screenplay& play = Play();
    const int at = play.DialogueOffset(true);
    int seen = 0;
    const SVElementVisitors::ElementVisitor count = [&seen](const SVGenericRange<int>&, SVElement::ClassType, const SVElement&) {
        ++seen;
        return kVisitorContinue;
    };
    for (auto _ : state)
        SVElementVisitors::VisitElements(*play.text, &play.elements, SV::kForward, {at, at + 1}, count);
    state.counters["paragraphs"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisitElementsParagraphPage120)->Unit(benchmark::kMicrosecond);

void BM_VisitElementParagraphsWhole(benchmark::State& state)
{
    Screenplay& play = Play();
    int seen = 0;
    const SVElementVisitors::ElementVisitor count = [&seen](const SVGenericRange<int>&, SVElement::ClassType, const SVElement&) {
        ++seen;
        return kVisitorContinue;
    };
    for (auto _ : state)
        SVElementVisitors::VisitElementParagraphs(*play.text, &play.elements, SV::kForward,
                                                  {0, play.text->GetTextSize()}, count);
    state.counters["paragraphs"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisitElementParagraphsWhole)->Unit(benchmark::kMillisecond);

} // namespace
