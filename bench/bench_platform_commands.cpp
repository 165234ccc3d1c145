// One validation of a menu item through the command road: the application's veto, then a
// responder chain six deep (focus widget, its controlled parent and that view's controller, the
// window, its controller, and the application, which answers).
#include "BenchCommandApp.h"
#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCControlledView.h"
#include "platform/commands/SCResponder.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Times how long the command road takes to validate one menu action when the focus lies deep in a
// real Qt window. One class plays the application and both controllers, but only the application
// registers "performCommand", so the search for a target has to pass the other five responders.
// The set-up throws if the window is not active, the chain has another length or another target
// answers, so the loop runs only on the intended chain.
class Validator : public SCResponder, public SCCommandValidator {
public:
    explicit Validator(bool runs) {
        if (runs)
            AddAction("performCommand", [](SVCommandUIObject&) { return true; });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        item.SetEnabled(item.GetCommandID() == 13);
        item.SetTitle("Copy");
    }
};

class Window : public QWidget, public SCResponder {};
class Edit : public QLineEdit, public SCResponder {};

void BM_ValidateCommandSixDeepChain(benchmark::State& state) {
    BenchQtApplication();
    BenchCommandApp app;
    SCCommandRoad road;
    // The three validators are declared before the window and so are destroyed after it, which
    // keeps the pointers held by the window and its view valid.
    Validator application(true);
    Validator windowController(false);
    Validator viewController(false);
    road.SetApplicationResponder(&application);
    Window window;
    window.SetNextResponder(&windowController);
    // View and edit are created without a parent. Adding them to the layouts makes them children
    // of the window, which deletes them.
    auto* view = new SCControlledView;
    view->SetViewController(&viewController);
    auto* edit = new Edit;
    (new QVBoxLayout(view))->addWidget(edit);
    (new QVBoxLayout(&window))->addWidget(view);
    if (!BenchShowActive(window))
        throw std::runtime_error("the window did not become active");
    // Qt gives keyboard focus only within the active window, hence the check before this. Pending
    // events are then handled before the chain is counted.
    edit->setFocus();
    QApplication::processEvents();
    if (road.GetResponderChain().size() != 6)
        throw std::runtime_error("the chain is not six deep");
    QAction* copy = road.GetRegistry().AddAction(13, "&Copy", "performCommand", "Ctrl+C");
    if (!road.ValidateAction(copy) || road.GetTarget("performCommand") != &application)
        throw std::runtime_error("the application does not validate copy");
    for (auto _ : state)
        benchmark::DoNotOptimize(road.ValidateAction(copy));
}

} // namespace

BENCHMARK(BM_ValidateCommandSixDeepChain)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
