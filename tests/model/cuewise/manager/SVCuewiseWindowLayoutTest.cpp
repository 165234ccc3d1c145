#include "model/cuewise/manager/SVCuewiseWindowLayout.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"

#include <gtest/gtest.h>

namespace {

SVCuewiseWindowLayoutInput Fitting(int rows, int widest)
{
    SVCuewiseWindowLayoutInput input;
    input.position = {300, 200};
    input.storedWidth = 200;
    input.storedHeight = 150;
    input.rowHeight = 17;
    input.rowCount = rows;
    input.rowWidth = [widest](int row) { return row == 0 ? widest : widest / 2; };
    input.desktopWidth = 1920;
    input.screenBottom = 1080;
    input.minimumWidth = 120;
    return input;
}

} // namespace

// Fitting to the entries: 3 to 18 rows high, as wide as the widest row plus the margin but never
// narrower than the panel's minimum; below the caret line, or above it near the screen's bottom.
TEST(SVCuewiseWindowLayoutTest, FitsThreeToEighteenRowsAtTheCaret)
{
    struct Case {
        const char* label;
        int rows;
        int widest;
        int caretY;
        SVGenericRect<int> frame;
    };
    const Case cases[] = {
        {"two entries give three rows", 2, 150, 200, {300, 200, 178, 51}},
        {"twenty-five give eighteen", 25, 150, 200, {300, 200, 178, 306}},
        {"a narrow entry keeps the start width", 2, 40, 200, {300, 200, 147, 51}},
        {"near the bottom it opens above the caret line", 25, 150, 900, {300, 900 - 306 - 40, 178, 306}},
    };
    for (const Case& c : cases) {
        SVCuewiseWindowLayoutInput input = Fitting(c.rows, c.widest);
        input.position.y = c.caretY;
        const SVCuewiseWindowLayoutResult result = SVCuewiseWindowLayout::Compute(input);
        EXPECT_EQ(result.frame.x, c.frame.x) << c.label;
        EXPECT_EQ(result.frame.y, c.frame.y) << c.label;
        EXPECT_EQ(result.frame.width, c.frame.width) << c.label;
        EXPECT_EQ(result.frame.height, c.frame.height) << c.label;
        EXPECT_EQ(result.columnMinWidth, c.frame.width - 28) << c.label;
    }

    // The minimum width wins over a narrow fit.
    SVCuewiseWindowLayoutInput narrow = Fitting(2, 40);
    narrow.minimumWidth = 260;
    EXPECT_EQ(SVCuewiseWindowLayout::Compute(narrow).frame.width, 260);
}

// The alternates keep the stored width and are as high as their rows wrapped at it.
TEST(SVCuewiseWindowLayoutTest, WithoutFittingTheRowsWrapAtTheStoredWidth)
{
    SVCuewiseWindowLayoutInput input = Fitting(3, 500);
    input.fitToEntries = false;
    input.iconKind = 4;
    std::vector<int> widths;
    input.wrappedRowHeight = [&widths](int row, int width) {
        widths.push_back(width);
        return 17 * (row + 1);
    };
    const SVCuewiseWindowLayoutResult result = SVCuewiseWindowLayout::Compute(input);
    EXPECT_EQ(result.frame.width, 200);
    EXPECT_EQ(result.frame.height, 17 + 17 + 34 + 51);
    EXPECT_EQ(widths, (std::vector<int>{172, 172, 172}));
}

// Up and Down wrap at both ends; the row text shows the shortcut letter in brackets.
TEST(SVCuewiseWindowLayoutTest, ArrowsWrapAndRowsShowTheirLetters)
{
    EXPECT_EQ(SVCuewiseWindow::StepRow(24, 25, true), 0);
    EXPECT_EQ(SVCuewiseWindow::StepRow(0, 25, false), 24);
    EXPECT_EQ(SVCuewiseWindow::StepRow(3, 25, true), 4);
    EXPECT_EQ(SVCuewiseWindow::StepRow(-1, 25, true), 0);
    EXPECT_EQ(SVCuewiseWindow::StepRow(0, 0, true), -1);
    EXPECT_EQ(SVCuewiseWindow::RowText(SVCuewiseListItem("Action", U'A')), "[A] Action");
    EXPECT_EQ(SVCuewiseWindow::RowText(SVCuewiseListItem("Éclair", U'É')), "[É] Éclair");
    EXPECT_EQ(SVCuewiseWindow::RowText(SVCuewiseListItem("HOUSE")), "HOUSE");
}
