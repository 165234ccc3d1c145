#include "ui/textview/TextViewFixture.h"

#include "support/runtime/SVFreshProcess.h"
#include "support/scoped/SVScopedEnvironment.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/LongScreenplay.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/convert/SCColorConversion.h"

#include <QPaintEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class SCGalleyTextViewDrawingTest : public TextViewFixture {
public:
    SVGenericRect<int> CaretAt(int offset) const { return Text().GetCaretRect(SVPositionSpec(offset)); }
    static int Darkness(const QColor& color) { return 255 - qGray(color.rgb()); }
    // The leftmost column with a dark pixel in the picture's top 200 rows, -1 for none.
    static int FirstDarkColumn(const QImage& image)
    {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < std::min(image.height(), 200); ++y)
                if (Darkness(image.pixelColor(x, y)) > 128)
                    return x;
        return -1;
    }
    // The darkest pixel of a column between two heights.
    static int DarkestInColumn(const QImage& image, int x, int top, int bottom, double ratio)
    {
        int darkest = 0;
        for (int y = top; y < bottom; ++y)
            darkest = std::max(darkest, Darkness(image.pixelColor(int(x * ratio), int(y * ratio))));
        return darkest;
    }
};

// Pixel probes of the shown page: the page in its colour away from the text, a dark caret column
// where the caret stands (the caret blinks off and on with the idle tick), the ruler's guide line
// in grey until it is cleared.
void ProbePixels(SCGalleyTextViewDrawingTest& test, ScriptBuilder& script, TestScriptView& view, double ratio)
{
    SVSPText& text = script.Text();
    const QImage shown = view.grab().toImage();
    if (qEnvironmentVariableIsSet("SCRIVORA_SAVE_GRAB"))
        shown.save(qEnvironmentVariable("SCRIVORA_SAVE_GRAB"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_NEAR(shown.width(), view.width() * ratio, 1);
    const SCGalleyTextPP& pane = *view.GetDisplayPane();
    const SVGenericRect<int> page = pane.GetPageRectInView();
    const QColor paper = sv::platform::ToQColor(text.GetBackgroundColor());
    // Below the last line, inside the page.
    const QPoint blank(page.x + page.width / 2, std::min(view.height() - 5, 400));
    EXPECT_EQ(shown.pixelColor(int(blank.x() * ratio), int(blank.y() * ratio)).rgb(), paper.rgb());
    const int offset = text.GetRange(sv::textinterface::range::SELECTION).start;
    const SVGenericRect<int> caret = text.GetCaretRect(SVPositionSpec(offset));
    ASSERT_GT(caret.height, 0);
    int darkest = 0;
    for (int x = caret.x - 1; x <= caret.x + 1; ++x)
        darkest = std::max(darkest, SCGalleyTextViewDrawingTest::DarkestInColumn(shown, x, caret.y + 2,
                                                                                  caret.y + caret.height - 2, ratio));
    EXPECT_GT(darkest, 128) << "no caret at " << caret.x;
    view.GetDisplayPane()->SetRulerGuide(300 + text.GetEngineScale() * text.GetPageRect().x / 1000);
    const QImage guided = view.grab().toImage();
    EXPECT_EQ(guided.pixelColor(int(300 * ratio), int(blank.y() * ratio)), QColor(Qt::gray));
    view.GetDisplayPane()->ClearRulerGuide();
    const QImage cleared = view.grab().toImage();
    EXPECT_EQ(cleared.pixelColor(int(300 * ratio), int(blank.y() * ratio)).rgb(), paper.rgb());
    (void)test;
}

} // namespace

TEST_F(SCGalleyTextViewDrawingTest, PageCaretAndGuideLineShowInThePixels)
{
    Show({{"SH", "INT. HOUSE - DAY"}, {"A", "He waves.|"}});
    ProbePixels(*this, *script, *view, 1.0);
}

// The same probes with two device pixels to the unit: the backing image follows the ratio.
TEST(SCGalleyTextViewScaledDrawingTest, PixelsProbeAlikeAtTwiceTheScale)
{
    SVScopedEnvironment scale;
    scale.Set("QT_SCALE_FACTOR", "2");
    // The fresh program ends without taking its texts down.
    scale.Set("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS").toStdString() + ":detect_leaks=0");
    SVInFreshProcess([] {
        struct Probe : SCGalleyTextViewDrawingTest {
            void TestBody() override {}
        } probe;
        probe.Show({{"SH", "INT. HOUSE - DAY"}, {"A", "He waves.|"}}, {700, 500});
        EXPECT_DOUBLE_EQ(probe.view->devicePixelRatioF(), 2.0);
        EXPECT_DOUBLE_EQ(probe.view->GetBackingImage().GetDevicePixelRatio(), 2.0);
        ProbePixels(probe, *probe.script, *probe.view, 2.0);
    });
}

// The rectangles the view paints while it lives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
    QRect painted;
};

// Typing repaints the changed lines, not the view, and leaves the pixels a cold view of the same
// text shows; the idle tick repaints the caret alone.
TEST_F(SCGalleyTextViewDrawingTest, KeysAndIdleTicksRepaintOnlyWhatChanged)
{
    LongScreenplay play;
    Attach(play.Builder().Script());
    SVSPText& text = play.Text();
    text.SetSelection(SVRangeSpec(play.ParagraphStarts()[1] + 3), false);
    view->InvalidateAll();
    Settle();
    PaintRecorder paints(view);
    QTest::keyClick(view, Qt::Key_X);
    Settle();
    EXPECT_FALSE(paints.painted.isEmpty());
    EXPECT_LT(paints.painted.height(), view->height() / 2);
    const QImage after = view->grab().toImage();
    QWidget other;
    other.resize(view->size());
    auto* cold = new TestScriptView(&other);
    cold->setGeometry(view->geometry());
    other.show();
    cold->SetGalleyText(play.Builder().Script().GetSharedText());
    Settle();
    const SVGenericRect<int> c = text.GetCaretRect(sv::textinterface::range::SELECTION_START_POSITION);
    const QRect caret(c.x - 3, c.y - 3, c.width + 6, c.height + 6);
    int differing = 0;
    const QImage fresh = cold->grab().toImage();
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != fresh.pixel(x, y) && !caret.contains(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    delete cold;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->setFocus();
    Settle();
    PaintRecorder ticks(view);
    view->GetDisplayPane()->TakeAction();
    Settle();
    EXPECT_FALSE(ticks.painted.isEmpty());
    EXPECT_TRUE(caret.adjusted(-4, -4, 4, 4).contains(ticks.painted)) << ticks.painted.x() << "," << ticks.painted.y()
                                                                      << " " << ticks.painted.width() << "x"
                                                                      << ticks.painted.height();
    window.reset();
}

// The wheel over the text scrolls it on the screen: the view paints the scrolled text, by lines
// of a mouse wheel and by a trackpad's pixels, without waiting for anything else to repaint it.
TEST_F(SCGalleyTextViewDrawingTest, TheWheelRepaintsTheScrolledText)
{
    LongScreenplay play;
    Attach(play.Builder().Script());
    view->InvalidateAll();
    Settle();
    const QPoint at(view->width() / 2, view->height() / 2);
    for (const bool pixels : {false, true}) {
        SCOPED_TRACE(pixels ? "trackpad" : "wheel");
        const int before = view->GetDisplayPane()->GetScrollPosition().y;
        PaintRecorder paints(view);
        QWheelEvent wheel(at, view->mapToGlobal(at), pixels ? QPoint(0, -300) : QPoint(), QPoint(0, -3 * 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        ASSERT_GT(view->GetDisplayPane()->GetScrollPosition().y, before);
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints.painted.height() > view->height() / 2; }, 3000))
            << "painted " << paints.painted.height() << " of " << view->height();
    }
}

// A view resized and scrolled since it was given its text: a key typed there leaves the text
// drawing into the view as it is now (its bounds and scroll origin), not as it was, key after key.
TEST_F(SCGalleyTextViewDrawingTest, AKeyLeavesTheTextTheViewsSurfaceAsItIsNow)
{
    LongScreenplay play;
    Attach(play.Builder().Script(), {700, 500});
    SVSPText& text = play.Text();
    window->resize(700, 600);
    view->setGeometry(0, 0, 700, 600);
    const std::vector<int>& starts = play.ParagraphStarts();
    text.SetSelection(SVRangeSpec(starts[starts.size() / 2] + 3), false);
    text.ScrollToSelection();
    view->InvalidateAll();
    Settle();
    ASSERT_GT(view->GetDisplayPane()->GetScrollPosition().y, 0);
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Y}) {
        QTest::keyClick(view, key);
        Settle();
        EXPECT_TRUE(text.GetPaintSurface() == view->GetPaintSurface());
    }
    window.reset();
}

// The pixels of a view outside the caret.
int DifferingOutsideCaret(const QImage& a, const QImage& b, const QRect& caret)
{
    int differing = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !caret.contains(x, y))
                ++differing;
    return differing + std::abs(a.width() - b.width()) + std::abs(a.height() - b.height());
}

// Two views of one text scrolled apart each show their own part of it: the first view's pixels
// stay those it showed alone while the other scrolls far down, paints and is typed into.
TEST_F(SCGalleyTextViewDrawingTest, TwoViewsOfOneTextShowTheirOwnRegions)
{
    LongScreenplay play;
    Attach(play.Builder().Script(), {700, 500});
    SVSPText& text = play.Text();
    const SVGenericRect<int> c = text.GetCaretRect(sv::textinterface::range::SELECTION_START_POSITION);
    const QRect caret(c.x - 3, c.y - 3, c.width + 6, c.height + 6);
    view->InvalidateAll();
    Settle();
    const QImage alone = view->grab().toImage();
    // The second pane of the same window, beside the first, which keeps the focus.
    window->resize(1400, 500);
    auto* other = new TestScriptView(window.get());
    other->setGeometry(700, 0, 700, 500);
    other->show();
    other->SetGalleyText(play.Builder().Script().GetSharedText());
    view->setFocus();
    Settle();
    ASSERT_TRUE(view->IsFirstResponder());
    // Twenty pages down by the trackpad.
    const QPoint at(100, 100);
    QWheelEvent wheel(at, other->mapToGlobal(at), QPoint(0, -20 * 1000), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(other, &wheel);
    const int otherY = other->GetDisplayPane()->GetScrollPosition().y;
    ASSERT_GT(otherY, 0);
    other->InvalidateAll();
    Settle();
    const QImage down = other->grab().toImage();
    EXPECT_GT(DifferingOutsideCaret(alone, down, caret), 1000);
    // The first view paints again after the other: still its own region.
    view->InvalidateAll();
    Settle();
    EXPECT_EQ(DifferingOutsideCaret(alone, view->grab().toImage(), caret), 0);
    EXPECT_EQ(view->GetDisplayPane()->GetScrollPosition().y, 0);
    EXPECT_EQ(other->GetDisplayPane()->GetScrollPosition().y, otherY);
    delete other;
    window.reset();
}

// The page sits in the middle of a view wider than it, and moves to the middle again when the
// view is resized: the heading's first dark column stands half the spare width further right
// than in a view just as wide as the page.
TEST_F(SCGalleyTextViewDrawingTest, ThePageIsCentredInAViewWiderThanIt)
{
    Show({{"SH", "INT. HOUSE - DAY"}, {"A", "He waves."}}, {1300, 600});
    const SVGenericRect<int> page = Text().GetPageRect();
    const int pageWidth = (page.width * Text().GetEngineScale() + 500) / 1000;
    ASSERT_LT(pageWidth, 1000);
    const int wide = FirstDarkColumn(Grab());
    window->resize(1000, 600);
    view->resize(1000, 600);
    Settle();
    const int narrower = FirstDarkColumn(Grab());
    window->resize(pageWidth, 600);
    view->resize(pageWidth, 600);
    Settle();
    const int fitting = FirstDarkColumn(Grab());
    ASSERT_GT(fitting, 0);
    EXPECT_NEAR(wide, fitting + (1300 - pageWidth) / 2, 3);
    EXPECT_NEAR(narrower, fitting + (1000 - pageWidth) / 2, 3);
}

// Two views of one text side by side, of different widths and both wider than the page: each shows
// the page in its own middle, whichever was resized last and whichever has the focus, and a click
// in the other view's text lands on the character under the pointer.
TEST_F(SCGalleyTextViewDrawingTest, TwoViewsOfUnequalWidthsEachCentreThePage)
{
    Show({{"SH", "INT. HOUSE - DAY"}, {"A", "He waves."}}, {1300, 600});
    const SVGenericRect<int> page = Text().GetPageRect();
    const int pageWidth = (page.width * Text().GetEngineScale() + 500) / 1000;
    ASSERT_LT(pageWidth, 1000);
    window->resize(pageWidth, 600);
    view->resize(pageWidth, 600);
    Settle();
    const int fitting = FirstDarkColumn(Grab());
    ASSERT_GT(fitting, 0);

    window->resize(1300 + 1000, 600);
    view->resize(1300, 600);
    auto* other = new TestScriptView(window.get());
    other->setGeometry(1300, 0, 1000, 600);
    other->show();
    other->SetGalleyText(script->Script().GetSharedText());
    view->setFocus();
    Settle();
    ASSERT_TRUE(view->IsFirstResponder());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round == 0 ? "the other resized last" : round == 1 ? "the focused view resized last" : "the other focused");
        if (round == 0) {
            other->resize(1001, 600);
            other->resize(1000, 600);
        } else if (round == 1) {
            view->resize(1301, 600);
            view->resize(1300, 600);
        } else {
            other->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return other->IsFirstResponder(); }, 3000));
        }
        view->InvalidateAll();
        other->InvalidateAll();
        Settle();
        EXPECT_NEAR(FirstDarkColumn(view->grab().toImage()), fitting + (1300 - pageWidth) / 2, 3);
        EXPECT_NEAR(FirstDarkColumn(other->grab().toImage()), fitting + (1000 - pageWidth) / 2, 3);
    }
    // A click on the heading's first letter in the view without the focus puts the caret before it.
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsFirstResponder(); }, 3000));
    const int heading = FirstDarkColumn(other->grab().toImage());
    const SVGenericRect<int> first = Text().GetCaretRect(SVPositionSpec(0));
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(heading + 1, first.y + first.height / 2));
    Settle();
    EXPECT_EQ(Text().GetRange(sv::textinterface::range::SELECTION).start, 0);
    delete other;
    window.reset();
}
