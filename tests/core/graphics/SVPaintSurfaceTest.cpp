/*
 * Checks that an SVPaintSurface handle forwards to the implementation it holds, shares it with its
 * copies, and gives harmless answers when there is none. A spy implementation with fixed offsets
 * makes the conversions predictable and collects the rectangles to redisplay. An empty handle, a
 * null surface and a default handle are all held to the same set of answers, so callers need not
 * tell them apart.
 */
#include "core/graphics/SVPaintSurface.h"

#include "core/graphics/SVNullPaintSurface.h"
#include "core/graphics/SVPaintSurfaceImp.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using Point = SVGenericPoint<int>;
using Rect = SVGenericRect<int>;

namespace {

// A surface over a made-up window at (100, 200) on the screen, with the view at (10, 20) in it;
// it records every rectangle it is asked to redisplay.
class SpySurface : public SVPaintSurfaceImp {
public:
    // The list is borrowed, not owned, and must outlive the surface. Left out, redisplay requests
    // are dropped.
    SpySurface(void* window, void* view, const Rect& bounds, const Point& origin, double scale,
               std::vector<SVGenericRect<double>>* invalidated = nullptr)
        : SVPaintSurfaceImp(window, view, bounds, origin, scale), mInvalidated(invalidated) {}

    // Window position plus view position: 100 + 10 across and 200 + 20 down. The other conversions
    // must use the same numbers, or a round trip would not return to its start.
    Point LocalToScreen(const Point& p) const override { return {p.x + 110, p.y + 220}; }
    Point ScreenToLocal(const Point& p) const override { return {p.x - 110, p.y - 220}; }
    Point LocalToWindow(const Point& p) const override { return {p.x + 10, p.y + 20}; }
    Point WindowToLocal(const Point& p) const override { return {p.x - 10, p.y - 20}; }
    Rect GetWindowFrame() const override { return {100, 200, 800, 600}; }
    void InvalidateViewRect(const SVGenericRect<double>& rect) override {
        if (mInvalidated)
            mInvalidated->push_back(rect);
    }

private:
    std::vector<SVGenericRect<double>>* mInvalidated;
};

// Only the addresses of these two serve, as distinct non-null handles; their values are never
// read.
int gWindow;
int gView;

// What every handle without a real surface answers.
void ExpectNullAnswers(const SVPaintSurface& surface) {
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetWindow(), nullptr);
    EXPECT_EQ(surface.GetView(), nullptr);
    EXPECT_EQ(surface.GetGraphicsPort(), nullptr);
    EXPECT_EQ(surface.GetBounds(), Rect());
    EXPECT_EQ(surface.GetOrigin(), Point());
    EXPECT_EQ(surface.GetScale(), 1.0);
    // The one conversion that hands the point back unchanged; the other three answer (0, 0).
    EXPECT_EQ(surface.LocalToScreen({5, 7}), Point(5, 7));
    EXPECT_EQ(surface.ScreenToLocal({5, 7}), Point());
    EXPECT_EQ(surface.LocalToWindow({5, 7}), Point());
    EXPECT_EQ(surface.WindowToLocal({5, 7}), Point());
}

} // namespace

TEST(SVPaintSurface, ADefaultSurfaceIsTheFactorysNullSurface) {
    SVScopedGraphicsFactory factory;
    SVPaintSurface surface;
    ExpectNullAnswers(surface);
    surface.InvalidateRect({0, 0, 10, 10}); // nothing to redisplay, and no failure

    SVNullPaintSurface null;
    // Asked of the null surface directly, since the shared checks above do not cover the window
    // frame.
    EXPECT_EQ(null.GetWindowFrame(), Rect());
}

TEST(SVPaintSurface, AnEmptyHandleAnswersLikeTheNullSurface) {
    // The cast settles the argument's type, as a bare nullptr could match more than one
    // constructor.
    SVPaintSurface empty(static_cast<SVPaintSurfaceImp*>(nullptr));
    ExpectNullAnswers(empty);
    // With nothing to store it in, the new origin is dropped and reads back as (0, 0).
    empty.SetOrigin({3, 4});
    EXPECT_EQ(empty.GetOrigin(), Point());
    empty.InvalidateRect({0, 0, 10, 10});
    // An empty handle equals one that holds a null surface, so equality goes by the answers and
    // not by the pointers held.
    EXPECT_TRUE(empty == SVPaintSurface(new SVNullPaintSurface));

    // Without a graphics factory the default handle is empty too.
    SVPaintSurface withoutFactory;
    ExpectNullAnswers(withoutFactory);
}

TEST(SVPaintSurface, ForwardsToItsSurfaceAndCopiesShareIt) {
    // The handle takes over the new surface, and the last copy to go releases it.
    SVPaintSurface surface(new SpySurface(&gWindow, &gView, {0, 0, 300, 200}, {1, 2}, 2.0));
    EXPECT_TRUE(surface.IsValid());
    EXPECT_EQ(surface.GetWindow(), &gWindow);
    EXPECT_EQ(surface.GetView(), &gView);
    EXPECT_EQ(surface.GetBounds(), Rect(0, 0, 300, 200));
    EXPECT_EQ(surface.GetScale(), 2.0);
    EXPECT_EQ(surface.LocalToScreen({1, 1}), Point(111, 221));
    EXPECT_EQ(surface.ScreenToLocal({111, 221}), Point(1, 1));
    EXPECT_EQ(surface.LocalToWindow({1, 1}), Point(11, 21));
    EXPECT_EQ(surface.WindowToLocal({11, 21}), Point(1, 1));

    SVPaintSurface copy = surface;
    copy.SetOrigin({30, 40});
    // The origin was set through the copy only; seeing it here proves that both handles use one
    // surface.
    EXPECT_EQ(surface.GetOrigin(), Point(30, 40));
}

TEST(SVPaintSurface, InvalidatesOnlyAValidSurfaceWithAView) {
    // Declared before the surfaces, so that it is destroyed after them.
    std::vector<SVGenericRect<double>> invalidated;
    SVPaintSurface shown(new SpySurface(&gWindow, &gView, {0, 0, 300, 200}, {}, 1.0, &invalidated));
    shown.InvalidateRect({5, 6, 7, 8});
    ASSERT_EQ(invalidated.size(), 1u);
    // The integer rectangle arrives as doubles with the same values, not multiplied or shifted.
    EXPECT_EQ(invalidated[0], SVGenericRect<double>(5, 6, 7, 8));

    SVPaintSurface withoutView(new SpySurface(&gWindow, nullptr, {0, 0, 300, 200}, {}, 1.0, &invalidated));
    withoutView.InvalidateRect({5, 6, 7, 8});
    // Has a view but no window, which already makes the handle invalid, so its request must not
    // reach the list.
    SVPaintSurface withoutWindow(new SpySurface(nullptr, &gView, {0, 0, 300, 200}, {}, 1.0, &invalidated));
    EXPECT_FALSE(withoutWindow.IsValid());
    withoutWindow.InvalidateRect({5, 6, 7, 8});
    EXPECT_EQ(invalidated.size(), 1u);
}

TEST(SVPaintSurface, EqualityComparesTheStoredFields) {
    const Rect bounds(0, 0, 300, 200);
    // Two separate surfaces with equal fields, so the equality below cannot come from sharing. The
    // comparisons that follow each change a single field.
    SVPaintSurface a(new SpySurface(&gWindow, &gView, bounds, {1, 2}, 1.5));
    SVPaintSurface b(new SpySurface(&gWindow, &gView, bounds, {1, 2}, 1.5));
    EXPECT_TRUE(a == b);

    // The scale is compared without tolerance: a difference of 0.0000001 is enough to make the
    // handles unequal.
    EXPECT_FALSE(a == SVPaintSurface(new SpySurface(&gWindow, &gView, bounds, {1, 2}, 1.5000001)));
    EXPECT_FALSE(a == SVPaintSurface(new SpySurface(&gWindow, &gWindow, bounds, {1, 2}, 1.5)));
    EXPECT_FALSE(a == SVPaintSurface(new SpySurface(&gWindow, &gView, {0, 0, 300, 201}, {1, 2}, 1.5)));
    b.SetOrigin({0, 0});
    EXPECT_FALSE(a == b);
}
