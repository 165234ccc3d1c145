// The writing assistant's text rules (model/dialogs/text) on messages of their real shape:
// - BM_AssistantMarkdownMessage: a 2 KB answer with bold spans, bare addresses, markdown links and
//   a triple-quoted aside rendered into styled text (target 0.5 ms).
// - BM_AssistantMarkdownMegabyte: the same answer repeated to a megabyte (target 1 s: a pasted
//   transcript must not freeze the view).
// - BM_AssistantSplitMegabyte: a megabyte split at its runs of white space (target 300 ms).
// - BM_AssistantOffsetAfterWords: the end of the 100,000th word of a megabyte (target 100 ms).
// Checked before timing: the rendering drops the asterisks and quotes and links the addresses.
#include "model/dialogs/text/SVMarkdownText.h"
#include "model/dialogs/text/SVTextSplitting.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::u16string& Answer() {
    static const std::u16string answer = [] {
        std::u16string text;
        while (text.size() < 2000)
            text += u"The harbour scene runs **long**: cut the second walk along the sea wall, see "
                    u"[the guide](https://www.scrivora.example/learn) or www.scrivora.example/notes. "
                    u"\"\"\"aside for the model\"\"\" Let the postmaster *say less*, so that the letters carry it.\n";
        return text;
    }();
    return answer;
}

std::u16string Megabyte(const std::u16string& piece) {
    std::u16string text;
    text.reserve((1 << 20) + piece.size());
    while (text.size() < (1u << 20))
        text += piece;
    return text;
}

bool RendersAsExpected(const sv::text::SVStyledText& styled) {
    const std::u16string& text = styled.GetText();
    bool linked = false;
    for (const auto& run : styled.GetRuns())
        linked = linked || !run.attributes.link.empty();
    return linked && text.find(u"**") == std::u16string::npos && text.find(u"\"\"\"") == std::u16string::npos;
}

void BM_AssistantMarkdownMessage(benchmark::State& state) {
    if (!RendersAsExpected(sv::text::RenderMarkdown(Answer(), {13, 13}))) {
        state.SkipWithError("the answer did not render");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::text::RenderMarkdown(Answer(), {13, 13}));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Answer().size() * 2));
}
BENCHMARK(BM_AssistantMarkdownMessage)->Unit(benchmark::kMicrosecond);

void BM_AssistantMarkdownMegabyte(benchmark::State& state) {
    const std::u16string text = Megabyte(Answer());
    if (!RendersAsExpected(sv::text::RenderMarkdown(text, {13, 13}))) {
        state.SkipWithError("the megabyte did not render");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::text::RenderMarkdown(text, {13, 13}));
}
BENCHMARK(BM_AssistantMarkdownMegabyte)->Unit(benchmark::kMillisecond);

void BM_AssistantSplitMegabyte(benchmark::State& state) {
    const std::u16string text = Megabyte(Answer());
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::text::SplitByMatches(u"\\s+", text));
}
BENCHMARK(BM_AssistantSplitMegabyte)->Unit(benchmark::kMillisecond);

void BM_AssistantOffsetAfterWords(benchmark::State& state) {
    const std::u16string text = Megabyte(u"word ");
    if (sv::text::OffsetAfterWords(text, 100000) != 100000 * 5 - 1) {
        state.SkipWithError("the 100,000th word ends elsewhere");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::text::OffsetAfterWords(text, 100000));
}
BENCHMARK(BM_AssistantOffsetAfterWords)->Unit(benchmark::kMillisecond);

} // namespace
