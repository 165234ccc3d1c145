/*
 * Paints a bar chart in two layers: grid, bars and X labels go to an offscreen bitmap in scrolled
 * coordinates, then the Y labels and the goal line go unscrolled onto the target. SetChartRect
 * derives the section width, grid spacing and baseline that the drawing steps share, so it has to
 * run before Draw. DrawGrid records the line positions, DrawBars places the bars by them and fixes
 * the vertical scale, and the label and goal steps read the results. A plain pass leaves the bars
 * in view in mVisibleData, which a rescaling pass on the same object then reads.
 */
#include "model/productivity/tracking/SVBarChartView.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/strings/SVDateTime.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/productivity/tracking/SVBarChartData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

const SVColor kWhite(65535, 65535, 65535);
const SVColor kGrey(52000, 52000, 52000);
const SVColor kBlue(25443, 42919, 61423);
const SVColor kGoal(0x1414, 0x8C8C, 0x0000);

// The pens and brushes, made once.
struct ChartInk {
    SVPen background{1, 1, kWhite, SVPen::kSolid};
    SVBrush backgroundBrush{kWhite, 0};
    SVPen grid{1, 1, kGrey, SVPen::kSolid};
    SVPen section{1, 1, kGrey, SVPen::kDashed};
    SVPen bar{1, 1, kBlue, SVPen::kSolid};
    SVBrush barBrush{kBlue, 0};
    SVPen goal{2, 2, kGoal, SVPen::kDashed};
    ChartInk() {
        section.SetDashes({2.0, 6.0}, 0.0);
        goal.SetDashes({3.0, 3.0}, 0.0);
    }
};

const ChartInk& Ink() {
    static const ChartInk ink;
    return ink;
}

SVFontSpec MakeLabelFont(int size) {
    return SVFontSpec("Helvetica", size, SVFontSpec::kBold, kGrey, kWhite, 0, 0, 0, 0, 0, 0, 0, "");
}

int Round(double value) { return static_cast<int>(std::lround(value)); }

// A view smaller than its margins yields negative sizes, which are flipped to the same area with a
// positive size: x 10 with width -10 becomes x 0 with width 10.
SVGenericRect<int> Normalised(const SVGenericRect<int>& rect) {
    SVGenericRect<int> out = rect;
    if (out.width < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    if (out.height < 0) {
        out.y += out.height;
        out.height = -out.height;
    }
    return out;
}

// The bar's label: its hour, weekday, day of the month or month initial. Dates are local seconds,
// so they are broken down as UTC and named in English whatever the process locale.
std::string LabelOf(const SVBarChartEntry& bar, int xAxisType) {
    static const std::array<const char*, 7> weekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // bar.x holds the hour or the month for those two charts, but for daily bars it is a time in
    // seconds rounded to a float, so the weekday and the day come from bar.date.
    switch (xAxisType) {
    case 0:
        return sv::FormatHour12(static_cast<int>(bar.x));
    case 1:
        return weekdays[static_cast<std::size_t>(sv::BreakDownTime(bar.date).tm_wday % 7)];
    case 2:
        return std::to_string(sv::BreakDownTime(bar.date).tm_mday);
    case 3:
        return sv::MonthInitial(static_cast<int>(bar.x));
    default:
        return {};
    }
}

// Any other unit gives null, and DrawYAxisLabels then writes the number 0 on the bottom line
// instead of a word.
const char* UnitWord(int unit) {
    switch (unit) {
    case 1:
        return "Words";
    case 2:
        return "Pages";
    case 3:
        return "Min.";
    case 4:
        return "Hours";
    default:
        return nullptr;
    }
}

} // namespace

SVBarChartView::SVBarChartView() = default;

SVBarChartView::~SVBarChartView() = default;

void SVBarChartView::SetChartData(const std::map<int, std::shared_ptr<SVBarChartData>>& pages) {
    if (&pages != &mPages)
        mPages = pages;
}

void SVBarChartView::SetChartRect(const SVGenericRect<int>& rect, int barsPerSection, float sectionsPerPage) {
    mSectionsPerPage = sectionsPerPage;
    // DrawBars and DrawXAxisLabels divide by this count, so it must not be 0.
    mBarsPerSection = std::max(1, barsPerSection);
    mViewRect = Normalised(rect);
    mPlotRect = Normalised({rect.x, rect.y + kTopMargin, rect.width - kRightMargin, rect.height - kBottomMargin - kTopMargin});
    // A width of 0 makes DrawGrid record no section lines, and without them no bars or X labels
    // are drawn.
    mSectionWidth = sectionsPerPage > 0.0f ? static_cast<int>(mPlotRect.width / sectionsPerPage) : 0;
    mGridSpacing = static_cast<int>((mPlotRect.height - kBottomMargin) / mGridDivisions);
    mBarsPerPage = static_cast<int>(mBarsPerSection * sectionsPerPage);
    // Bars stand on the plot's foot until the grid has been drawn.
    mBaselineY = mPlotRect.y + mPlotRect.height - kBottomMargin;
}

void SVBarChartView::SetYAxisScale(int step, int unit) {
    mYAxisStep = step;
    mYAxisUnit = unit;
}

// unit is written only once visible data exists, so the caller has to give it a value first.
int SVBarChartView::GetYAxisScale(int& unit) const {
    if (mVisibleData)
        unit = mVisibleData->GetYUnit();
    return mYAxisStep;
}

// Uses the truncated section width, so it can fall short of the plot: 88 * 4.5 = 396 in a plot of
// 400.
int SVBarChartView::GetPageWidth() const { return static_cast<int>(mSectionWidth * mSectionsPerPage); }

int SVBarChartView::GetPageOffset(int pages) const {
    const float sections = mSectionsPerPage;
    const int width = mSectionWidth;
    const float fraction = sections - std::floor(sections);
    if (fraction == 0.0f)
        return static_cast<int>(width * sections * pages);
    // With 4.5 sections of 88 pixels, one page gives 44 + 396 = 440, five whole sections, and two
    // give 44 + 44 + 792 = 880, ten.
    const double half = pages * 0.5;
    const double a = pages % 2 == 0 ? std::ceil(half) : std::floor(half);
    const double b = pages % 2 == 0 ? std::floor(half) : std::ceil(half);
    return static_cast<int>(b * (1.0 - fraction) * width +
                            static_cast<int>(a * fraction * width + static_cast<int>(width * sections * pages)));
}

// Goes to the next multiple of four times the value's power of ten, past the value itself, and
// splits it into the four grid intervals. 250 has the unit 400, so the range is 400 and the step
// 100; 400 is already a multiple and moves on to 800, step 200.
int SVBarChartView::ComputeYAxisStep(float largest) const {
    const int x = static_cast<int>(std::ceil(largest));
    if (x <= 0)
        return mYAxisStep;
    const int divisions = static_cast<int>(mGridDivisions);
    const int power = static_cast<int>(std::pow(10.0, static_cast<int>(std::log10(x))));
    const int unit = static_cast<int>(power * mGridDivisions);
    int e = static_cast<int>((unit - x % unit) + largest);
    // Halves a range more than twice too tall if the half still splits into whole steps: 10 first
    // gets 40, and as 20 divides by 4 the range becomes 20 and the step 5.
    if (x < e / 2 && (e / 2) % divisions == 0)
        e = static_cast<int>(e * 0.5);
    if (x < 40)
        e = std::min(e, 40);
    return static_cast<int>(e / mGridDivisions);
}

void SVBarChartView::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect, bool rescale, float axisMaximum,
                          float goal) {
    if (rect.width == 0 && rect.height == 0)
        return;
    // Page 0 keeps its place at the plot's right edge and older pages lie at smaller x, so
    // scrolling back moves the source rectangle left.
    const SVGenericRect<int> scrolled{rect.x - ScrollPixels(), rect.y, rect.width, rect.height};
    std::unique_ptr<SVGraphics> offscreen = SVGraphics::CreateOffscreen(scrolled);
    if (!offscreen)
        return;
    // The bitmap's first pixel shows the scrolled rectangle's corner.
    offscreen->OffsetOrigin({ScrollPixels() - rect.x, -rect.y});
    // The order matters: DrawGrid refills the line positions and the baseline the next two steps
    // use, and DrawXAxisLabels paints its background over the strip below the plot before writing.
    DrawGrid(*offscreen, rect);
    DrawBars(*offscreen, rescale, axisMaximum);
    DrawXAxisLabels(*offscreen);
    graphics.DrawOffscreen(*offscreen, scrolled, rect);
    // The label strip also covers bars of a newer page that run past the plot's right edge.
    DrawYAxisLabels(graphics);
    DrawGoalLine(graphics, goal);
}

void SVBarChartView::DrawGrid(SVGraphics& graphics, const SVGenericRect<int>& rect) {
    const ChartInk& ink = Ink();
    graphics.DrawRect({mViewRect.x - ScrollPixels(), mViewRect.y, mViewRect.width, mViewRect.height}, ink.background,
                      ink.backgroundBrush);
    mSectionLineXs.clear();
    mGridLineYs.clear();
    const float fraction = mSectionsPerPage - std::floor(mSectionsPerPage);
    const int acceptedLeft = rect.x + static_cast<int>(fraction * mSectionWidth);
    const int acceptedRight = rect.x + rect.width;
    const int plotRight = mPlotRect.x + mPlotRect.width;
    const int top = std::max(mPlotRect.y, rect.y);
    const int bottom = std::min(mPlotRect.y + mPlotRect.height, rect.y + rect.height);
    const int onePage = GetPageOffset(1);
    const int page = onePage > 0 ? static_cast<int>(mScrollOffset / onePage) : 0;
    // A spacing of 0 would never pass the edge, so that direction counts as finished from the
    // start and the loop can end.
    bool verticalDone = mSectionWidth <= 0;
    bool horizontalDone = mGridSpacing <= 0;
    for (int step = 0; !verticalDone || !horizontalDone; ++step) {
        if (!verticalDone) {
            const int x = Round(plotRight - static_cast<double>(step) * mSectionWidth);
            if (x < mViewRect.x) {
                verticalDone = true;
            } else if (x < acceptedLeft || x >= acceptedRight || top < rect.y || top >= rect.y + rect.height) {
                // A line outside the given rectangle ends the whole grid. If it is the first one,
                // mSectionLineXs stays empty and neither bars nor X labels are drawn.
                return;
            } else {
                // Found right to left but stored left to right, so back() is the plot's right edge
                // and DrawXAxisLabels can index sections from the left.
                mSectionLineXs.insert(mSectionLineXs.begin(), x);
                for (const int shift : {GetPageOffset(page), GetPageOffset(page + 1)})
                    graphics.DrawLine({x - shift, top}, {x - shift, bottom}, ink.section);
            }
        }
        if (!horizontalDone) {
            const int y = Round(top + static_cast<double>(step) * mGridSpacing);
            if (y > bottom) {
                horizontalDone = true;
            } else {
                graphics.DrawLine({mViewRect.x - ScrollPixels(), y}, {plotRight, y}, ink.grid);
                mGridLineYs.push_back(y);
                // The last line that fits is the baseline: with top 24, spacing 50 and bottom 258
                // that is 224, as 274 falls outside.
                if (Round(top + static_cast<double>(step + 1) * mGridSpacing) > bottom)
                    mBaselineY = y;
            }
        }
    }
}

void SVBarChartView::DrawBars(SVGraphics& graphics, bool rescale, float axisMaximum) {
    if (mPages.empty() || mSectionLineXs.empty())
        return;
    // The plain pass collects afresh; the rescaling pass keeps the last collection because it
    // reads the unit from it.
    if (!rescale)
        mVisibleData = std::make_shared<SVBarChartData>();
    const int pageWidth = GetPageWidth();
    const int current = pageWidth > 0 ? static_cast<int>(mScrollOffset / pageWidth) : 0;
    const int n = mBarsPerSection;
    const int width = mSectionWidth;
    // For a section of 88 with 7 bars the gap is 3, the bar (88 - 8 * 3) / 7 = 9 wide, and the 7
    // pixels left over are split into margins of 3.5.
    const int gap = static_cast<int>(std::ceil(width * (n == 1 ? 0.1 : 0.2) / n));
    const int barWidth = (width - (n + 1) * gap) / n;
    const double margin = (width - n * barWidth - (n - 1) * gap) * 0.5;
    const int right = mSectionLineXs.back();
    if (rescale && std::ceil(axisMaximum) != 0.0f)
        mYAxisStep = ComputeYAxisStep(std::ceil(axisMaximum));
    float top = mYAxisStep * mGridDivisions;
    // An hourly chart in minutes has a fixed axis, four steps of 15 up to 60, whatever the
    // maximum.
    if (mVisibleData && mVisibleData->GetXAxisType() == 0 && mVisibleData->GetYUnit() == 3 && mGridDivisions == 4.0f) {
        mYAxisStep = 15;
        top = 60.0f;
    }
    // With a spacing of 50 and a step of 100, 200 pixels stand for 400, so a unit takes 0.5 pixel
    // and taller bars are cut at 200.
    mPixelsPerUnit = top > 0.0f ? mGridSpacing * mGridDivisions / top : 0.0;
    const int maxHeight = static_cast<int>(mGridDivisions * mPixelsPerUnit * mYAxisStep);
    const int plotLeft = mPlotRect.x - ScrollPixels();
    const ChartInk& ink = Ink();
    for (int index = current - 1; index <= current + 1; ++index) {
        const auto found = mPages.find(index);
        if (found == mPages.end() || !found->second || found->second->GetBars().empty())
            continue;
        const SVBarChartData& page = *found->second;
        const std::vector<SVBarChartEntry>& bars = page.GetBars();
        const int count = static_cast<int>(bars.size());
        for (int i = count - 1; i >= 0; --i) {
            const SVBarChartEntry& bar = bars[static_cast<std::size_t>(i)];
            // -1 marks a display value that was not set. The raw value then counts, and on an hour
            // axis the rescaling pass turns it from minutes into hours.
            float value = bar.displayValue != -1.0f ? bar.displayValue : bar.value;
            if (rescale && mVisibleData && mVisibleData->GetYUnit() == 4 && bar.displayValue == -1.0f)
                value /= 60.0f;
            const int height = std::min(static_cast<int>(std::ceil(value * mPixelsPerUnit)), maxHeight);
            // Counts back from the newest bar across pages, so bars have to be stored oldest
            // first. With 31 bars a page and 7 a section, the newest bar of page 1 has position
            // 31: four sections and three bars in.
            const int position = mBarsPerPage * index + (count - 1 - i);
            const int q = position / n;
            const int r = position % n;
            const SVGenericRect<int> box{Round(right - (q * width + r * (barWidth + gap) + static_cast<int>(margin) + barWidth)),
                                         mBaselineY - height, barWidth, height};
            if (!rescale && mPlotRect.height >= 1) {
                const double centre = box.x + barWidth / 2.0;
                // Bars of value 0 are collected here as well, although they are not drawn below.
                if (centre >= plotLeft && centre < plotLeft + mPlotRect.width) {
                    mVisibleData->SetYUnit(page.GetYUnit());
                    mVisibleData->AppendBars({bar});
                    if (value > mVisibleData->GetMaxValue())
                        mVisibleData->SetMaxValue(value);
                }
            }
            if (value != 0.0f)
                graphics.DrawRect(box, ink.bar, ink.barBrush);
        }
    }
}

void SVBarChartView::DrawXAxisLabels(SVGraphics& graphics) {
    if (mSectionLineXs.empty())
        return;
    const ChartInk& ink = Ink();
    const int plotBottom = mPlotRect.y + mPlotRect.height;
    graphics.DrawRect({mViewRect.x - ScrollPixels(), plotBottom, mViewRect.width, mViewRect.y + mViewRect.height - plotBottom},
                      ink.background, ink.backgroundBrush);
    const SVFontSpec font = MakeLabelFont(kLabelSize);
    const int n = mBarsPerSection;
    const int right = mSectionLineXs.back();
    for (const auto& [index, page] : mPages) {
        if (!page)
            continue;
        const std::vector<SVBarChartEntry>& bars = page->GetBars();
        const int count = static_cast<int>(bars.size());
        for (int i = (mBarsPerPage * index) % n - n + count; i >= 0 && i < count; i -= n) {
            int x = 0;
            if (index == 0) {
                const std::size_t line = static_cast<std::size_t>(i / n);
                if (line >= mSectionLineXs.size())
                    continue;
                x = mSectionLineXs[line];
            } else {
                x = right - ((mBarsPerPage * index - i + count) / n) * mSectionWidth;
            }
            graphics.DrawText(LabelOf(bars[static_cast<std::size_t>(i)], page->GetXAxisType()),
                              {x + kLabelSize / 2, plotBottom - 2 * (kLabelSize / 2)}, font, false);
        }
    }
}

void SVBarChartView::DrawYAxisLabels(SVGraphics& graphics) {
    const ChartInk& ink = Ink();
    const int plotRight = mPlotRect.x + mPlotRect.width;
    graphics.DrawRect({plotRight + 1, mViewRect.y, mViewRect.x + mViewRect.width - plotRight - 1, mViewRect.height},
                      ink.background, ink.backgroundBrush);
    const SVFontSpec font = MakeLabelFont(kLabelSize);
    const SVFontSpec unitFont = MakeLabelFont(kLabelSize - 1);
    const int unit = mVisibleData && !mVisibleData->GetBars().empty() ? mVisibleData->GetYUnit() : mYAxisUnit;
    const int lines = static_cast<int>(mGridLineYs.size());
    for (int i = 0; i < lines; ++i) {
        const int y = mGridLineYs[static_cast<std::size_t>(i)];
        // The bottom line carries the unit in place of its 0. Five lines with a step of 100 read
        // 400, 300, 200, 100 and the word.
        const char* word = i == lines - 1 ? UnitWord(unit) : nullptr;
        if (word)
            graphics.DrawText(word, {plotRight + 4, y - kLabelSize / 2}, unitFont, false);
        else
            graphics.DrawText(sv::FormatGroupedNumber(2, static_cast<double>(mYAxisStep) * (lines - 1 - i)),
                              {plotRight + 4, y - kLabelSize / 2}, font, false);
    }
}

void SVBarChartView::DrawGoalLine(SVGraphics& graphics, float goal) {
    if (goal <= 0.0f)
        return;
    // goal has to be in the unit of the axis, and the scale is the one DrawBars last set: with a
    // baseline of 224 and 0.5 pixel per unit, a goal of 250 lies at y 99.
    const int y = static_cast<int>(mBaselineY - goal * mPixelsPerUnit);
    graphics.DrawLine({mPlotRect.x, y}, {mPlotRect.x + mPlotRect.width, y}, Ink().goal);
}
