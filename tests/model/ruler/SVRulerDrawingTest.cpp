#include "model/ruler/SVRuler.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/colors/SVThemes.h"
#include "model/ruler/RulerTestSupport.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using sv::test::ruler::TestRuler;
using sv::test::ruler::TestRulerClient;

namespace {

// 100 pixels per inch over a 900 x 30 view whose page starts 20 pixels in.
class SVRulerDrawingTest : public testing::Test {
protected:
    void SetUp() override { ruler.SetClient(&client, true); }
    void TearDown() override { ruler.SetClient(nullptr, true); }

    // The lines one draw of the whole view writes.
    std::vector<std::string> DrawAll() {
        SVGraphics target;
        graphics->ClearLog();
        ruler.Draw(target, SVGenericRect<int>(0, 0, 900, 30));
        return {graphics->GetLog().begin(), graphics->GetLog().end()};
    }
    static long CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    // Default tab marks run from below the page strip (y 25) to 3 above the ruler's bottom, in the
    // page colour (the inch marks there are in the ruler's).
    static long DefaultMarks(const std::vector<std::string>& lines) {
        const auto& themes = SVThemes::GetInstance();
        const std::string page = sv::test::Describe(themes ? themes->GetColor(nullptr, "PageColor") : SVColor());
        return std::count_if(lines.begin(), lines.end(), [&page](const std::string& line) {
            return line.rfind("DrawLine ", 0) == 0 && line.find(",25) (") != std::string::npos &&
                   line.find(",27) pen 1x1 " + page) != std::string::npos;
        });
    }

    SVScopedGraphicsFactory graphics;
    TestRulerClient client;
    TestRuler ruler;
};

TEST_F(SVRulerDrawingTest, DrawsThroughOneOffscreenImageOfTheDirtyArea) {
    const auto lines = DrawAll();
    EXPECT_EQ(CountStarting(lines, "CreateBitmap {-20,0,900,30} -> true"), 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("{-20,0,900,30} {0,0,900,30}"), std::string::npos) << lines.back();
    EXPECT_EQ(lines.back().rfind("DrawOffscreen ", 0), 0u) << lines.back();
    // The inch numbers 1 to 7 in Helvetica 10 point (0 and 8 sit on the end blocks' edges).
    const long numbers = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("DrawTextInRect ", 0) == 0 && line.find("font \"Helvetica\" 10 ") != std::string::npos;
    });
    EXPECT_EQ(numbers, 7);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("DrawTextInRect \"3\" {289,", 0) == 0; }),
              lines.end());
}

TEST_F(SVRulerDrawingTest, DefaultTabMarksOnlyWithAPositiveSpacing) {
    struct Case {
        double spacing;
        long marks;
    };
    // Right of the left indent (1 in), left of the right indent (7.5 in), right of every tab.
    const Case cases[] = {{0.5, 12}, {0.0, 0}, {-1.0, 0}};
    for (const Case& c : cases) {
        client.defaultSpacing = c.spacing;
        EXPECT_EQ(DefaultMarks(DrawAll()), c.marks) << c.spacing;
    }
    // A spacing far below a pixel ends too.
    client.defaultSpacing = 1e-12;
    EXPECT_LE(DefaultMarks(DrawAll()), 850);
    client.defaultSpacing = 0.5;
    client.state.stops = {SVTabStop(360, 1, true)};
    ruler.SetNeedsFullRefresh();
    EXPECT_EQ(DefaultMarks(DrawAll()), 4) << "right of the tab at 5 in";
}

TEST_F(SVRulerDrawingTest, AClientWhoseTextIsGoneDrawsNothing) {
    client.scale = 0;
    client.defaultSpacing = 0.0;
    EXPECT_TRUE(DrawAll().empty());
}

TEST_F(SVRulerDrawingTest, TinyScalesAndHugePagesStayBounded) {
    client.scale = 50; // 4 pixels per inch: less than a pixel per eighth
    const auto small = DrawAll();
    EXPECT_GT(CountStarting(small, "DrawLine "), 0);
    client.scale = 1000;
    client.pageRect.width = 2000000000;
    const auto huge = DrawAll();
    // Only the ticks of the 900 pixels drawn: 100 eighths and a few.
    EXPECT_LT(CountStarting(huge, "DrawLine "), 400);
}

TEST_F(SVRulerDrawingTest, NothingWithoutAClient) {
    ruler.SetClient(nullptr, true);
    EXPECT_TRUE(DrawAll().empty());
}

} // namespace
