// Menus validated as they are about to show: every item through the application's veto and the
// responder chain from the focus widget.
// - BM_ValidateEditMenu: the table's Edit menu of a window over a stand-in text view;
// - BM_ValidateMenuBar: each top-level menu of a script window's menu bar over the 120-page script
//   of bench/gen_svx, the focus in its script panel at the last page; the Format menu with its
//   Change Element menu rebuilt from the script's elements. Each iteration times every menu on
//   its own and reports the slowest (target 1 ms);
// - BM_OpenRecentMenuRebuild: a window's Open Recent menu rebuilt as it is about to show, over 15
//   recent scripts on the local disk in the settings file of a private home (each checked to
//   exist at every rebuild; target 1 ms).
// - BM_ContextMenuBuildItems: the entries of the script text's context menu for a word selected
//   on the last page of the 120-page script, its window's menu bar validated for the edit and
//   insertion entries, the elements listed, the spelling and the thesaurus through Hunspell and
//   MyThes with Debian's dictionaries (target 5 ms).
#include "BenchCommandApp.h"
#include "BenchTempFolder.h"
#include "BenchFrontScriptWindow.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "platform/fonts/SCFontManager.h"
#include "ui/menus/SCChangeElementMenuDelegate.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/views/SCTextView.h"
#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/menus/SCRecentOpenedMenuDelegate.h"
#include "ui/menus/SCScriptContextMenu.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/textpanes/SCGalleyTextPP.h"

#include <QAction>
#include <QMenuBar>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using bench_window::FrontScriptWindowWithMenus;

// Each benchmark builds its menu, opens or fills it once, checks the result, and only then enters
// its loop, so a broken setup cannot yield a time. The menu bar ones raise aboutToShow by hand,
// which runs the connected validation without putting a menu on screen. BM_ValidateEditMenu uses
// the two small classes here: this text view holds the focus, takes the perform-command action and
// disables command 15, while the application object stands behind it as the road's application
// responder. A failed check throws, but a missing script panel or dictionary skips the benchmark.
class TextView : public QPlainTextEdit, public SCResponder, public SCCommandValidator {
public:
    TextView() { AddAction(sv::ui::menus::kPerformCommand, [](SVCommandUIObject&) { return true; }); }
    void UpdateCommand(SVCommandUIObject& item) override { item.SetEnabled(item.GetCommandID() != 15); }
};

// Accepts nine named actions, leaves every item enabled and retitles command 11, which gives the
// check in BM_ValidateEditMenu a text that can only have come through this object.
class Application : public SCResponder, public SCCommandValidator {
public:
    Application() {
        UseHandledFlag();
        for (const char* action : {"undo", "redo", "findNext", "spellcheckDialog", "addBookmark", "nextBookmark",
                                   "previousBookmark", "editBookmarks", "selectScene"})
            AddAction(action, [](SVCommandUIObject&) { return true; });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        item.SetEnabled(true);
        if (item.GetCommandID() == 11)
            item.SetTitle("&Undo Typing");
    }
};

void BM_ValidateEditMenu(benchmark::State& state) {
    BenchQtApplication();
    BenchCommandApp app;
    SCCommandRoad road;
    Application application;
    road.SetApplicationResponder(&application);
    QMainWindow window;
    // The window takes ownership of the menu bar and, below, of the text view. It is declared
    // after the road and the application object, so the menus are gone before either of them.
    window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
    auto* text = new TextView;
    window.setCentralWidget(text);
    if (!BenchShowActive(window))
        throw std::runtime_error("the window did not become active");
    // Validation starts from the focus widget, so the window must already be active and the
    // pending focus events processed before the menu is first opened.
    text->setFocus();
    QApplication::processEvents();
    QMenu* edit = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kEditMenu);
    if (!edit)
        throw std::runtime_error("no Edit menu");
    Q_EMIT edit->aboutToShow();
    // One item has to come out enabled and another disabled, so a pass that treats all items alike
    // fails. The title was given as "&Undo Typing" and is expected without its mnemonic mark.
    if (!road.GetRegistry().Find(13)->isEnabled() || road.GetRegistry().Find(1406)->isEnabled() ||
        road.GetRegistry().Find(11)->text() != QStringLiteral("Undo Typing"))
        throw std::runtime_error("the Edit menu is not validated through the chain");
    for (auto _ : state)
        Q_EMIT edit->aboutToShow();
    // Counts all actions of the menu, separators included.
    state.counters["items"] = static_cast<double>(edit->actions().size());
}

// Whether the Change Element menu lists the script's elements with one checked.
bool ListsTheElements(const QMenu& elements, const SVScript& script) {
    const QList<QAction*> items = elements.actions();
    const auto checked = std::count_if(items.begin(), items.end(),
                                       [](const QAction* item) { return item->isChecked() && item->isEnabled(); });
    // The sizes must match exactly, so even one separator in the menu would fail this. A script
    // without elements fails too, as nothing could be checked.
    return items.size() == script.GetElementList().GetCount() && checked == 1;
}

void BM_ValidateMenuBar(benchmark::State& state) {
    using namespace sv::ui::menus;
    // Qt reads this variable while the application object is constructed, so it has to be set
    // before the next line.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    BenchCommandApp app;
    SCCommandRoad road;
    const FrontScriptWindowWithMenus front(road);
    if (!front.textView) {
        state.SkipWithError("the script window did not open with its script panel");
        return;
    }
    SCSPWindow* object = front.object;
    QMainWindow* shown = front.shown;
    SVSPText& text = *object->GetSPText();
    // An empty selection, that is a caret, two characters before the end of the text. Settling
    // afterwards keeps the work this causes out of the first measured menu.
    text.SetSelection(SVRangeSpec(text.GetTextSize() - 2, text.GetTextSize() - 2), false);
    bench_window::Settle();

    std::array<QMenu*, 8> menus{};
    // The order matters in three places: open(3) below means the Format menu, menus[i] is looked
    // up by ids[i], and the counter names at the end follow the same sequence.
    const std::array ids{kFileMenu, kEditMenu, kViewMenu, kFormatMenu, kScriptMenu, kWindowMenu, kToolsMenu, kHelpMenu};
    for (std::size_t i = 0; i < ids.size(); ++i)
        menus[i] = FindMenu(shown->menuBar(), ids[i]);
    QMenu* elements = FindMenu(shown->menuBar(), kChangeElementMenu);
    if (std::count(menus.begin(), menus.end(), nullptr) != 0 || !elements)
        throw std::runtime_error("the menu bar lacks a menu");
    // Raising the signal on the Format menu does not raise it on its sub-menu, so the Change
    // Element menu is opened explicitly and its rebuilding counts towards Format's time.
    auto open = [&](std::size_t i) {
        Q_EMIT menus[i]->aboutToShow();
        if (ids[i] == kFormatMenu)
            Q_EMIT elements->aboutToShow();
    };
    open(3);
    if (!elements->menuAction()->isEnabled() || !ListsTheElements(*elements, *object->GetSPDocument()->GetScript()))
        throw std::runtime_error("the Format menu does not offer the script's elements");

    // The font sub-menu's opening (its families unchanged, then validated) is counted on its own.
    QMenu* fonts = FindMenu(shown->menuBar(), kFontMenu);
    if (!fonts || fonts->actions().size() < 2)
        throw std::runtime_error("the font menu lacks the families");
    auto timed = [](auto&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Seconds summed over all iterations: slots 0 to 7 belong to the menus in the order of ids,
    // slot 8 to the font menu.
    std::array<double, 9> total{};
    for (auto _ : state) {
        double slowest = 0;
        for (std::size_t i = 0; i < menus.size(); ++i) {
            const double seconds = timed([&] { open(i); });
            total[i] += seconds;
            slowest = std::max(slowest, seconds);
        }
        // The iteration is worth its slowest menu, not the sum: menus taking 80, 300 and 120
        // microseconds would report 300.
        state.SetIterationTime(slowest);
        state.PauseTiming();
        // Goes into the Font counter only. The reported time is the one set above, and pausing
        // keeps this step out of the CPU time as well.
        total[8] += timed([fonts] { Q_EMIT fonts->aboutToShow(); });
        state.ResumeTiming();
    }
    const char* const names[] = {"File", "Edit", "View", "Format", "Script", "Window", "Tools", "Help", "Font"};
    // The average per iteration in microseconds: 0.05 seconds summed over 200 iterations gives
    // 250.
    for (std::size_t i = 0; i < total.size(); ++i)
        state.counters[std::string(names[i]) + "_us"] = 1e6 * total[i] / static_cast<double>(state.iterations());
}

void BM_OpenRecentMenuRebuild(benchmark::State& state) {
    BenchQtApplication();
    const BenchTempFolder home("bench-recent");
    // Installed before the controller notes its first script, so the recent list is kept in the
    // temporary folder rather than in the user's settings.
    sv::platform::InstallPreferences(home.PathOf("Scrivora 13.conf"));
    SCDocumentController controller;
    for (int i = 0; i < 15; ++i) {
        const std::string path = home.PathOf("Draft & Revision " + std::to_string(i) + ".svx");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before it is noted as recent.
        std::ofstream(path) << "<Scrivora/>";
        controller.NoteNewRecentDocument(path);
    }
    SCRecentOpenedMgr recent(controller);
    SCCommandRoad road;
    QMainWindow window;
    window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
    QMenu* menu = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kOpenRecentMenu);
    if (!menu)
        throw std::runtime_error("no Open Recent menu");
    Q_EMIT menu->aboutToShow();
    // The script noted last, number 14, must come first, and its "&" must be doubled, because Qt
    // would otherwise take it as a mnemonic mark. The 17 actions are the 15 scripts and two more,
    // the last of which carries the clear tag.
    if (recent.GetCount() != 15 || menu->actions().size() != 17 ||
        menu->actions().front()->text() != QStringLiteral("Draft && Revision 14.svx") ||
        menu->actions().back()->data().toInt() != SCRecentOpenedMenuDelegate::kClearItemTag)
        throw std::runtime_error("the Open Recent menu does not list the 15 scripts");
    for (auto _ : state) {
        Q_EMIT menu->aboutToShow();
        benchmark::DoNotOptimize(menu->actions().size());
    }
}

// The start of the last word of five letters or more before the offset that the thesaurus knows;
// -1 when there is none.
int WordWithSynonyms(const std::string& text, int before, std::string& word) {
    // Walks backwards one word at a time. In "He waits outside." searched from its end, the full
    // stop is passed over, then "outside" is tried at 9; if it has no synonyms, "waits" is tried
    // at 3, and "He" is too short to be looked up. The offset must not exceed the text's length;
    // zero or less gives -1.
    for (int end = before; end > 0; --end) {
        // The cast is needed because isalpha is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (!std::isalpha(static_cast<unsigned char>(text[static_cast<std::size_t>(end - 1)])))
            continue;
        int start = end;
        while (start > 0 && std::isalpha(static_cast<unsigned char>(text[static_cast<std::size_t>(start - 1)])))
            --start;
        // The caller's string is overwritten by every candidate, so it means something only when
        // the result is not -1.
        word = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        if (word.size() >= 5 && !SVSpellCheckEngine().GetSynonyms(word).empty())
            return start;
        end = start;
    }
    return -1;
}

void BM_ContextMenuBuildItems(benchmark::State& state) {
    using namespace sv::ui::menus;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    BenchCommandApp app;
    const BenchTempFolder home("bench-context-menu");
    if (!bench_window::UseEnglishSpelling(home.PathOf("learned.svdct"))) {
        state.SkipWithError("no en_US dictionary or thesaurus");
        return;
    }
    SCCommandRoad road;
    const FrontScriptWindowWithMenus front(road);
    SCGalleyTextView* textView = front.textView;
    if (!textView || !textView->GetDisplayPane()) {
        state.SkipWithError("the script window did not open with its script panel");
        return;
    }
    SCSPWindow* object = front.object;
    SVSPText& text = *object->GetSPText();
    const std::string all = text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 0);
    std::string word;
    const int start = WordWithSynonyms(all, static_cast<int>(all.size()) - 2, word);
    // The word is found by byte offset but selected by text position. The two agree only when
    // every character takes one byte, so unequal sizes stop the benchmark before a wrong range is
    // selected.
    if (start < 0 || all.size() != static_cast<std::size_t>(text.GetTextSize()))
        throw std::runtime_error("the last page has no word the thesaurus knows");
    SCGalleyTextPP& pane = *textView->GetDisplayPane();
    // The range ends just after the word: seven letters found at 9 select 9 to 16.
    pane.SetSelection(SVRangeSpec(start, start + static_cast<int>(word.size())), false);
    bench_window::Settle();
    SCScriptContextMenu menu({10, 10}, {10, 10}, pane, *textView);
    // This first list serves the checks and the counters; the loop builds fresh ones and drops
    // them.
    const SVContextMenuItem::List items = menu.BuildItems();
    // Separators are passed over, so one that shares the command ID cannot be mistaken for the
    // entry.
    auto find = [&items](std::int32_t id) {
        return std::find_if(items.begin(), items.end(), [id](const SVContextMenuItem::Ptr& item) {
            return item->GetCommandID() == id && !item->IsSeparator();
        });
    };
    const auto elements = find(SCScriptContextMenu::kChangeElementCommand);
    const auto synonyms = find(SCScriptContextMenu::kSynonymsCommand);
    const int elementCount = object->GetSPDocument()->GetScript()->GetElementList().GetCount();
    // Each iterator is compared with the end before it is dereferenced, so the order of these
    // conditions has to stay.
    if (find(13) == items.end() || elements == items.end() ||
        static_cast<int>((*elements)->GetChildren().size()) != elementCount ||
        synonyms == items.end() ||
        (*synonyms)->GetChildren().empty())
        throw std::runtime_error("the context menu lacks the copy, element or synonym entries");
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.BuildItems().size());
    // Top-level entries only, separators included; the children of the element and synonym entries
    // are not counted.
    state.counters["entries"] = static_cast<double>(items.size());
    state.counters["synonyms"] = static_cast<double>((*synonyms)->GetChildren().size());
    // Done while the temporary folder still exists, as the spelling was set up with a file path
    // inside it; the next repetition sets it up again.
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
}

} // namespace

BENCHMARK(BM_ContextMenuBuildItems)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Manual time makes the library report what SetIterationTime was given. The count is fixed at 200
// because that time covers one menu out of eight, and a count chosen from it would run far longer
// than the time it aims for.
BENCHMARK(BM_ValidateMenuBar)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenRecentMenuRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ValidateEditMenu)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
