// The find and spelling windows over the 120-page script of bench/gen_svx in its window (real
// fonts, offscreen), each checked sound before it is timed. Release, medians:
// - BM_FindWindowFindNextPage120: the Find window's Find Next of a scene heading's "INT.": the
//   match selected, scrolled to and the script view repainted (target ≤ 8 ms);
// - BM_SpellingPanelNextFinding: the Spelling panel's Ignore, walking on to the next finding of
//   the script with its guesses shown, through Hunspell with Debian's en_US dictionary (target
//   ≤ 60 ms);
// - BM_ContextMenuWithSpelling: the script context menu built over a misspelled word of the last
//   page as a right click selects it: the edit, element and insertion entries, the spelling
//   section with its guesses, the thesaurus and the synonyms (target ≤ 50 ms).
#include "BenchFrontScriptWindow.h"
#include "BenchTempFolder.h"

#include "core/resources/SVStringTableMgr.h"
#include "core/strings/SVSpellResult.h"
#include "core/strings/SVXMLStringMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVFindDialogHolder.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/find/SCFindController.h"
#include "ui/find/SCFindDialog.h"
#include "ui/menus/SCScriptContextMenu.h"
#include "ui/spelling/SCSpellCheckDialog.h"
#include "ui/spelling/SCSpellingController.h"
#include "ui/spelling/SCSpellingDecoration.h"
#include "ui/windows/SCWindowDecorators.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench_window::FrontScriptWindowWithMenus;

// The script window in front with the spelling engine over the real dictionary and the window's
// panes given their checkers as the program's launch gives them; the engine and the decorator go
// with it.
struct SpelledScriptWindow {
    BenchCommandApp app;
    BenchTempFolder home{"bench-find-windows"};
    SCCommandRoad road;
    std::unique_ptr<FrontScriptWindowWithMenus> front;
    bool spelling = false;

    SpelledScriptWindow() {
        ::setenv("HOME", home.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.PathOf("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.PathOf("config").c_str(), 1);
        spelling = bench_window::UseEnglishSpelling(home.PathOf("learned.svdct"));
        // The program's numbered texts: the spelling entries' titles among them.
        SVXMLStringMgr::GetInstance(SVStringTableMgr::FromApplicationResources());
        mDecorator = SCSpellingDecoration::Install();
        front = std::make_unique<FrontScriptWindowWithMenus>(road);
    }
    ~SpelledScriptWindow() {
        SVSpellCheckDialogHolder::Reset();
        front.reset();
        if (SCWindowDecorators* decorators = SCWindowDecorators::GetInstance().get())
            decorators->Remove(mDecorator);
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
        SVXMLStringMgr::Reset();
    }
    SpelledScriptWindow(const SpelledScriptWindow&) = delete;
    SpelledScriptWindow& operator=(const SpelledScriptWindow&) = delete;

    SCGalleyTextView* View() const { return front->textView; }
    SVSPText& Text() const { return *front->object->GetSPText(); }
    SCGalleyTextPP& Pane() const { return *front->textView->GetDisplayPane(); }

    // The misspellings the pane's checker finds between the offsets.
    std::vector<SVGenericRange<int>> Misspellings(int from, int to) const {
        std::vector<SVGenericRange<int>> words;
        const std::shared_ptr<SVAutoSpellChecker>& checker = Pane().GetAutoSpellChecker();
        if (!checker)
            return words;
        for (const SVSpellResult& finding : checker->GetManager()->CheckRange(SVRangeSpec(from, to), kSpellContextBackground))
            if (finding.kind == kSpellMisspelled)
                words.push_back(finding.GetRange());
        return words;
    }

private:
    int mDecorator = 0;
};

// The spelled script window; none, the benchmark skipped, without its script panel or the
// dictionary and thesaurus.
std::unique_ptr<SpelledScriptWindow> OpenSpelledWindow(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    auto window = std::make_unique<SpelledScriptWindow>();
    if (window->front->textView && window->spelling)
        return window;
    state.SkipWithError("no script panel, or no en_US dictionary and thesaurus");
    return nullptr;
}

void BM_FindWindowFindNextPage120(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    BenchCommandApp app;
    SCCommandRoad road;
    const FrontScriptWindowWithMenus front(road);
    if (!front.textView) {
        state.SkipWithError("the script window did not open with its script panel");
        return;
    }
    SVSPText& text = *front.object->GetSPText();
    const std::string word = "INT.";
    const std::u16string units = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    std::vector<int> matches;
    for (std::size_t at = units.find(u"INT."); at != std::u16string::npos; at = units.find(u"INT.", at + word.size()))
        matches.push_back(static_cast<int>(at));
    if (matches.size() < 20 || text.CountPages(0) < 120) {
        state.SkipWithError("the script lacks its pages or its scene headings");
        return;
    }
    SVFindDialogHolder::GetInstance(std::make_unique<SVFindDialogHolder>());
    SVFindDialogHolder::GetInstance()->Set(std::make_unique<SCFindDialog>());
    auto& find = static_cast<SCFindDialog&>(*SVFindDialogHolder::GetFindDialog());
    find.Show(SVFindDialog::kFindTab);
    find.SetFindText(word);
    find.GetController().SetMatchCase(true);
    bench_window::Settle();
    // From the first match, one match after another; before the last one the search starts again
    // from the first, so that no search reaches the end of the script and asks.
    std::size_t next = 1;
    const auto restart = [&] {
        front.textView->GetDisplayPane()->SetSelection(SVRangeSpec(matches[0], matches[0] + static_cast<int>(word.size())), false);
        find.SetupFindReplace();
        next = 1;
    };
    restart();
    std::size_t wrong = 0;
    for (auto _ : state) {
        find.Find();
        front.textView->repaint();
        state.PauseTiming();
        const SVGenericRange<int> selected = text.GetRange(SVSelectionRangeSpec());
        wrong += selected.start != matches[next] || selected.end != matches[next] + static_cast<int>(word.size());
        if (++next + 1 == matches.size())
            restart();
        state.ResumeTiming();
    }
    if (wrong != 0)
        state.SkipWithError("Find Next did not select the next match");
    state.counters["matches"] = static_cast<double>(matches.size());
    SVFindDialogHolder::Reset();
}

void BM_SpellingPanelNextFinding(benchmark::State& state) {
    const std::unique_ptr<SpelledScriptWindow> opened = OpenSpelledWindow(state);
    if (!opened)
        return;
    const SpelledScriptWindow& window = *opened;
    SVSPText& text = window.Text();
    const std::size_t findings = window.Misspellings(0, text.GetTextSize()).size();
    constexpr std::size_t kSteps = 20;
    if (findings <= kSteps) {
        state.SkipWithError("the script has too few misspellings for the walk");
        return;
    }
    // The walk from the start of the script to its first finding; each step ignores the finding
    // shown and walks to the next one, whose guesses the panel lists.
    window.Pane().SetSelection(SVRangeSpec(0, 0), false);
    SCSpellCheckDialog::ShowSpellCheckDialog(true);
    SCSpellingController& panel = SCSpellCheckDialog::GetSpellCheckDialog().GetController();
    // A step whose walk ends or stays (the landed walk does so after a doubled word now and then)
    // is followed, untimed, by a fresh walk from there; every other step must show a later finding.
    std::size_t unshown = 0;
    std::size_t restarts = 0;
    for (auto _ : state) {
        const SVGenericRange<int> before = text.GetRange(SVSelectionRangeSpec());
        panel.StartSkip();
        state.PauseTiming();
        const SVGenericRange<int> shown = text.GetRange(SVSelectionRangeSpec());
        const SCSpellingState& walked = panel.GetState();
        if (panel.WalkFinished() || shown.start <= before.start) {
            ++restarts;
            window.Pane().SetSelection(SVRangeSpec(shown.end, shown.end), false);
            SCSpellCheckDialog::ShowSpellCheckDialog(true);
        } else if (walked.errorWord.empty() || (walked.guesses.empty() && walked.replacement.empty())) {
            ++unshown;
        }
        state.ResumeTiming();
    }
    if (unshown != 0 || restarts * 5 > kSteps)
        state.SkipWithError("a step did not show the next finding with its guesses");
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["findings"] = static_cast<double>(findings);
    SCSpellCheckDialog::CloseSpellCheckDialog();
}

void BM_ContextMenuWithSpelling(benchmark::State& state) {
    const std::unique_ptr<SpelledScriptWindow> opened = OpenSpelledWindow(state);
    if (!opened)
        return;
    const SpelledScriptWindow& window = *opened;
    SVSPText& text = window.Text();
    const SVGenericRange<int> last = text.GetRange(SVPageRangeSpec(text.CountPages(0) - 1));
    std::vector<SVGenericRange<int>> words = window.Misspellings(last.start, last.end);
    if (words.empty())
        words = window.Misspellings(0, text.GetTextSize());
    if (words.empty()) {
        state.SkipWithError("the script has no misspelled word");
        return;
    }
    // The right click's selection: the misspelled word.
    const SVGenericRange<int> word = words.back();
    SCGalleyTextPP& pane = window.Pane();
    pane.SetSelection(SVRangeSpec(word.start, word.end), false);
    bench_window::Settle();
    SCScriptContextMenu menu({10, 10}, {10, 10}, pane, *window.View());
    const SVContextMenuItem::List items = menu.BuildItems();
    const auto has = [&items](std::int32_t id) {
        return std::any_of(items.begin(), items.end(), [id](const SVContextMenuItem::Ptr& item) {
            return item->GetCommandID() == id && !item->IsSeparator();
        });
    };
    if (!has(SCScriptContextMenu::kChangeElementCommand) || !has(SVSpellCheckedTextPane::kFirstSuggestionCommand) ||
        !has(SVSpellCheckedTextPane::kIgnoreCommand))
        throw std::runtime_error("the context menu lacks the element or spelling entries");
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.BuildItems().size());
    state.counters["entries"] = static_cast<double>(items.size());
}

} // namespace

BENCHMARK(BM_FindWindowFindNextPage120)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpellingPanelNextFinding)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ContextMenuWithSpelling)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
