// The table's Edit menu of a window, validated as it is about to show: every item through the
// application's veto and the responder chain from the focus widget.
#include "BenchCommandApp.h"
#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

class TextView : public QPlainTextEdit, public SCResponder, public SCCommandValidator {
public:
    TextView() { AddAction(sv::ui::menus::kPerformCommand, [](SVCommandUIObject&) { return true; }); }
    void UpdateCommand(SVCommandUIObject& item) override { item.SetEnabled(item.GetCommandID() != 15); }
};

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
    window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
    auto* text = new TextView;
    window.setCentralWidget(text);
    if (!BenchShowActive(window))
        throw std::runtime_error("the window did not become active");
    text->setFocus();
    QApplication::processEvents();
    QMenu* edit = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kEditMenu);
    if (!edit)
        throw std::runtime_error("no Edit menu");
    Q_EMIT edit->aboutToShow();
    if (!road.GetRegistry().Find(13)->isEnabled() || road.GetRegistry().Find(1406)->isEnabled() ||
        road.GetRegistry().Find(11)->text() != QStringLiteral("Undo Typing"))
        throw std::runtime_error("the Edit menu is not validated through the chain");
    for (auto _ : state)
        Q_EMIT edit->aboutToShow();
    state.counters["items"] = static_cast<double>(edit->actions().size());
}

} // namespace

BENCHMARK(BM_ValidateEditMenu)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
