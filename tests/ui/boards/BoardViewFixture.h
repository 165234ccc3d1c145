/*
 * Sets up a script with its Plotwall board, puts twelve beats on it and shows it in a real window,
 * so that tests can drive the view with mouse events and compare the board before and after. Tests
 * name places in board units; At and Inside turn them into viewport points, which Drag and
 * DragMove send to the viewport. RectOf and Selected then read the result from the board, while
 * HoldsInk looks at a picture of the viewport.
 */
#pragma once

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/ScriptBuilder.h"
#include "model/boards/commands/SVBoardCommands.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/PlotwallFixture.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "ui/boards/SCPlotwallView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A loaded script whose real Plotwall holds twelve titled beats in three rows of four, shown by a
// Plotwall view in a window of its own, 1000 x 620, active, with the keyboard focus in the view.
class BoardViewFixture : public ::testing::Test {
protected:
    struct UndoOwner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        mutable SVUndoMgr manager;
    };

    static constexpr const char* kTitles[12] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                                                "Golf",  "Hotel", "India",   "Juliet", "Kilo", "Lima"};

    void SetUp() override
    {
        sv::boards::InstallBoardCommands();
        builder = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "A room."}},
                                                  &owner);
        board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(Script().GetBoard(1, 0));
        ASSERT_TRUE(board);
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &Script());
        // Initialises by hand only when the board is not ready after the notification, so it is
        // not filled from the script twice.
        if (!board->IsInitialized())
            board->InitFromScript();
        board->SetSnapToGrid(false);
        // beats[i] carries kTitles[i]. For i = 6, Golf, column 2 and row 1 give the corner 640,
        // 200.
        for (int i = 0; i < 12; ++i)
            beats.push_back(AddBeat(BeatRect(i), kTitles[i]));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new SCPlotwallView(board, window.get());
        layout->addWidget(view);
        window->resize(1000, 620);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        view->setFocus();
        QApplication::processEvents();
        // Comes after the pending show and focus events, so that each test starts from the board's
        // origin whatever they scrolled.
        view->scrollPoint({0, 0});
    }

    void TearDown() override
    {
        // The window goes first because its view shows the board; the board is then released
        // before the builder, which holds the script.
        window.reset();
        board.reset();
        builder.reset();
    }

    SVScript& Script() const { return builder->Script(); }

    // Beat i of the rows: 240 x 100 at 40 + 300 × column, 40 + 160 × row.
    static SVGenericRect<int> BeatRect(int i) { return {40 + 300 * (i % 4), 40 + 160 * (i / 4), 240, 100}; }

    SVUUID AddBeat(const SVGenericRect<int>& rect, const std::string& title)
    {
        const SVUUID id = board->CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
        EXPECT_FALSE(id.is_nil());
        if (const std::shared_ptr<SVListItem> item = board->FindListItem(id))
            item->FindAttribute(sv::attributes::Title)->SetValue(title);
        if (const std::shared_ptr<SVItem> shown = board->FindItem(id))
            shown->EndEditing();
        return id;
    }

    SVGenericRect<int> RectOf(const SVUUID& id) const
    {
        const std::shared_ptr<SVItem> item = board->FindItem(id);
        return item ? item->GetRect() : SVGenericRect<int>();
    }

    std::set<SVUUID> Selected() const
    {
        const SVDisplayBoard::IDs& ids = board->GetSelectedItemIDs(true);
        return {ids.begin(), ids.end()};
    }

    // The viewport point of a board point.
    QPoint At(int x, int y) const { return view->toViewportPoint({x, y}).toPoint(); }
    // The default offsets are the middle of a 240 x 100 beat: the beat at 40, 40 is hit at board
    // point 160, 90.
    QPoint Inside(const SVUUID& id, int dx = 120, int dy = 50) const
    {
        const SVGenericRect<int> r = RectOf(id);
        return At(r.x + dx, r.y + dy);
    }

    QWidget* Viewport() const { return view->viewport(); }

    // A move with the left button held, as the window system sends it during a drag.
    void DragMove(const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The move names no button as its cause but lists the left one as held, which is how Qt
        // code tells a drag from a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), Viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(Viewport(), &move);
    }
    // Press at from, moves in steps to to (each carrying the held button), release at to.
    void Drag(const QPoint& from, const QPoint& to, int steps = 8) const
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Multiplying before dividing makes the last move land on the end point exactly: over 10
        // pixels in 8 steps the first move is at 1 and the eighth at 10.
        for (int i = 1; i <= steps; ++i)
            DragMove(from + (to - from) * i / steps);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // Whether the viewport grab shows something other than the board's background inside the
    // board rectangle (a coarse "the rectangle holds ink").
    bool HoldsInk(const QImage& image, const SVGenericRect<int>& rect) const
    {
        const QRect area = view->toViewportRect(rect).toAlignedRect().intersected(image.rect());
        if (area.isEmpty())
            return false;
        // The background is sampled 15 board units up and left of the rectangle, so that point has
        // to be empty and inside the image. The rows leave gaps of 60 between beats, which is room
        // enough.
        const QRgb background = image.pixel(At(rect.x - 15, rect.y - 15).x(), At(rect.x - 15, rect.y - 15).y());
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); y += 3)
            for (int x = area.left(); x <= area.right(); x += 3)
                differing += image.pixel(x, y) != background ? 1 : 0;
        // Every third pixel is sampled: an area of 240 x 100 pixels gives 80 x 34 = 2720 samples,
        // of which more than 20 must differ, so a few stray pixels do not count.
        return differing > 20;
    }

    PlotwallKind kind;
    // Declared before builder, which is given its address, so it is destroyed after it.
    UndoOwner owner;
    std::unique_ptr<ScriptBuilder> builder;
    std::shared_ptr<SVBeatDisplayBoard> board;
    std::vector<SVUUID> beats;
    std::unique_ptr<QWidget> window;
    SCPlotwallView* view = nullptr;
};
