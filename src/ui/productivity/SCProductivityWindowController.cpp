/*
 * Builds the statistics window by hand and keeps its chart, figures and goal box in step with what
 * the delegate answers. A choice of metric or span is handed to the delegate first, then the
 * figures are refreshed and the chart is laid out anew. Scrolling takes a cheaper path that
 * repaints the chart at once and leaves the labels to a timer. Button ids, delegate axis types,
 * name tables and goal keys share one numbering, 0 to 2 for metrics and 0 to 3 for spans.
 * Refreshing needs a visible window and a delegate, and does nothing otherwise.
 */
#include "ui/productivity/SCProductivityWindowController.h"

#include "model/productivity/sprints/SVDisplayHelpers.h"
#include "ui/productivity/SCAutoresizingTextField.h"
#include "ui/productivity/SCBarChartScrollView.h"
#include "ui/productivity/SCDisplayHelpers.h"
#include "ui/productivity/SCProductivityGoalsWindowController.h"
#include "ui/productivity/SCProductivityWCDelegate.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace {

constexpr const char* kMetricNames[] = {"words", "pages", "time"};
constexpr const char* kMetricTitles[] = {"Words", "Pages", "Time"};
constexpr const char* kSpanNames[] = {"day", "week", "month", "year"};
constexpr const char* kSpanTitles[] = {"Day", "Week", "Month", "Year"};

QString MetricName(int metric) { return metric >= 0 && metric < 3 ? kMetricNames[metric] : "metric"; }
QString TimeSpanName(int span) { return span >= 0 && span < 4 ? kSpanNames[span] : "time span"; }

// Week and month figures are averages per day and year figures per month. Span 0 shows a total, so
// it gets no suffix.
QString PerPeriodSuffix(int span) {
    if (span == 1 || span == 2)
        return QStringLiteral("/ day");
    if (span == 3)
        return QStringLiteral("/ month");
    return {};
}

// One opener serves all windows. As a local static it is made on first use, and
// SetScreenshotOpener overwrites it through the returned reference; an empty function stops
// pictures from being opened, as TakeScreenshot tests for it.
SCProductivityWindowController::ScreenshotOpener& Opener() {
    static SCProductivityWindowController::ScreenshotOpener opener = [](const std::string& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    };
    return opener;
}

// The selector names goalBox because QLabel is itself a QFrame: a plain QFrame rule would draw the
// box again round the label inside. The name must match the one SetUpWindow gives. Each arg()
// fills the lowest marker left, so fill comes before outline.
QString ColourStyle(GoalColor color) {
    const SVRGB8 fill = sv::sprints::FillColor(color);
    const SVRGB8 outline = sv::sprints::OutlineColor(color);
    return QStringLiteral("QFrame#goalBox { background-color: rgb(%1, %2, %3); border: 1px solid rgb(%4, %5, %6);"
                          " border-radius: 12px; }")
        .arg(fill.red)
        .arg(fill.green)
        .arg(fill.blue)
        .arg(outline.red)
        .arg(outline.green)
        .arg(outline.blue);
}

QLabel* BigLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 10);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// ---- the window ----

SCProductivityWindow::SCProductivityWindow(SCProductivityWindowController& controller)
    : QWidget(nullptr, Qt::Window), mController(controller) {
    setObjectName(QStringLiteral("productivityWindow"));
    setWindowTitle(QStringLiteral("Writing Statistics"));
}

void SCProductivityWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The base class runs first because it may settle whether the event is accepted; a refused
    // close leaves the dashboard connected.
    if (event->isAccepted())
        mController.WindowWillClose();
}

void SCProductivityWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        mController.Cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- the controller ----

void SCProductivityWindowController::SetScreenshotOpener(ScreenshotOpener opener) { Opener() = std::move(opener); }

SCProductivityWindowController* SCProductivityWindowController::ShowProductivityWindow(
    std::unique_ptr<SCProductivityWCDelegate> delegate) {
    auto* controller = new SCProductivityWindowController(std::move(delegate));
    controller->GetWindow()->show();
    return controller;
}

// Call it once the window is visible, as RefreshStatistics returns at once for a hidden one. The
// layout goes first because it sets the scroll offset to 0, from which the refresh estimates the
// visible dates.
void SCProductivityWindowController::Start() {
    LayOutChartContent();
    RefreshStatistics(true);
}

SCProductivityWindowController::SCProductivityWindowController(std::unique_ptr<SCProductivityWCDelegate> delegate)
    : mDelegate(std::move(delegate)), mWindow(new SCProductivityWindow(*this)) {
    mScrollTimer.setSingleShot(true);
    // Each scroll step starts the quarter second afresh, so steps at 0, 100 and 200 ms lead to one
    // full redraw at 450 ms.
    mScrollTimer.setInterval(250);
    connect(&mScrollTimer, &QTimer::timeout, this, &SCProductivityWindowController::RedrawVisibleData);
    SetUpWindow();
}

// The window has no parent to delete it and refers back to this controller, so it is deleted here
// while the members it uses still exist. The timer is stopped first so that no redraw is left
// pending.
SCProductivityWindowController::~SCProductivityWindowController() {
    mScrollTimer.stop();
    delete mWindow.data();
}

SCProductivityGoalsWindowController* SCProductivityWindowController::GetGoalsSheet() const { return mGoalsSheet.data(); }
SCExportReportWindowController* SCProductivityWindowController::GetExportSheet() const { return mExportSheet.data(); }
SCProductivitySplashWindowController* SCProductivityWindowController::GetSplashSheet() const {
    return mSplashSheet.data();
}

void SCProductivityWindowController::SetUpWindow() {
    QWidget* window = mWindow;
    window->resize(820, 560);
    auto* layout = new QVBoxLayout(window);

    auto* controls = new QHBoxLayout;
    // Builds one row of buttons of which one at a time can be checked. The index becomes the
    // button id, which idClicked later hands to OnChangeMetric or OnChangeTimeSpan, so the order
    // of the titles must follow the axis types of the delegate.
    const auto segments = [&](QButtonGroup*& group, const char* const* titles, const char* const* names, int count,
                              const char* name) {
        group = new QButtonGroup(window);
        group->setExclusive(true);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        for (int i = 0; i < count; ++i) {
            auto* segment = new QToolButton(window);
            segment->setObjectName(QString::fromLatin1(name) + QString::number(i));
            segment->setText(QString::fromLatin1(titles[i]));
            segment->setCheckable(true);
            segment->setToolTip(QStringLiteral("View stats by ") + QString::fromLatin1(names[i]));
            group->addButton(segment, i);
            row->addWidget(segment);
        }
        controls->addLayout(row);
    };
    segments(mMetric, kMetricTitles, kMetricNames, 3, "metric");
    controls->addStretch();
    segments(mTimeSpan, kSpanTitles, kSpanNames, 4, "timeSpan");
    layout->addLayout(controls);

    // Everything the picture is to contain goes into this widget, which TakeScreenshot grabs; the
    // selection buttons and the footer stay outside it.
    mScreenshotView = new QWidget(window);
    mScreenshotView->setObjectName(QStringLiteral("screenshotView"));
    mScreenshotView->setAutoFillBackground(true);
    auto* shot = new QVBoxLayout(mScreenshotView);
    auto* figures = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    mValueType = new QLabel(mScreenshotView);
    mMainDate = new QLabel(mScreenshotView);
    mMainDate->setObjectName(QStringLiteral("mainDateLabel"));
    left->addWidget(mValueType);
    // The pointers are taken by reference, so the call fills the members themselves. Wrapping
    // number and unit in one widget lets OnChangeMetric hide a metric whole; time has two numbers
    // and is built by hand below.
    const auto figure = [&](QWidget*& stack, QLabel*& number, QLabel*& unit) {
        stack = new QWidget(mScreenshotView);
        auto* row = new QHBoxLayout(stack);
        row->setContentsMargins(0, 0, 0, 0);
        number = BigLabel(stack);
        unit = new QLabel(stack);
        row->addWidget(number);
        row->addWidget(unit);
        row->addStretch();
        left->addWidget(stack);
    };
    figure(mWordsStack, mNumWords, mWordsUnit);
    figure(mPagesStack, mNumPages, mPagesUnit);
    mTimeStack = new QWidget(mScreenshotView);
    auto* timeRow = new QHBoxLayout(mTimeStack);
    timeRow->setContentsMargins(0, 0, 0, 0);
    mNumHours = BigLabel(mTimeStack);
    mHoursUnit = new QLabel(QStringLiteral("hr"), mTimeStack);
    mNumMinutes = BigLabel(mTimeStack);
    mMinutesUnit = new QLabel(QStringLiteral("min"), mTimeStack);
    mTimePerX = new QLabel(mTimeStack);
    for (QWidget* part : std::initializer_list<QWidget*>{mNumHours, mHoursUnit, mNumMinutes, mMinutesUnit, mTimePerX})
        timeRow->addWidget(part);
    timeRow->addStretch();
    left->addWidget(mTimeStack);
    left->addWidget(mMainDate);
    figures->addLayout(left, 1);
    mGoalBox = new QFrame(mScreenshotView);
    mGoalBox->setObjectName(QStringLiteral("goalBox"));
    auto* goalLayout = new QHBoxLayout(mGoalBox);
    mGoalLabel = new QLabel(mGoalBox);
    goalLayout->addWidget(mGoalLabel);
    mGoalBox->setStyleSheet(ColourStyle(GoalColor::kNeutral));
    figures->addWidget(mGoalBox, 0, Qt::AlignTop);
    shot->addLayout(figures);
    mChart = new SCBarChartScrollView(mScreenshotView);
    mChart->setMinimumHeight(260);
    shot->addWidget(mChart, 1);

    auto* stats = new QGridLayout;
    // A title spans two grid columns, with value and unit side by side beneath it. Hence the
    // streaks start at columns 0 and 2, and the peak fields, which have no unit, follow at 4 and
    // 5.
    const auto stat = [&](int column, const char* title, QLabel*& value, QLabel*& unit) {
        stats->addWidget(new QLabel(QString::fromLatin1(title), mScreenshotView), 0, column, 1, 2);
        value = BigLabel(mScreenshotView);
        unit = new QLabel(mScreenshotView);
        stats->addWidget(value, 1, column);
        stats->addWidget(unit, 1, column + 1);
    };
    stat(0, "CURRENT STREAK", mCurStreak, mCurStreakDays);
    stat(2, "LONGEST STREAK", mLongestStreak, mLongestStreakDays);
    mPeakDaysTitle = new QLabel(QStringLiteral("PEAK DAY"), mScreenshotView);
    mPeakDays = new SCAutoresizingTextField(mScreenshotView);
    mPeakTimesTitle = new QLabel(QStringLiteral("PEAK TIME"), mScreenshotView);
    mPeakTimes = new SCAutoresizingTextField(mScreenshotView);
    stats->addWidget(mPeakDaysTitle, 0, 4);
    stats->addWidget(mPeakDays, 1, 4);
    stats->addWidget(mPeakTimesTitle, 0, 5);
    stats->addWidget(mPeakTimes, 1, 5);
    shot->addLayout(stats);
    layout->addWidget(mScreenshotView, 1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(QStringLiteral("End session after"), window));
    mThreshold = new QComboBox(window);
    mThreshold->setToolTip(QStringLiteral("Set how long you can be inactive before the session ends"));
    footer->addWidget(mThreshold);
    footer->addWidget(new QLabel(QStringLiteral("minutes of inactivity"), window));
    footer->addStretch();
    auto* goals = new QPushButton(QStringLiteral("Set Goals"), window);
    goals->setObjectName(QStringLiteral("setGoalsButton"));
    auto* report = new QPushButton(QStringLiteral("Export"), window);
    report->setObjectName(QStringLiteral("generateReportButton"));
    footer->addWidget(goals);
    footer->addWidget(report);
    layout->addLayout(footer);

    // idClicked and activated report choices of the user only. The setChecked calls below and the
    // filling of the popup therefore run no handler, and no preference is written while the window
    // is built.
    connect(mMetric, &QButtonGroup::idClicked, this, &SCProductivityWindowController::OnChangeMetric);
    connect(mTimeSpan, &QButtonGroup::idClicked, this, &SCProductivityWindowController::OnChangeTimeSpan);
    connect(mThreshold, QOverload<int>::of(&QComboBox::activated), this,
            &SCProductivityWindowController::InactivityThresholdSelectionDidChange);
    connect(goals, &QPushButton::clicked, this, &SCProductivityWindowController::OnSetGoals);
    connect(report, &QPushButton::clicked, this, &SCProductivityWindowController::OnGenerateReport);
    // Only the chart's own scroll bar moves the figures.
    connect(mChart->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SCProductivityWindowController::OnScroll);

    // The start is pages by day. As no handler runs, the delegate and the visible stack are set
    // here to match the checked buttons; a mismatch would show the figures of another metric.
    mMetric->button(1)->setChecked(true);
    if (mDelegate)
        mDelegate->SetYAxisType(1);
    mPagesStack->show();
    mWordsStack->hide();
    mTimeStack->hide();
    mTimeSpan->button(0)->setChecked(true);
    if (mDelegate)
        mDelegate->SetXAxisType(0);
    UpdateValueTypeLabel();
    FillInactivityThresholdPopup();

    // Streaks and peaks are read once here and are not part of RefreshStatistics. A streak of 0 or
    // 1 reads day, 2 reads days.
    const int current = mDelegate ? mDelegate->GetCurStreak() : 1;
    const int longest = mDelegate ? mDelegate->GetLongestStreak() : 1;
    mCurStreak->setText(QString::number(current));
    mCurStreakDays->setText(current <= 1 ? QStringLiteral("day") : QStringLiteral("days"));
    mLongestStreak->setText(QString::number(longest));
    mLongestStreakDays->setText(longest <= 1 ? QStringLiteral("day") : QStringLiteral("days"));
    const std::string days = mDelegate ? mDelegate->GetPeakDays() : std::string();
    mPeakDays->setText(QString::fromStdString(days));
    if (!days.empty())
        mPeakDaysTitle->setText(days.find('&') != std::string::npos ? QStringLiteral("PEAK DAYS") : QStringLiteral("PEAK DAY"));
    const std::string times = mDelegate ? mDelegate->GetPeakTimes() : std::string();
    mPeakTimes->setText(QString::fromStdString(times));
    if (!times.empty())
        mPeakTimesTitle->setText(times.find(',') != std::string::npos ? QStringLiteral("PEAK TIMES")
                                                                      : QStringLiteral("PEAK TIME"));
    mGoalBox->hide();
    mGoalLabel->hide();
}

void SCProductivityWindowController::FillInactivityThresholdPopup() {
    if (!mDelegate)
        return;
    int current = mDelegate->GetAllowedProductivityTimeOutInterval();
    if (current <= 0)
        current = mDelegate->GetDefaultInactivityThreshold();
    mThreshold->clear();
    for (const int minutes : mDelegate->GetInactivityThresholdOptions()) {
        mThreshold->addItem(QString::number(minutes), minutes);
        // If no option equals the current value, the combo box stays on its first item, and this
        // window changes the preference only when the user picks one.
        if (minutes == current)
            mThreshold->setCurrentIndex(mThreshold->count() - 1);
    }
}

void SCProductivityWindowController::InactivityThresholdSelectionDidChange() {
    if (mDelegate)
        mDelegate->SetAllowedProductivityTimeOutInterval(mThreshold->currentData().toInt());
}

int SCProductivityWindowController::SelectedMetric() const { return mMetric->checkedId(); }
int SCProductivityWindowController::SelectedSpan() const { return mTimeSpan->checkedId(); }

void SCProductivityWindowController::OnChangeMetric(int metric) {
    if (mDelegate)
        mDelegate->SetYAxisType(metric);
    ApplySelectionChange();
    if (metric >= 0 && metric <= 2) {
        mWordsStack->setVisible(metric == 0);
        mPagesStack->setVisible(metric == 1);
        mTimeStack->setVisible(metric == 2);
    }
}

void SCProductivityWindowController::OnChangeTimeSpan(int span) {
    if (mDelegate)
        mDelegate->SetXAxisType(span);
    ApplySelectionChange();
}

void SCProductivityWindowController::UpdateValueTypeLabel() {
    const int span = SelectedSpan();
    mValueType->setText(span == 0 ? QStringLiteral("TOTAL") : span >= 1 && span <= 3 ? QStringLiteral("AVERAGE") : QString());
}

void SCProductivityWindowController::ApplySelectionChange() {
    UpdateValueTypeLabel();
    // This refresh runs before the layout puts the scroll offset back to 0. The timer started next
    // brings a second full redraw, which reads dates and figures at the new position.
    RefreshStatistics(true);
    RestartScrollTimer();
    LayOutChartContent();
    if (mDelegate)
        mDelegate->ResetYAxisToDefault();
}

void SCProductivityWindowController::RefreshStatistics(bool fullRedraw) {
    if (!mWindow || !mWindow->isVisible() || !mDelegate)
        return;
    // The dates come from the scroll position and decide which data is wanted, so they are
    // estimated before the data is loaded.
    mDelegate->EstimateVisibleDatesFromScrollPos();
    mDelegate->RefreshData();
    if (!fullRedraw) {
        mChart->viewport()->repaint();
        return;
    }
    mChart->RedrawVisibleData();
    mMainDate->setText(QString::fromStdString(mDelegate->GetDatesStr().value_or(std::string())));
    RefreshGoals();
    const double value = mDelegate->GetAverageOrTotal();
    const QString suffix = PerPeriodSuffix(SelectedSpan());
    switch (SelectedMetric()) {
    case 0: {
        // Words are rounded up before the unit is chosen: 120.2 shows 121 words, and 0.4 shows 1
        // word.
        const double words = std::ceil(value);
        mNumWords->setText(sv::productivity::FormatDecimal(words));
        mWordsUnit->setText((words == 1.0 ? QStringLiteral("word") : QStringLiteral("words")) + QLatin1Char(' ') + suffix);
        break;
    }
    case 1:
        mNumPages->setText(sv::productivity::FormatDecimal(value));
        mPagesUnit->setText((value == 1.0 ? QStringLiteral("page") : QStringLiteral("pages")) + QLatin1Char(' ') + suffix);
        break;
    case 2: {
        // The value is in minutes and fractions are dropped. 135.5 shows 2 hr 15 min, 120 shows 2
        // hr alone, and 45 shows 45 min alone. Under an hour the minutes stay visible even at 0,
        // or the row would be empty.
        const long long hours = static_cast<long long>(value / 60.0);
        const long long minutes = static_cast<long long>(std::fmod(value, 60.0));
        const bool underHour = hours < 1;
        mNumHours->setVisible(!underHour);
        mHoursUnit->setVisible(!underHour);
        mNumHours->setText(sv::productivity::FormatInteger(hours));
        const bool showMinutes = underHour || minutes != 0;
        mNumMinutes->setVisible(showMinutes);
        mMinutesUnit->setVisible(showMinutes);
        mNumMinutes->setText(sv::productivity::FormatInteger(minutes));
        mTimePerX->setText(suffix);
        break;
    }
    default:
        mChart->viewport()->update();
        break;
    }
}

void SCProductivityWindowController::RefreshGoals() {
    // Goal and colour are reset together with the box, so that neither outlives the goal shown.
    const auto hide = [this] {
        mGoalBox->hide();
        mGoalLabel->hide();
        mCurGoal.reset();
        mGoalColor.reset();
    };
    if (!mDelegate)
        return hide();
    const std::map<int, SVProductivityGoal> goals = mDelegate->GetProductivityGoals();
    const auto found = goals.find(SelectedMetric());
    if (found == goals.end())
        return hide();
    const SVProductivityGoal& goal = found->second;
    mCurGoal = goal;
    QString unit = MetricName(goal.GetGoalType());
    double amount = goal.GetGoalValue();
    if (goal.GetGoalType() == 2) {
        const auto [word, split] = sv::sprints::SplitDuration(true, goal.GetGoalValue());
        unit = QString::fromStdString(word);
        amount = split;
    }
    const QString text = QStringLiteral("Goal: ") + sv::productivity::FormatDecimal(amount) + QLatin1Char(' ') + unit +
                         QStringLiteral(" / ") + TimeSpanName(goal.GetGoalFrequency());
    mGoalLabel->setText(text);
    // The fixed width is computed anew for each text: 150 pixels of text with margins of 9 on both
    // sides give 150 + 20 + 18 = 188.
    mGoalBox->setFixedWidth(QFontMetrics(mGoalLabel->font()).horizontalAdvance(text) + 20 +
                            mGoalBox->layout()->contentsMargins().left() + mGoalBox->layout()->contentsMargins().right());
    GoalColor color = GoalColor::kNeutral;
    // A goal is judged only on a chart of its own period; a weekly goal on a month chart stays
    // neutral. The total is compared, not the average, and reaching the target exactly counts as
    // success.
    if (SelectedSpan() == goal.GetGoalFrequency()) {
        // Time figures are in minutes and the goal value in seconds: 3600 gives a target of 60.
        const double target = goal.GetGoalType() == 2 ? goal.GetGoalValue() / 60.0 : goal.GetGoalValue();
        color = mDelegate->GetTotal() >= target ? GoalColor::kSuccess : GoalColor::kFailed;
    }
    mGoalColor = color;
    mGoalBox->setStyleSheet(ColourStyle(color));
    mGoalLabel->show();
    mGoalBox->show();
}

void SCProductivityWindowController::OnScroll() {
    // Hidden: nothing is refreshed, and the chart is followed again once shown.
    if (!mWindow || !mWindow->isVisible())
        return;
    RestartScrollTimer();
    // The offset must reach the delegate before the refresh, which estimates the dates from it.
    if (mDelegate)
        mDelegate->SetScrollOffset(mChart->GetOffset());
    RefreshStatistics(false);
}

void SCProductivityWindowController::RestartScrollTimer() { mScrollTimer.start(); }

void SCProductivityWindowController::RedrawVisibleData() {
    mScrollTimer.stop();
    RefreshStatistics(true);
}

void SCProductivityWindowController::LayOutChartContent() {
    if (!mDelegate)
        return;
    // The signals of the scroll bar are blocked below, so OnScroll will not report the new
    // position; the delegate is told here that the chart stands at 0.
    mDelegate->SetScrollOffset(0.0);
    const int pages = mDelegate->GetNumScrollablePages();
    const int width = mChart->viewport()->width();
    const double sections = mDelegate->GetNumHorizSectionsPerPage();
    // Sections get a whole number of pixels. With a viewport of 760 and 7 sections, 720 / 7 is cut
    // to 102, so a page is 714 wide; three pages give 4 + 2142 + 40 = 2186, and one page gives
    // 754, which fits without scrolling. Zero sections give a page width of 0 rather than a
    // division by zero.
    const double pageWidth = sections > 0.0 ? std::floor((width - 40) / sections) * sections : 0.0;
    const int content = static_cast<int>((pages < 2 ? 0 : 4) + pageWidth * pages + 40);
    // Both calls below can move the bar; unblocked, a move would start OnScroll and refresh in the
    // middle of the layout.
    const QSignalBlocker blocker(mChart->horizontalScrollBar());
    mChart->SetContentWidth(content);
    mChart->ScrollToNewest();
}

void SCProductivityWindowController::ShowSplashPage() {
    if (!mWindow)
        return;
    mSplashSheet = SCProductivitySplashWindowController::PresentAsSheetFrom(mWindow);
    if (mSplashSheet)
        mSplashSheet->SetDelegate(mDelegate.get());
}

// Also called by the splash sheet. The goals sheet gets copies of the goals, so the manager's own
// change only when they are saved through the delegate.
void SCProductivityWindowController::OnSetGoals() {
    if (!mWindow)
        return;
    mGoalsSheet = SCProductivityGoalsWindowController::ShowGoalsSheet(mWindow);
    if (mGoalsSheet && mDelegate) {
        mGoalsSheet->SetDelegate(mDelegate.get());
        mGoalsSheet->SetGoals(mDelegate->GetProductivityGoals());
    }
}

void SCProductivityWindowController::OnGenerateReport() {
    if (mWindow)
        mExportSheet = SCExportReportWindowController::PresentSheet(mWindow, this);
}

void SCProductivityWindowController::ExportTable() {
    if (mDelegate)
        mDelegate->ExportTable();
}

// Existing pictures are not overwritten: the first free name is taken. For Pages and Week that is
// Writing Stats Pages-Week.png, then the same with (1), then (2); a gap left by a removed file is
// filled again.
std::string SCProductivityWindowController::MakeScreenshotFileName(const std::string& folder, const std::string& metric,
                                                                   const std::string& span) {
    const std::string base = folder + "/Writing Stats " + metric + "-" + span;
    std::string path = base + ".png";
    for (int k = 1; std::filesystem::exists(path); ++k)
        path = base + " (" + std::to_string(k) + ").png";
    return path;
}

void SCProductivityWindowController::TakeScreenshot() {
    // Cleared first, so that each early return leaves it empty; a path in it means the last call
    // saved its picture.
    mLastScreenshot.clear();
    // The call can come from a click handler of that very sheet. close() only schedules the
    // deletion, so the handler can still return into it.
    if (mExportSheet)
        mExportSheet->close();
    const QPixmap picture = mScreenshotView->grab();
    if (picture.isNull())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !std::filesystem::is_directory(folder.toStdString()))
        return;
    const std::string metric = mMetric->checkedButton() ? mMetric->checkedButton()->text().toStdString() : "";
    const std::string span = mTimeSpan->checkedButton() ? mTimeSpan->checkedButton()->text().toStdString() : "";
    const std::string path = MakeScreenshotFileName(folder.toStdString(), metric, span);
    if (!picture.save(QString::fromStdString(path), "PNG"))
        return;
    mLastScreenshot = path;
    if (Opener())
        Opener()(path);
}

// One call ends one thing, with open sheets before the window, so repeated Escape presses work
// outwards. The visibility test skips a sheet that is hidden but not yet deleted.
void SCProductivityWindowController::Cancel() {
    mScrollTimer.stop();
    if (mGoalsSheet && mGoalsSheet->isVisible())
        return mGoalsSheet->reject();
    if (mExportSheet && mExportSheet->isVisible())
        return (void)mExportSheet->close();
    if (mSplashSheet && mSplashSheet->isVisible())
        return (void)mSplashSheet->close();
    if (mWindow)
        mWindow->close();
}

void SCProductivityWindowController::WindowWillClose() {
    // The delegate object stays, with its dashboard link cut, so a late call through it gets
    // neutral answers.
    mScrollTimer.stop();
    if (mDelegate)
        mDelegate->WindowWillClose();
}
