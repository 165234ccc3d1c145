#include "ui/boards/BoardViewFixture.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboardImp.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/exchange/import/SVRichTextClipboard.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "platform/display/SCClipboard.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "ui/boards/drag/SCBoardDragData.h"
#include "ui/boards/drag/SCBoardDragOverlay.h"
#include "ui/textview/drag/SCTextDragData.h"

#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

namespace a = sv::attributes;

// A Plotwall view whose board moves and takes its drops through the program's board transfer.
class BoardViewDragTest : public BoardViewFixture {
protected:
    void SetUp() override
    {
        BoardViewFixture::SetUp();
        sv::boards::InstallBoardTransfer();
        sv::exchange::InstallRichTextConversions();
        // The desktop's clipboard, as the launch installs it.
        sv::platform::InstallClipboard();
        SVClipboardImp::GetInstance(std::make_unique<SCClipboard>());
    }

    std::size_t UndoSteps() const { return owner.manager.GetUndoCount(); }

    // Press at from, moves with the left button held, no release.
    void PressAndMove(const QPoint& from, const QPoint& to, int steps = 8) const
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i)
            DragMove(from + (to - from) * i / steps);
    }

    // The enter, move and drop of the data at the viewport point, as the window system sends
    // them; the enter's answer and whether the drop was taken.
    std::pair<Qt::DropAction, bool> DropAt(QMimeData& data, const QPoint& at) const
    {
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &enter);
        if (!enter.isAccepted())
            return {Qt::IgnoreAction, false};
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &drop);
        return {enter.dropAction(), drop.isAccepted()};
    }

    std::vector<SVUUID> NewItems(const std::list<SVUUID>& before) const
    {
        std::vector<SVUUID> made;
        for (const SVUUID& id : board->GetItemIDs())
            if (std::find(before.begin(), before.end(), id) == before.end())
                made.push_back(id);
        return made;
    }

    std::string ContentOf(const SVUUID& id) const
    {
        const auto* content = board->FindListItem(id)->FindAttribute(a::Content);
        return content ? content->ToString() : std::string();
    }
};

// A beat dragged by 200 points lands where the overlay showed it, snapped to the grid, in one
// undo step that puts it back; the board's own item does not move while the overlay does.
TEST_F(BoardViewDragTest, ADraggedBeatLandsSnappedInOneUndoStep)
{
    board->SetSnapToGrid(true);
    const SVGenericRect<int> before = RectOf(beats[0]);
    const std::size_t steps = UndoSteps();
    const QPoint from = Inside(beats[0]);
    PressAndMove(from, from + QPoint(200, 73));
    ASSERT_EQ(board->GetDragMode(), SVDisplayBoard::kDragMoving);
    ASSERT_NE(view->dragOverlay(), nullptr);
    EXPECT_TRUE(view->dragOverlay()->isVisible());
    EXPECT_EQ(view->dragOverlay()->items().size(), 1U);
    EXPECT_EQ(RectOf(beats[0]), before);
    // The overlay stands where the beat lands: 240, 113 snapped to half the grid.
    EXPECT_EQ(view->dragOverlay()->pos(), At(240, 120));
    // The overlay shows the beat's ink.
    const QImage moving = Viewport()->grab().toImage();
    EXPECT_TRUE(HoldsInk(moving, {240, 120, 240, 100}));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(200, 73));
    EXPECT_EQ(view->dragOverlay(), nullptr);
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
    EXPECT_EQ(RectOf(beats[0]), (SVGenericRect<int>{240, 120, 240, 100}));
    EXPECT_EQ(UndoSteps(), steps + 1);
    owner.manager.Undo();
    EXPECT_EQ(RectOf(beats[0]), before);
}

// Two selected beats move together by the pointer's movement; the overlay shows both.
TEST_F(BoardViewDragTest, TwoSelectedBeatsMoveTogether)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[0]));
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, Inside(beats[1]));
    ASSERT_EQ(Selected(), (std::set<SVUUID>{beats[0], beats[1]}));
    const SVGenericRect<int> first = RectOf(beats[0]);
    const SVGenericRect<int> second = RectOf(beats[1]);
    const QPoint from = Inside(beats[0]);
    PressAndMove(from, from + QPoint(0, 60));
    ASSERT_NE(view->dragOverlay(), nullptr);
    EXPECT_EQ(view->dragOverlay()->items().size(), 2U);
    for (const SCBoardDragItem* item : view->dragOverlay()->items())
        EXPECT_TRUE(item->isVisible());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 60));
    EXPECT_EQ(RectOf(beats[0]), (SVGenericRect<int>{first.x, first.y + 60, first.width, first.height}));
    EXPECT_EQ(RectOf(beats[1]), (SVGenericRect<int>{second.x, second.y + 60, second.width, second.height}));
}

// A beat dropped on another links the two and stays where it was; dropped again, it unlinks them.
TEST_F(BoardViewDragTest, ABeatDroppedOnAnotherLinksThemAndAgainUnlinks)
{
    const SVGenericRect<int> before = RectOf(beats[0]);
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        Drag(Inside(beats[0]), Inside(beats[1]));
        EXPECT_EQ(board->FindPeerLink(beats[0], beats[1]) != nullptr, linked);
        EXPECT_EQ(RectOf(beats[0]), before);
        EXPECT_EQ(view->dragOverlay(), nullptr);
    }
}

// Held near the right edge, the drag scrolls the board one step per tick of its timer and the
// beat lands under the pointer on the scrolled board.
TEST_F(BoardViewDragTest, ADragNearTheRightEdgeAutoScrolls)
{
    const SVGenericRect<int> before = RectOf(beats[2]);
    const QPoint from = Inside(beats[2]);
    // Below the rows of beats, so that the beat lands on the empty board.
    const QPoint edge(Viewport()->width() - 5, At(0, 520).y());
    PressAndMove(from, edge);
    QCursor::setPos(Viewport()->mapToGlobal(edge));
    ASSERT_TRUE(view->isAutoScrolling());
    const QPointF start = view->shownOrigin();
    for (int tick = 0; tick < 3; ++tick)
        view->autoScrollStep();
    EXPECT_GE(view->shownOrigin().x(), start.x() + 90);
    EXPECT_EQ(view->shownOrigin().y(), start.y());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    EXPECT_FALSE(view->isAutoScrolling());
    // The beat lands under the pointer on the scrolled board.
    const SVGenericRect<int> after = RectOf(beats[2]);
    const SVGenericPoint<int> released = view->toBoardPoint(QPointF(edge));
    EXPECT_EQ(after.x, released.x - 120);
    EXPECT_EQ(after.y, released.y - 50);
    EXPECT_GT(after.x, before.x + Viewport()->width() - 5 - from.x() + 60);
}

// Dragged past the viewport's edge, the selected beats go on as one QDrag that carries their ids
// (the last selected first) and one picture of them. A drag that ends over no target leaves every
// beat where it was, takes the board out of its drag and gives the view the keys; one that comes
// back over the view and drops there moves the beats by the pointer's way from the press.
TEST_F(BoardViewDragTest, ADragLeavingTheViewGoesOnAsOneQDrag)
{
    struct RunnerReset {
        ~RunnerReset() { SCBoardView::setExternalDragRunner(nullptr); }
    } reset;
    const QPoint from = Inside(beats[0]);
    const QPoint back = At(160, 530);
    for (const bool dropsBack : {false, true}) {
        SCOPED_TRACE(dropsBack ? "dropped back on the view" : "ended over nothing");
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Inside(beats[0]));
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, Inside(beats[1]));
        const SVGenericRect<int> first = RectOf(beats[0]);
        const SVGenericRect<int> second = RectOf(beats[1]);
        std::vector<SVUUID> carried;
        QSize picture;
        bool overlayHidden = false;
        SCBoardView::setExternalDragRunner([&](QDrag& drag) {
            const std::unique_ptr<SVMemObject> payload = SCClipboard::ReadData(sv::pasteboard::kItemBox, *drag.mimeData());
            if (payload)
                carried = SVItemBoxData::Read(*payload);
            picture = drag.pixmap().size();
            overlayHidden = view->dragOverlay() && !view->dragOverlay()->isVisible();
            if (!dropsBack)
                return Qt::IgnoreAction;
            const auto [entered, taken] = DropAt(*drag.mimeData(), back);
            return taken ? entered : Qt::IgnoreAction;
        });
        const QPoint outside(Viewport()->width() + 40, from.y());
        PressAndMove(from, outside);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, outside);
        EXPECT_EQ(carried, (std::vector<SVUUID>{beats[1], beats[0]}));
        EXPECT_GE(picture.width(), second.Right() - first.x);
        EXPECT_TRUE(overlayHidden);
        EXPECT_FALSE(view->isExternalDragRunning());
        EXPECT_EQ(view->dragOverlay(), nullptr);
        EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
        const SVGenericPoint<int> moved = view->toBoardPoint(QPointF(back));
        const SVGenericPoint<int> pressed = view->toBoardPoint(QPointF(from));
        const int dx = dropsBack ? moved.x - pressed.x : 0;
        const int dy = dropsBack ? moved.y - pressed.y : 0;
        EXPECT_EQ(RectOf(beats[0]), (SVGenericRect<int>{first.x + dx, first.y + dy, first.width, first.height}));
        EXPECT_EQ(RectOf(beats[1]), (SVGenericRect<int>{second.x + dx, second.y + dy, second.width, second.height}));
        EXPECT_TRUE(view->hasFocus());
    }
}

// A refused "MoveItemRect" token moves nothing.
TEST_F(BoardViewDragTest, ARefusedMoveItemRectTokenMovesNothing)
{
    RecordingBoardCmdDelegate commands(*board);
    commands.refused = {"MoveItemRect"};
    const SVGenericRect<int> before = RectOf(beats[0]);
    Drag(Inside(beats[0]), Inside(beats[0]) + QPoint(0, 73));
    EXPECT_EQ(RectOf(beats[0]), before);
    EXPECT_NE(std::find(commands.log.begin(), commands.log.end(), "refuse MoveItemRect"), commands.log.end());
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
}

// Drops from other views and programs: what entering answers, whether the board takes the drop,
// and what it makes of it.
TEST_F(BoardViewDragTest, DropsFromOutsideFollowTheAcceptanceRules)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage red(24, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString first = folder.filePath("first.png");
    const QString second = folder.filePath("second.png");
    ASSERT_TRUE(red.save(first) && red.save(second));
    const QString itemBox = SCClipboard::ToMimeType(sv::pasteboard::kItemBox);
    const auto bytes = [](const SVMemObject& block) { return SCClipboard::ToByteArray(block); };

    struct Case {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> data;
        Qt::DropAction entered;
        bool taken;
        // The titles (images) or content words of the new beats.
        std::vector<std::string> made;
    };
    const std::vector<Case> cases{
        {"ids from another script",
         [&] {
             SVMemObject ids;
             SVItemBoxData::Write({SVUUID::Generate(), SVUUID::Generate()}, ids);
             auto data = std::make_unique<QMimeData>();
             data->setData(itemBox, bytes(ids));
             return data;
         },
         Qt::CopyAction, true, {}},
        {"damaged ids",
         [&] {
             auto data = std::make_unique<QMimeData>();
             data->setData(itemBox, QByteArray("\x7f\xff\xff\xff" "abc", 7));
             return data;
         },
         Qt::CopyAction, false, {}},
        {"script scrap",
         [this] {
             SVSPText& text = builder->Text();
             return std::unique_ptr<QMimeData>(
                 sv::textdrag::MakeMimeData(text, {17, 24}, nullptr).release());
         },
         Qt::CopyAction, true, {"A room."}},
        {"rich text",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setData("text/rtf", "{\\rtf1\\ansi Rich words\\par}");
             return data;
         },
         Qt::CopyAction, true, {"Rich words"}},
        {"plain text",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setText("Plain words");
             return data;
         },
         Qt::CopyAction, true, {"Plain words"}},
        {"two PNG files",
         [&] {
             auto data = std::make_unique<QMimeData>();
             data->setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(folder.path()), QUrl::fromLocalFile(second)});
             return data;
         },
         Qt::LinkAction, true, {"first.png", "second.png"}},
        {"one remote image",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setUrls({QUrl("https://example.com/far.png")});
             return data;
         },
         Qt::IgnoreAction, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::list<SVUUID> before = board->GetItemIDs();
        std::vector<SVGenericRect<int>> placed;
        for (const SVUUID& id : beats)
            placed.push_back(RectOf(id));
        const std::unique_ptr<QMimeData> data = c.data();
        const auto [entered, taken] = DropAt(*data, At(200, 560));
        EXPECT_EQ(entered, c.entered);
        EXPECT_EQ(taken, c.taken);
        // No drop from outside moves a beat of the board, whatever ids it names.
        for (std::size_t i = 0; i < beats.size(); ++i)
            EXPECT_EQ(RectOf(beats[i]), placed[i]) << kTitles[i];
        const std::vector<SVUUID> made = NewItems(before);
        ASSERT_EQ(made.size(), c.made.size());
        std::vector<std::string> shown;
        for (const SVUUID& id : made) {
            const bool image = std::string(c.name).find("PNG") != std::string::npos;
            shown.push_back(image ? board->FindListItem(id)->FindAttribute(a::Title)->GetValue() : ContentOf(id));
        }
        std::sort(shown.begin(), shown.end());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_NE(shown[i].find(c.made[i]), std::string::npos) << shown[i];
        EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
    }
}

// A drop the board cannot take in its drag mode is logged and refused, never thrown out of the
// event; the drop data keeps at most the clipboard's 49 image files.
TEST_F(BoardViewDragTest, AnInconsistentDragModeRefusesTheDropAndFilesStopAt49)
{
    board->SetDragMode(SVDisplayBoard::kDragMoving);
    const std::list<SVUUID> before = board->GetItemIDs();
    QMimeData text;
    text.setText("Plain words");
    EXPECT_FALSE(DropAt(text, At(200, 560)).second);
    EXPECT_EQ(board->GetItemIDs(), before);
    board->SetDragMode(SVDisplayBoard::kDragNone);

    QMimeData many;
    QList<QUrl> urls;
    for (int i = 0; i < 60; ++i)
        urls.push_back(QUrl::fromLocalFile(QStringLiteral("/tmp/image%1.png").arg(i)));
    many.setUrls(urls);
    const std::shared_ptr<SVMemObject> names = sv::boarddrag::ReadDropData(sv::pasteboard::kFileNames, many);
    ASSERT_NE(names, nullptr);
    SVMemObject copy(*names);
    copy.SetPosition(0);
    SVIStream in(copy);
    int count = 0;
    std::string path;
    while (copy.GetPosition() < copy.GetSize()) {
        in.ReadString(path);
        ++count;
    }
    EXPECT_EQ(count, SCClipboard::kMostFileNames);
}

} // namespace
