#include "ui/tables/TableViewFixture.h"

#include "ui/tables/SCDynamicRowDragData.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using Scenes = SVSceneDynamicTableDelegate;

class SCDynamicTableDragTest : public TableViewFixture {
protected:
    // The viewport position that drops before the row (below the rows for the row count).
    QPoint DropPoint(int row)
    {
        if (row >= Controller().rowCount()) {
            const QRect last = view->visualRect(Index(Controller().rowCount() - 1, Scenes::kScript));
            return {last.center().x(), last.bottom() + 6};
        }
        return view->visualRect(Index(row, Scenes::kScript)).center();
    }
    // A drag move and a drop of the data at the viewport point, handed to the view's handlers as
    // the viewport hands them over; whether the drop was taken.
    bool Drop(const QMimeData& data, const QPoint& at)
    {
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        move.ignore();
        view->dragMoveEvent(&move);
        const bool moveTaken = move.isAccepted();
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, {});
        drop.ignore();
        view->dropEvent(&drop);
        return moveTaken && drop.isAccepted();
    }
    std::vector<std::string> SceneHeadings()
    {
        std::vector<std::string> headings;
        for (const std::string& heading : Headings())
            headings.push_back(heading);
        return headings;
    }
};

TEST_F(SCDynamicTableDragTest, TheDragDataCarriesTheRowsKeysAndTheViewsToken)
{
    SCDynamicTable& shown = MakeViewTable();
    const int hall = RowWith(Scenes::kScript, "INT. HALL - DAY");
    std::unique_ptr<QMimeData> data = view->PrepareRowDrag(hall, {}, false);
    ASSERT_TRUE(data);
    EXPECT_EQ(SCDynamicRowDragData::MimeType().toStdString(), "application/x-example-scrivora-navigator-row");
    const std::optional<SCDynamicRowDragData> rows = SCDynamicRowDragData::Read(data.get());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->token, view->GetDragToken());
    EXPECT_TRUE(rows->withGroup);
    ASSERT_FALSE(rows->keys.empty());
    EXPECT_EQ(rows->keys.front(), shown.GetRowRef(hall).GetIdentifier());
    EXPECT_EQ(view->GetDragRange().first, hall);
    EXPECT_TRUE(alerts->shown.empty());
    // The adapter makes the same data for the indexes of a row.
    std::unique_ptr<QMimeData> adapted(Controller().mimeData({Index(hall, Scenes::kScript)}));
    ASSERT_TRUE(adapted);
    EXPECT_EQ(SCDynamicRowDragData::Read(adapted.get())->keys.front(), rows->keys.front());
    // Alt drags the row alone, without its group.
    data = view->PrepareRowDrag(hall, Qt::AltModifier, false);
    ASSERT_TRUE(data);
    EXPECT_FALSE(SCDynamicRowDragData::Read(data.get())->withGroup);
    EXPECT_EQ(view->GetDragRange(), std::make_pair(hall, hall));
    // Broken bytes are no drag data.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("12"), rows->ToBytes().left(9), rows->ToBytes() + "x"})
        EXPECT_FALSE(SCDynamicRowDragData::FromBytes(bytes)) << bytes.toHex().toStdString();
}

// Only ascending "Order" drags at once; any other sort asks to sort first, and a filter never
// drags.
TEST_F(SCDynamicTableDragTest, ADragOutsideTheLinearOrderAsksToSortTheTable)
{
    SCDynamicTable& shown = MakeViewTable();
    shown.SetSort("Order", false);
    const int hall = RowWith(Scenes::kScript, "INT. HALL - DAY");
    const std::string key = shown.GetRowRef(hall).GetIdentifier();
    // A sideways move alone is refused without asking.
    EXPECT_EQ(view->PrepareRowDrag(hall, {}, false), nullptr);
    EXPECT_TRUE(alerts->shown.empty());
    alerts->answers = {1};
    EXPECT_EQ(view->PrepareRowDrag(hall, {}, true), nullptr);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front(),
              "Sort Table|To reorder script content, the table must be in linear order.|1|Sort|Cancel");
    EXPECT_FALSE(shown.IsSortAscending());
    EXPECT_EQ(view->GetDragRange().first, SCDynamicTableView::kNoRange);
    // "Sort" sorts by "Order" ascending, and the drag goes on with the same row.
    alerts->answers = {0};
    std::unique_ptr<QMimeData> data = view->PrepareRowDrag(hall, {}, true);
    ASSERT_TRUE(data);
    EXPECT_EQ(shown.GetSortColumn(), "Order");
    EXPECT_TRUE(shown.IsSortAscending());
    EXPECT_EQ(SCDynamicRowDragData::Read(data.get())->keys.front(), key);
    EXPECT_EQ(view->GetDragRange().first, Controller().RowOfKey(key));

    shown.SetFilter({"hall"});
    shown.Update();
    EXPECT_EQ(view->PrepareRowDrag(0, {}, true), nullptr);
    EXPECT_FALSE(view->AcceptsDrop(data.get()));
}

// A row pressed and pulled down starts its drag attempt through the mouse, selected or not: here
// outside the linear order, where "Cancel" ends it before any drag runs.
TEST_F(SCDynamicTableDragTest, PullingAPressedRowAsksToSortOutsideTheLinearOrder)
{
    SCDynamicTable& shown = MakeViewTable();
    shown.SetSort(Scenes::kScript, false);
    alerts->answers = {1};
    const QPoint from = CellCentre(1, Scenes::kScript);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    const QPoint to = from + QPoint(0, 3 * view->rowHeight(1));
    QMouseEvent pull(QEvent::MouseMove, QPointF(to), QPointF(view->viewport()->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &pull);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(shown.GetSortColumn(), Scenes::kScript);
    EXPECT_EQ(view->GetDragRange().first, SCDynamicTableView::kNoRange);
    EXPECT_FALSE(view->IsDragging());
}

// A scene row dropped elsewhere moves the scene in the script, as one step that one undo takes
// back.
TEST_F(SCDynamicTableDragTest, ADroppedSceneRowMovesTheSceneAsOneUndoStep)
{
    MakeViewTable();
    const std::vector<std::string> before = SceneHeadings();
    ASSERT_EQ(before, (std::vector<std::string>{"INT. KITCHEN - DAY", "EXT. GARDEN - NIGHT", "INT. HALL - DAY"}));
    const int hall = RowWith(Scenes::kScript, "INT. HALL - DAY");
    const int kitchen = RowWith(Scenes::kScript, "INT. KITCHEN - DAY");
    std::unique_ptr<QMimeData> data = view->PrepareRowDrag(hall, {}, true);
    ASSERT_TRUE(data);
    const std::size_t steps = owner.manager.GetUndoCount();
    EXPECT_TRUE(Drop(*data, DropPoint(kitchen)));
    EXPECT_EQ(SceneHeadings(),
              (std::vector<std::string>{"INT. HALL - DAY", "INT. KITCHEN - DAY", "EXT. GARDEN - NIGHT"}));
    EXPECT_EQ(owner.manager.GetUndoCount(), steps + 1);
    EXPECT_EQ(Controller().rowCount(), table->GetRowCountShown());
    owner.manager.Undo();
    EXPECT_EQ(SceneHeadings(), before);
}

TEST_F(SCDynamicTableDragTest, DropsFromElsewhereOrOfBrokenDataOrOntoTheirOwnPlaceMoveNothing)
{
    SCDynamicTable& shown = MakeViewTable();
    const std::vector<std::string> before = SceneHeadings();
    const int hall = RowWith(Scenes::kScript, "INT. HALL - DAY");
    const int kitchen = RowWith(Scenes::kScript, "INT. KITCHEN - DAY");
    std::unique_ptr<QMimeData> own = view->PrepareRowDrag(hall, Qt::AltModifier, true);
    ASSERT_TRUE(own);
    const SCDynamicRowDragData rows = *SCDynamicRowDragData::Read(own.get());

    SCDynamicRowDragData foreign = rows;
    foreign.token = rows.token + 1;
    SCDynamicRowDragData unknown = rows;
    unknown.keys = {"no such row"};
    QMimeData broken;
    broken.setData(SCDynamicRowDragData::MimeType(), QByteArray("\x53\x52\x4f\x57garbage", 11));
    QMimeData text;
    text.setText(QString::number(hall));
    const std::unique_ptr<QMimeData> foreignData(foreign.ToMimeData());
    const std::unique_ptr<QMimeData> unknownData(unknown.ToMimeData());
    const std::vector<const QMimeData*> refused = {foreignData.get(), unknownData.get(), &broken, &text};
    for (const QMimeData* data : refused) {
        EXPECT_FALSE(Drop(*data, DropPoint(kitchen)));
        EXPECT_EQ(SceneHeadings(), before);
    }
    // Onto its own place: above itself or directly below itself.
    EXPECT_FALSE(view->PerformDrop(own.get(), hall));
    EXPECT_FALSE(view->PerformDrop(own.get(), hall + 1));
    EXPECT_EQ(SceneHeadings(), before);
    EXPECT_EQ(Controller().rowCount(), shown.GetRowCountShown());
}

TEST_F(SCDynamicTableDragTest, ADropInsideTheDraggedGroupLandsAfterIt)
{
    MakeViewTable();
    // The act's row carries the rows of its element.
    int act = -1;
    std::pair<int, int> group{-1, -1};
    for (int row = 0; row < Controller().rowCount() && act < 0; ++row) {
        group = table->GetDelegate()->GetRowGroupRange(*table, row);
        if (group.first == row && group.second > row)
            act = row;
    }
    ASSERT_GE(act, 0);
    ASSERT_TRUE(view->PrepareRowDrag(act, {}, true));
    EXPECT_EQ(view->GetDragRange(), group);
    EXPECT_EQ(view->DropTargetRow(DropPoint(group.second)), group.second + 1);
    EXPECT_EQ(view->DropTargetRow(DropPoint(act)), act);
}

// The selected row's group is outlined and the dragged rows are filled, in the highlight colour.
TEST_F(SCDynamicTableDragTest, TheGroupOutlineAndTheDragFillArePainted)
{
    MakeViewTable();
    int act = -1;
    for (int row = 0; row < Controller().rowCount() && act < 0; ++row) {
        const auto group = table->GetDelegate()->GetRowGroupRange(*table, row);
        if (group.first == row && group.second > row)
            act = row;
    }
    ASSERT_GE(act, 0);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Highlight, QColor(230, 20, 20));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(230, 20, 20));
    view->setPalette(palette);
    table->SelectRow(act);
    const QRect frame = view->GetGroupFrame();
    ASSERT_FALSE(frame.isEmpty());
    const auto redAt = [](const QImage& image, int x, int y) {
        const QColor colour = image.pixelColor(x, y);
        return colour.red() > 150 && colour.green() < 120 && colour.blue() < 120;
    };
    // The outline's left edge, 10 points in, halfway down the group (below the selected row).
    const int y = frame.bottom() - view->rowHeight(act) / 2;
    QImage shown = view->viewport()->grab().toImage();
    bool outlined = false;
    for (int x = frame.left() + 8; x <= frame.left() + 12; ++x)
        outlined = outlined || redAt(shown, x, y);
    EXPECT_TRUE(outlined);
    EXPECT_FALSE(redAt(shown, frame.left() + 40, y));

    ASSERT_TRUE(view->PrepareRowDrag(act, {}, true));
    view->SetIsDragging(true);
    shown = view->viewport()->grab().toImage();
    const QColor filled = shown.pixelColor(frame.left() + 40, y);
    EXPECT_GT(filled.red(), filled.green() + 20);
    view->SetIsDragging(false);
    view->ClearDrag();
    EXPECT_TRUE(view->GetDragSourceFrame().isEmpty());
}

} // namespace
