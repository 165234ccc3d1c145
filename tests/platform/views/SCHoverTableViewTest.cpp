/*
 * Drives a hover-tracking table with synthetic mouse, leave and wheel events in a shown window and
 * checks what it reports. The fixture appends each hoverChanged signal to mHovers as new row, new
 * column, old row, old column, so a test can compare the whole sequence. The click test needs a
 * mouse move before a click to make a cell hovered. The wheel test has a parent widget of its own,
 * which shows what the table passes up.
 */
#include "platform/views/SCHoverTableView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Hover = std::array<int, 4>;

// A 3 x 2 table in a window, shown, with its hover changes recorded.
class HoverTable : public ::testing::Test {
protected:
    HoverTable() : mModel(3, 2) {
        auto* layout = new QVBoxLayout(&mWindow);
        mTable = new SCHoverTableView(&mWindow);
        mTable->setModel(&mModel);
        layout->addWidget(mTable);
        mWindow.resize(300, 300);
        mWindow.show();
        // EXPECT rather than ASSERT, because gtest's fatal checks return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
        QObject::connect(mTable, &SCHoverTableView::hoverChanged, mTable,
                         [this](int row, int column, int fromRow, int fromColumn) {
                             mHovers.push_back({row, column, fromRow, fromColumn});
                         });
    }

    // visualRect answers in viewport coordinates, so the point fits events sent to the viewport.
    // The dx moves it sideways inside the same cell.
    QPoint CellCentre(int row, int column, int dx = 0) const {
        return mTable->visualRect(mModel.index(row, column)).center() + QPoint(dx, 0);
    }

    QWidget mWindow;
    QStandardItemModel mModel;
    // Owned by mWindow as its child widget, so the fixture does not delete it.
    SCHoverTableView* mTable = nullptr;
    std::vector<Hover> mHovers;
};

TEST_F(HoverTable, TellsEachNewCellOnceAndTheLeavingAsNoCell) {
    QTest::mouseMove(mTable->viewport(), CellCentre(0, 0));
    // Three pixels on, still in cell (0, 0): this move must add no entry, so four moves give
    // three.
    QTest::mouseMove(mTable->viewport(), CellCentre(0, 0, 3));
    QTest::mouseMove(mTable->viewport(), CellCentre(1, 0));
    QTest::mouseMove(mTable->viewport(), CellCentre(1, 1));
    EXPECT_EQ((std::vector<Hover>{{0, 0, -1, -1}, {1, 0, 0, 0}, {1, 1, 1, 0}}), mHovers);
    EXPECT_EQ(1, mTable->HoverRow());
    EXPECT_EQ(1, mTable->HoverColumn());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mTable->viewport(), &leave);
    EXPECT_EQ((Hover{-1, -1, 1, 1}), mHovers.back());
    EXPECT_EQ(-1, mTable->HoverRow());
}

TEST_F(HoverTable, TheOwnerTakesClicksOnTheHoveredCellOnly) {
    std::vector<std::array<int, 2>> taken;
    // The handler captures this by reference, so changing it later changes the answer of the
    // handler already set.
    bool take = true;
    mTable->SetClickHandler([&](int row, int column) {
        taken.push_back({row, column});
        return take;
    });
    // No cell hovered yet: the table selects the clicked row itself, without asking.
    QTest::mouseClick(mTable->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(2, mTable->currentIndex().row());

    QTest::mouseMove(mTable->viewport(), CellCentre(0, 1));
    QTest::mouseClick(mTable->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_EQ((std::vector<std::array<int, 2>>{{0, 1}}), taken);
    // The handler took the click, so the current row is still 2 from the first click.
    EXPECT_EQ(2, mTable->currentIndex().row());

    // Now the handler declines, and the same click falls through to the table, which moves the
    // current row to 0.
    take = false;
    QTest::mouseClick(mTable->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_EQ(0, mTable->currentIndex().row());
}

// Records the wheel events that reach it.
class WheelHolder : public QWidget {
public:
    int mHorizontal = 0;
    int mVertical = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        mHorizontal += event->angleDelta().x();
        mVertical += event->angleDelta().y();
    }
};

TEST(SCHoverTableViewTest, AHorizontalWheelAlsoReachesTheHolder) {
    WheelHolder holder;
    QStandardItemModel model(50, 2);
    auto* table = new SCHoverTableView(&holder);
    table->setModel(&model);
    table->resize(200, 100);
    holder.resize(200, 100);
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    const QPointF at(50, 50);
    for (const QPoint delta : {QPoint(0, -120), QPoint(-120, 0)}) {
        QWheelEvent wheel(at, table->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
    }
    // The sums show the horizontal step arrived exactly once; a second delivery would make -240.
    // The vertical step scrolled the table and went no further.
    EXPECT_EQ(-120, holder.mHorizontal);
    EXPECT_EQ(0, holder.mVertical);
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
}

} // namespace
