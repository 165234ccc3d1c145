// The bar chart drawn into recording graphics: bars where their values put them, the grid, the
// dashed section and goal lines, and labels named from the bars' own dates in any time zone.
#include "model/productivity/tracking/SVBarChartView.h"

#include "core/graphics/SVGraphics.h"
#include "model/productivity/tracking/SVBarChartData.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/scoped/SVScopedTimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kChartMonday = 1709510400; // 2024-03-04 00:00 as local seconds
constexpr std::int64_t kChartDay = 86400;

// A week of pages in pages per day, Monday to Sunday.
std::shared_ptr<SVBarChartData> Week(const std::vector<float>& values) {
    auto page = std::make_shared<SVBarChartData>();
    std::vector<SVBarChartEntry> bars;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t date = kChartMonday + static_cast<std::int64_t>(i) * kChartDay;
        bars.emplace_back(date, static_cast<float>(date), values[i]);
    }
    page->AppendBars(bars);
    page->SetXAxisType(1);
    page->SetYUnit(2);
    page->SetMaxValue(*std::max_element(values.begin(), values.end()));
    return page;
}

std::vector<std::string> Lines(const SVHeadlessGraphicsFactory& factory, const std::string& start) {
    std::vector<std::string> lines;
    for (const std::string& line : factory.GetLog())
        if (line.rfind(start, 0) == 0)
            lines.push_back(line.substr(0, line.find(" pen ") == std::string::npos ? line.find(" font ") : line.find(" pen ")));
    return lines;
}

bool Has(const SVHeadlessGraphicsFactory& factory, const std::string& part) {
    return std::any_of(factory.GetLog().begin(), factory.GetLog().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A week chart 740 by 300: the plot 700 wide from y 24 to 266, sections of 100, grid lines 52 apart.
struct WeekChart {
    explicit WeekChart(const std::vector<float>& values) {
        pages[0] = Week(values);
        view.SetScrollOffset(0);
        view.SetChartData(pages);
        view.SetChartRect({0, 0, 740, 300}, 1, 7.0f);
        view.SetYAxisScale(5, 2);
    }
    std::map<int, std::shared_ptr<SVBarChartData>> pages;
    SVBarChartView view;
};

} // namespace

TEST(BarChartViewTest, BarsStandOnTheBaselineAsTallAsTheirValuesWithGridGoalAndLabels) {
    SVScopedGraphicsFactory factory;
    WeekChart chart({0, 1, 2, 3, 4, 5, 30});
    SVGraphics target;
    chart.view.Draw(target, {0, 0, 740, 300}, false, 0, 10);
    EXPECT_EQ(chart.view.GetGridLineYs(), (std::vector<int>{24, 76, 128, 180, 232}));
    EXPECT_EQ(chart.view.GetBaselineY(), 232);
    EXPECT_EQ(chart.view.GetSectionLineXs(), (std::vector<int>{0, 100, 200, 300, 400, 500, 600, 700}));
    // Step 5 over four lines: 10.4 pixels a page, heights rounded up. Sunday's 30 pages are cut
    // at the top line (four steps: 207.99 pixels); a Monday of 0 draws nothing.
    EXPECT_EQ(Lines(*factory, "DrawRect {"),
              (std::vector<std::string>{"DrawRect {0,0,740,300}", "DrawRect {610,25,80,207}", "DrawRect {510,180,80,52}",
                                        "DrawRect {410,190,80,42}", "DrawRect {310,200,80,32}",
                                        "DrawRect {210,211,80,21}", "DrawRect {110,221,80,11}",
                                        "DrawRect {0,266,740,34}", "DrawRect {701,0,39,300}"}));
    EXPECT_TRUE(Has(*factory, "DrawLine (100,24) (100,266) pen 1x1 rgb(52000,52000,52000) style 1 dashes 2 6"));
    EXPECT_TRUE(Has(*factory, "DrawLine (0,128) (700,128) pen 2x2 rgb(5140,35980,0) style 1 dashes 3 3"));
    const std::vector<std::string> texts = Lines(*factory, "DrawText ");
    // Labels newest first, each just right of the line that opens its section.
    EXPECT_EQ(texts, (std::vector<std::string>{"DrawText \"Sun\" (606,254)", "DrawText \"Sat\" (506,254)",
                                               "DrawText \"Fri\" (406,254)", "DrawText \"Thu\" (306,254)",
                                               "DrawText \"Wed\" (206,254)", "DrawText \"Tue\" (106,254)",
                                               "DrawText \"Mon\" (6,254)", "DrawText \"20\" (704,18)",
                                               "DrawText \"15\" (704,70)", "DrawText \"10\" (704,122)",
                                               "DrawText \"5\" (704,174)", "DrawText \"Pages\" (704,226)"}));
    EXPECT_TRUE(Has(*factory, "font \"Helvetica\" 12 0x1"));
    // Every bar lies in view, the 0 too.
    ASSERT_NE(chart.view.GetVisibleData(), nullptr);
    EXPECT_EQ(chart.view.GetVisibleData()->GetBars().size(), 7u);
    EXPECT_EQ(chart.view.GetVisibleData()->GetMaxValue(), 30.0f);
}

TEST(BarChartViewTest, WeekdayLabelsComeFromTheBarsDatesWestAndEastOfUTC) {
    for (const char* zone : {"America/Los_Angeles", "Asia/Tokyo"}) {
        SVScopedTimeZone timeZone(zone);
        SVScopedGraphicsFactory factory;
        WeekChart chart({1, 1, 1, 1, 1, 1, 1});
        SVGraphics target;
        chart.view.Draw(target, {0, 0, 740, 300}, false, 0, 0);
        const std::vector<std::string> texts = Lines(*factory, "DrawText ");
        ASSERT_GE(texts.size(), 7u) << zone;
        EXPECT_EQ(texts[0], "DrawText \"Sun\" (606,254)") << zone;
        EXPECT_EQ(texts[6], "DrawText \"Mon\" (6,254)") << zone;
        EXPECT_FALSE(Has(*factory, "pen 2x2")) << zone; // no goal, no goal line
    }
}

TEST(BarChartViewTest, ARescalingPassFitsTheStepAndAZeroRectangleDrawsNothing) {
    SVScopedGraphicsFactory factory;
    WeekChart chart({0, 1, 2, 3, 4, 5, 90});
    SVGraphics target;
    chart.view.Draw(target, {0, 0, 740, 300}, false, 0, 0);
    factory->ClearLog();
    chart.view.Draw(target, {0, 0, 740, 300}, true, 90, 0);
    int unit = 0;
    EXPECT_EQ(chart.view.GetYAxisScale(unit), 30);
    EXPECT_EQ(unit, 2);
    EXPECT_TRUE(Has(*factory, "DrawText \"120\" (704,18)"));
    // A largest value whose ceiling is 0 keeps the step.
    chart.view.Draw(target, {0, 0, 740, 300}, true, 0, 0);
    EXPECT_EQ(chart.view.GetYAxisScale(unit), 30);
    const auto visible = chart.view.GetVisibleData();
    factory->ClearLog();
    chart.view.Draw(target, {0, 0, 0, 0}, false, 0, 0);
    EXPECT_TRUE(factory->GetLog().empty());
    EXPECT_EQ(chart.view.GetVisibleData(), visible);
}

TEST(BarChartViewTest, AxisStepsAndPageOffsetsFollowTheirRules) {
    SVBarChartView view;
    for (const auto& [largest, step] : std::vector<std::pair<float, int>>{{3, 1}, {10, 5}, {90, 30}, {250, 100}, {400, 200}})
        EXPECT_EQ(view.ComputeYAxisStep(largest), step) << largest;
    view.SetChartRect({0, 0, 940, 300}, 7, 4.5f); // sections of 200
    EXPECT_EQ(view.GetPageOffset(1), 1000);
    EXPECT_EQ(view.GetPageOffset(2), 2000);
    view.SetChartRect({0, 0, 890, 300}, 7, 4.25f); // sections of 200
    EXPECT_EQ(view.GetPageOffset(1), 1000);
    EXPECT_EQ(view.GetPageOffset(2), 1900);
}
