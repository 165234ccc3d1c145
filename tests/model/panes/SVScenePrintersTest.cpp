#include "model/panes/TestScenePanes.h"

#include "support/recording/SVRecordingPrintContext.h"

#include "core/services/print/SVPrintContext.h"
#include "model/panes/printing/SVIndexCardPrinter.h"
#include "model/panes/printing/SVScenePrinter.h"

#include <gtest/gtest.h>

namespace {

// A printer whose printable area is inset from the paper.
class InsetPrintContext : public SVRecordingPrintContext {
public:
    SVGenericRect<int> GetPageBounds() override { return {paper.x + inset, paper.y + inset, paper.width - 2 * inset, paper.height - 2 * inset}; }
    int inset = 0;
};

class ScenePrintersTest : public ScenePaneFixture {
protected:
    SVPrintContext Context() { return SVPrintContext(context); }
    // The outline printer over the context, with rows as high as the row height given.
    std::unique_ptr<SVOutlinePrinter> Outline(std::set<int> selected, int rowHeight)
    {
        auto printer = std::make_unique<SVOutlinePrinter>(nullptr, nullptr, Context(), "Script", &script,
                                                          std::move(selected), SVOutlinePrinter::Lines{}, rowHeight);
        return printer;
    }

    std::shared_ptr<InsetPrintContext> context = std::make_shared<InsetPrintContext>();
    ScriptPtr built = MakeScript(Scenes(10));
    SVScript& script = built->Script();
};

} // namespace

// US Letter with 18-point insets: the content lies half an inch inside the printable area.
TEST_F(ScenePrintersTest, TheContentLiesHalfAnInchInsideThePrintableArea)
{
    context->inset = 18;
    EXPECT_EQ(Outline({}, 10)->GetContentRect(), SVGenericRect<int>(36, 36, 504, 684));
    context->inset = 0;
    EXPECT_EQ(Outline({}, 10)->GetContentRect(), SVGenericRect<int>(36, 36, 540, 720));
}

// Ten scenes at four to a page make three pages of 4, 4 and 2; only the selected scenes print in
// index order; when not one item fits there is no page and no job.
TEST_F(ScenePrintersTest, ScenesSplitIntoPagesOfWholeItems)
{
    struct CountingOutline : SVOutlinePrinter {
        using SVOutlinePrinter::SVOutlinePrinter;
        int GetItemsPerPage() override { return perPage; }
        void Measure(SVGraphics&) override {}
        int perPage = 4;
    };
    CountingOutline printer(nullptr, nullptr, Context(), "Script", &script, {7, 2, 5}, SVOutlinePrinter::Lines{}, 10);
    EXPECT_EQ(printer.GetPageCount(), 3);
    EXPECT_EQ(printer.GetPageScenes(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(printer.GetPageScenes(2), (std::vector<int>{8, 9}));
    printer.SetSelectionOnly(true);
    EXPECT_EQ(printer.GetPageCount(), 1);
    EXPECT_EQ(printer.GetPageScenes(0), (std::vector<int>{2, 5, 7}));
    printer.SetSelectionOnly(false);
    EXPECT_TRUE(printer.PrintDocument());
    EXPECT_EQ(context->GetPagesBegun(), 3);
    bool lastLabel = false;
    for (const std::string& line : context->GetGraphicsImp()->GetLog().Lines())
        lastLabel = lastLabel || line.rfind("DrawTextInRect \"Page 3\"", 0) == 0;
    EXPECT_TRUE(lastLabel);

    printer.perPage = 0;
    EXPECT_EQ(printer.GetPageCount(), 0);
    printer.DoPrint();
    EXPECT_EQ(context->GetPagesBegun(), 3);
}

// The outline rows fit the item area in whole rows; hiding a line fits more.
TEST_F(ScenePrintersTest, OutlineRowsFitTheItemAreaInWholeRows)
{
    auto printer = Outline({}, 0);
    SVGraphics graphics = Context().GetGraphics();
    printer->Measure(graphics);
    EXPECT_EQ(printer->GetRowHeight(), 4 * 14 + 12);
    const int itemHeight = printer->GetItemRect(graphics).height;
    EXPECT_EQ(itemHeight, 720 - 12);
    EXPECT_EQ(printer->GetItemsPerPage(), itemHeight / (4 * 14 + 12));
    SVOutlinePrinter fewer(nullptr, nullptr, Context(), "Script", &script, {}, {true, true, false}, 0);
    fewer.Measure(graphics);
    EXPECT_GT(fewer.GetItemsPerPage(), printer->GetItemsPerPage());
}

// Three cards down a Letter sheet are 360 × 216 points inside the 1.75 and 1 inch margins; in a
// grid of 2 × 3 position 3 is the second column of the second row.
TEST_F(ScenePrintersTest, CardsTakeTheirCellsOfTheCardArea)
{
    SVIndexCardPrinter printer(nullptr, nullptr, Context(), "Script", &script, {}, 0);
    SVGraphics graphics = Context().GetGraphics();
    SVIndexCardPrinter::Settings three;
    printer.Configure(three);
    EXPECT_EQ(printer.GetCardArea(graphics), SVGenericRect<int>(126, 72, 360, 648));
    EXPECT_EQ(printer.GetCardRect(graphics, 1), SVGenericRect<int>(126, 288, 360, 216));
    EXPECT_EQ(printer.GetItemsPerPage(), 3);

    SVIndexCardPrinter::Settings grid;
    grid.layout = 2;
    grid.columns = 2;
    grid.rows = 3;
    printer.Configure(grid);
    const SVGenericRect<int> area = printer.GetCardArea(graphics);
    const SVGenericRect<int> cell = printer.GetCardRect(graphics, 3);
    EXPECT_EQ(cell.x, area.x + area.width / 2);
    EXPECT_EQ(cell.y, area.y + area.height / 3);

    SVIndexCardPrinter::Settings selectedOnly;
    selectedOnly.printSelectedOnly = true;
    printer.Configure(selectedOnly);
    EXPECT_EQ(printer.GetPageCount(), 0);
}
