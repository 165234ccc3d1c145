/*
 * Checks how dragging the mouse resizes a picture in the text. The bounds tests ask for a
 * calculator, feed it mouse events and compare the rectangles it answers. The tracker tests start
 * and stop the one current tracker, which swaps hooks in the engine document, switches off
 * auto-scroll and supplies the rectangle that the hook procedures read. Since that tracker is
 * reached through static calls, it outlives a single test unless it is stopped, and the hooks and
 * scroll flags have to come back exactly as they were.
 */
#include "model/galleytext/embeds/SVImageResizeTracker.h"

#include "core/services/events/SVEvent.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/embeds/ImageResizeBounds.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Only the position differs between the events of these tests. It is in the view's scaled
// coordinates, so at an engine scale of 2000 a mouse x of 320 means 160 in the text.
SVMouseEvent TrackerMouseAt(int x, int y)
{
    return SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, {x, y}, 1);
}

// Answers a copy of the document's hooks, so a table taken before tracking starts stays unchanged
// and can be compared with later ones. Views on the same document give the same table.
gal_hook_table HooksOf(const SVGalleyText& text)
{
    gal_hook_table hooks{};
    gal_get_hooks(text.GetGalleyRef(), &hooks);
    return hooks;
}

// The picture's rectangle at the start of the drag, the mouse position in the view, and the
// rectangle that the calculator should answer. The corner x, y stays put in each case; only the
// size follows the mouse.
struct DragCase {
    SVGenericRect<int> picture;
    SVGenericPoint<int> mouse;
    SVGenericRect<int> expected;
};

} // namespace

// The paragraph's width of 400, not the page's 500, is what limits the pictures in these tests. A
// test that changes the indents changes the expected maximum too.
class ImageResizeBoundsTest : public GalleyEngineFixture {
protected:
    ImageResizeBoundsTest()
    {
        wrappertest::SetPage(text, 500, 700, false);
        text.SetText("A picture goes here.", SVRangeSpec(0), false, false);
        text.SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, 0, 400), SVRangeSpec(0));
    }

    // Applies a description in which only the spacing is filled in and marked valid. The paragraph
    // width from the constructor survives this, as the last drag of the spacing test still stops
    // at 400.
    void SetLineSpacing(int spacing)
    {
        SVParagraphDesc desc;
        desc.SetSpacing(spacing);
        desc.SetSpacingValid(true);
        text.SetParagraphDesc(desc, SVRangeSpec(0));
    }

    SVGalleyText text;
};

// At the starting scale a value comes back unchanged. At 2000 it is halved: 301 gives 150.5 and so
// 151, and -301 gives -150.5 and so -151, where rounding halves upwards would give -150.
TEST_F(ImageResizeBoundsTest, TheDescalerDividesByTheEngineScaleRoundingHalvesAway)
{
    EXPECT_EQ(_internal::GetDescaler(text)(300), 300);
    text.SetEngineScale(2000);
    const auto descale = _internal::GetDescaler(text);
    EXPECT_EQ(descale(300), 150);
    EXPECT_EQ(descale(301), 151);  // 150.5
    EXPECT_EQ(descale(-301), -151);
}

// The longer side decides which mouse coordinate counts. A wide picture follows x: mouse 160 less
// the left edge 10 gives width 150, and the 2:1 ratio gives height 75, whatever y is. A tall one
// follows y in the same way. The shorter side never goes below 10, so the 2:1 picture stops at 20
// x 10 and the 1:3 one at 10 x 30.
TEST_F(ImageResizeBoundsTest, ADragKeepsTheRatioBetweenTheMinimumAndTheMaximum)
{
    // The paragraph is 400 wide and the text is not on pages: a 2:1 picture is at most 400 x 200,
    // a 1:3 one at most 400 x 1200.
    const DragCase cases[] = {
        {{10, 20, 200, 100}, {160, 0}, {10, 20, 150, 75}},      // w' 150
        {{10, 20, 200, 100}, {15, 500}, {10, 20, 20, 10}},      // w' 5: the minimum
        {{10, 20, 200, 100}, {900, 0}, {10, 20, 400, 200}},     // past the maximum
        {{10, 20, 200, 100}, {410, 0}, {10, 20, 400, 200}},     // exactly the maximum
        {{0, 0, 100, 300}, {0, 60}, {0, 0, 20, 60}},            // h' 60: round(0.333... x 60)
        {{0, 0, 100, 300}, {500, 29}, {0, 0, 10, 30}},          // h' 29 is below 30
        {{0, 0, 100, 300}, {0, 1300}, {0, 0, 400, 1200}},
    };
    for (const DragCase& c : cases) {
        const auto calc = _internal::GetBoundsCalculator(text, c.picture, 0);
        const SVGenericRect<int> got = calc(TrackerMouseAt(c.mouse.x, c.mouse.y));
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(got.height, c.expected.height) << c.mouse.x << "," << c.mouse.y;
    }
}

// The calculator is made before the spacing is set, yet its answers change with each
// SetLineSpacing, so it must look at the paragraph on each call and not keep what it saw when it
// was made. A width of 450 is past 400: with spacing the answer falls back to 200 x 100, without
// it the size is cut to 400 x 200.
TEST_F(ImageResizeBoundsTest, WithLineSpacingADragPastTheMaximumAnswersTheStartSize)
{
    const SVGenericRect<int> picture{0, 0, 200, 100};
    const auto calc = _internal::GetBoundsCalculator(text, picture, 0);
    SetLineSpacing(0x18000);
    SVGenericRect<int> got = calc(TrackerMouseAt(450, 0));
    EXPECT_EQ(got.width, 200);
    EXPECT_EQ(got.height, 100);
    // Inside the maximum the drag is followed.
    got = calc(TrackerMouseAt(300, 0));
    EXPECT_EQ(got.width, 300);
    EXPECT_EQ(got.height, 150);

    SetLineSpacing(0);
    got = calc(TrackerMouseAt(450, 0));
    EXPECT_EQ(got.width, 400);
    EXPECT_EQ(got.height, 200);
}

TEST_F(ImageResizeBoundsTest, TheMouseIsDescaledAndAPictureWithoutSizeKeepsItsRectangle)
{
    text.SetEngineScale(2000);
    const auto calc = _internal::GetBoundsCalculator(text, {10, 0, 200, 100}, 0);
    const SVGenericRect<int> got = calc(TrackerMouseAt(320, 0)); // 160 unscaled: w' 150
    EXPECT_EQ(got.width, 150);
    EXPECT_EQ(got.height, 75);

    // With a height of 0 there is no ratio to keep, so the rectangle comes back as it was given,
    // however far the mouse has moved.
    const auto flat = _internal::GetBoundsCalculator(text, {5, 6, 40, 0}, 0);
    const SVGenericRect<int> same = flat(TrackerMouseAt(300, 300));
    EXPECT_EQ(same.x, 5);
    EXPECT_EQ(same.y, 6);
    EXPECT_EQ(same.width, 40);
    EXPECT_EQ(same.height, 0);
}

class SVImageResizeTrackerTest : public GalleyEngineFixture {
protected:
    // Runs before the text member is destroyed, so the hooks are put back while the text still
    // exists, even when a test ended with tracking on.
    ~SVImageResizeTrackerTest() override { SVImageResizeTracker::Stop(); }

    SVGalleyText text{nullptr, 0, nullptr, true, true};
};

TEST_F(SVImageResizeTrackerTest, TrackingSwapsTheHooksAndScrollingUntilItEnds)
{
    text.SetVerticalAutoScroll(true);
    text.SetHorizontalAutoScroll(true);
    // Taken before Start, because afterwards the table already holds the resize procedures.
    const gal_hook_table before = HooksOf(text);

    SVImageResizeTracker& tracker = SVImageResizeTracker::Start(text);
    EXPECT_EQ(SVImageResizeTracker::GetCurrent(), &tracker);
    EXPECT_EQ(tracker.GetText(), &text);
    EXPECT_FALSE(tracker.HasMoved());
    EXPECT_EQ(tracker.GetRect().width, 0);
    EXPECT_FALSE(text.GetVerticalAutoScroll());
    EXPECT_FALSE(text.GetHorizontalAutoScroll());
    const gal_hook_table during = HooksOf(text);
    EXPECT_EQ(during.highlight_region, &SVResizeHighlightRegionProc);
    EXPECT_EQ(during.draw_highlight, &SVResizeHighlightDrawProc);
    EXPECT_EQ(during.cursor, &SVCursorDrawProc);
    // The idle hook is not part of the swap.
    EXPECT_EQ(during.idle, before.idle);

    SVImageResizeTracker::Stop();
    EXPECT_EQ(SVImageResizeTracker::GetCurrent(), nullptr);
    const gal_hook_table after = HooksOf(text);
    EXPECT_EQ(after.highlight_region, before.highlight_region);
    EXPECT_EQ(after.draw_highlight, before.draw_highlight);
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_TRUE(text.GetVerticalAutoScroll());
    EXPECT_TRUE(text.GetHorizontalAutoScroll());
}

// The two scroll flags start with different values, so a tracker that mixed them up or restored
// both to the same value would be noticed.
TEST_F(SVImageResizeTrackerTest, ANewTrackerRestoresTheFirstTextsHooksAndKeepsTheEngineProcedures)
{
    text.SetVerticalAutoScroll(false);
    text.SetHorizontalAutoScroll(true);
    SVGalleyText other;
    const gal_hook_table before = HooksOf(text);
    SVImageResizeTracker::Start(text);
    SVImageResizeTracker::Start(other);
    EXPECT_EQ(HooksOf(text).cursor, before.cursor);
    EXPECT_FALSE(text.GetVerticalAutoScroll());
    EXPECT_TRUE(text.GetHorizontalAutoScroll());
    EXPECT_EQ(HooksOf(other).cursor, &SVCursorDrawProc);

    // A second press on the same text saves the engine's procedures, not the resize ones.
    SVImageResizeTracker::Start(other);
    SVImageResizeTracker::Stop();
    // The table was read from the first text, so this comparison relies on both documents starting
    // with the same engine procedures.
    EXPECT_EQ(HooksOf(other).cursor, before.cursor);
    EXPECT_EQ(HooksOf(other).highlight_region, before.highlight_region);
}

// The view is a second text on the same engine document. Hooks belong to the document, so the swap
// made through the view shows up in the first text as well, and it has to be undone when the view
// goes because the document lives on.
TEST_F(SVImageResizeTrackerTest, ATextDestroyedWhileTrackedPutsTheDocumentsHooksBack)
{
    const gal_hook_table before = HooksOf(text);
    auto view = std::make_unique<SVGalleyText>(text.GetGalleyRef(), false);
    SVImageResizeTracker::Start(*view);
    EXPECT_EQ(HooksOf(text).cursor, &SVCursorDrawProc);
    view.reset();
    EXPECT_EQ(SVImageResizeTracker::GetCurrent(), nullptr);
    EXPECT_EQ(HooksOf(text).cursor, before.cursor);
    EXPECT_EQ(HooksOf(text).draw_highlight, before.draw_highlight);
}

TEST_F(SVImageResizeTrackerTest, TheHighlightRegionIsTheResizeRectangle)
{
    memory_ref shape = gal_rect_to_shape(gal_locked<galley_rec>(text.GetGalleyRef())->globals->manager, nullptr);
    gal_locked<galley_rec> doc(text.GetGalleyRef());
    // Without a tracker there is no rectangle to report, and the region is left empty.
    SVResizeHighlightRegionProc(doc.get(), nullptr, 0, shape);
    EXPECT_TRUE(gal_empty_shape(shape));

    SVImageResizeTracker::Start(text).SetRect({10, 20, 30, 40});
    SVResizeHighlightRegionProc(doc.get(), nullptr, 0, shape);
    EXPECT_EQ(gal_shape_rect_count(shape), 1);
    rectangle bounds{};
    gal_shape_bounds(shape, &bounds);
    const SVGenericRect<int> rect = GalleyRectToRect(bounds);
    EXPECT_EQ(rect.x, 10);
    EXPECT_EQ(rect.y, 20);
    EXPECT_EQ(rect.width, 30);
    EXPECT_EQ(rect.height, 40);
    gal_dispose_shape(shape);
}

// A redraw needs both a current tracker and a port that is marked as set up; the first two calls
// each lack one of them. With both present, verbs 1 and 2 add one redraw each, while verb 3 adds
// none.
TEST_F(SVImageResizeTrackerTest, TheCaretBlinkRedrawsTheViewWhileAResizeIsTrackedAndOnlyThen)
{
    std::vector<SVGenericRect<double>> redraws;
    text.SetPaintSurface(viewtest::Surface({0, 0, 200, 100}, nullptr, &redraws), false);
    memory_ref doc = text.GetGalleyRef();
    galley_rec* record = gal_locked<galley_rec>(doc).get();

    gal_mark_port_set(doc);
    SVCursorDrawProc(record, nullptr, 1); // no tracker
    EXPECT_TRUE(redraws.empty());

    SVImageResizeTracker::Start(text).SetRect({0, 0, 50, 40});
    gal_clear_port_set(doc);
    SVCursorDrawProc(record, nullptr, 1); // the port is not set up
    EXPECT_TRUE(redraws.empty());

    gal_mark_port_set(doc);
    SVCursorDrawProc(record, nullptr, 1);
    SVCursorDrawProc(record, nullptr, 2);
    EXPECT_EQ(redraws.size(), 2u);
    SVResizeHighlightDrawProc(record, nullptr); // verb 0: the frame alone
    SVCursorDrawProc(record, nullptr, 3);
    EXPECT_EQ(redraws.size(), 2u);
    gal_clear_port_set(doc);
    SVImageResizeTracker::Stop();
    text.SetPaintSurface(viewtest::Surface({0, 0, 200, 100}), false); // the log goes out of scope
}
