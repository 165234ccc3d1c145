// The writing-statistics window over a seeded productivity file, as the writer meets it: the
// chart's pixels where the bars' values put them, spans and metrics switched by clicks, the chart
// scrolled back to the first day, goals set in the goals sheet, the report and a screenshot
// exported from the export sheet.
#include "ui/productivity/SCProductivityWindowController.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"
#include "core/files/SVFileSpec.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"
#include "support/productivity/ProductivityFixture.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/productivity/SCBarChartScrollView.h"
#include "ui/productivity/SCProductivityDashboardController.h"
#include "ui/productivity/SCProductivityGoalsWindowController.h"
#include "ui/productivity/SCProductivitySheets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "support/SVQtTry.h"

namespace {

using producttest::TrackingFixture;

constexpr std::int64_t kNow = 1709546400; // 2024-03-04 10:00 UTC, a Monday
// Midnight UTC of the same day, 36000 seconds or ten hours before kNow.
constexpr std::int64_t kToday = 1709510400;

// The report's save panel: the file the test chose.
class ChosenFile : public SVGenericSaveAsDialog {
public:
    explicit ChosenFile(std::string path) : mPath(std::move(path)) {}
    // Answers as if the writer had confirmed at once, so no panel opens and the test does not
    // block.
    bool Run() override { return true; }
    SVFileSpec GetFileSpec() const override { return SVFileSpec(mPath); }
    SVFileSpec GetFileSpec(const std::string& extension) const override { return SVFileSpec(PathWithExtension(mPath, extension)); }

private:
    std::string mPath;
};

// Installed in place of the program's dialogs, it ignores the arguments it is given and returns a
// new panel that always answers with the path chosen by the test.
class ChosenFileDialogs : public SVCommonDialogFactory {
public:
    explicit ChosenFileDialogs(std::string path) : mPath(std::move(path)) {}
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string&, const std::string&) override {
        return std::make_unique<ChosenFile>(mPath);
    }

private:
    std::string mPath;
};

// Compares red with 99 and blue with 239, each up to 7 off, so that slight differences in
// rendering pass. Green is not looked at.
bool IsBarBlue(const QColor& color) { return std::abs(color.red() - 99) < 8 && std::abs(color.blue() - 239) < 8; }

class ProductivityWindowTest : public TrackingFixture {
protected:
    // The file is seeded before the manager is first used, and the factory is installed before the
    // dashboard is shown, so the manager finds both ready. The plan runs for 59 days from 5
    // January to 3 March 2024 and leaves today without seeded writing. Fatal assertions cannot be
    // used in a constructor, so a missing window is only noted here and each test asserts it again
    // before using the pointer.
    ProductivityWindowTest() : TrackingFixture(kNow) {
        sv::platform::InstallGraphics();
        sv::productivity::test::SeedPlan plan;
        plan.firstDay = kToday - 59 * sv::productivity::kSecondsPerDay;
        plan.days = 59; // up to yesterday
        EXPECT_TRUE(sv::productivity::test::SeedProductivityFile(database, plan));
        SVProductivityDashboardFactory::GetInstance(std::make_unique<SCProductivityDashboardFactory>());
        // Screenshot paths are collected instead of being opened on the desktop. The opener is
        // static and captures this fixture, so the destructor has to replace it.
        SCProductivityWindowController::SetScreenshotOpener([this](const std::string& path) { opened.push_back(path); });
        Manager();
        Post("App Session Started");
        Manager().ShowHideDashboard(0);
        auto dashboard = std::dynamic_pointer_cast<SCProductivityDashboardController>(Manager().GetDashboardController());
        window = dashboard ? dashboard->GetWindowController() : nullptr;
        EXPECT_NE(window, nullptr);
        if (window)
            (void)QTest::qWaitForWindowExposed(window->GetWindow());
    }
    // The dashboard is hidden first, and the deletions Qt has queued are then carried out at once,
    // while the fixture still exists. After that the process-wide opener and factories are put
    // back for the next test.
    ~ProductivityWindowTest() override {
        Manager().ShowHideDashboard(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SCProductivityWindowController::SetScreenshotOpener({});
        SVProductivityDashboardFactory::GetInstance(std::make_unique<SVProductivityDashboardFactory>());
        SVCommonDialogFactory::Reset();
    }

    // Presses the real button with that id and lets pending events run, so the window has reacted
    // before the caller looks at it.
    void Click(QButtonGroup* group, int id) {
        QTest::mouseClick(group->button(id), Qt::LeftButton);
        QTest::qWait(0);
    }
    // The chart as the writer sees it.
    QImage Chart() const { return window->GetChartScrollView()->viewport()->grab().toImage(); }

    // Not owned: it comes from the dashboard controller and is null if the dashboard is of another
    // type.
    SCProductivityWindowController* window = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(ProductivityWindowTest, TheWeekChartDrawsEachDaysBarAsTallAsItsPages) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetValueTypeLabel()->text(), "TOTAL");
    EXPECT_EQ(window->GetMetricControl()->checkedId(), 1);
    Click(window->GetTimeSpanControl(), 1);
    EXPECT_EQ(window->GetValueTypeLabel()->text(), "AVERAGE");
    // The figures and the chart are read only after the scroll timer has stopped; before that they
    // may still be on the way to the new span.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsScrollTimerActive(), 5000);

    SVProductivityDashboardController& model = *Manager().GetDashboardController();
    // The expected pages are worked out from the database by a separate reference, so the chart is
    // not measured against its own model. The model supplies only the step of the Y axis.
    sv::productivity::test::ReferenceStatistics reference(database);
    const QImage chart = Chart();
    // Saves the grabbed chart to the path in this variable, for looking at a failure by eye.
    if (const char* dump = std::getenv("SCRIVORA_DUMP_CHART"))
        chart.save(dump);
    const int height = chart.height();
    const int plotWidth = chart.width() - 40;
    const int section = plotWidth / 7;
    // The plot begins 24 pixels from the top and is split into four equal steps. A chart 300 high
    // gives (300 - 92) / 4 = 52 a step and a baseline at 24 + 208 = 232. With a Y step of 2 pages,
    // one page is then 26 pixels tall.
    const int spacing = (height - 24 - 34 - 34) / 4;
    const int baseline = 24 + 4 * spacing;
    const double perPage = spacing * 4.0 / (model.GetYStep() * 4.0);
    // A tenth of the section, rounded up, stays free on either side of the bar: a section of 85
    // gives gaps of 9 and a bar 67 wide.
    const int gap = static_cast<int>(std::ceil(section * 0.1));
    const int barWidth = section - 2 * gap;
    const int margin = (section - barWidth) / 2;
    int drawn = 0;
    for (int back = 0; back < 7; ++back) {
        const double pages = reference.OnDay(sv::productivity::test::ReferenceStatistics::kPages,
                                             kToday - back * sv::productivity::kSecondsPerDay);
        // Days are counted from the right edge, with today at 0. With sections of 80 and a plot
        // 560 wide, the bar is 64 wide with margins of 8, so today's centre is 560 - 72 + 32 = 520
        // and yesterday's is 440.
        const int centre = plotWidth - (back * section + margin + barWidth) + barWidth / 2;
        // A bar taller than the plot is cut at its top, four steps above the baseline.
        const int bar = std::min(static_cast<int>(std::ceil(pages * perPage)), 4 * spacing);
        const QColor foot = chart.pixelColor(centre, baseline - 1);
        EXPECT_EQ(IsBarBlue(foot), bar > 1) << "day " << back << " pages " << pages;
        // Only bars over 3 pixels have room for a sample 2 pixels below their top. For a bar of 78
        // on a baseline of 232 the top is at 154, so 156 must be blue and 151 must not.
        if (bar > 3) {
            ++drawn;
            EXPECT_TRUE(IsBarBlue(chart.pixelColor(centre, baseline - bar + 2))) << "day " << back;
            // A bar that reaches the upper end of the plot, or nearly so, has no free plot left
            // above it to test.
            if (bar < 4 * spacing - 3) {
                EXPECT_FALSE(IsBarBlue(chart.pixelColor(centre, baseline - bar - 3))) << "day " << back;
            }
        }
    }
    // Without this the loop could pass on a week with no writing, where there is hardly a bar to
    // compare.
    EXPECT_GE(drawn, 3);
    EXPECT_NE(window->GetNumPagesLabel()->text(), "");
    EXPECT_TRUE(window->GetPagesUnitLabel()->text().endsWith("/ day"));
}

TEST_F(ProductivityWindowTest, ScrollingBackReachesTheFirstDayAndTheFiguresFollow) {
    ASSERT_NE(window, nullptr);
    Click(window->GetTimeSpanControl(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsScrollTimerActive(), 5000);
    const QString newest = window->GetMainDateLabel()->text();
    QScrollBar* bar = window->GetChartScrollView()->horizontalScrollBar();
    // The chart opens at its newest end, which is the scroll bar's maximum; 0 is the oldest.
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsScrollTimerActive(), 5000);
    EXPECT_NE(window->GetMainDateLabel()->text(), newest);
    // The first seeded day is in view at the oldest end.
    const auto [start, end] = Manager().GetDashboardController()->GetVisibleDates();
    // The view must start no later than 6 January, a day after the first seeded one, and end
    // before 24 January, so it cannot still be showing recent weeks.
    EXPECT_LE(start, kToday - 59 * sv::productivity::kSecondsPerDay + sv::productivity::kSecondsPerDay);
    EXPECT_LT(end, kToday - 40 * sv::productivity::kSecondsPerDay);
    // Hidden, the window follows its chart again once shown.
    window->GetWindow()->hide();
    // The bar moves from 0 to its maximum here and to the middle below. Both are real changes,
    // needed because a scroll bar reports nothing when set to the value it already has.
    bar->setValue(bar->maximum());
    EXPECT_FALSE(window->IsScrollTimerActive());
    window->GetWindow()->show();
    bar->setValue(bar->maximum() / 2);
    EXPECT_TRUE(window->IsScrollTimerActive());
}

TEST_F(ProductivityWindowTest, GoalsSetInTheSheetShowInTheGoalBoxAndOnTheChart) {
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->GetWindow()->findChild<QPushButton*>("setGoalsButton"), Qt::LeftButton);
    SCProductivityGoalsWindowController* sheet = window->GetGoalsSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetPageGoalFrequency()->currentText(), "Day");
    EXPECT_EQ(sheet->GetTimeGoalType()->currentText(), "Minutes");
    // With all goals empty there is nothing to confirm yet.
    EXPECT_FALSE(sheet->GetOKButton()->isEnabled());
    QTest::keyClicks(sheet->GetPageGoalField(), "2.5");
    QTest::keyClicks(sheet->GetWordGoalField(), "12.5"); // no decimals for words: "125"
    EXPECT_EQ(sheet->GetWordGoalField()->text(), "125");
    QTest::keyClicks(sheet->GetTimeGoalField(), "1.5");
    sheet->GetTimeGoalType()->setCurrentText("Hours");
    QTest::mouseClick(sheet->GetOKButton(), Qt::LeftButton);
    const auto goals = Manager().GetGoals();
    ASSERT_EQ(goals.size(), 3u);
    // Goals are keyed by metric: 0 for words, 1 for pages, 2 for time. Time is kept in seconds, so
    // 1.5 hours becomes 5400.
    EXPECT_EQ(goals.at(1)->GetGoalValue(), 2.5f);
    EXPECT_EQ(goals.at(0)->GetGoalValue(), 125.0f);
    EXPECT_EQ(goals.at(2)->GetGoalValue(), 5400.0f);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM productivity_goals WHERE EndDate IS NULL"), (std::vector<std::vector<std::string>>{{"3"}}));

    // Pages per day: the box names the goal; today has no writing, so it is not met.
    EXPECT_TRUE(window->GetGoalBox()->isVisible());
    EXPECT_EQ(window->GetGoalLabel()->text(), "Goal: 2.5 pages / day");
    EXPECT_EQ(window->GetGoalColor(), GoalColor::kFailed);
    // On the week span the daily goal is neutral and drawn as the dashed line.
    Click(window->GetTimeSpanControl(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsScrollTimerActive(), 5000);
    EXPECT_EQ(window->GetGoalColor(), GoalColor::kNeutral);
    const QImage chart = Chart();
    // The goal line is found by its colour: strong green with little red or blue. The search keeps
    // to the plot area, and more than 50 such pixels are asked for so that a few stray ones do not
    // pass as a line.
    int green = 0;
    for (int x = 0; x < chart.width() - 40; ++x)
        for (int y = 24; y < chart.height() - 34; ++y) {
            const QColor c = chart.pixelColor(x, y);
            green += c.green() > 120 && c.red() < 60 && c.blue() < 60;
        }
    EXPECT_GT(green, 50);
    Click(window->GetMetricControl(), 2);
    EXPECT_EQ(window->GetGoalLabel()->text(), "Goal: 1.5 hours / day");

    // Opened again: the sheet shows the goals; OK unchanged keeps every row.
    QTest::mouseClick(window->GetWindow()->findChild<QPushButton*>("setGoalsButton"), Qt::LeftButton);
    // Fetched again, since this click opens the sheet anew and the earlier pointer must not be
    // relied on.
    sheet = window->GetGoalsSheet();
    ASSERT_NE(sheet, nullptr);
    // The stored 5400 seconds come back as 1.5 hours, in the unit the writer picked, and not as 90
    // minutes.
    EXPECT_EQ(sheet->GetTimeGoalField()->text(), "1.5");
    EXPECT_EQ(sheet->GetTimeGoalType()->currentText(), "Hours");
    QTest::mouseClick(sheet->GetOKButton(), Qt::LeftButton);
    // This count has no EndDate condition, unlike the one above, so a goal that was ended and
    // replaced by an equal one would show up as a fourth row.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM productivity_goals"), (std::vector<std::vector<std::string>>{{"3"}}));
}

TEST_F(ProductivityWindowTest, TheExportSheetWritesTheReportAndScreenshotsTakeNewNames) {
    ASSERT_NE(window, nullptr);
    const std::string desktop = home.GetHome() + "/Desktop";
    // The screenshots are expected in this folder under the fixture's home, so it has to exist
    // before the first one is taken.
    std::filesystem::create_directories(desktop);
    const std::string report = home.GetHome() + "/report.csv";
    // Must be installed before the table is exported, since the export asks this factory for its
    // save panel.
    SVCommonDialogFactory::GetInstance(std::make_unique<ChosenFileDialogs>(report));
    QTest::mouseClick(window->GetWindow()->findChild<QPushButton*>("generateReportButton"), Qt::LeftButton);
    SCExportReportWindowController* sheet = window->GetExportSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetTweetButton()->isHidden());
    QTest::mouseClick(sheet->GetExportTableButton(), Qt::LeftButton);
    // Exporting the table leaves the sheet open, so the same sheet can go on to take the
    // screenshot; the screenshot closes it.
    EXPECT_TRUE(sheet->isVisible());
    std::ifstream csv(report);
    std::stringstream read;
    read << csv.rdbuf();
    const std::string text = read.str();
    // One line for each day is not demanded, only more than 40 from a file seeded over 59 days.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 40);

    QTest::mouseClick(sheet->GetScreenshotButton(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_FALSE(window->GetExportSheet() && window->GetExportSheet()->isVisible());
    QTest::mouseClick(window->GetWindow()->findChild<QPushButton*>("generateReportButton"), Qt::LeftButton);
    QTest::mouseClick(window->GetExportSheet()->GetScreenshotButton(), Qt::LeftButton);
    // Named after the metric and span on show. The second screenshot finds the first file there
    // and takes the next free number instead of writing over it.
    EXPECT_EQ(opened, (std::vector<std::string>{desktop + "/Writing Stats Pages-Day.png",
                                                desktop + "/Writing Stats Pages-Day (1).png"}));
    const QImage shot(QString::fromStdString(opened.front()));
    // The view's size is in logical pixels and the picture's in device pixels: a view of 600 by
    // 400 at a ratio of 2 must give 1200 by 800.
    EXPECT_EQ(shot.size(), window->GetScreenshotView()->size() * window->GetScreenshotView()->devicePixelRatio());
}

TEST_F(ProductivityWindowTest, TheSplashSheetHandsOverToTheGoalsSheetBeforeItEnds) {
    ASSERT_NE(window, nullptr);
    window->ShowSplashPage();
    SCProductivitySplashWindowController* splash = window->GetSplashSheet();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    bool goalsFirst = false;
    // Looks at the window at the very moment the splash ends. Checking after the click could not
    // show the order, as both steps would be over by then.
    QObject::connect(splash, &QDialog::finished, [&] { goalsFirst = window->GetGoalsSheet() != nullptr; });
    QTest::mouseClick(splash->GetSetGoalsButton(), Qt::LeftButton);
    EXPECT_TRUE(goalsFirst);
    ASSERT_NE(window->GetGoalsSheet(), nullptr);
    EXPECT_TRUE(window->GetGoalsSheet()->isVisible());
    EXPECT_FALSE(window->GetSplashSheet() && window->GetSplashSheet()->isVisible());
    // Cancel saves nothing.
    QTest::keyClicks(window->GetGoalsSheet()->GetPageGoalField(), "4");
    window->GetGoalsSheet()->OnCancel();
    // The 4 typed into the page goal must not reach the manager when the sheet is cancelled.
    EXPECT_TRUE(Manager().GetGoals().empty());
}
