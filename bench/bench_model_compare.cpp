// Compare Scripts over two copies of the 120-page script bench/gen_svx writes (eight speakers,
// scenes of two to six blocks; about 3,500 paragraphs), read through the document format, the
// second copy then edited; the comparison writes its whole result text into a new script
// document's text (made before the timing of each round). Each pair is compared once and the
// result checked before the timing.
// - BM_CompareScripts120PagesTenEdits: ten paragraphs spread over the script with one word
//   replaced (target: 200 ms).
// - BM_CompareScripts120PagesTenPercent: every tenth paragraph with one word replaced (target: 1 s).
// - BM_CompareScripts120PagesNoCommonParagraph: every paragraph re-spaced (a space added after its
//   first word), so that no paragraph is common and both whole scripts are compared word by word
//   (target: 10 s, a peak under 500 MB; the counters give the memory the comparison takes beyond
//   what the process held before it, and the process's peak during it).
#include "BenchGeneratedScript.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/compare/SVCompareDocument.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void FailCompare(const char* why)
{
    std::fprintf(stderr, "The compare benchmark cannot run: %s\n", why);
    std::abort();
}

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 when it cannot be read.
double StatusMB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return 0;
}

// Starts a new measure of the peak resident size (VmHWM) from the current one.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::unique_ptr<SVSPDocument> ReadScript()
{
    // Writing the file starts the text engine the document needs.
    if (bench_generated::Script120PagesPath().empty())
        FailCompare("the generated script could not be written");
    auto document = std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading());
    if (!bench_generated::LoadScript120Pages(*document))
        FailCompare("the generated script could not be read");
    return document;
}

std::vector<int> ParagraphStarts(const SVSPText& text)
{
    std::vector<int> starts;
    for (int at = 0; at < text.GetTextSize();) {
        starts.push_back(at);
        const int next = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).end;
        at = next > at ? next : at + 1;
    }
    return starts;
}

enum class Edit { kTenParagraphs, kTenPercent, kEveryParagraphReSpaced };

// The second script: a copy of the first with the edit made.
std::unique_ptr<SVSPDocument> EditedCopy(Edit edit)
{
    std::unique_ptr<SVSPDocument> document = ReadScript();
    SVSPText& text = *document->GetScriptText();
    const std::vector<int> starts = ParagraphStarts(text);
    std::vector<int> edited;
    const int count = static_cast<int>(starts.size());
    for (int k = 0; k < count; ++k) {
        const bool take = edit == Edit::kEveryParagraphReSpaced || (edit == Edit::kTenPercent && k % 10 == 5) ||
                          (edit == Edit::kTenParagraphs && k % (count / 10) == count / 20);
        if (take)
            edited.push_back(starts[static_cast<std::size_t>(k)]);
    }
    // From the end, so that the starts before stay where they are.
    text.BeginUpdate();
    for (auto it = edited.rbegin(); it != edited.rend(); ++it) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, *it, 1);
        const std::string line = text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
        const std::size_t space = line.find(' ');
        if (edit == Edit::kEveryParagraphReSpaced) {
            const int at = paragraph.start + (space == std::string::npos ? static_cast<int>(line.size()) : static_cast<int>(space));
            text.SetText(" ", SVRangeSpec(at, at), false, false);
        } else {
            const int at = paragraph.start + (space == std::string::npos ? 0 : static_cast<int>(space) + 1);
            text.SetText("changed ", SVRangeSpec(at, at), false, false);
        }
    }
    text.EndUpdate(0);
    return document;
}

struct Pair {
    std::unique_ptr<SVSPDocument> first;
    std::unique_ptr<SVSPDocument> second;
};

// One comparison into a new document's text; answers the result's size.
int CompareInto(const Pair& pair, SVSPDocument& result)
{
    sv::compare::SVCompareDocument compare(pair.first->GetScript(), pair.second->GetScript(),
                                           result.GetScriptText().get());
    if (!compare.Compare())
        FailCompare("the comparison was cancelled");
    return result.GetScriptText()->GetTextSize();
}

void RunCompare(benchmark::State& state, Edit edit)
{
    const Pair pair{ReadScript(), EditedCopy(edit)};
    const int firstSize = pair.first->GetScriptText()->GetTextSize();
    const int secondSize = pair.second->GetScriptText()->GetTextSize();
    const std::string firstText = pair.first->GetScriptText()->GetText(SVRangeSpec(0, firstSize), 0, 0, 0, 0);
    int checkedSize = 0;
    {
        // Checked once: the result holds the first script's text and every inserted character.
        SVSPDocument result;
        checkedSize = CompareInto(pair, result);
        // Insertions only: the result is the second script's text. Re-spaced words stand twice.
        if (edit == Edit::kEveryParagraphReSpaced ? checkedSize <= secondSize : checkedSize != secondSize)
            FailCompare("the result does not hold the first script's text with the second's changes");
        if (edit == Edit::kTenParagraphs) {
            const std::string text = result.GetScriptText()->GetText(SVRangeSpec(0, checkedSize), 0, 0, 0, 0);
            std::size_t found = 0;
            for (std::size_t at = text.find("changed "); at != std::string::npos; at = text.find("changed ", at + 1))
                ++found;
            if (found != 10)
                FailCompare("the result does not hold the ten edits");
        }
    }
    double comparePeak = 0;
    double processPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto result = std::make_unique<SVSPDocument>();
        ResetPeak();
        const double before = StatusMB("VmRSS");
        state.ResumeTiming();
        const int size = CompareInto(pair, *result);
        state.PauseTiming();
        const double peak = StatusMB("VmHWM");
        comparePeak = std::max(comparePeak, peak - before);
        processPeak = std::max(processPeak, peak);
        if (size != checkedSize)
            FailCompare("a comparison gave another result");
        result.reset();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(ParagraphStarts(*pair.first->GetScriptText()).size());
    state.counters["first_chars"] = static_cast<double>(firstText.size());
    // The memory the comparison took beyond what the process held before it, and the process's
    // peak resident size during it (the two scripts read, each laid out in page view, included).
    state.counters["compare_peak_MB"] = comparePeak;
    state.counters["process_peak_MB"] = processPeak;
}

void BM_CompareScripts120PagesTenEdits(benchmark::State& state) { RunCompare(state, Edit::kTenParagraphs); }
BENCHMARK(BM_CompareScripts120PagesTenEdits)->Unit(benchmark::kMillisecond);

void BM_CompareScripts120PagesTenPercent(benchmark::State& state) { RunCompare(state, Edit::kTenPercent); }
BENCHMARK(BM_CompareScripts120PagesTenPercent)->Unit(benchmark::kMillisecond);

void BM_CompareScripts120PagesNoCommonParagraph(benchmark::State& state)
{
    RunCompare(state, Edit::kEveryParagraphReSpaced);
}
BENCHMARK(BM_CompareScripts120PagesNoCommonParagraph)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
