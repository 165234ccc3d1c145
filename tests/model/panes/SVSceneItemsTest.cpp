#include "model/panes/TestScenePanes.h"

#include "core/strings/SVEncodings.h"
#include "model/panes/items/SVIndexCard.h"
#include "model/panes/items/SVOutlineRow.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/script/scenes/SVScene.h"

#include <gtest/gtest.h>

namespace {

constexpr int kUnit = 10;

class SceneItemsTest : public ScenePaneFixture {
protected:
    SceneItemsTest() { graphics->SetUnitWidth(kUnit); }

    SVIndexCard Card(int index, SVSceneItemImp::Flags flags = {}, SVIndexCard::Options options = {})
    {
        return SVIndexCard(index, {0, 0, 360, 216}, &script, SVGraphics(graphics), sv::GetDefaultSceneItemFontSpec(),
                           flags, options);
    }
    // The lines the graphics logged that start with the prefix.
    std::vector<std::string> Logged(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : graphics->GetLog().Lines())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    ScriptPtr built = MakeScript(Scenes(3));
    SVScript& script = built->Script();
    std::shared_ptr<SVRecordingGraphicsImp> graphics = std::make_shared<SVRecordingGraphicsImp>();
};

} // namespace

// The heading line sits inside the margins; without a scene number the heading starts at its left
// edge, with one after the number and its two blanks; the page text is right-aligned 5 units in.
TEST_F(SceneItemsTest, TheHeadingLineHoldsNumberHeadingAndPage)
{
    SVIndexCard card = Card(1);
    const SVGenericRect<int> line = card.GetHeadingLineRect();
    EXPECT_EQ(line, SVGenericRect<int>(15, 15, 333, 14));
    const std::string page = card.GetPageNumberText();
    ASSERT_EQ(page.rfind("p.", 0), 0u);
    const int pageWidth = static_cast<int>(page.size()) * kUnit;
    EXPECT_EQ(card.GetPageNumberRect(), SVGenericRect<int>(15 + 333 - pageWidth - 5, 15, pageWidth + 5, 14));
    EXPECT_EQ(card.GetHeadingTextRect(), SVGenericRect<int>(15, 15, 333 - pageWidth - 5, 14));

    script.GetScene(1).SetSceneNumber("12");
    EXPECT_EQ(card.GetSceneNumberText(), "12  ");
    EXPECT_EQ(card.GetSceneNumberRect(), SVGenericRect<int>(15, 15, 40, 14));
    EXPECT_EQ(card.GetHeadingTextRect().x, 55);
    // The card's body lies under the heading line, above the bottom margin.
    EXPECT_EQ(card.GetBodyRect(), SVGenericRect<int>(15, 35, 333, 216 - 12 - 35));
    EXPECT_EQ(card.GetSummaryTextRect(), SVGenericRect<int>(18, 38, 327, 216 - 12 - 35 - 6));
}

// A selected card in a focused pane has a 4-unit dark border, an unselected one a 2-unit light
// one; the fill is the scene colour, white for no colour; a framed card gets a black outline.
TEST_F(SceneItemsTest, TheFrameShowsSelectionFocusAndColour)
{
    script.GetScene(0).SetColor(SVNamedColor(SVColor(65535, 0, 0), ""));
    struct Case {
        int scene;
        SVSceneItemImp::Flags flags;
        std::vector<std::string> fills;
    };
    const std::vector<Case> cases{
        {0, {true, true, false, false}, {"FillRect {1,1,359,215} rgb(9766,9766,9766)", "FillRect {5,5,351,207} rgb(65535,0,0)"}},
        {1, {true, false, false, false}, {"FillRect {1,1,359,215} rgb(49344,49344,49344)", "FillRect {3,3,355,211} rgb(65535,65535,65535)"}},
        {1, {false, true, false, false}, {"FillRect {1,1,359,215} rgb(49344,49344,49344)", "FillRect {5,5,351,207} rgb(65535,65535,65535)"}},
    };
    for (const Case& c : cases) {
        graphics->ClearLog();
        Card(c.scene, c.flags).Draw();
        EXPECT_EQ(Logged("FillRect"), c.fills) << c.scene;
    }
    graphics->ClearLog();
    Card(1, {false, false, false, true}).Draw();
    ASSERT_GE(Logged("DrawRect").size(), 2u);
    EXPECT_EQ(Logged("DrawRect")[1].rfind("DrawRect {1,1,359,215} pen 1x1 rgb(0,0,0)", 0), 0u);
}

// Empty fields show their placeholders on the first selected item only; a heading that does not
// fit is truncated, not wrapped.
TEST_F(SceneItemsTest, PlaceholdersShowOnTheFirstSelectedItemOnly)
{
    built->SetRows({{"SH", ""}, {"A", "a"}, {"SH", "INT. A VERY LONG PLACE NAME THAT GOES ON AND ON - DAY"}});
    script.ForceBuildSceneList();
    const auto texts = [this] {
        std::vector<std::string> drawn;
        for (const std::string& line : Logged("DrawTextInRect"))
            drawn.push_back(line.substr(0, line.find('"', 16) + 1));
        return drawn;
    };
    Card(0, {true, true, true, false}).Draw();
    EXPECT_EQ(texts()[1], "DrawTextInRect \"Add Scene Heading\"");
    EXPECT_EQ(texts().back(), "DrawTextInRect \"Add Scene Summary\"");
    graphics->ClearLog();
    Card(0, {true, true, false, false}).Draw();
    EXPECT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[1], "DrawTextInRect \"\"");
    SVIndexCard longCard = Card(1);
    const std::string truncated = longCard.GetTruncatedHeading();
    EXPECT_LE(sv::UTF16Length(truncated) * kUnit, longCard.GetHeadingTextRect().width);
    EXPECT_LT(sv::UTF16Length(truncated), sv::UTF16Length(script.GetScene(1).GetHeadingText()));
}

// A row is as high as its shown lines plus 12; the lines follow in the order heading, action,
// title, summary.
TEST_F(SceneItemsTest, ARowStacksItsShownLines)
{
    const auto row = [this](SVOutlineRow::Lines lines) {
        return SVOutlineRow(0, 300, &script, SVGraphics(graphics), sv::GetDefaultSceneItemFontSpec(), {}, lines, 0, 0);
    };
    EXPECT_EQ(row({false, false, false}).GetRowHeight(), 14 + 12);
    EXPECT_EQ(row({true, true, true}).GetRowHeight(), 4 * 14 + 12);
    const SVOutlineRow all = row({true, true, true});
    EXPECT_EQ(all.GetHeadingLineRect(), SVGenericRect<int>(15, 6, 273, 14));
    EXPECT_EQ(all.GetActionRect(), SVGenericRect<int>(15, 20, 273, 14));
    EXPECT_EQ(all.GetTitleRect(), SVGenericRect<int>(15, 34, 273, 14));
    EXPECT_EQ(all.GetSummaryTextRect(), SVGenericRect<int>(15, 48, 273, 14));
    EXPECT_EQ(row({true, true, false}).GetTitleRect().y, 20);
    EXPECT_EQ(all.GetActionText(), "Action 0.");
}
