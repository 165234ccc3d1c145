#include "platform/views/SCTabControl.h"

#include "core/kernel/SVUUID.h"
#include "platform/views/SCTabControlDelegate.h"
#include "support/SVDoubleClick.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the control told its owner, in order; removals take the tab out as an owner does.
class RecordingDelegate : public SCTabControlDelegate {
public:
    void DidSetTitle(SCTabControl&, const std::string& title, const SVUUID& tab) override
    {
        told.push_back("title " + title + " " + tab.ToString());
    }
    void DidSelectTab(SCTabControl&, const SVUUID& tab) override { told.push_back("select " + tab.ToString()); }
    void DidRemoveTab(SCTabControl& control, const SVUUID& tab, int selectIndex) override
    {
        told.push_back("remove " + tab.ToString() + " " + std::to_string(selectIndex));
        for (int index = 0; index < control.count(); ++index)
            if (control.TabUUID(index) == tab)
                control.removeTab(index);
    }
    int AddTab(SCTabControl& control, QObject*) override
    {
        told.push_back("add");
        if (!makes)
            return -1;
        control.AddTabWithIdentifier(SVUUID::Repeated('9').ToString(), "Untitled", QIcon());
        return control.count() - 1;
    }

    void DidMoveTabs(SCTabControl& control) override
    {
        std::string order = "moved";
        for (int index = 0; index < control.count(); ++index)
            order += " " + control.FullTitle(index);
        told.push_back(order);
    }

    std::vector<std::string> told;
    bool makes = true;
};

std::string Id(char digit)
{
    return SVUUID::Repeated(digit).ToString();
}

class SCTabControlTest : public ::testing::Test {
protected:
    SCTabControlTest()
    {
        control.SetTabDelegate(&delegate);
        control.resize(900, 30);
    }
    void AddTabs(int count)
    {
        for (int index = 0; index < count; ++index)
            control.AddTabWithIdentifier(Id(static_cast<char>('1' + index)), "Draft " + std::to_string(index + 1),
                                         QIcon());
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    }
    // The pointer rests at the point, as a move of the mouse brings it there.
    void Hover(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, control.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &move);
    }
    // Whether the area holds pixels of more than one colour: something is drawn in it.
    bool DrawsIn(const QRect& area)
    {
        const QImage image = control.grab(area).toImage();
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != first)
                    return true;
        return false;
    }

    RecordingDelegate delegate;
    SCTabControl control;
};

} // namespace

TEST(SCTabControlRulesTest, TabsAre115To325WideAndARemovalNamesTheTabToSelect)
{
    struct Width {
        int fitted;
        int length;
        int width;
    };
    for (const Width& row : {Width{40, 3, 115}, Width{114, 30, 115}, Width{115, 10, 120}, Width{200, 41, 220},
                             Width{324, 40, 344}, Width{325, 40, 325}, Width{900, 120, 325}}) {
        SCOPED_TRACE(row.fitted);
        EXPECT_EQ(SCTabControl::TabWidth(row.fitted, row.length), row.width);
    }
    struct Removal {
        int clicked;
        int selected;
        int selectAfter;
    };
    for (const Removal& row : {Removal{2, 2, 1}, Removal{0, 0, 0}, Removal{1, 2, -1}, Removal{0, 1, -1}}) {
        SCOPED_TRACE(row.clicked);
        EXPECT_EQ(SCTabControl::SelectIndexAfterRemoving(row.clicked, row.selected), row.selectAfter);
    }
}

// A long title gets the widest tab, shows cut and keeps its whole text as the tool tip.
TEST_F(SCTabControlTest, ALongTitleIsCutInTheWidestTabWithTheWholeTitleAsItsTip)
{
    const std::string title(80, 'W');
    control.AddTabWithIdentifier(Id('1'), title, QIcon());
    control.AddTabWithIdentifier(Id('2'), "A", QIcon());
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    EXPECT_EQ(control.tabRect(0).width(), SCTabControl::kMaximumTabWidth);
    EXPECT_EQ(control.tabRect(1).width(), SCTabControl::kMinimumTabWidth);
    EXPECT_EQ(control.tabToolTip(0).toStdString(), title);
    EXPECT_TRUE(control.tabText(0).endsWith(QChar(0x2026))) << control.tabText(0).toStdString();
    EXPECT_LT(control.tabText(0).size(), 80);
    EXPECT_EQ(control.TabUUID(1), SVUUID::Repeated('2'));
}

// A click selects; the close mark of the hovered tab removes it, asking for the tab before it
// when it was the selected one; with one tab no mark is drawn and a click there only selects.
TEST_F(SCTabControlTest, TheCloseMarkRemovesOnlyWhenItIsDrawn)
{
    AddTabs(3);
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.tabRect(2).center());
    EXPECT_EQ(control.currentIndex(), 2);
    const QRect mark = control.CloseMarkRect(2);
    Hover(mark.center());
    EXPECT_EQ(control.HoveredTab(), 2);
    EXPECT_TRUE(DrawsIn(mark));
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, mark.center());
    ASSERT_EQ(control.count(), 2);
    // A tab that is not the selected one keeps the selection.
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.tabRect(0).center());
    Hover(control.CloseMarkRect(1).center());
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.CloseMarkRect(1).center());
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"select " + Id('3'), "remove " + Id('3') + " 1",
                                                       "select " + Id('1'), "remove " + Id('2') + " -1"}));

    ASSERT_EQ(control.count(), 1);
    delegate.told.clear();
    const QRect only = control.CloseMarkRect(0);
    Hover(only.center());
    EXPECT_FALSE(DrawsIn(only)) << "no close mark with a single tab";
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, only.center());
    EXPECT_EQ(control.count(), 1);
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"select " + Id('1')}));
}

// A double click edits the whole title in place: an empty text keeps it and tells nothing, a new
// one is the tab's title and is told.
TEST_F(SCTabControlTest, ADoubleClickEditsTheTitleAndAnEmptyTextKeepsIt)
{
    AddTabs(2);
    const QPoint tab = control.tabRect(1).center();
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, tab);
    DoubleClick(&control, tab);
    QLineEdit* editor = control.GetTitleEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Draft 2");
    EXPECT_EQ(editor->selectedText(), "Draft 2");
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(control.GetTitleEditor(), nullptr);
    EXPECT_EQ(control.tabText(1), "Draft 2");

    delegate.told.clear();
    DoubleClick(&control, tab);
    ASSERT_NE(control.GetTitleEditor(), nullptr);
    QTest::keyClicks(control.GetTitleEditor(), "Rewrite");
    QTest::keyClick(control.GetTitleEditor(), Qt::Key_Return);
    EXPECT_EQ(control.tabText(1), "Rewrite");
    EXPECT_EQ(control.tabToolTip(1), "Rewrite");
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"title Rewrite " + Id('2')}));
}

// The add action selects the delegate's new tab and edits its title; none made, nothing changes.
TEST_F(SCTabControlTest, AnAddedTabIsSelectedAndEditedUnlessNoneWasMade)
{
    AddTabs(1);
    delegate.makes = false;
    control.AddTabFromSender(nullptr);
    EXPECT_EQ(control.count(), 1);
    EXPECT_EQ(control.GetTitleEditor(), nullptr);
    delegate.makes = true;
    control.AddTabFromSender(nullptr);
    EXPECT_EQ(control.count(), 2);
    EXPECT_EQ(control.currentIndex(), 1);
    ASSERT_NE(control.GetTitleEditor(), nullptr);
    EXPECT_EQ(control.GetTitleEditor()->text(), "Untitled");
}

// A tab dragged over its neighbours takes their places; the owner hears the new order once, on
// release, and a click without a drag reorders nothing.
TEST_F(SCTabControlTest, ADraggedTabTakesItsNeighboursPlacesAndTheOwnerHearsTheOrderOnRelease)
{
    AddTabs(3);
    const QPoint start = control.tabRect(0).center();
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, start);
    for (const QPoint& to : {control.tabRect(1).center(), control.tabRect(2).center()}) {
        QMouseEvent move(QEvent::MouseMove, to, control.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &move);
    }
    EXPECT_EQ(delegate.told.size(), 1u) << "only the selection so far";
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, control.tabRect(2).center());
    ASSERT_EQ(delegate.told.size(), 2u);
    EXPECT_EQ(delegate.told.back(), "moved Draft 2 Draft 3 Draft 1");
    EXPECT_EQ(control.currentIndex(), 2);

    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.tabRect(0).center());
    EXPECT_EQ(delegate.told.back(), "select " + Id('2'));
}
