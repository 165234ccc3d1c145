// The Cuewise list window on the offscreen platform: its size for the entries, the keys it takes,
// a click, where it opens, and what every hide leaves behind.
#include "support/scoped/SVScopedPreferences.h"

#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/cuewise/manager/SVCuewiseWindowFactory.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "ui/cuewise/SCCuewiseTableModel.h"
#include "ui/cuewise/SCCuewiseTableView.h"
#include "ui/cuewise/SCCuewiseWindow.h"
#include "ui/cuewise/SCCuewiseWindowFactory.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The real manager with the list window from the program's factory; every accepted choice is
// recorded instead of inserted (no script is bound).
class AcceptRecordingMgr : public SVCuewiseMgrImp {
public:
    // Only the flag is kept, so comparing the whole vector checks two things at once: {false}
    // means exactly one accept, made with byKey false.
    void AcceptChoice(bool byKey) override { accepted.push_back(byKey); }
    std::vector<bool> accepted;
};

class SCCuewiseWindowTest : public ::testing::Test {
protected:
    // The window factory is registered before the manager exists. The raw pointer is taken before
    // the move, because the singleton owns the manager from then on and the tests still need its
    // public fields.
    SCCuewiseWindowTest()
    {
        sv::ui::RegisterCuewiseWindow();
        auto manager = std::make_unique<AcceptRecordingMgr>();
        mgr = manager.get();
        SVCuewiseMgr::GetInstance(std::move(manager));
        mgr->Initialize();
        // Placed where it is told: the stored rectangle, high on the screen.
        mgr->autoPositionWindow = false;
        // The order is x, y, width, height. Hiding the list writes the panel's frame back here, so
        // a test that needs a certain rectangle for its next show has to set it after the hide.
        mgr->windowRect = {40, 60, 260, 150};
    }
    ~SCCuewiseWindowTest() override
    {
        // The manager is destroyed here, so mgr must not be used below this line. The text
        // processor registry outlives the fixture, and a list still showing can have switched it
        // off, so it is enabled again for the tests that follow.
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
        SVAbstractSingleton<SVCuewiseWindowFactory>::Reset();
        SVTextProcessor::GetRegistry().SetEnabled(true);
    }

    // The cast is unchecked and relies on the constructor having registered the factory that makes
    // this window type.
    SCCuewiseWindow& Window() const { return static_cast<SCCuewiseWindow&>(*mgr->GetListWindow()); }
    QWidget& Panel() const { return *Window().GetPanel(); }
    // Names count from zero, so the digit is also the row: Entries(3) gives NAME 0 to NAME 2, and
    // a name such as NAME 2 proves that row 2 was meant.
    static std::vector<SVCuewiseListItem> Entries(int count)
    {
        std::vector<SVCuewiseListItem> entries;
        for (int i = 0; i < count; ++i)
            entries.emplace_back("NAME " + std::to_string(i));
        return entries;
    }
    static SVKeyEvent Key(std::uint32_t code)
    {
        return SVKeyEvent(false, false, false, 0, std::string(), false, SVKey(code));
    }
    // Measured in the window's own font, so the expected widths hold whatever fonts the machine
    // has.
    int TextWidth(const std::string& text) const
    {
        return QFontMetrics(Window().GetFont()).horizontalAdvance(QString::fromStdString(text));
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so it covers the manager's whole life, including the rectangle written on a hide.
    SVScopedPreferences preferences;
    // Borrowed from the singleton, and valid until the destructor resets it.
    AcceptRecordingMgr* mgr = nullptr;
};

TEST_F(SCCuewiseWindowTest, IsAToolWindowThatNeverTakesTheFocus)
{
    // Separate guards are needed: the flag refuses focus from the window system, the attribute
    // keeps showing the panel from activating it, and the table's policy stops a click from taking
    // the focus.
    EXPECT_TRUE(Panel().windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(Panel().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(Panel().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(Window().GetTable()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(Window().GetTable()->acceptDrops());
}

// Fitted to the entries: 3 rows at least, 18 at most, as wide as the widest row plus the margin.
TEST_F(SCCuewiseWindowTest, FittedHeightCountsThreeToEighteenRows)
{
    struct Case {
        int entries;
        int rows;
    };
    for (const Case& c : {Case{2, 3}, Case{3, 3}, Case{7, 7}, Case{25, 18}}) {
        SCOPED_TRACE(c.entries);
        Window().SetItems(Entries(c.entries));
        Window().ShowMode("Characters", true);
        EXPECT_TRUE(Window().IsVisible());
        EXPECT_TRUE(Panel().isVisible());
        // A fitted panel is exactly its rows: with rows 20 pixels high, 2 entries give 60 and 25
        // entries give 360. The model below still holds all 25, the rest being out of view.
        EXPECT_EQ(Panel().height(), c.rows * Window().GetRowHeight());
        EXPECT_EQ(Window().GetTable()->model()->rowCount(), c.entries);
        Window().HideIfVisible();
    }
}

TEST_F(SCCuewiseWindowTest, TwoEntriesAreAsWideAsTheLongerOneButNeverBelowTheMinimum)
{
    const std::string longer = "BARTHOLOMEW ALEXANDER FITZWILLIAM";
    Window().SetItems({SVCuewiseListItem("AL"), SVCuewiseListItem(longer)});
    Window().ShowMode("Characters", true);
    // Two floors apply in turn. A text narrower than 119 counts as 119 before the margin is added,
    // and the sum is then raised to the window's minimum width.
    EXPECT_EQ(Panel().width(), std::max(Window().GetMinimumWidth(),
                                        std::max(119, TextWidth(longer)) + SCCuewiseWindow::kColumnMargin));

    // The list is still showing, so SetItems alone has to refit the panel, without another
    // ShowMode. Single letters are narrower than 119, so that floor decides the width.
    Window().SetItems({SVCuewiseListItem("A"), SVCuewiseListItem("B")});
    EXPECT_EQ(Panel().width(), std::max(Window().GetMinimumWidth(), 119 + SCCuewiseWindow::kColumnMargin));
    EXPECT_GE(Panel().width(), Window().GetMinimumWidth());
}

TEST_F(SCCuewiseWindowTest, ArrowsWrapAtBothEndsAndEveryKeyIsTaken)
{
    Window().SetItems(Entries(25));
    Window().ShowMode("Characters", true);
    // Starting on the last of 25 rows, Down wraps to 0, Up wraps back to 24, and the next Up is an
    // ordinary step to 23.
    Window().SelectRow(24);
    EXPECT_TRUE(Window().HandleKey(Key(SVKey::kDownArrow)));
    EXPECT_EQ(Window().GetSelectedRow(), 0);
    EXPECT_EQ(Window().GetSelectedItem().GetName(), "NAME 0");
    EXPECT_TRUE(Window().HandleKey(Key(SVKey::kUpArrow)));
    EXPECT_EQ(Window().GetSelectedRow(), 24);
    EXPECT_TRUE(Window().HandleKey(Key(SVKey::kUpArrow)));
    EXPECT_EQ(Window().GetSelectedRow(), 23);
    // Home is reported as taken but moves nothing, so the row stays 23.
    EXPECT_TRUE(Window().HandleKey(Key(SVKey::kHome)));
    EXPECT_EQ(Window().GetSelectedRow(), 23);
    EXPECT_TRUE(mgr->accepted.empty());
    // Nothing was accepted before this key, so the single entry comes from Enter, which passes the
    // same false flag as a click.
    EXPECT_TRUE(Window().HandleKey(Key(SVKey::kEnter)));
    EXPECT_EQ(mgr->accepted, std::vector<bool>{false});
}

TEST_F(SCCuewiseWindowTest, OneClickOnARowSelectsAndAcceptsIt)
{
    Window().SetItems(Entries(5));
    Window().ShowMode("Characters", true);
    // Runs the pending events once, so that visualRect is asked for after the table has had a
    // chance to lay itself out.
    QTest::qWait(0);
    SCCuewiseTableView& table = *Window().GetTable();
    const QRect third = table.visualRect(table.model()->index(2, SCCuewiseTableModel::kEntryColumn));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(Window().GetSelectedItem().GetName(), "NAME 2");
    EXPECT_EQ(mgr->accepted, std::vector<bool>{false});
    // The record keeps growing through the test, so a size of 1 shows that the right button added
    // nothing.
    QTest::mouseClick(table.viewport(), Qt::RightButton, {}, third.center());
    EXPECT_EQ(mgr->accepted.size(), 1U);
}

TEST_F(SCCuewiseWindowTest, OpensBelowTheCaretLineAndAboveItNearTheBottomOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Window().SetItems(Entries(4));
    Window().ShowMode("Characters", true);
    EXPECT_EQ(Panel().geometry().topLeft(), QPoint(40, 60));
    Window().HideIfVisible();

    const int caretLine = screen.bottom() - 20;
    // Set after the hide above, which would otherwise replace it with the panel's old frame.
    mgr->windowRect = {40, caretLine, 260, 150};
    Window().ShowMode("Characters", true);
    // With the caret line at 579 and a panel 80 high, the top is 579 - 80 - 40 = 459 and the
    // bottom 538, clear of the line.
    EXPECT_EQ(Panel().geometry().y(), caretLine - Panel().height() - 40);
    EXPECT_LT(Panel().geometry().bottom(), caretLine);
}

// However the panel goes (hidden by the manager, closed by the window manager), its frame is the
// stored rectangle and the background text processors run again.
TEST_F(SCCuewiseWindowTest, EveryHideStoresTheFrameAndRestoresTheProcessors)
{
    // The entry count and the position differ between the passes (x is 90, then 100), so the
    // second cannot succeed on values left by the first.
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "hide");
        Window().SetIconKind(SVCuewiseWindow::kAlternatesIcon);
        Window().SetItems(Entries(3 + (byClose ? 1 : 0)));
        Window().ShowMode("Current Alts", false);
        EXPECT_FALSE(SVTextProcessor::GetRegistry().IsEnabled());
        const QRect moved(90 + (byClose ? 10 : 0), 110, 280, 170);
        Panel().setGeometry(moved);
        if (byClose)
            Panel().close();
        else
            Window().HideIfVisible();
        EXPECT_FALSE(Window().IsVisible());
        EXPECT_TRUE(SVTextProcessor::GetRegistry().IsEnabled());
        // The icon kind lasts for one showing only, which is why each pass sets it again before
        // ShowMode.
        EXPECT_EQ(Window().GetIconKind(), SVCuewiseWindow::kNoIcon);
        const SVGenericRect<int> frame{moved.x(), moved.y(), moved.width(), moved.height()};
        EXPECT_EQ(mgr->windowRect, frame);
        // A fresh object read from the preferences shows that the hide saved the frame, and did
        // not just change the manager's copy.
        SVCuewisePreferences stored;
        stored.ReadPreferences();
        EXPECT_EQ(stored.windowRect, frame);
    }
}

// Without fitting: the stored width, rows wrapped at it; the icon column shows numbered icons.
TEST_F(SCCuewiseWindowTest, AlternatesKeepTheStoredWidthAndWrapTheirRows)
{
    mgr->windowRect = {40, 60, 200, 150};
    const std::string wrapped = "A dialogue line long enough to wrap at the width of the stored rectangle, twice over.";
    Window().SetIconKind(SVCuewiseWindow::kAlternatesIcon);
    Window().SetItems({SVCuewiseListItem("Short."), SVCuewiseListItem(wrapped)});
    Window().ShowMode("Current Alts", false);
    EXPECT_EQ(Panel().width(), std::max(200, Window().GetMinimumWidth()));
    SCCuewiseTableView& table = *Window().GetTable();
    EXPECT_FALSE(table.isColumnHidden(SCCuewiseTableModel::kIconColumn));
    EXPECT_TRUE(table.HasRowLines());
    EXPECT_EQ(table.rowHeight(0), Window().GetRowHeight());
    // A wrapped row may fall up to 8 pixels short of two single ones: with a row height of 20 it
    // must reach 32.
    EXPECT_GE(table.rowHeight(1), 2 * Window().GetRowHeight() - 8);
    // Unlike a fitted list, this panel is one row height taller than its rows: rows of 20 and 52
    // with a row height of 20 make 92.
    EXPECT_EQ(Panel().height(), Window().GetRowHeight() + table.rowHeight(0) + table.rowHeight(1));
    const QVariant icon = table.model()->index(1, SCCuewiseTableModel::kIconColumn).data(Qt::DecorationRole);
    ASSERT_TRUE(icon.canConvert<QPixmap>());
    EXPECT_EQ(icon.value<QPixmap>().size(), QSize(SCCuewiseWindow::kIconSize, SCCuewiseWindow::kIconSize));

    // Hiding also sets the icon kind back to none, so the next list comes up without the icon
    // column although nothing here resets it.
    Window().HideIfVisible();
    Window().SetItems(Entries(3));
    Window().ShowMode("Characters", true);
    EXPECT_TRUE(table.isColumnHidden(SCCuewiseTableModel::kIconColumn));
    EXPECT_FALSE(table.HasRowLines());
}

TEST_F(SCCuewiseWindowTest, TheRowNumberIsDrawnInWhiteOnTheIcon)
{
    // Only pure white pixels count, so the blended edges of the digit are left out of the sum.
    const QImage icon = SCCuewiseTableModel::NumberedIcon(SVCuewiseWindow::kAlternatesIcon, 7).toImage();
    int white = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            white += icon.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 20);
}

// Entries that differ only in letter case count as the shown ones: nothing reloads or moves.
TEST_F(SCCuewiseWindowTest, SameEntriesInOtherCaseKeepTheRowsAndThePlace)
{
    Window().SetItems({SVCuewiseListItem("JOSÉ"), SVCuewiseListItem("[x]", U'X')});
    Window().ShowMode("Characters", true);
    const QRect frame = Panel().geometry();
    // A bait: if the second SetItems placed the panel again, it would jump to 300, 300 and the
    // frame comparison would fail.
    mgr->windowRect = {300, 300, 260, 150};
    Window().SetItems({SVCuewiseListItem("josé"), SVCuewiseListItem("[X]", U'X')});
    EXPECT_EQ(Window().GetItems().front().GetName(), "JOSÉ");
    EXPECT_EQ(Panel().geometry(), frame);
    // The character is shown in brackets before the name. A reload would have given [X] [X], so
    // the small x proves that the old row is still there.
    EXPECT_EQ(Window().GetTable()->model()->index(1, SCCuewiseTableModel::kEntryColumn).data().toString(),
              QStringLiteral("[X] [x]"));
}

} // namespace
