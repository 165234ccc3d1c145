// Runs the interactive program in process on the offscreen platform with a script, types a short
// scene into its script window as a writer would (key events) and writes a picture of the window
// (QWidget::grab) for a person to look at: `scripts/demo` runs it. The script's file is left as
// it was. Usage: scrivora_script_window_snapshot <script.svx> <picture.png>; exit 0 when the
// picture was written, 2 for wrong arguments, 4 when the script does not open into a window, 5
// when the picture cannot be written.
#include "platform/documents/SCNSDocument.h"
#include "support/SVShortScene.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

SCScrivoraDocumentWindow* ScriptWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<SCScrivoraDocumentWindow*>(widget);
        if (window && window->isVisible() && window->findChild<SCGalleyTextView*>())
            return window;
    }
    return nullptr;
}

// Types the scene into the front script window and writes its picture; answers the exit status.
int TypeAndGrab(const std::string& picture) {
    SCScrivoraDocumentWindow* window = ScriptWindow();
    auto* view = window ? window->findChild<SCGalleyTextView*>() : nullptr;
    if (!view) {
        std::cerr << "the script did not open into a window\n";
        return 4;
    }
    window->resize(1100, 820);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    view->setFocus();
    QApplication::processEvents();
    sv::test::TypeShortScene(view);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (!window->grab().save(QString::fromStdString(picture), "PNG")) {
        std::cerr << "cannot write " << picture << "\n";
        return 5;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <script.svx> <picture.png>\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string picture = argv[2];
    std::vector<std::string> arguments{argv[0], argv[1]};
    std::vector<char*> launchArgv{arguments[0].data(), arguments[1].data(), nullptr};
    int launchArgc = 2;
    SCInteractiveLaunch launch(launchArgc, launchArgv.data());
    int status = 4;
    // Queued after the launch's own end of launching, which opens the script.
    QTimer::singleShot(0, [&] {
        status = TypeAndGrab(picture);
        // The typed scene is not kept: the documents close without saving, then the program quits.
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        while (SCNSDocument* front = documents.GetFrontDocument())
            documents.CloseWithoutSaving(*front);
        launch.RequestQuit();
    });
    launch.Exec();
    return status;
}
