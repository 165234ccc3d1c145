// Checking as the writer types, the spelling menu and the spell-check walk on the 120-page script
// that bench/gen_svx writes, read through the document format (BenchGeneratedScript.h), with the
// real en_US dictionary; the script is checked sound before anything is timed. Release, medians:
// - BM_SpellTickVisiblePage: one tick of the as-you-type checker over 600 characters of the page
//   the view shows (whole paragraphs checked, marks written only where they differ; target
//   ≤ 2 ms);
// - BM_SpellTickIdle: a tick with nothing queued (target ≤ 20 µs);
// - BM_TypeCharPage120WithSpelling/0: a letter typed into a Dialogue paragraph on page 120 with the
//   checker and autocorrect on, no tick (target ≤ 0.5 ms); /1: a space after a word there, which
//   asks autocorrect for the word (same target);
// - BM_SpellingMenuBuild: the spelling section of the context menu for a misspelled word of the
//   script, its guesses asked afresh (the words taken in turn; target ≤ 50 ms);
// - BM_SpellDialogWalkClean120Pages: the spell-check walk from the start of the script, its
//   findings ignored beforehand, paragraph by paragraph to the question at the end (target
//   ≤ 150 ms).
#include "BenchFrontPane.h"
#include "BenchGeneratedScript.h"
#include "BenchTempFolder.h"

#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAutocorrectHook.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"
#include "model/textpanes/TestTextPane.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

constexpr int kTickCharacters = 600;

// A text pane that checks spelling, as the script display is.
class SpellPane : public TestTextPane, public SVSpellCheckedTextPane {
public:
    using TestTextPane::TestTextPane;
};

// The walk with the panel's controls left out; the question at the end is counted and refused.
class BenchSpellCheckDialog : public SVSpellCheckDialog {
public:
    bool AskToContinue(int) override {
        ++questions;
        return false;
    }
    void ContinueCheck() override {}
    void EnableControls(bool) override {}
    void SelectionChanged() override {}
    void SetSpellingProblem(SVSpellProblemKind) override {}
    void EnableStartButton(bool) override {}
    void EnableLearnButton(bool) override {}
    void EnableSkipAndReplaceAllButtons(bool) override {}
    void EnableChangeToField(bool) override {}
    void EnableGuessTable(bool) override {}
    void ClearSuggestions() override {}
    void SetErrorWord(const std::string&) override {}
    void SetChangeTo(const std::string&) override {}

    int questions = 0;
};

// The generated script in the front pane with its checker, the engine, and autocorrect over a
// fresh database; the script's misspelled words listed.
struct CheckerBench {
    BenchTempFolder folder{"scrivora-bench-spelling-checker"};
    SVSPText* text = nullptr;
    std::unique_ptr<SpellPane> pane;
    std::shared_ptr<SVGalleyTextSpellMgr> manager;
    std::shared_ptr<SVAutoSpellChecker> checker;
    std::vector<SVGenericRange<int>> misspelled;
    SVGenericRange<int> page;
    std::optional<SVSPTextAutocorrectHook::Installation> hook;
    std::string error;

    CheckerBench() {
        try {
            SVSPDocument* document = bench_generated::Script120Pages();
            if (!document)
                throw std::runtime_error("the generated script could not be read");
            text = document->GetScriptText().get();
            if (text->CountPages(0) < 120)
                throw std::runtime_error("the script has " + std::to_string(text->CountPages(0)) + " pages");
            ::setenv("HOME", folder.Path().c_str(), 1);
            ::setenv("XDG_DATA_HOME", folder.PathOf("data").c_str(), 1);
            SVHunspellSpellCheckEngine::Settings settings;
            settings.dictionaryFolders = {"/usr/share/hunspell"};
            settings.userDictionary = folder.PathOf("learned.svdct");
            SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
            if (!GetSpellCheckEngine()->IsSpellCheckEngineAvailable())
                throw std::runtime_error("no en_US dictionary");
            if (!SVAutocorrectDatabaseMgr::GetInstance().Initialize() ||
                SVAutocorrectMgr::GetInstance().GetAutocorrection("Abotu") != "About")
                throw std::runtime_error("autocorrect.db was not set up");
            hook.emplace(SVAutocorrectMgr::GetInstance());

            pane = std::make_unique<SpellPane>(*text);
            SVDisplayMgr::GetInstance(std::make_unique<BenchFrontPane>(*pane));
            manager = std::make_shared<SVGalleyTextSpellMgr>(document->GetScript()->GetSharedText(), nullptr);
            checker = std::make_shared<SVAutoSpellChecker>(text, manager);
            pane->SetAutoSpellChecker(checker);
            for (const SVSpellResult& finding : manager->CheckRange(range::DOCUMENT, kSpellContextBackground))
                if (finding.kind == kSpellMisspelled)
                    misspelled.push_back(finding.GetRange());
            if (misspelled.empty())
                throw std::runtime_error("the script has no misspelled word for the menu");
            ShowPage(60);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ~CheckerBench() {
        hook.reset();
        SVAutocorrectDatabaseMgr::GetInstance().Close();
    }

    // The view shows the page (1 first); every tick needed to mark it runs.
    void ShowPage(int number) {
        page = text->GetRange(SVPageRangeSpec(number - 1));
        const SVGenericRect<int> top = text->GetCaretRect(SVPositionSpec(page.start));
        const SVGenericRect<int> bottom = text->GetCaretRect(SVPositionSpec(page.end));
        text->SetVisibleRect({0, top.y, 2000, bottom.y + bottom.height - top.y});
        text->SetSelection(SVRangeSpec(page.end, page.end), false);
        for (int ticks = 0; checker->HasPendingWork(); ++ticks) {
            if (ticks > 1000)
                throw std::runtime_error("the visible page is never done");
            checker->TakeAction();
        }
    }
};

CheckerBench* CheckerReady(benchmark::State& state) {
    static CheckerBench bench;
    if (bench.error.empty())
        return &bench;
    state.SkipWithError(bench.error.c_str());
    return nullptr;
}

void BM_SpellTickVisiblePage(benchmark::State& state) {
    CheckerBench* bench = CheckerReady(state);
    if (!bench)
        return;
    const SVGenericRange<int> queued{bench->page.start, std::min(bench->page.end, bench->page.start + kTickCharacters),
                                     false};
    // Sound first: the page's findings carry the mark.
    for (const SVSpellResult& finding :
         bench->manager->CheckRange(SVRangeSpec(queued.start, queued.end), kSpellContextBackground)) {
        const SVFontDesc desc = bench->text->GetFontDesc(SVRangeSpec(finding.start, finding.start + 1));
        if (!desc.IsAdornmentStyleValid() || desc.GetAdornmentStyle() != SVSpellCheckProcessor::kMarked) {
            state.SkipWithError("a finding of the visible page is not marked");
            return;
        }
    }
    for (auto _ : state) {
        bench->checker->AddDirtyRange(queued, false);
        bench->checker->TakeAction();
    }
    if (bench->checker->HasPendingWork())
        state.SkipWithError("a tick left work for the next one");
    state.counters["characters"] = queued.end - queued.start;
}
BENCHMARK(BM_SpellTickVisiblePage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellTickIdle(benchmark::State& state) {
    CheckerBench* bench = CheckerReady(state);
    if (!bench)
        return;
    if (bench->checker->HasPendingWork()) {
        state.SkipWithError("the checker is not idle");
        return;
    }
    for (auto _ : state)
        bench->checker->TakeAction();
}
BENCHMARK(BM_SpellTickIdle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TypeCharPage120WithSpelling(benchmark::State& state) {
    CheckerBench* bench = CheckerReady(state);
    if (!bench)
        return;
    SVSPText& text = *bench->text;
    if (!SVSPTextAutocorrectHook::GetInstalled()) {
        state.SkipWithError("autocorrect is not installed");
        return;
    }
    // After the first word of the first Dialogue paragraph of page 120.
    const SVGenericRange<int> last = text.GetRange(SVPageRangeSpec(119));
    int at = -1;
    for (int offset = last.start; offset < last.end && at < 0; ++offset) {
        const SVElement* element = text.GetParagraphElement(offset);
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, offset, 1);
        if (element && element->GetName() == "Dialogue" && paragraph.start >= last.start) {
            const std::u16string units = text.GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
            const std::size_t space = units.find(u' ');
            if (space != std::u16string::npos)
                at = paragraph.start + static_cast<int>(space);
        }
        offset = std::max(offset, paragraph.end);
    }
    if (at < 0) {
        state.SkipWithError("page 120 has no Dialogue paragraph with two words");
        return;
    }
    const std::string typed = state.range(0) == 0 ? "x" : " ";
    const SVKeyEvent key(false, false, false, 0, typed, false, SVKey(typed));
    const std::string before = text.GetText(range::DOCUMENT, 0, 0, 0, 0);
    for (auto _ : state) {
        text.SetSelection(SVRangeSpec(at, at), false);
        text.CharTyped(key);
        state.PauseTiming();
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        state.ResumeTiming();
    }
    if (text.GetText(range::DOCUMENT, 0, 0, 0, 0) != before)
        state.SkipWithError("typing did not leave the script as it was");
    // The work the typing queued is done untimed, so that later benchmarks find an idle checker.
    text.SetSelection(SVRangeSpec(bench->page.end, bench->page.end), false);
    bench->ShowPage(60);
}
BENCHMARK(BM_TypeCharPage120WithSpelling)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellingMenuBuild(benchmark::State& state) {
    CheckerBench* bench = CheckerReady(state);
    if (!bench)
        return;
    // Up to fifty different words, so that no guesses are asked twice in a row.
    std::vector<SVGenericRange<int>> words;
    std::set<std::string> seen;
    for (const SVGenericRange<int>& word : bench->misspelled) {
        if (words.size() == 50)
            break;
        if (seen.insert(bench->text->GetText(SVRangeSpec(word.start, word.end), 0, 0, 0, 0)).second)
            words.push_back(word);
    }
    if (words.size() < 2) {
        state.SkipWithError("the script has fewer than two different misspelled words");
        return;
    }
    std::size_t next = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        const SVGenericRange<int>& word = words[next++ % words.size()];
        bench->text->SetSelection(SVRangeSpec(word.start + 1, word.start + 1), false);
        const SVContextMenuItem::List menu = bench->pane->BuildSpellingMenu(bench->text);
        items = menu.size();
        benchmark::DoNotOptimize(menu.data());
    }
    // Sound: the last menu was a misspelled word's (its three fixing items and a separator).
    if (items < 5)
        state.SkipWithError("the menu was not a misspelled word's");
    state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_SpellingMenuBuild)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpellDialogWalkClean120Pages(benchmark::State& state) {
    CheckerBench* bench = CheckerReady(state);
    if (!bench)
        return;
    // Every finding ignored, as the writer would before, so that the walk finds none.
    for (const SVSpellResult& finding : bench->manager->CheckRange(range::DOCUMENT, kSpellContextInteractive)) {
        const std::string word = bench->text->GetText(SVRangeSpec(finding.start, finding.end), 0, 0, 0, 0);
        if (finding.kind == kSpellMisspelled)
            bench->manager->IgnoreAll(word);
        else
            bench->manager->IgnoreRange(finding.GetRange());
    }
    if (!bench->manager->CheckRange(range::DOCUMENT, kSpellContextInteractive).empty()) {
        state.SkipWithError("the script is not clean after ignoring its findings");
        return;
    }
    BenchSpellCheckDialog dialog;
    for (auto _ : state) {
        bench->pane->SetSelection(SVRangeSpec(0, 0), false);
        dialog.StartCheck();
        const SVSpellResult result = dialog.FindNextProblem();
        if (result.kind != kSpellNoProblem)
            state.SkipWithError("the walk found a problem");
    }
    if (dialog.questions != static_cast<int>(state.iterations()))
        state.SkipWithError("the walk did not reach the question at the end once each time");
}
BENCHMARK(BM_SpellDialogWalkClean120Pages)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
