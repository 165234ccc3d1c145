#include "model/plotwall/PlotwallFixture.h"

#include <algorithm>
#include <string>

namespace {

class PlotwallDrawingTest : public PlotwallFixture {};

// The recorded operations of the kind, each cut after its first groups in parentheses or braces
// (the points or the rectangle, without pens and colours).
std::vector<std::string> LinesOf(const SVRecordingGraphicsImp& imp, const std::string& kind, int groups)
{
    std::vector<std::string> lines;
    for (const std::string& line : imp.GetLog()) {
        if (line.rfind(kind + " ", 0) != 0)
            continue;
        std::size_t end = 0;
        for (int i = 0; i < groups && end != std::string::npos; ++i)
            end = line.find_first_of(")}", end + 1);
        lines.push_back(line.substr(0, end == std::string::npos ? end : end + 1));
    }
    return lines;
}

TEST_F(PlotwallDrawingTest, TheGridIsDrawnOnlyInsideTheRectangle)
{
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(imp);
    // Grid 40: lines at 20 + 40 k.
    board->DrawGrid(graphics, {1000, 500, 200, 100});
    EXPECT_EQ(LinesOf(*imp, "DrawLine", 2),
              (std::vector<std::string>{"DrawLine (1020,500) (1020,600)", "DrawLine (1060,500) (1060,600)",
                                        "DrawLine (1100,500) (1100,600)", "DrawLine (1140,500) (1140,600)",
                                        "DrawLine (1180,500) (1180,600)", "DrawLine (1000,500) (1200,500)",
                                        "DrawLine (1000,540) (1200,540)", "DrawLine (1000,580) (1200,580)"}));
    // The top-left corner of the board starts at the first line.
    auto corner = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics cornerGraphics(corner);
    board->DrawGrid(cornerGraphics, {0, 0, 50, 30});
    EXPECT_EQ(LinesOf(*corner, "DrawLine", 2),
              (std::vector<std::string>{"DrawLine (20,0) (20,30)", "DrawLine (0,20) (50,20)"}));
}

// A view that counts the hit tests the board asks it for.
struct CountingView : RecordingBoardDelegate {
    std::shared_ptr<SVListItem> FindItemAtPoint(SVDisplayBoard& shown, const SVGenericPoint<int>& point) override
    {
        ++hitTests;
        return SVDisplayBoardDelegate::FindItemAtPoint(shown, point);
    }
    int hitTests = 0;
};

TEST_F(PlotwallDrawingTest, ADrawingPassFindsTheDropTargetOnce)
{
    std::vector<SVUUID> ids;
    for (int i = 0; i < 20; ++i)
        ids.push_back(AddBeat({20 + 300 * (i % 5), 20 + 160 * (i / 5), 240, 100}, "Beat"));
    SelectOnly({ids[0]});
    // The counting view is the board's only one (the first that answers a hit test is asked alone).
    view.reset();
    const auto counting = std::make_shared<CountingView>();
    board->AddDelegate(counting);
    const auto pass = [this, &ids](SVGraphics& graphics) {
        board->WillDrawItems();
        for (const SVUUID& id : ids)
            board->DrawItemAdornments(graphics, id);
        board->DidDrawItems();
    };
    auto still = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics stillGraphics(still);
    pass(stillGraphics);
    // Nothing is being moved: no hit test at all, no shade.
    EXPECT_EQ(counting->hitTests, 0);
    EXPECT_TRUE(LinesOf(*still, "FillRect", 1).empty());

    board->SetDragMode(SVDisplayBoard::kDragMoving);
    board->SetLastMousePoint({20 + 300 * 3 + 50, 20 + 50});
    auto moving = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics movingGraphics(moving);
    pass(movingGraphics);
    board->SetDragMode(SVDisplayBoard::kDragNone);
    EXPECT_EQ(counting->hitTests, 1);
    // The beat under the pointer is shaded, and no other.
    EXPECT_EQ(LinesOf(*moving, "FillRect", 1), std::vector<std::string>{"FillRect {920,20,240,100}"});
}

} // namespace
