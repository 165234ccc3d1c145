// Drawing a text through the platform's Qt graphics into real images, on the offscreen platform.

#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/textutils/SVCursorHider.h"
#include "model/galleytext/textutils/StHideGalleyCaret.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QImage>
#include <QPainter>

namespace {

using viewtest::MakeText;

// Gives each test a white 300 by 200 image with an active painter, wrapped in the platform's
// graphics, so that drawing can be judged by counting the pixels that changed.
class SVGalleyTextDrawingTest : public GalleyEngineFixture {
protected:
    // Runs before the first fixture is constructed, so Qt is ready when the constructor begins
    // painting.
    static void SetUpTestSuite() { viewtest::EnsureQt(); }

    SVGalleyTextDrawingTest() : mImage(300, 200, QImage::Format_ARGB32_Premultiplied) {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        mImp = std::make_shared<SCGraphicsImp>(&mPainter, QRectF(0, 0, 300, 200));
        mGraphics = std::make_unique<SVGraphics>(mImp);
    }
    ~SVGalleyTextDrawingTest() override {
        if (mPainter.isActive())
            mPainter.end();
    }

    // The pixels that are not white inside and outside the rectangle, once painting has ended.
    std::pair<int, int> Marked(const QRect& rect) {
        // Also ends painting for the rest of the test: whoever draws afterwards must begin the
        // painter again.
        if (mPainter.isActive())
            mPainter.end();
        return galleyqt::CountMarked(mImage, rect);
    }

    // Declared before the painter so that it is destroyed after it; a painter must not outlive the
    // image it paints on.
    QImage mImage;
    QPainter mPainter;
    std::shared_ptr<SCGraphicsImp> mImp;
    std::unique_ptr<SVGraphics> mGraphics;
};

TEST_F(SVGalleyTextDrawingTest, ATextDrawsIntoGivenGraphicsAndRunsItsExtraDrawingsForShownRanges)
{
    auto text = MakeText(viewtest::Lines(40), 300, 120);
    std::vector<SVGenericRect<int>> calls;
    const int shown = text->AddExtraDrawing({0, 10}, [&](SVGraphics& g, const SVGenericRect<int>& rect) {
        EXPECT_EQ(g.GetImp(), mImp.get());
        calls.push_back(rect);
    });
    // Each paragraph is 7 characters long with its return, so offset 250 lies in the 36th line,
    // far below the 120 units shown, and this drawing must not run.
    text->AddExtraDrawing({250, 260}, [&](SVGraphics&, const SVGenericRect<int>& rect) { calls.push_back(rect); });
    text->Draw(*mGraphics);
    ASSERT_EQ(calls.size(), 1u);
    // The drawing is handed the whole visible area, not the rectangle of its own range.
    EXPECT_EQ(calls[0], (SVGenericRect<int>{0, 0, 300, 120}));
    // The lines that meet the visible area are drawn, and the engine's slack of a few units below
    // it may take in one more (how much of them shows is the platform graphics' clip); nothing
    // further down.
    const SVGenericRect<int> cut = text->GetLineRect(1, 0, SVPositionSpec(text->GetOffsetAtViewPoint({1, 119})));
    // The limit is the bottom of the line cut by the lower edge plus one more line height, which
    // leaves room for the extra line the engine may draw.
    const auto [inside, outside] = Marked(QRect(0, 0, 300, cut.y + 2 * cut.height));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // The document's port is left as it was.
    EXPECT_FALSE(SVGraphicsSwapper::UsesGraphics(text->GetGalleyRef(), *mGraphics));

    text->RemoveExtraDrawing(shown);
    // Marked ended the painter, so the second drawing needs it started anew.
    mPainter.begin(&mImage);
    text->Draw(*mGraphics);
    // The count stays at 1 because the first drawing was removed and the range of the second is
    // still out of view.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SVGalleyTextDrawingTest, TheOwnDrawingGoesThroughThePaintSurfacesPortUnderTheDrawingBracket)
{
    auto text = MakeText(u"Surface drawing", 300, 200);
    EXPECT_FALSE(text->DrawPage(*mGraphics, 0, {0, 0, 300, 200}, false));
    // Graphics of a port without a drawing context draw nothing.
    EXPECT_FALSE(dynamic_cast<SVGalleyGraphicsImp&>(*text->GetGraphics().GetImp()).HasTarget());

    std::vector<SVGenericRect<double>> invalidated;
    // The surface is only 60 high while the text was made 200 high, so the rectangles checked
    // below show that the surface's bounds were taken over.
    const SVPaintSurface surface = viewtest::Surface({0, 0, 300, 60}, mImp.get(), &invalidated);
    text->SetPaintSurface(surface, false);
    EXPECT_TRUE(text->GetPaintSurface() == surface);
    EXPECT_EQ(text->GetViewRect(), (SVGenericRect<int>{0, 0, 300, 60}));
    EXPECT_EQ(text->GetVisibleRect(), (SVGenericRect<int>{0, 0, 300, 60}));
    // A newly built SVGraphics around the same mImp matches, so the comparison goes by the
    // implementation and not by the wrapper object.
    EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(text->GetGalleyRef(), SVGraphics(mImp)));
    EXPECT_EQ(text->CreateGraphics().GetImp(), mImp.get());
    const SVGraphics ported = text->GetGraphics();
    // CreateGraphics hands out the surface's own implementation, whereas GetGraphics wraps the
    // galley in an implementation that has a target only while the port can draw.
    auto* galley = dynamic_cast<SVGalleyGraphicsImp*>(ported.GetImp());
    ASSERT_NE(galley, nullptr);
    EXPECT_TRUE(galley->HasTarget());

    viewtest::CountingPrepMgr manager;
    text->SetDrawPrepMgr(&manager);
    text->Draw();
    EXPECT_EQ(manager.begun, 1);
    EXPECT_EQ(manager.ended, 1);
    const auto [inside, outside] = Marked(QRect(0, 0, 300, 60));
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);

    // A full redraw asks the view for its whole bounds, whichever way it is asked.
    text->InvalidateDisplay();
    text->InvalidateView();
    text->Refresh();
    ASSERT_EQ(invalidated.size(), 3u);
    for (const SVGenericRect<double>& rect : invalidated)
        EXPECT_EQ(rect, (SVGenericRect<double>{0, 0, 300, 60}));
    // The manager is a local declared after the text and dies before it, so the text must let go
    // of the pointer first.
    text->SetDrawPrepMgr(nullptr);
}

TEST_F(SVGalleyTextDrawingTest, APaintSurfaceIsTakenOnceUnlessForcedAndKeepsTheScale)
{
    auto text = MakeText(u"Surfaces", 300, 200);
    // A scale other than full size is set beforehand, because taking a surface must not reset it.
    viewtest::SetEngineScale(*text, 3, 2);
    const SVPaintSurface surface = viewtest::Surface({0, 0, 200, 80}, mImp.get());
    text->SetPaintSurface(surface, false);
    rectangle visible{};
    gal_get_areas(text->GetGalleyRef(), nullptr, &visible);
    EXPECT_EQ(visible.bot_right.h, 200);
    scale_record scale{};
    gal_get_scale(text->GetGalleyRef(), &scale);
    EXPECT_EQ(scale.scale, (int64_t(3) << 16) | 2);

    // The same surface again changes nothing; forced, it is taken again.
    text->SetVisibleRect({0, 0, 50, 50});
    text->SetPaintSurface(surface, false);
    EXPECT_EQ(text->GetPaintSurfaceRect(), (SVGenericRect<int>{0, 0, 200, 80}));
    gal_get_areas(text->GetGalleyRef(), nullptr, &visible);
    EXPECT_EQ(visible.bot_right.h, 50);
    text->SetPaintSurface(surface, true);
    gal_get_areas(text->GetGalleyRef(), nullptr, &visible);
    EXPECT_EQ(visible.bot_right.h, 50) << "equal bounds leave the visible area";

    // A surface that is not shown keeps the visible area and lets go of the port.
    text->SetPaintSurface(viewtest::Surface({0, 0, 90, 90}, nullptr, nullptr, false), false);
    gal_get_areas(text->GetGalleyRef(), nullptr, &visible);
    EXPECT_EQ(visible.bot_right.h, 50);
    EXPECT_FALSE(SVGraphicsSwapper::UsesGraphics(text->GetGalleyRef(), SVGraphics(mImp)));
    // The view rectangle follows the new bounds even though the visible area was left alone.
    EXPECT_EQ(text->GetViewRect(), (SVGenericRect<int>{0, 0, 90, 90}));
}

// The caret's blink clock, moved by the tests.
uint64_t gTicks = 1000;
// The engine calls this in place of its own clock, so time stands still until a test raises
// gTicks.
uint64_t Ticks() { return gTicks; }

// Adds a text with its caret at offset 2, drawing into the fixture's image and blinking by the
// test clock.
class SVGalleyTextCaretTest : public SVGalleyTextDrawingTest {
protected:
    // The test clock is installed before the text is made, which relies on mPrevious being
    // declared ahead of mText.
    SVGalleyTextCaretTest() : mPrevious(gal_set_tick_source(&Ticks)), mText(MakeText(u"Caret", 300, 200)) {
        SVGraphicsSwapper::AttachPort(mText->GetGalleyRef(), *mGraphics);
        wrappertest::Select(*mText, 2, 2);
    }
    // Runs before the base destructor, so the port is detached while the graphics still exist. The
    // tick source is global to the engine and must be put back for later tests.
    ~SVGalleyTextCaretTest() override {
        SVGraphicsSwapper::DetachPort(mText->GetGalleyRef());
        gal_set_tick_source(mPrevious);
    }

    bool Shown() const { return gal_is_blink_on(mText->GetGalleyRef()) != 0; }
    void Show() {
        const GalleyPortScope scope(mText->GetGalleyRef());
        gal_draw_cursor(mText->GetGalleyRef(), gal_cursor_show);
    }

    gal_tick_source mPrevious;
    std::shared_ptr<SVGalleyText> mText;
};

TEST_F(SVGalleyTextCaretTest, IdleBlinksTheCaretAtOnceOrThroughOneQueuedDrawing)
{
    const bool before = Shown();
    gTicks += 40;
    mText->Idle();
    // Without a drawing preparation manager the blink happens inside Idle itself.
    EXPECT_NE(Shown(), before);

    viewtest::CountingPrepMgr manager;
    mText->SetDrawPrepMgr(&manager);
    gTicks += 40;
    mText->Idle();
    mText->Idle();
    // The second Idle adds nothing while the first one's drawing is still queued.
    EXPECT_EQ(manager.GetDrawOperationCount(), 1u);
    EXPECT_EQ(Shown(), !before) << "the blink waits for the drawing pass";
    manager.RunDrawOperations();
    // The first blink turned the caret to the opposite of before, and the queued one turns it
    // back.
    EXPECT_EQ(Shown(), before);
    // A queue emptied without running leaves no blink pending.
    mText->Idle();
    manager.ClearDrawOperations();
    mText->Idle();
    // If the text still believed a blink was pending after the queue was cleared, this Idle would
    // add nothing and the caret would stop blinking.
    EXPECT_EQ(manager.GetDrawOperationCount(), 1u);
    mText->SetDrawPrepMgr(nullptr);
}

TEST_F(SVGalleyTextCaretTest, HidingTheCaretRestoresWhatWasShown)
{
    Show();
    ASSERT_TRUE(Shown());
    {
        // The caret is hidden for the life of this object, and its destructor shows it again only
        // if it was on at the start.
        const StHideGalleyCaret hide(*mText);
        EXPECT_TRUE(hide.WasShown());
        EXPECT_FALSE(Shown());
    }
    EXPECT_TRUE(Shown());
    {
        const GalleyPortScope scope(mText->GetGalleyRef());
        gal_draw_cursor(mText->GetGalleyRef(), gal_cursor_hide);
    }
    {
        const StHideGalleyCaret hide(*mText);
        EXPECT_FALSE(hide.WasShown());
    }
    EXPECT_FALSE(Shown());
}

TEST_F(SVGalleyTextCaretTest, TheCursorHiderKeepsTheCaretOffUntilItEnds)
{
    Show();
    {
        const SVCursorHider hider(*mText);
        // The saved state is 3 for a caret that was shown and 4, as checked at the end, for one
        // that was hidden.
        EXPECT_EQ(hider.GetSavedState(), 3);
        EXPECT_FALSE(Shown());
        EXPECT_NE(viewtest::StateWord(*mText) & 0x2000000, 0);
        // While the hider lives, neither an explicit show nor a due blink may bring the caret
        // back.
        Show();
        gTicks += 40;
        mText->Idle();
        EXPECT_FALSE(Shown());
    }
    EXPECT_TRUE(Shown());
    EXPECT_EQ(viewtest::StateWord(*mText) & 0x2000000, 0);

    // A flag set before stays set, and a hidden caret stays hidden.
    gal_set_state_word(mText->GetGalleyRef(), viewtest::StateWord(*mText) | 0x2000000);
    {
        const SVCursorHider hider(*mText);
        EXPECT_EQ(hider.GetSavedState(), 3);
    }
    // The bit was already set when the hider began, so the hider leaves it set instead of clearing
    // it as it did above.
    EXPECT_NE(viewtest::StateWord(*mText) & 0x2000000, 0);
    // Cleared by hand, so that the last case starts without the bit.
    gal_set_state_word(mText->GetGalleyRef(), viewtest::StateWord(*mText) & ~int64_t(0x2000000));
    {
        const GalleyPortScope scope(mText->GetGalleyRef());
        gal_draw_cursor(mText->GetGalleyRef(), gal_cursor_hide);
    }
    {
        const SVCursorHider hider(*mText);
        EXPECT_EQ(hider.GetSavedState(), 4);
    }
    EXPECT_FALSE(Shown());
}

} // namespace
