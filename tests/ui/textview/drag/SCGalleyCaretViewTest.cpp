#include "ui/textview/drag/SCGalleyCaretView.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include "support/SVQtTry.h"

namespace {

class SCGalleyCaretViewTest : public ::testing::Test {
protected:
    SCGalleyCaretViewTest()
    {
        host.resize(100, 60);
        host.show();
    }
    QWidget host;
};

// Steady, hidden and blinking: blinking starts with the caret shown for the longer first
// stretch, and either other mode ends it; a mode that is none of them changes nothing.
TEST_F(SCGalleyCaretViewTest, ModesShowHideAndBlink)
{
    SCGalleyCaretView caret(&host);
    EXPECT_TRUE(caret.isHidden());
    EXPECT_FALSE(caret.IsBlinking());

    struct Case {
        int mode;
        bool hidden;
        bool blinking;
    };
    for (const Case c : {Case{SCGalleyCaretView::kBlink, false, true}, Case{SCGalleyCaretView::kShown, false, false},
                         Case{SCGalleyCaretView::kBlink, false, true}, Case{SCGalleyCaretView::kHidden, true, false},
                         Case{7, true, false}, Case{SCGalleyCaretView::kShown, false, false}, Case{-1, false, false}}) {
        caret.SetDisplayMode(c.mode);
        EXPECT_EQ(caret.isHidden(), c.hidden) << c.mode;
        EXPECT_EQ(caret.IsBlinking(), c.blinking) << c.mode;
    }
}

// The first blink waits 0.7 s, each later one 0.5 s; blinking twice keeps one timer, and a
// delay while blinking shows the caret and waits the longer stretch again.
TEST_F(SCGalleyCaretViewTest, TheFirstBlinkWaitsLongerThanTheRest)
{
    SCGalleyCaretView caret(&host);
    caret.SetDisplayMode(SCGalleyCaretView::kBlink);
    EXPECT_EQ(caret.GetBlinkWait(), SCGalleyCaretView::kFirstBlinkDelay);
    caret.SetDisplayMode(SCGalleyCaretView::kBlink);
    EXPECT_EQ(caret.GetBlinkWait(), SCGalleyCaretView::kFirstBlinkDelay);
    // The first blink comes from the timer and hides the caret; the pace is then half a second.
    QTRY_VERIFY_WITH_TIMEOUT(caret.isHidden(), 5000);
    EXPECT_EQ(caret.GetBlinkWait(), SCGalleyCaretView::kBlinkInterval);
    QTRY_VERIFY_WITH_TIMEOUT(!caret.isHidden(), 5000);
    caret.Blink();
    EXPECT_TRUE(caret.isHidden());
    caret.DelayBlink();
    EXPECT_FALSE(caret.isHidden());
    EXPECT_EQ(caret.GetBlinkWait(), SCGalleyCaretView::kFirstBlinkDelay);
    EXPECT_TRUE(caret.IsBlinking());
}

// Added to a view the caret is hidden until placed; taken from it, it no longer blinks.
TEST_F(SCGalleyCaretViewTest, AddedItIsHiddenAndRemovedItStopsBlinking)
{
    SCGalleyCaretView caret;
    caret.setParent(&host);
    EXPECT_TRUE(caret.isHidden());
    caret.SetDisplayMode(SCGalleyCaretView::kBlink);
    ASSERT_TRUE(caret.IsBlinking());
    caret.setParent(nullptr);
    EXPECT_FALSE(caret.IsBlinking());
    EXPECT_FALSE(caret.isWindow() && caret.isVisible());
}

// The caret is a solid black bar.
TEST_F(SCGalleyCaretViewTest, ItDrawsABlackBar)
{
    SCGalleyCaretView caret(&host);
    caret.setGeometry(10, 10, 2, 12);
    caret.SetDisplayMode(SCGalleyCaretView::kShown);
    const QImage drawn = caret.grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(2, 12) * drawn.devicePixelRatio());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            EXPECT_EQ(drawn.pixelColor(x, y), QColor(Qt::black));
}

} // namespace
