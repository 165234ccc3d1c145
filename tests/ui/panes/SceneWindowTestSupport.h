/*
 * Runs tests against a real script window filled from generated XML, so that menu commands, mouse
 * clicks and drops travel the same way as in the program. The fixture's constructor puts fresh
 * shared instances in place before a document exists, and its destructor closes the documents
 * before replacing three of those instances. In between, a test opens its script with OpenScenes,
 * acts on the window and reads the result back through Headings, or looks for drawn heading text
 * in a grabbed picture with HasHeadingBlue.
 */
#pragma once

#include "core/graphics/SVGraphics.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVAnsweringPrintDialogs.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCOutlineCellView.h"
#include "ui/panes/SCOutlinePane.h"
#include "ui/panes/SCOutlinePaneViewController.h"
#include "ui/panes/SCOutlineTextFields.h"
#include "ui/panes/SCSceneView.h"
#include "ui/panes/SCSceneViewController.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/WindowTestSupport.h"
#include "ui/windows/split/SCPanelViews.h"
#include "ui/windows/split/SCSplitView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>

#include <string>
#include <vector>

// A script of twelve scenes opened into a script window with the launch's menu bar, the outline
// and the index cards panel types.
class SceneViewWindowTest : public WindowTest, protected ScriptWindows {
protected:
    SceneViewWindowTest()
    {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        // The address of road is handed over here, which works because members are constructed
        // before this body runs.
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>(&road));
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        // Comes after the new SCPanelViews is in place; installed earlier, the panel types would
        // go to the instance that is replaced.
        sv::ui::InstallScenePanels();
    }
    ~SceneViewWindowTest() override
    {
        // Ends only when no front document is left, so each close has to take its document out of
        // the front place.
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        QApplication::processEvents();
        // The cells the grids discarded go before the text engine does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    SCNSDocument* OpenScenes(const std::string& name)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" "
                          "Template=\"No\" Version=\"6\">\n  <Content>\n";
        // Scene i has the heading "INT. ROOM i" and one action paragraph, so a heading's number
        // tells a test where the scene stood before a move.
        for (int i = 0; i < 12; ++i)
            xml += "    <Paragraph Type=\"Scene Heading\"><Text>INT. ROOM " + std::to_string(i) +
                   "</Text></Paragraph>\n    <Paragraph Type=\"Action\"><Text>Action " + std::to_string(i) +
                   ".</Text></Paragraph>\n";
        xml += "  </Content>\n</Scrivora>\n";
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write(name, xml), true);
        if (SCSPWindow* window = SPWindowOf(document)) {
            QWidget* shown = window->GetMainWindow();
            shown->resize(1000, 700);
            shown->show();
            shown->activateWindow();
            (void)QTest::qWaitForWindowActive(shown);
            Settle();
        }
        return document;
    }
    static std::vector<std::string> Headings(SVScript& script)
    {
        // Rebuilt first so that the count and the headings follow edits made just before the call.
        script.ForceBuildSceneList();
        std::vector<std::string> headings;
        for (int i = 0; i < script.GetSceneCount(); ++i)
            headings.push_back(script.GetScene(i).GetHeadingText());
        return headings;
    }

    SVScopedProgramStrings strings;
    SVFakeApp app;
    SCCommandRoad road;
};

// Whether the picture has a pixel of the heading's blue in the rectangle.
inline bool HasHeadingBlue(const QImage& image, const QRect& area)
{
    // QRect's bottom and right are inclusive, hence <=. The bounds are clamped to the image: an
    // area with top -5 starts at row 0, and an empty area gives false.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // White fails on red and green, black fails on blue; a pixel of 0, 0, 200 passes.
            if (pixel.blue() > 100 && pixel.red() < 80 && pixel.green() < 80)
                return true;
        }
    return false;
}

