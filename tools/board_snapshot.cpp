// Runs the interactive program in process on the offscreen platform with a script, puts twelve
// coloured beats on the script's Plotwall and writes pictures of the Plotwall's board view for a
// person to look at: `scripts/demo` runs it. Into the folder go "Plotwall.png" (100 %), "Plotwall
// 50.png" and "Plotwall 250.png" (zoomed with Ctrl+- and Ctrl+=), "Plotwall Lasso.png" (a lasso
// dragged over the first row, as the mouse does it), and "Arcway.png" (the script's Arcway in its
// own board view). The script's file is left as it was.
// Usage: scrivora_board_snapshot <script.svx> <folder>; exit 0 when every picture was written, 2
// for wrong arguments, 4 when the script has no boards, 5 when a picture cannot be written.
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/text/colors/SVColor.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/SCAnsweringPresenter.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/boards/SCBoardView.h"
#include "ui/boards/SCPlotwallView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* kTitles[12] = {"Inciting incident", "The call",  "Refusal",    "Mentor",
                                     "Threshold",         "Tests",     "Allies",     "The cave",
                                     "Ordeal",            "Reward",    "Road back",  "Return"};

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& widget, const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    if (!widget.grab().save(QString::fromStdString(path), "PNG")) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    std::cout << path << " written\n";
    return true;
}

void Move(QWidget* target, const QPoint& to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), target->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

int Grab(const std::string& folder)
{
    // The script's window, brought to the front: its script is the front one.
    QWidget* scriptWindow = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->inherits("SCScriptWindow"))
                    scriptWindow = top;
            return scriptWindow != nullptr;
        },
        20000);
    SVScript* script = nullptr;
    if (scriptWindow) {
        scriptWindow->activateWindow();
        (void)QTest::qWaitForWindowActive(scriptWindow);
        SVDisplayMgr* display = SVDisplayMgr::GetExisting();
        (void)QTest::qWaitFor([&] { return display && (script = display->GetFrontScript()) != nullptr; }, 5000);
    }
    auto plotwall = script ? std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0)) : nullptr;
    if (!plotwall) {
        std::cerr << "the script has no Plotwall\n";
        return 4;
    }
    const SVColor colours[4] = {SVColor(0xFFFF, 0xE0E0, 0xB0B0), SVColor(0xD0D0, 0xE8E8, 0xFFFF),
                                SVColor(0xD8D8, 0xF0F0, 0xD0D0), SVColor::NoColor()};
    for (int i = 0; i < 12; ++i) {
        const SVGenericRect<int> rect{40 + 300 * (i % 4), 40 + 160 * (i / 4), 240, 100};
        const SVUUID id = plotwall->CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
        if (const std::shared_ptr<SVListItem> item = plotwall->FindListItem(id)) {
            item->FindAttribute(sv::attributes::Title)->SetValue(std::string(kTitles[i]));
            item->FindAttribute(sv::attributes::Color)->SetValue(colours[i % 4]);
        }
        if (const std::shared_ptr<SVItem> shown = plotwall->FindItem(id))
            shown->EndEditing();
    }
    plotwall->UnSelectAll();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new SCPlotwallView(plotwall, &window);
    layout->addWidget(view);
    window.resize(1240, 540);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    view->setFocus();
    view->scrollPoint({0, 0});
    Settle();
    if (!Save(window, folder, "Plotwall.png"))
        return 5;

    // A lasso over the first row, the button held while the pointer moves.
    QWidget* viewport = view->viewport();
    const QPoint from = view->toViewportPoint({20, 20}).toPoint();
    const QPoint to = view->toViewportPoint({980, 120}).toPoint();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 8; ++i)
        Move(viewport, from + (to - from) * i / 8);
    Settle();
    const bool lasso = Save(window, folder, "Plotwall Lasso.png");
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    if (!lasso)
        return 5;

    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    view->scrollPoint({0, 0});
    Settle();
    if (!Save(window, folder, "Plotwall 50.png"))
        return 5;
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    view->scrollPoint({0, 0});
    Settle();
    if (!Save(window, folder, "Plotwall 250.png"))
        return 5;

    auto arcway = std::dynamic_pointer_cast<SVArcwayDisplayBoard>(script->GetBoard(0, 0));
    if (!arcway) {
        std::cerr << "the script has no Arcway\n";
        return 4;
    }
    QWidget strip;
    auto* stripLayout = new QVBoxLayout(&strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(new SCBoardView(arcway, &strip));
    strip.resize(1240, 220);
    strip.show();
    (void)QTest::qWaitForWindowExposed(&strip);
    Settle();
    return Save(strip, folder, "Arcway.png") ? 0 : 5;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <script.svx> <folder>\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder = argv[2];
    std::vector<std::string> arguments{argv[0], argv[1]};
    std::vector<char*> launchArgv{arguments[0].data(), arguments[1].data(), nullptr};
    int launchArgc = 2;
    SCInteractiveLaunch launch(launchArgc, launchArgv.data());
    SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>());
    int status = 4;
    // Queued after the launch's own end of launching, which opens the script.
    QTimer::singleShot(0, [&] {
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        status = Grab(folder);
        // The beats are not kept: the documents close without saving, then the program quits.
        while (SCNSDocument* front = documents.GetFrontDocument())
            documents.CloseWithoutSaving(*front);
        launch.RequestQuit();
    });
    launch.Exec();
    return status;
}
