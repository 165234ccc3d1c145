// A script document's menu validated through its document link: BM_ValidateDocumentMenu times
// every item of the table's Script menu validated by the link of the 120-page script of
// bench/gen_svx, opened through the real document controller and factory (the application's
// veto, the script document's command handler, the document's table, the platform's rule), each
// item's action set from the answer as the road sets it. Before anything is timed, the script
// is checked to read back with its 120 pages and the menu to show the table's answers
// (target 1 ms).
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"
#include "BenchTempFolder.h"

#include "core/services/commands/SVCommand.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/documents/SCDocumentCommandLink.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Validates each item with the link and sets its action as the road does; answers how many
// came out enabled.
int ValidateItems(SCDocumentCommandLink& link, const std::vector<QAction*>& items) {
    int enabled = 0;
    for (QAction* action : items) {
        SVCommandUIObject item(std::make_shared<SCMenuCommandUIObject>(action));
        const bool on = link.ValidateUserInterfaceItem(item);
        action->setEnabled(on);
        enabled += on ? 1 : 0;
    }
    return enabled;
}

void BM_ValidateDocumentMenu(benchmark::State& state) {
    BenchQtApplication();
    BenchCommandApp app;
    const BenchTempFolder home("bench-document-validation");
    sv::platform::InstallPreferences(home.PathOf("Scrivora 13.conf"));
    const std::string& path = bench_generated::Script120PagesPath();
    if (path.empty()) {
        state.SkipWithError("the generated script could not be written");
        return;
    }
    SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
    SCDocumentController controller;
    SCNSDocument* document = controller.OpenDocumentWithContentsOfURL(path, false);
    auto* script = document ? dynamic_cast<SVSPDocument*>(document->GetSCDocument()->GetDocument()) : nullptr;
    if (!script || script->GetScriptText()->CountPages(0) < 120) {
        state.SkipWithError("the script does not read back with its 120 pages");
        SCDocumentFactory::Reset();
        return;
    }
    SCDocumentCommandLink link(*document, nullptr, {});

    SCCommandRoad road;
    QMainWindow window;
    window.setMenuBar(sv::ui::menus::BuildMenuBar(road, &window));
    QMenu* menu = sv::ui::menus::FindMenu(window.menuBar(), sv::ui::menus::kScriptMenu);
    std::vector<QAction*> items;
    std::map<int, QAction*> byID;
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (!action->isSeparator() && !action->menu()) {
            items.push_back(action);
            byID.emplace(action->data().toInt(), action);
        }
    }
    ValidateItems(link, items);
    // The table's answers: a title page (1304) and Cuewise (1306) for a script that may change,
    // no locked page to edit (2505) nor tag mode (2208), the vetoed Compare Scripts (1103); the
    // command handler's Elements (1201); the platform's rule for New Scene (1701).
    const auto shows = [&byID](int id, bool enabled) {
        const auto found = byID.find(id);
        return found != byID.end() && found->second->isEnabled() == enabled;
    };
    if (items.size() < 40 || !shows(1304, true) || !shows(1306, true) || !shows(2505, false) ||
        !shows(2208, false) || !shows(1103, false) || !shows(1201, true) || !shows(1701, true)) {
        state.SkipWithError("the Script menu does not show the document's answers");
        SCDocumentFactory::Reset();
        return;
    }
    int enabled = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(enabled = ValidateItems(link, items));
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["enabled"] = enabled;
    window.setMenuBar(nullptr);
    controller.CloseWithoutSaving(*document);
    SCDocumentFactory::Reset();
}

} // namespace

BENCHMARK(BM_ValidateDocumentMenu)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
