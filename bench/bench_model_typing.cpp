// Typing into the script text of the shared 120-page screenplay (BenchScriptScreenplay.h),
// through the script text's key path (tokens, key handlers, alias matcher, undo step), with the
// text's layout held in one open update batch so that the model's share is timed without the
// relayout:
// - BM_TypeCharDialoguePage120/page: one character typed into a dialogue paragraph on that page
//   (1 or 120; target 50 µs at both; taking the character away is not timed);
// - BM_EnterEndOfDialogue: Enter at the end of a dialogue paragraph on page 120, which starts an
//   Action paragraph (target 150 µs; removing it again is not timed);
// - BM_DeleteJoinParagraphs: Delete at the start of the second of two action paragraphs on page
//   120, which joins them (target 100 µs; splitting them again is not timed);
// - BM_MacroParserNonTrigger: the alias matcher's look at a typed character that ends no alias
//   and is no separator, with the twenty default macros and five aliases (target 100 ns).
#include "core/services/events/SVEvent.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/macros/SVMacroObject.h"
#include "model/macros/SVMacroParser.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "BenchScriptScreenplay.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kTypingPages = bench_script::pages;

// The shared 120-page screenplay, loaded as a script that was opened is.
struct TypingScript : bench_script::screenplay {
    TypingScript() { script->SetScriptLoaded(); }

    // The first paragraph of the element on the page (1 first), without its end mark.
    SVGenericRange<int> Paragraph(int page, SVElement::ClassType type) const
    {
        return SVParagraphRangeSpec::ParagraphAt(&Text(), ParagraphOnPage(page, type), 1);
    }
};

SVKeyEvent Key(std::uint32_t code) { return SVKeyEvent(false, false, false, 0, std::string(), false, SVKey(code)); }

void BM_TypeCharDialoguePage120(benchmark::State& state)
{
    TypingScript bench;
    SVSPText& text = bench.Text();
    const SVGenericRange<int> dialogue = bench.Paragraph(static_cast<int>(state.range(0)), SVElement::kDialogue);
    const int at = dialogue.start + 10;
    const SVKeyEvent typed(false, false, false, 0, "x", false, SVKey(std::string("x")));
    text.BeginUpdate();
    for (auto _ : state) {
        text.SetSelection(SVRangeSpec(at, at), false);
        text.CharTyped(typed);
        state.PauseTiming();
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        state.ResumeTiming();
    }
    text.EndUpdate(0);
    state.counters["pages"] = double(text.CountPages(0));
}
BENCHMARK(BM_TypeCharDialoguePage120)->Arg(1)->Arg(kTypingPages)->Unit(benchmark::kMicrosecond);

void BM_EnterEndOfDialogue(benchmark::State& state)
{
    TypingScript bench;
    SVSPText& text = bench.Text();
    const SVGenericRange<int> dialogue = bench.Paragraph(kTypingPages, SVElement::kDialogue);
    const SVStyleSheetID dialogueStyle = text.GetStyleSheetID(SVRangeSpec(dialogue.start));
    const SVKeyEvent enter = Key(SVKey::kEnter);
    text.BeginUpdate();
    for (auto _ : state) {
        text.SetSelection(SVRangeSpec(dialogue.end, dialogue.end), false);
        text.CharTyped(enter);
        state.PauseTiming();
        if (text.GetParagraphRange(dialogue.end + 1).start != dialogue.end + 1)
            state.SkipWithError("Enter made no paragraph");
        text.SetText(std::string(), SVRangeSpec(dialogue.end, dialogue.end + 1), false, false);
        text.SetStyleSheetID(dialogueStyle, SVRangeSpec(dialogue.start, dialogue.end + 1));
        state.ResumeTiming();
    }
    text.EndUpdate(0);
}
BENCHMARK(BM_EnterEndOfDialogue)->Unit(benchmark::kMicrosecond);

void BM_DeleteJoinParagraphs(benchmark::State& state)
{
    TypingScript bench;
    SVSPText& text = bench.Text();
    const SVGenericRange<int> action = bench.Paragraph(kTypingPages, SVElement::kAction);
    const int split = action.start + 20;
    text.SetText("\r", SVRangeSpec(split, split), false, false);
    const SVStyleSheetID actionStyle = text.GetStyleSheetID(SVRangeSpec(action.start));
    text.SetStyleSheetID(actionStyle, SVRangeSpec(action.start, action.end + 2));
    const SVKeyEvent del = Key(SVKey::kDelete);
    text.BeginUpdate();
    for (auto _ : state) {
        text.SetSelection(SVRangeSpec(split + 1, split + 1), false);
        text.CharTyped(del);
        state.PauseTiming();
        if (text.GetCharacterAt(split) == u'\r')
            state.SkipWithError("Delete joined nothing");
        text.SetText("\r", SVRangeSpec(split, split), false, false);
        text.SetStyleSheetID(actionStyle, SVRangeSpec(action.start, action.end + 2));
        state.ResumeTiming();
    }
    text.EndUpdate(0);
}
BENCHMARK(BM_DeleteJoinParagraphs)->Unit(benchmark::kMicrosecond);

void BM_MacroParserNonTrigger(benchmark::State& state)
{
    TypingScript bench;
    SVSPText& text = bench.Text();
    std::vector<SVMacroObject> macros(20);
    const char* aliases[] = {"int", "ext", "day", "nite", "cont"};
    for (int i = 0; i < 20; ++i) {
        const std::string number = std::to_string(i);
        macros[static_cast<std::size_t>(i)].SetName(std::string("M").append(number));
        macros[static_cast<std::size_t>(i)].SetText(std::string("text ").append(number));
        macros[static_cast<std::size_t>(i)].SetShortcutCode(std::string(i < 10 ? "011" : "111").append(std::to_string(i % 10)));
        if (i < 5) {
            macros[static_cast<std::size_t>(i)].SetAliasText(aliases[i]);
            macros[static_cast<std::size_t>(i)].SetActivateIn("All\xFF");
        }
    }
    text.SetMacros(macros);
    const SVGenericRange<int> dialogue = bench.Paragraph(kTypingPages, SVElement::kDialogue);
    text.SetSelection(SVRangeSpec(dialogue.start + 10, dialogue.start + 10), false);
    SVMacroParser& parser = SVMacroParser::GetInstance();
    bool ran = false;
    for (auto _ : state) {
        ran |= parser.OnCharTyped(text, u'q');
        benchmark::DoNotOptimize(ran);
    }
    if (ran)
        state.SkipWithError("a macro ran");
}
BENCHMARK(BM_MacroParserNonTrigger);

} // namespace
