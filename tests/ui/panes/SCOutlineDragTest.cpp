#include "ui/panes/OutlinePaneTestSupport.h"

#include "model/scripttext/SVSPText.h"
#include "ui/panes/SCSceneDragData.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

class OutlineDragTest : public OutlinePaneFixture {
protected:
    // The drag's data carried over the grid to the point and dropped there, as the platform would
    // deliver it; the drag's own source is not told.
    void DropAt(const QMimeData& data, const QPoint& point)
    {
        QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDragMoveEvent move(point, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        QDropEvent drop(QPointF(point), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
        QApplication::processEvents();
    }
    void SelectTwoAndThree()
    {
        Click(2);
        Click(3, Qt::ShiftModifier);
        ASSERT_EQ(Selected(), (std::list<int>{2, 3}));
    }
};

} // namespace

// Dragging rows 2 and 3 carries their scrap and their text; over the upper half of row 5 the
// mark shows at that row's top; dropped there the scenes move (they land at 3 and 4, which are
// selected), as one undo step.
TEST_F(OutlineDragTest, RowsDroppedElsewhereMoveTheirScenesAsOneStep)
{
    Open(script);
    SelectTwoAndThree();
    const std::unique_ptr<QMimeData> data = grid->CreateDragData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(SCScenePaneViewController::SceneDragMimeType()));
    // Each scene's text (its paragraphs end in CR), then a line break.
    EXPECT_EQ(data->text(), QStringLiteral("INT. ROOM 2\rAction 2.\r\nINT. ROOM 3\rAction 3.\r\n"));
    EXPECT_FALSE(grid->CreateDragPixmap().isNull());

    grid->GetGrid().ScrollToCellAtIndex(5);
    QApplication::processEvents();
    const QPoint target = RowPoint(5, 250, 0.25);
    QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(Controller().DropCell(), 5);
    ASSERT_NE(Row(5), nullptr);
    EXPECT_EQ(Row(5)->GetDropIndicatorSide(), 1);
    const QImage picture = Row(5)->grab().toImage();
    const QColor mark = picture.pixelColor(Row(5)->width() / 2, 2);
    EXPECT_GT(mark.red(), 200);
    EXPECT_LT(mark.green(), 60);

    const std::vector<std::string> before = Headings(script);
    DropAt(*data, target);
    EXPECT_EQ(Headings(script), (std::vector<std::string>{"INT. ROOM 0", "INT. ROOM 1", "INT. ROOM 4", "INT. ROOM 2",
                                                          "INT. ROOM 3", "INT. ROOM 5", "INT. ROOM 6", "INT. ROOM 7",
                                                          "INT. ROOM 8", "INT. ROOM 9", "INT. ROOM 10", "INT. ROOM 11"}));
    const std::list<int> selected = Selected();
    EXPECT_EQ(std::set<int>(selected.begin(), selected.end()), (std::set<int>{3, 4}));
    EXPECT_EQ(Controller().DropCell(), SCScenePaneViewController::kNotFound);
    owner.manager.Undo();
    EXPECT_EQ(Headings(script), before);
}

// Scenes dragged from another script are copied in; bytes that are no scene scrap drop nothing
// and the handler goes on; a protected document gives and takes no scenes.
TEST_F(OutlineDragTest, OnlyThisScriptsOwnDragsMoveAndBadOrProtectedDropsChangeNothing)
{
    ScriptPtr other = MakeScript({{"SH", "EXT. HARBOUR"}, {"A", "Gulls."}});
    Open(script);
    const SCSceneDragData foreign(&Controller(), &other->Script(), {0});
    DropAt(foreign, RowPoint(0, 250, 0.25));
    EXPECT_EQ(script.GetSceneCount(), 13);
    EXPECT_EQ(Headings(script)[0], "EXT. HARBOUR");
    EXPECT_EQ(other->Script().GetSceneCount(), 1);

    QMimeData garbage;
    garbage.setData(SCScenePaneViewController::SceneDragMimeType(), QByteArray("\x00\x00\x7f\xff garbage", 12));
    DropAt(garbage, RowPoint(1));
    EXPECT_EQ(script.GetSceneCount(), 13);

    QMimeData text;
    text.setText(QStringLiteral("INT. NOWHERE"));
    QDragEnterEvent enter(RowPoint(1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    built->Text().SetReadOnly(true);
    Click(1);
    EXPECT_EQ(grid->CreateDragData(), nullptr);
    const SCSceneDragData own(&Controller(), &script, {1});
    DropAt(own, RowPoint(0, 250, 0.25));
    EXPECT_EQ(Headings(script)[1], "INT. ROOM 0");
    built->Text().SetReadOnly(false);
}
