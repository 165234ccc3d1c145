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

namespace {

// A script of twelve scenes opened into a script window with the launch's menu bar, the outline
// a panel type.
class SceneViewWindowTest : public WindowTest, protected ScriptWindows {
protected:
    SceneViewWindowTest()
    {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>(&road));
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        sv::ui::InstallScenePanels();
    }
    ~SceneViewWindowTest() override
    {
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        QApplication::processEvents();
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    SCNSDocument* OpenScenes(const std::string& name)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" "
                          "Template=\"No\" Version=\"6\">\n  <Content>\n";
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
bool HasHeadingBlue(const QImage& image, const QRect& area)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() > 100 && pixel.red() < 80 && pixel.green() < 80)
                return true;
        }
    return false;
}

} // namespace

// The second panel of a split script window shows the outline of the script: its headings are
// on screen; a title typed in place and a heading typed in lower case are written to the script,
// two rows dropped lower move their scenes as one undo step, the menu's commands reach the pane by
// id through its validation, and Print reaches the outline printer.
TEST_F(SceneViewWindowTest, TheSecondPanelShowsTheOutlineAndItsEditsReachTheScript)
{
    SCNSDocument* document = OpenScenes("outline.svx");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SVScript* script = window->GetSPDocument()->GetScript();
    ASSERT_EQ(script->GetSceneCount(), 12);
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(50305); // side by side
    Settle();
    split.SetActivePanel(split.GetSecondPanel());
    Settle();
    SCCommandRoad* menus = sv::ui::menus::GetMenuBarRoad(qobject_cast<QMainWindow*>(window->GetMainWindow())->menuBar());
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(menus->PerformCommandWithID(1705)); // View > Outline, from the script text
    Settle();
    auto* view = dynamic_cast<SCSceneView*>(split.GetSecondPanel());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPanelType(), SVView::kOutlinePanel);
    SCCollectionView* grid = view->GetController().GetCollectionView();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->GetGrid().GetNumberOfCells(), 12);
    auto& outline = static_cast<SCOutlinePaneViewController&>(*view->GetScenePane()->GetController());
    auto* pane = dynamic_cast<SCOutlinePane*>(view->GetScenePane());
    ASSERT_NE(pane, nullptr);

    // The headings are drawn where a person looks: blue text on the rows of the second panel.
    QWidget* main = window->GetMainWindow();
    const QImage picture = main->grab().toImage();
    const QRect panel(grid->mapTo(main, QPoint(0, 0)), grid->size());
    EXPECT_TRUE(HasHeadingBlue(picture, panel));

    // A title typed in place, a heading typed in lower case.
    const auto rowPoint = [grid](int index) {
        const KWGridRect rect = grid->GetGrid().RectForCellAtIndex(index);
        return QPoint(200, static_cast<int>(rect.y + rect.height / 2 - grid->VisibleRect().y()));
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(1));
    SCOutlineCellView* row = outline.RowAtIndex(1);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->GetTitleText(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(row->GetTitleText()->hasFocus());
    QTest::keyClicks(row->GetTitleText(), QStringLiteral("The Kiss"));
    QTest::keyClick(row->GetTitleText(), Qt::Key_Return);
    EXPECT_EQ(script->GetScene(1).GetTitle(), "The Kiss");
    row = outline.RowAtIndex(1);
    QTest::mouseClick(row->GetHeadingField(), Qt::LeftButton, {}, QPoint(5, 5));
    row->GetHeadingField()->selectAll();
    QTest::keyClicks(row->GetHeadingField(), QStringLiteral("ext. yard"));
    EXPECT_EQ(row->GetHeadingField()->text(), QStringLiteral("EXT. YARD"));
    QTest::keyClick(row->GetHeadingField(), Qt::Key_Return);
    EXPECT_EQ(Headings(*script)[1], "EXT. YARD");
    grid->setFocus();
    Settle();

    // Rows 2 and 3 dropped on row 6 move their scenes; one undo puts them back.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(3));
    const std::unique_ptr<QMimeData> data = grid->CreateDragData();
    ASSERT_NE(data, nullptr);
    grid->GetGrid().ScrollToCellAtIndex(6);
    Settle();
    const QPoint target = rowPoint(6) - QPoint(0, static_cast<int>(grid->GetGrid().GetCellHeight() / 4));
    const std::vector<std::string> before = Headings(*script);
    QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QDropEvent drop(QPointF(target), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    Settle();
    const std::vector<std::string> moved = Headings(*script);
    EXPECT_EQ(moved[2], "INT. ROOM 4");
    EXPECT_EQ(moved[4], "INT. ROOM 2");
    EXPECT_EQ(moved[5], "INT. ROOM 3");
    grid->setFocus();
    ASSERT_TRUE(menus->PerformCommandWithID(11)); // Edit > Undo
    EXPECT_EQ(Headings(*script), before);

    // Commands by id: validated by the pane, run through the menu's own road.
    grid->setFocus();
    Settle();
    EXPECT_FALSE(menus->ValidateCommandWithID(0));
    EXPECT_FALSE(menus->ValidateCommandWithID(1401)) << "disabled in the outline";
    EXPECT_FALSE(menus->ValidateCommandWithID(2400)) << "disabled in every scene pane";
    ASSERT_TRUE(menus->ValidateCommandWithID(1709));
    const bool titles = pane->IsTitleShown();
    EXPECT_TRUE(menus->PerformCommandWithID(1709)); // Cards Show Title
    EXPECT_NE(pane->IsTitleShown(), titles);
    ASSERT_TRUE(menus->ValidateCommandWithID(1701));
    EXPECT_TRUE(menus->PerformCommandWithID(1701)); // Script > New Scene
    EXPECT_EQ(script->GetSceneCount(), 13);

    // Print reaches the outline printer, whose print dialog the writer cancels.
    auto dialogs = std::make_unique<SVAnsweringPrintDialogs>();
    SVAnsweringPrintDialogs& answering = *dialogs;
    answering.confirm = false;
    SVCommonDialogFactory::GetInstance(std::move(dialogs));
    grid->setFocus();
    EXPECT_TRUE(menus->PerformCommandWithID(9));
    EXPECT_EQ(answering.pageCounts.size(), 1u);
    SVCommonDialogFactory::Reset();

    // View > Page View from the outline shows the script text in its place again.
    grid->setFocus();
    ASSERT_TRUE(menus->PerformCommandWithID(7102));
    Settle();
    ASSERT_NE(split.GetSecondPanel(), nullptr);
    EXPECT_EQ(split.GetSecondPanel()->GetPanelType(), SVView::kScriptPanel);
}

// A new panel shows the scenes the old one had selected.
TEST_F(SceneViewWindowTest, TheOutlineTakesTheSelectionOfThePanelItReplaces)
{
    SCNSDocument* document = OpenScenes("handed.svx");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SVScript* script = window->GetSPDocument()->GetScript();
    SCSplitView& split = *window->GetMacSplitView();
    SVDisplayPane* text = split.GetFirstPanel()->GetPane();
    ASSERT_NE(text, nullptr);
    const int start = script->GetScene(4).GetRange().start;
    text->SelectRanges({SVGenericRange<int>(start + 2, start + 2, false)});
    Settle();
    split.PerformCommand(1705);
    Settle();
    auto* view = dynamic_cast<SCSceneView*>(split.GetFirstPanel());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScenePane()->SelectedSceneIndexes(), (std::list<int>{4}));
}
