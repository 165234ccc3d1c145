#include "ui/panes/SceneWindowTestSupport.h"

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
