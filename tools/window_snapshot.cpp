// Opens a rich-text document into the program's text window on the offscreen platform and
// writes a picture of the window (QWidget::grab) for a person to look at: `scripts/demo` runs it.
// Usage: scrivora_window_snapshot <document.svx> <picture.png>; exit 0 when the picture was
// written, 2 for wrong arguments, 3 when the fonts do not load, 4 when the document does not open
// into a window, 5 when the picture cannot be written.
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/windows/SCWindow.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCTextDocumentWindows.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

bool LoadFonts() {
    const std::string fonts = sv::buildtree::SourceResources() + "/fonts/scrivora-fonts.conf";
    FcConfig* config = FcConfigCreate();
    const bool loaded = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fonts.c_str()), FcTrue) &&
                        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config);
    return loaded;
}

int Snapshot(const std::string& document, const std::string& picture) {
    SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
    sv::ui::InstallTextDocumentWindows();
    int status = 0;
    {
        SCDocumentController controller;
        SCNSDocument* opened = controller.OpenDocumentWithContentsOfURL(document, true);
        SCWindow* window = opened ? opened->GetSCDocument()->GetDocumentWindow() : nullptr;
        QWidget* widget = window ? window->GetWidget() : nullptr;
        if (!widget) {
            std::cerr << "cannot open " << document << " into a window\n";
            status = 4;
        } else {
            widget->resize(900, 700);
            (void)QTest::qWaitForWindowExposed(widget);
            QApplication::processEvents();
            if (!widget->grab().save(QString::fromStdString(picture), "PNG")) {
                std::cerr << "cannot write " << picture << "\n";
                status = 5;
            }
        }
        while (SCNSDocument* front = controller.GetFrontDocument())
            controller.CloseWithoutSaving(*front);
        // The views' widgets go once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SCDocumentWindows::Reset();
    SCDocumentFactory::Reset();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <document.svx> <picture.png>\n";
        return 2;
    }
    if (!LoadFonts()) {
        std::cerr << "cannot load the project's fonts\n";
        return 3;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    GalleyEngineStartUp();
    sv::platform::InstallGraphics();
    const int status = Snapshot(argv[1], argv[2]);
    GalleyEngineShutDown();
    return status;
}
