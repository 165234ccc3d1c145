/*
 * Drives a board view with synthetic Qt input and checks what the board, the view and their
 * messages show afterwards. Most tests send mouse, key, wheel or gesture events to the viewport or
 * the view and then read back the selection, item rectangles, zoom level or scroll origin, so the
 * whole path from widget event to board is covered. Others ask the view's delegate directly about
 * activity, rebuild scopes and undo. Observers added to the shared notification centre live on the
 * test's stack, so they are removed before the test ends. The last test drives the lasso widget
 * alone, with no board behind it.
 */
#include "ui/boards/BoardViewFixture.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoObject.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "model/boards/SVBoardInitScope.h"
#include "platform/convert/SCColorConversion.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/SVQtTry.h"
#include "support/scoped/SVScopedPreferences.h"
#include "ui/boards/SCDisplayBoardDelegate.h"
#include "ui/boards/SCLasso.h"

#include <QFrame>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>

#include <atomic>
#include <thread>

namespace {

class PlotwallViewTest : public BoardViewFixture {};

TEST_F(PlotwallViewTest, DrawsEveryBeatWithTheGridAroundThem)
{
    // One picture serves all the checks, so the beats and the grid are judged from the same paint.
    const QImage image = Viewport()->grab().toImage();
    for (const SVUUID& id : beats) {
        SCOPED_TRACE(RectOf(id).x);
        EXPECT_TRUE(HoldsInk(image, RectOf(id)));
    }
    // Between the beats the grid shows (its lines differ from the board's fill).
    EXPECT_NE(image.pixel(At(300, 20)), image.pixel(At(301, 21)));
}

TEST_F(PlotwallViewTest, ClickSelectsOneBeatAndCtrlClickTogglesAnother)
{
    // One pixel in from the left edge and halfway down, so the sample falls on the border. Its
    // colour is read before the click to have the unselected look to compare with.
    const QPoint border = Inside(beats[0], 1, 50);
    const QRgb plain = Viewport()->grab().toImage().pixel(border);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[0]));
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[0]});
    // The selected beat's border is drawn as the selection's.
    EXPECT_NE(Viewport()->grab().toImage().pixel(border), plain);
    // Ctrl toggles instead of replacing: the selection goes from {0} to {0, 5}, and the second
    // Ctrl+click on beat 0 leaves {5}.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, Inside(beats[5]));
    EXPECT_EQ(Selected(), (std::set<SVUUID>{beats[0], beats[5]}));
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, Inside(beats[0]));
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[5]});
    // A click on the empty board clears the selection.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(10, 600));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(PlotwallViewTest, LassoOverThreeBeatsSelectsThemAndShowsTheBand)
{
    const QPoint from = At(20, 20);
    const QPoint to = At(860, 120);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying by i before dividing by 10 makes the tenth move land exactly on the release
    // point, with no rounding left over.
    for (int i = 1; i <= 10; ++i)
        DragMove(from + (to - from) * i / 10);
    // The mode and the band are checked while the button is still down, because the release hides
    // the band again.
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragLasso);
    ASSERT_TRUE(view->lasso()->isVisible());
    EXPECT_EQ(view->lasso()->geometry().topLeft(), from);
    // The picture is saved for looking at only; no expectation depends on it.
    const QImage lassoed = window->grab().toImage();
    lassoed.save(QString::fromUtf8(::testing::TempDir().c_str()) + "board-lasso.png");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Selected(), (std::set<SVUUID>{beats[0], beats[1], beats[2]}));
    EXPECT_FALSE(view->lasso()->isVisible());
}

TEST_F(PlotwallViewTest, EdgeStripsSetTheCursorAndResizeTheBeat)
{
    const SVGenericRect<int> before = RectOf(beats[1]);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[1]));
    // An offset from the beat's top left corner and the cursor expected there.
    struct Case {
        int dx, dy;
        Qt::CursorShape cursor;
    };
    // The beat is 240 by 100, so 235 is 5 short of the right edge, 97 is 3 short of the bottom,
    // and (3, 3) and (237, 3) fall in the two top corners. A corner wins over the two edges that
    // meet in it.
    for (const Case& c : {Case{120, 50, Qt::OpenHandCursor}, Case{235, 50, Qt::SizeHorCursor},
                          Case{120, 97, Qt::SizeVerCursor}, Case{3, 3, Qt::SizeFDiagCursor},
                          Case{237, 3, Qt::SizeBDiagCursor}}) {
        QTest::mouseMove(Viewport(), Inside(beats[1], c.dx, c.dy));
        EXPECT_EQ(Viewport()->cursor().shape(), c.cursor) << c.dx << "," << c.dy;
    }
    // The loop leaves the pointer in the top right corner, so it goes back to the right edge strip
    // before the drag starts.
    QTest::mouseMove(Viewport(), Inside(beats[1], 235, 50));
    Drag(Inside(beats[1], 235, 50), Inside(beats[1], 295, 50));
    // The right edge follows the pointer; the other edges stay.
    const SVGenericRect<int> after = RectOf(beats[1]);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.height, before.height);
    // The edge goes to the pointer itself: pressed at 235 and released at 295, the right side ends
    // near x + 295. Keeping the 5 pixel gap of the press would give 300 and fail.
    EXPECT_NEAR(after.Right(), before.x + 235 + 60, 1);
}

TEST_F(PlotwallViewTest, SpaceBarDragPansTheBoard)
{
    // Starting away from the origin leaves room to pan both ways; the starting origin is read
    // after this scroll so that only the drag is measured.
    view->scrollPoint({400, 400});
    const QPointF start = view->shownOrigin();
    // Pressed without a release, so the key stays down for the whole drag and the left button
    // pans.
    QTest::keyPress(view, Qt::Key_Space);
    Drag(At(500, 700), At(400, 650));
    QTest::keyRelease(view, Qt::Key_Space);
    const QPointF moved = view->shownOrigin() - start;
    // The board follows the pointer: dragging left and up shows more of the right and bottom.
    EXPECT_GT(moved.x(), 50);
    EXPECT_GT(moved.y(), 20);
    // A left drag over the board would otherwise be a lasso; neither a selection nor a drag mode
    // may be left behind.
    EXPECT_EQ(Selected(), std::set<SVUUID>{});
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
}

TEST_F(PlotwallViewTest, KeysMoveAndDeleteTheSelectionAndZoom)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[6]));
    const SVGenericRect<int> before = RectOf(beats[6]);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    // Each arrow press moves the beat by one board unit, so one Right and one Down give an offset
    // of (1, 1).
    EXPECT_EQ(RectOf(beats[6]).x, before.x + 1);
    EXPECT_EQ(RectOf(beats[6]).y, before.y + 1);
    // A key held is the board's current key until it is released; Escape reaches the board too.
    QTest::keyPress(view, Qt::Key_Escape);
    // The press is sent without its release because the current key can only be seen while it is
    // held; after the release it equals a default key again.
    EXPECT_EQ(board->GetCurrentKey().GetCode(), SVKey::kEsc);
    QTest::keyRelease(view, Qt::Key_Escape);
    EXPECT_TRUE(board->GetCurrentKey().Equals(SVKey()));
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_FALSE(board->HasItem(beats[6]));
    // Twelve beats to begin with, less the one deleted.
    EXPECT_EQ(board->GetItemCount(), 11);

    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(board->GetZoomLevel(), 150.0);
    // The board counts zoom in percent and the view in a factor, so 150 must appear as 1.5.
    EXPECT_DOUBLE_EQ(view->scale(), 1.5);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    // The zoom keys step through levels: from 150 the first Ctrl+minus gives 100 and the second
    // 75.
    EXPECT_DOUBLE_EQ(board->GetZoomLevel(), 75.0);
    // Without Ctrl the zoom keys do nothing and never reach the board.
    QTest::keyClick(view, Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(board->GetZoomLevel(), 75.0);
    // The view draws at the new scale: the first beat is 3/4 of its size on screen.
    EXPECT_NEAR(view->toViewportRect(RectOf(beats[0])).width(), 180.0, 0.5);
    EXPECT_TRUE(HoldsInk(Viewport()->grab().toImage(), RectOf(beats[0])));
}

TEST_F(PlotwallViewTest, DoubleClickOnTheEmptyBoardMakesABeatThere)
{
    // As the window system sends it: a click, then the second press as a double click, then its release.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(300, 520));
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(300, 520));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, At(300, 520));
    // Exactly one beat more than the twelve: the click before the double click and the release
    // after it must not add their own.
    ASSERT_EQ(board->GetItemCount(), 13);
    // The new beat is the only thing selected, which is how the test learns its id.
    const SVDisplayBoard::IDs& selected = board->GetSelectedItemIDs(true);
    ASSERT_EQ(selected.size(), 1u);
    const SVGenericRect<int> made = RectOf(selected.front());
    // The clicked point becomes the beat's top left corner, not its centre.
    EXPECT_EQ(made.x, 300);
    EXPECT_EQ(made.y, 520);
}

// Builds a wheel event at the middle of the target. The angle is in Qt's units, where 120 is one
// notch of an ordinary wheel; the pixel delta is what precise devices add, and is left null for
// the others.
QWheelEvent Wheel(QWidget* target, QPoint pixels, QPoint angle, Qt::KeyboardModifiers modifiers, bool inverted)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    return QWheelEvent(at, target->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                       inverted);
}

TEST_F(PlotwallViewTest, CtrlWheelZoomsByItsDeltasAndAPlainWheelScrolls)
{
    // The zoom is set to "from" before the event and must be "to" after it.
    struct Case {
        QPoint pixels, angle;
        bool inverted;
        double from, to;
    };
    // The change is a share of the current level: one notch at 200 adds 5 %, giving 210. Two
    // notches add up and do not compound, so -240 at 100 gives 90 and not 90.25. Where both deltas
    // are present the pixels decide: 10 pixels give 110, while the angle of 120 alone would have
    // given 105.
    const Case cases[] = {
        {{}, {0, 120}, false, 200, 210},   // one notch: 5 %
        {{}, {0, 120}, true, 200, 190},    // inverted from the device
        {{0, 10}, {0, 120}, false, 100, 110}, // precise: 1 % a pixel
        {{}, {0, -240}, false, 100, 90},
        {{}, {120, 0}, false, 100, 100},   // no vertical delta
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so no case builds on the level the one before it reached.
        board->SetZoomLevel(c.from);
        QWheelEvent wheel = Wheel(Viewport(), c.pixels, c.angle, Qt::ControlModifier, c.inverted);
        QApplication::sendEvent(Viewport(), &wheel);
        EXPECT_NEAR(board->GetZoomLevel(), c.to, 1e-9) << c.angle.y() << " " << c.pixels.y() << " " << c.inverted;
    }
    board->SetZoomLevel(100);
    const int before = view->verticalScrollBar()->value();
    // A negative vertical angle scrolls down, so the bar's value rises while the zoom stays as it
    // was.
    QWheelEvent plain = Wheel(Viewport(), {}, {0, -120}, Qt::NoModifier, false);
    QApplication::sendEvent(Viewport(), &plain);
    EXPECT_DOUBLE_EQ(board->GetZoomLevel(), 100.0);
    EXPECT_GT(view->verticalScrollBar()->value(), before);
    EXPECT_GT(view->scrollOrigin().y, 0);
}

TEST_F(PlotwallViewTest, PinchZoomsUnlessTrackpadMagnificationIsDisabled)
{
    const SVScopedPreferences preferences;
    // Sends a two-finger zoom gesture to the viewport. The magnification is relative to the
    // present level: 0.5 takes 100 to 150.
    const auto pinch = [this](double magnification) {
        QNativeGestureEvent gesture(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                    QPointF(100, 100), QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)),
                                    magnification, QPointF());
        QApplication::sendEvent(Viewport(), &gesture);
    };
    pinch(0.5);
    EXPECT_DOUBLE_EQ(board->GetZoomLevel(), 150.0);
    SVPreferences().SetBool(SCBoardView::kTrackpadMagnificationDisabled, true);
    // The preference is changed with the view already open, so the view has to consult it when the
    // gesture comes. A pinch that still worked would move the level off 150.
    pinch(0.5);
    EXPECT_DOUBLE_EQ(board->GetZoomLevel(), 150.0);
}

TEST_F(PlotwallViewTest, RightClickSelectsTheBeatAndShowsTheBoardMenuAtTheGlobalPoint)
{
    SVPickingContextMenus menus;
    const QPoint point = Inside(beats[2]);
    // Another beat is selected first, so the right click has to replace the selection and not
    // merely keep it.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[0]));
    QContextMenuEvent right(QContextMenuEvent::Mouse, point, Viewport()->mapToGlobal(point));
    QApplication::sendEvent(Viewport(), &right);
    ASSERT_EQ(menus.menusShown, 1);
    EXPECT_FALSE(menus.shown.empty());
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[2]});
    // The board records the click in its own coordinates: the beat's corner plus (120, 50), the
    // middle of a 240 by 100 beat.
    EXPECT_EQ(board->GetLastClickPoint(), (SVGenericPoint<int>{RectOf(beats[2]).x + 120, RectOf(beats[2]).y + 50}));
    // The menu's point maps back to where the writer clicked.
    const QWidget* active = QApplication::activeWindow();
    const QPoint global = Viewport()->mapToGlobal(point);
    // The menu's location is relative to the active window when there is one, and global
    // otherwise.
    const QPoint expected = active ? active->mapFromGlobal(global) : global;
    EXPECT_EQ(menus.locations.back(), (SVGenericPoint<int>{expected.x(), expected.y()}));

    // Shift+F10 opens it from the keyboard at the selection.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
    // The keyboard event goes to the view itself and carries no useful point, and it must leave
    // the selection alone.
    QApplication::sendEvent(view, &key);
    EXPECT_EQ(menus.menusShown, 2);
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[2]});

    // The right button itself, through the window (which turns the press into the context-menu event).
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      Viewport()->mapTo(window.get(), Inside(beats[1])));
    EXPECT_EQ(menus.menusShown, 3);
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[1]});
}

TEST_F(PlotwallViewTest, ActiveWhileFocusedAndNoPopupOtherThanTheTutorialShows)
{
    EXPECT_TRUE(view->isActive());
    EXPECT_TRUE(view->isPlotwallActive());
    EXPECT_TRUE(view->boardDelegate()->IsActive());
    QFrame popup(nullptr, Qt::Popup);
    popup.resize(50, 50);
    popup.show();
    EXPECT_FALSE(view->isActive());
    // The same open popup stops counting once it bears the tutorial's object name, so the name is
    // looked at on each query and not when the popup appears.
    popup.setObjectName(SCBoardView::kOnboardingTutorial);
    EXPECT_TRUE(view->isActive());
    popup.close();
    // With the popup closed, lost focus is the only thing left that can make the view inactive.
    view->clearFocus();
    EXPECT_FALSE(view->isActive());
}

TEST_F(PlotwallViewTest, ShowBoardItemFromTheScriptSelectsAndCentresTheBeat)
{
    // Far beyond what the view shows, so it can only be centred by scrolling there.
    const SVUUID far = AddBeat({3000, 2000, 240, 100}, "Mike");
    const SVUpdateBoardShowBoardItem message({far}, nullptr);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &Script()));
    EXPECT_EQ(Selected(), std::set<SVUUID>{far});
    const QRectF shown = view->toViewportRect(RectOf(far));
    EXPECT_NEAR(shown.center().x(), Viewport()->width() / 2.0, 2.0);
    EXPECT_NEAR(shown.center().y(), Viewport()->height() / 2.0, 2.0);
    // Sent by the view's own board it changes nothing.
    view->scrollPoint({0, 0});
    // The same beat again, but with the view's own board as the sender. If the sender were not
    // checked, the view would leave (0, 0) and centre the beat once more.
    const SVUpdateBoardShowBoardItem own({far}, board.get());
    view->showBoardItem({far}, &own);
    EXPECT_EQ(view->shownOrigin(), QPointF(0, 0));
}

TEST_F(PlotwallViewTest, AThrowInsideARebuildStillClosesItsNotificationScope)
{
    struct Listener : SVObserver {
        int heard = 0;
        void Notify(const SVNotification&) override { ++heard; }
    } listener;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&listener, "Board view test ping");
    try {
        // The scope is closed by its destructor. The throw below unwinds it before the handler
        // runs, so the delegate must report it closed right after the catch.
        const SVBoardInitScope rebuild(*board, &Script());
        EXPECT_TRUE(view->boardDelegate()->IsInitScopeOpen());
        centre.PostNotification("Board view test ping");
        // While the scope is open a posted notification does not reach its observers.
        EXPECT_EQ(listener.heard, 0);
        throw std::runtime_error("rebuild failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(view->boardDelegate()->IsInitScopeOpen());
    centre.PostNotification("Board view test ping");
    // Two pings were posted but one is heard: the ping from inside the rebuild is not delivered
    // later on top of the new one.
    EXPECT_EQ(listener.heard, 1);
    centre.RemoveObserver(&listener, std::string());
}

TEST_F(PlotwallViewTest, AWorkerAsksWhetherTheViewIsActiveOnTheMainThread)
{
    // -1 means no answer yet, 0 inactive and 1 active. It is atomic because the worker writes it
    // while the main thread polls it.
    std::atomic<int> answer = -1;
    std::thread worker([this, &answer] { answer = view->boardDelegate()->IsActive() ? 1 : 0; });
    // The main thread keeps running its events (it never waits for the worker itself).
    QTRY_VERIFY_WITH_TIMEOUT(answer != -1, 10000);
    // Joined only once the answer is in. Joining earlier would stop the main thread's events, and
    // the worker's question, which is answered there, could never return.
    worker.join();
    EXPECT_EQ(answer, 1);
}

TEST_F(PlotwallViewTest, TheUndoPreparerBringsBackThePanelAndSkipsOneThatHasGone)
{
    const SVScopedTestDisplayMgr display;
    SVTestSplitView split;
    split.SetSplitMode(SVSplitView::kSideBySide);
    // The second panel is active when the preparer is made, so that is the panel it has to bring
    // back after the first has been made active below.
    split.SetActivePanel(split.GetSecondPanel());
    display->frontSplitView = &split;
    const SVDisplayBoardDelegate::UndoPreparer preparer = view->boardDelegate()->PrepareUndo(*board);
    ASSERT_TRUE(preparer);
    SVUndoObject step;
    SVUndoObject counterpart;
    split.SetActivePanel(split.GetFirstPanel());
    preparer(step, counterpart);
    EXPECT_EQ(split.GetActivePanel(), split.GetSecondPanel());
    // The writer closed the second panel: the step is undone where the writer is.
    split.SetSplitMode(SVSplitView::kNotSplit);
    // The preparer outlives the panel it remembers, so it must notice that the second panel is no
    // longer there and leave the first one active.
    EXPECT_NO_THROW(preparer(step, counterpart));
    EXPECT_EQ(split.GetActivePanel(), split.GetFirstPanel());
    // An inactive view gives no preparer.
    view->clearFocus();
    // The result is tested as a bool: an empty function means there is nothing to prepare.
    EXPECT_FALSE(view->boardDelegate()->PrepareUndo(*board));
}

TEST_F(PlotwallViewTest, ALassoHeldAtTheEdgeScrollsByItselfUntilReleased)
{
    const QPoint from = At(500, 500);
    // Five pixels inside the bottom right corner, so the view has to scroll along both axes.
    const QPoint edge(Viewport()->width() - 5, Viewport()->height() - 5);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // A short first move starts the lasso well away from the edge.
    DragMove(from + QPoint(10, 10));
    // A synthetic move does not carry the system pointer along, so it is placed by hand and both
    // agree while the view scrolls.
    QCursor::setPos(Viewport()->mapToGlobal(edge));
    DragMove(edge);
    ASSERT_TRUE(view->isAutoScrolling());
    const QPointF start = view->shownOrigin();
    // No further moves are sent, so a growing origin can only come from the view scrolling by
    // itself.
    QTRY_VERIFY_WITH_TIMEOUT(view->shownOrigin().x() > start.x() && view->shownOrigin().y() > start.y(), 10000);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(PlotwallViewTest, AThrowFromTheBoardIsLoggedAndNeverLeavesTheEvent)
{
    // A menu that fails while it is shown, as a broken platform menu would.
    struct FailingMenus : SVContextMenuFactory {
        // Both forms of Track throw, so the failure comes whichever one the view's menu code
        // calls.
        struct Menu : SVContextMenuImp {
            std::int32_t ShowMenu(std::int32_t, const SVGenericPoint<int>&) override { return 0; }
            std::int32_t ShowMenu(const SVGenericPoint<int>&) override { return 0; }
            SVContextMenuItem Track(std::int32_t, const SVGenericPoint<int>&, const SVContextMenuItem::List&,
                                    bool) override
            {
                throw std::runtime_error("the menu failed");
            }
            SVContextMenuItem Track(const SVGenericPoint<int>&, const SVContextMenuItem::List&, bool) override
            {
                throw std::runtime_error("the menu failed");
            }
            std::vector<std::string> GetMenuStrings(std::int32_t) override { return {}; }
        };
        std::unique_ptr<SVContextMenuImp> Create() override { return std::make_unique<Menu>(); }
    };
    // The factory is shared by the whole program and takes ownership of this one, so it has to be
    // in place before the event is sent.
    SVContextMenuFactory::GetInstance(std::make_unique<FailingMenus>());
    struct Log : SVObserver {
        std::vector<std::string> titles;
        void Notify(const SVNotification& notification) override
        {
            // Keeps error messages only, as "title: text", so that one comparison covers the
            // number of errors, where they arose and what they said.
            if (const auto* error = dynamic_cast<const SVLogErrorMessage*>(notification.GetMessage()))
                titles.push_back(error->GetTitle() + ": " + error->GetText());
        }
    } log;
    SVNotificationCenter::GetInstance().AddObserver(&log, "Log Error");
    const QPoint point = Inside(beats[1]);
    QContextMenuEvent right(QContextMenuEvent::Mouse, point, Viewport()->mapToGlobal(point));
    // Qt does not support exceptions passing through its event delivery, so the view has to catch
    // this one inside its handler.
    EXPECT_NO_THROW(QApplication::sendEvent(Viewport(), &right));
    SVNotificationCenter::GetInstance().RemoveObserver(&log, std::string());
    // Drops the failing factory, which would otherwise serve later tests too.
    SVContextMenuFactory::Reset();
    EXPECT_EQ(log.titles, std::vector<std::string>{"Board context menu: the menu failed"});
    // The board took the press before the menu failed, and the view still works.
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[1]});
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[2]));
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[2]});
}

TEST_F(PlotwallViewTest, ADisabledBoardTakesNoClicks)
{
    board->SetEnabled(false);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[1]));
    EXPECT_TRUE(Selected().empty());
    // The same click at the same point works once the board is enabled, so the empty selection
    // above was not due to a missed beat.
    board->SetEnabled(true);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[1]));
    EXPECT_EQ(Selected(), std::set<SVUUID>{beats[1]});
}

TEST_F(PlotwallViewTest, AColourPickedGoesToTheProgramsColourCallback)
{
    SVFakeApp app;
    // No callback is set yet, so this pick is lost and not kept for later: two colours arrive
    // below, not three.
    view->changeColor(QColor(0, 0, 255));
    std::vector<SVColor> picked;
    app.SetColorPickedCallback([&picked](const SVColor& colour) { picked.push_back(colour); });
    view->changeColor(QColor(255, 0, 0));
    // A default QColor is invalid. It is still reported, and arrives as black.
    view->changeColor(QColor());
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], sv::platform::ToSVColor(QColor(255, 0, 0)));
    EXPECT_EQ(picked[1], SVColor::Black());
}

TEST_F(PlotwallViewTest, AGoneBoardLeavesAViewThatDrawsNothingAndIsEmpty)
{
    // The view must not keep the board alive: once the builder and the test let go of it, the view
    // reports itself empty.
    builder.reset();
    board.reset();
    EXPECT_TRUE(view->isEmpty());
    EXPECT_FALSE(view->isPlotwallActive());
    // Mouse, key and paint events still arrive after the board has gone, and each must cope
    // without one.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(100, 100));
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_FALSE(Viewport()->grab().isNull());
}

} // namespace

namespace {

TEST(LassoTest, ASpanDraggedBackwardsStartsAtTheCurrentPoint)
{
    QWidget host;
    SCLasso lasso(&host);
    // The first point after construction or a reset becomes the anchor, and the band starts as a
    // single pixel there.
    lasso.dragAt({300, 200});
    EXPECT_TRUE(lasso.isActive());
    EXPECT_EQ(lasso.initialPoint(), QPoint(300, 200));
    EXPECT_EQ(lasso.geometry(), QRect(300, 200, 1, 1));
    // Right to left and bottom to top: a positive size, its origin at the current point.
    lasso.dragAt({120, 50});
    // The size is the plain difference from the anchor, with no extra pixel: 300 - 120 = 180 and
    // 200 - 50 = 150.
    EXPECT_EQ(lasso.geometry(), QRect(120, 50, 180, 150));
    lasso.dragAt({400, 260});
    // Crossing back over the anchor puts the origin on it again: 400 - 300 = 100 and 260 - 200 =
    // 60.
    EXPECT_EQ(lasso.geometry(), QRect(300, 200, 100, 60));
    lasso.reset();
    lasso.dragAt({10, 10});
    // The reset forgets the old anchor, so the next point starts a new band instead of stretching
    // the last one.
    EXPECT_EQ(lasso.initialPoint(), QPoint(10, 10));
}

} // namespace
