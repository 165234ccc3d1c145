#include "model/arcway/ArcwayFixture.h"

#include "model/boards/SVBoardTransfer.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "ui/boards/SCBoardView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// The Arcway in a board view, driven by the pointer as a person drives it: hover, press, moves
// with the button held, release; the board's drops go through the program's board transfer.
class ArcwayBeatDragTest : public ArcwayFixture {
protected:
    void SetUp() override
    {
        ArcwayFixture::SetUp();
        sv::boards::AttachBoardUndo(Script());
        SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new SCBoardView(board, window.get());
        layout->addWidget(view);
        window->resize(900, 320);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        SVBoardTransfer::Install(nullptr);
        ArcwayFixture::TearDown();
    }

    QPoint At(int x, int y) const { return view->toViewportPoint({x, y}).toPoint(); }
    QPoint AtGoal(double goal, std::size_t lane, int dx) const
    {
        return At(board->EighthsToX(8.0 * goal) + dx, board->GetLanes().at(lane).rect.y + 4);
    }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* target = view->viewport();
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(target, &event);
    }
    // Hovers over from (which sets the part of the beat under it), presses, moves in steps with
    // the button held and releases at to.
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int i = 1; i <= 6; ++i)
            Send(QEvent::MouseMove, from + (to - from) * i / 6, Qt::NoButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }

    std::unique_ptr<QWidget> window;
    SCBoardView* view = nullptr;
};

// A beat dragged by its middle carries its hierarchy and pushes the next; with Alt it goes alone;
// its left edge dragged clamps at the beat before it; each gesture is one step that undoes.
TEST_F(ArcwayBeatDragTest, MovesAndResizesABeatThroughTheView)
{
    const SVUUID before = PlaceBeat(0, 0.0, 1.0);
    const SVUUID root = PlaceBeat(0, 2.0, 2.0);
    const SVUUID child = PlaceBeat(1, 2.5, 0.5);
    const SVUUID next = PlaceBeat(0, 7.0, 1.0);
    SVUndoMgr& undo = owner.manager;
    undo.ClearUndoStacks();
    const int middle = board->FindItem(root)->GetRect().width / 2;

    // By its middle to a start at page goal 5.5: pages 6.5-8.5 cover the beat at 8-9.
    Drag(AtGoal(2.0, 0, middle), AtGoal(5.5, 0, middle));
    EXPECT_DOUBLE_EQ(GoalOf(root), 5.5);
    EXPECT_DOUBLE_EQ(GoalOf(child), 6.0);
    EXPECT_DOUBLE_EQ(GoalOf(next), 7.5);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_DOUBLE_EQ(GoalOf(root), 2.0);
    EXPECT_DOUBLE_EQ(GoalOf(child), 2.5);
    EXPECT_DOUBLE_EQ(GoalOf(next), 7.0);
    board->CalculatePages(-1);

    // With Alt the beat goes alone.
    undo.ClearUndoStacks();
    Drag(AtGoal(2.0, 0, middle), AtGoal(5.5, 0, middle), Qt::AltModifier);
    EXPECT_DOUBLE_EQ(GoalOf(root), 5.5);
    EXPECT_DOUBLE_EQ(GoalOf(child), 2.5);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_DOUBLE_EQ(GoalOf(root), 2.0);
    board->CalculatePages(-1);

    // The left edge, past the end of the beat before it: it stops there.
    undo.ClearUndoStacks();
    Drag(AtGoal(2.0, 0, 1), AtGoal(0.5, 0, 1));
    EXPECT_DOUBLE_EQ(GoalOf(root), 1.0);
    EXPECT_DOUBLE_EQ(board->FindListItem(root)->FindAttribute(sv::attributes::GoalLength)->GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(GoalOf(before), 0.0);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_DOUBLE_EQ(GoalOf(root), 2.0);
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
}

} // namespace
