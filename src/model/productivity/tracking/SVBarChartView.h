#pragma once

#include "core/geometry/SVGenericRect.h"

#include <map>
#include <memory>
#include <vector>

class SVBarChartData;
class SVGraphics;

// The bar chart of the writing statistics for one paint: pages of bars laid out right to left
// from the newest page (index 0) at the plot's right edge, sections opened by dashed lines and
// labelled with their first bar's hour, weekday, day or month, horizontal grid lines with the Y
// values in the right-hand strip, and the dashed goal line. The chart rectangle is the whole
// visible chart (the view's viewport); the scroll offset is how far it is scrolled back from the
// newest end. The plain pass collects the bars whose centres lie in view (GetVisibleData); a
// rescaling pass fits the Y step to the largest of them first.
class SVBarChartView {
public:
    static constexpr int kBottomMargin = 34;
    static constexpr int kRightMargin = 40;
    static constexpr int kTopMargin = 24;
    static constexpr int kLabelSize = 12;

    SVBarChartView();
    virtual ~SVBarChartView();

    virtual void SetChartData(const std::map<int, std::shared_ptr<SVBarChartData>>& pages);
    virtual void SetChartRect(const SVGenericRect<int>& rect, int barsPerSection, float sectionsPerPage);
    virtual void SetScrollOffset(double offset) { mScrollOffset = offset; }
    virtual void SetYAxisScale(int step, int unit);
    // The step; the unit of the visible bars when there are any.
    virtual int GetYAxisScale(int& unit) const;
    virtual void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect, bool rescale, float axisMaximum, float goal);
    virtual int GetPageWidth() const;
    virtual std::shared_ptr<SVBarChartData> GetVisibleData() const { return mVisibleData; }
    // The value between two grid lines for an axis that holds the largest value: 3 gives 1, 10
    // gives 5, 90 gives 30, 250 gives 100, 400 gives 200.
    virtual int ComputeYAxisStep(float largest) const;

    // The horizontal distance of n pages; with a fractional number of sections per page the
    // pages alternate between the whole sections around it.
    int GetPageOffset(int pages) const;
    const SVGenericRect<int>& GetPlotRect() const { return mPlotRect; }
    const std::vector<int>& GetSectionLineXs() const { return mSectionLineXs; }
    const std::vector<int>& GetGridLineYs() const { return mGridLineYs; }
    int GetBaselineY() const { return mBaselineY; }
    int GetSectionWidth() const { return mSectionWidth; }
    double GetPixelsPerUnit() const { return mPixelsPerUnit; }

private:
    void DrawGrid(SVGraphics& graphics, const SVGenericRect<int>& rect);
    void DrawBars(SVGraphics& graphics, bool rescale, float axisMaximum);
    void DrawXAxisLabels(SVGraphics& graphics);
    void DrawYAxisLabels(SVGraphics& graphics);
    void DrawGoalLine(SVGraphics& graphics, float goal);
    int ScrollPixels() const { return static_cast<int>(mScrollOffset); }

    std::map<int, std::shared_ptr<SVBarChartData>> mPages;
    SVGenericRect<int> mPlotRect;
    SVGenericRect<int> mViewRect;
    double mScrollOffset = 0.0;
    int mSectionWidth = 0;
    int mGridSpacing = 0;
    int mBaselineY = 0;
    float mGridDivisions = 4.0f;
    float mSectionsPerPage = 4.0f;
    int mBarsPerSection = 1;
    int mBarsPerPage = 1;
    std::vector<int> mSectionLineXs;
    std::vector<int> mGridLineYs;
    int mYAxisStep = 5;
    std::shared_ptr<SVBarChartData> mVisibleData;
    double mPixelsPerUnit = 0.0;
    int mYAxisUnit = 0;
};
