/*
 * Checks the links drawn between two beats on a plotwall: their rectangle, end corners, hit area
 * and drawing. Beats are added to the fixture's board and joined, and the link is then asked for
 * its geometry or drawn through an SVGraphics over a recording implementation. That recorder logs
 * each call as a line of text, so the helpers judge the drawing by searching the log. Loops over
 * cases remove their beats at the end of each round, since the board is shared by the whole test.
 */
#include "PlotwallFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Counts matching lines, not occurrences: a line holding the part twice adds one.
int LinesWith(const SVRecordingGraphicsImp& imp, const std::string& part)
{
    return static_cast<int>(std::count_if(imp.GetLog().begin(), imp.GetLog().end(),
                                          [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// The rectangle of the first arrowhead drawn.
SVGenericRect<int> TintedBox(const SVRecordingGraphicsImp& imp)
{
    for (const std::string& line : imp.GetLog()) {
        const std::size_t at = line.find("DrawTintedImage 11 {");
        if (at == std::string::npos)
            continue;
        SVGenericRect<int> box;
        // The searched text is 20 characters long with its brace, so the scan starts at the first
        // number; the two must change together.
        std::sscanf(line.c_str() + at + 20, "%d,%d,%d,%d", &box.x, &box.y, &box.width, &box.height);
        return box;
    }
    // With no arrowhead logged the box is empty, which fails the callers' size checks.
    return {};
}

TEST_F(PlotwallFixture, ALinkRunsFromBorderToBorderAndIsHitWithinItsThinEllipse)
{
    struct Case {
        const char* name;
        SVGenericRect<int> a, b;
        SVGenericRect<int> rect;
        int start, end;
        SVGenericPoint<int> hit, miss;
    };
    // The rectangle spans the gap between the facing borders with 10 units added around it. Side
    // by side, the borders are at 320 and 380 and both centres at y 100, which gives x 310 to 390
    // and y 90 to 110.
    const Case cases[] = {
        {"side by side", {80, 50, 240, 100}, {380, 50, 240, 100}, {310, 90, 80, 20}, 0, 11, {350, 105}, {350, 110}},
        {"one above the other", {80, 50, 240, 100}, {80, 250, 240, 100}, {190, 140, 20, 120}, 0, 11, {205, 200}, {210, 200}},
        {"second above and right", {80, 300, 240, 100}, {480, 50, 240, 100}, {}, 10, 1, {400, 225}, {400, 245}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SVUUID a = AddBeat(c.a);
        const SVUUID b = AddBeat(c.b);
        const std::shared_ptr<SVPeerLinkItem> link = Link(a, b);
        ASSERT_TRUE(link);
        ASSERT_TRUE(link->GetCentres());
        // An empty rectangle in a case means that it is not compared.
        if (c.rect.width > 0) {
            EXPECT_EQ(link->GetRect(), c.rect);
        }
        EXPECT_EQ(link->GetStartCorner(), c.start);
        EXPECT_EQ(link->GetEndCorner(), c.end);
        // The hit point may lie off the line: in the first case 5 units below it is inside, while
        // 10 units, at the rectangle's edge, is outside.
        EXPECT_TRUE(link->ContainsPoint(c.hit));
        EXPECT_FALSE(link->ContainsPoint(c.miss));
        board->RemoveItem(a);
        board->RemoveItem(b);
    }
}

TEST_F(PlotwallFixture, DegenerateLinksHaveAnEmptyRectangleDrawNothingAndAreNeverHit)
{
    struct Case {
        const char* name;
        SVGenericRect<int> a, b;
    };
    // In the third case neither centre is covered, but the first card's right border at 340 lies
    // past the second's left border at 300, so no stretch is left between them.
    const Case cases[] = {
        {"coincident centres", {100, 100, 240, 100}, {100, 100, 240, 100}},
        {"a card over the other's centre", {100, 100, 240, 100}, {150, 120, 240, 100}},
        {"overlapping side by side", {100, 100, 240, 100}, {300, 100, 240, 100}},
        {"tiny beats on one point", {500, 500, 1, 1}, {500, 500, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SVUUID a = AddBeat(c.a);
        const SVUUID b = AddBeat(c.b);
        // Both rectangles are set again once the two beats exist, so the link is measured on
        // exactly the overlap listed.
        board->FindItem(a)->SetRect(c.a);
        board->FindItem(b)->SetRect(c.b);
        const std::shared_ptr<SVPeerLinkItem> link = Link(a, b, "Arrow", "Arrow");
        ASSERT_TRUE(link);
        link->InvalidateLayout();
        link->UpdateLayout();
        EXPECT_EQ(link->GetRect(), SVGenericRect<int>());
        EXPECT_FALSE(link->GetCentres());
        EXPECT_FALSE(link->ContainsPoint({c.a.x + c.a.width / 2, c.a.y + c.a.height / 2}));
        auto imp = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(imp);
        link->Draw(graphics, {0, 0, 100, 100});
        link->Draw(graphics, {});
        EXPECT_TRUE(imp->GetLog().empty());
        board->RemoveItem(a);
        board->RemoveItem(b);
    }
}

TEST_F(PlotwallFixture, ArrowheadsGrowWithTheZoomAndTheLineStartsAtTheFrontArrowhead)
{
    const SVUUID a = AddBeat({80, 50, 240, 100});
    const SVUUID b = AddBeat({380, 50, 240, 100});
    const std::shared_ptr<SVPeerLinkItem> link = Link(a, b, "Arrow", "None");
    ASSERT_TRUE(link);
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        auto imp = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(imp);
        const SVGenericRect<int>& rect = link->GetRect();
        link->Draw(graphics, {rect.x * zoom, rect.y * zoom, rect.width * zoom, rect.height * zoom});
        // The trailing space keeps a longer number that begins with 11 from matching.
        EXPECT_EQ(LinesWith(*imp, "DrawTintedImage 11 "), 1);
        EXPECT_EQ(LinesWith(*imp, "DrawLine "), 1);
        const SVGenericRect<int> box = TintedBox(*imp);
        // The rotated square's corners are floored, so a side may gain one unit.
        EXPECT_NEAR(box.width, 10 * zoom, 1);
        EXPECT_NEAR(box.height, 10 * zoom, 1);
    }
    // A beat that went away leaves the line undrawn.
    const SVUUID c = AddBeat({80, 450, 240, 100});
    const std::shared_ptr<SVPeerLinkItem> dangling = Link(a, c);
    board->FindListItem(c)->RemoveLinkedItem(board->GetID());
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(imp);
    dangling->Draw(graphics, dangling->GetRect());
    EXPECT_TRUE(imp->GetLog().empty());
}

} // namespace
