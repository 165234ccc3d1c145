/*
 * Runs the writing-sprint popover and the bridge that carries its commands to the sprint
 * controller. Button clicks and the Return key go through the delegate, while the time comes back
 * separately as signals from the shared clock object, so the dialog keeps no time of its own. What
 * a button does depends on the role last stored on it, and the methods that switch between idle,
 * running, paused and completed replace roles, field and visible rows together. One of those
 * methods has to be called after construction, since the buttons start without role or text.
 * Hiding the popover reports the end once and schedules its deletion.
 */
#include "ui/productivity/SCSprintDialogViewController.h"

#include "core/strings/SVDateTime.h"
#include "model/productivity/sprints/SVSprintMgr.h"
#include "model/productivity/tracking/SVProductivityCommands.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "ui/productivity/SCDisplayHelpers.h"
#include "ui/productivity/SCSprintTimer.h"
#include "ui/productivity/SCSprintTimerController.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Stands in when there is no delegate or its completion message is empty.
constexpr char kDefaultCompleted[] = "You completed a writing sprint.";

} // namespace

// ---- the bridge ----

void SCSprintDialogViewControllerDelegate::StartTimerWithDuration(int seconds) const {
    // The controller is looked up anew for each call and may be gone while the popover is still
    // open; the command is then dropped silently. The other commands below that need the
    // controller follow the same pattern.
    if (auto controller = GetController())
        controller->StartTimer(seconds);
}

// A stopwatch has no length, so it shares StartTimer with the countdown and passes -1 in place of
// a number of seconds.
void SCSprintDialogViewControllerDelegate::StartStopwatch() const {
    if (auto controller = GetController())
        controller->StartTimer(-1);
}

void SCSprintDialogViewControllerDelegate::EndTimer() const {
    if (auto controller = GetController())
        controller->EndTimer();
}

void SCSprintDialogViewControllerDelegate::PauseTimer() const {
    if (auto controller = GetController())
        controller->PauseTimer();
}

void SCSprintDialogViewControllerDelegate::ResumeTimer() const {
    if (auto controller = GetController())
        controller->ResumeTimer();
}

void SCSprintDialogViewControllerDelegate::ViewDidDisappear() const {
    if (auto controller = GetController())
        controller->DialogWillClose();
}

// Goes straight to the sprint manager, so unlike its neighbours it doesn't depend on a live
// controller.
void SCSprintDialogViewControllerDelegate::Tweet() const { SVSprintMgr::GetInstance().ShareSprint(0); }

// An empty result makes SetTimerCompletedUI use its default sentence.
std::string SCSprintDialogViewControllerDelegate::GetSprintCompletedMessage() const {
    auto controller = GetController();
    return controller ? controller->GetSprintCompletedMessage() : std::string();
}

// The figures come from the productivity manager, but a missing controller yields a zero reading
// without asking it.
std::string SCSprintDialogViewControllerDelegate::GetSessionTime() const {
    if (!GetController())
        return "00:00:00";
    return sv::FormatHMS(GetProductivityMgr().GetSessionSeconds());
}

std::string SCSprintDialogViewControllerDelegate::GetSessionPagesAdded() const {
    if (!GetController())
        return "0";
    // The cast drops any fraction instead of rounding: 2.9 pages would read as 2.
    return std::to_string(static_cast<int>(GetProductivityMgr().GetSessionPages()));
}

std::string SCSprintDialogViewControllerDelegate::GetSessionWordsAdded() const {
    if (!GetController())
        return "0";
    return std::to_string(static_cast<int>(GetProductivityMgr().GetSessionWords()));
}

void SCSprintDialogViewControllerDelegate::ShowHideProductivity() const {
    SVProductivityDashboardShowHideCommand(GetProductivityMgr()).Execute();
}

// ---- the dialog ----

SCSprintDialogViewController* SCSprintDialogViewController::ShowPopover(
    std::unique_ptr<SCSprintDialogViewControllerDelegate> delegate, QWidget& anchor) {
    // Parented to the anchor's window but not meant to live as long: hideEvent schedules the
    // deletion. A caller that keeps the returned pointer must expect it to die after the popover
    // closes.
    auto* dialog = new SCSprintDialogViewController(anchor.window());
    dialog->SetDelegate(std::move(delegate));
    dialog->show();
    // The size has to be settled before the move below, which reads the frame's height to place
    // the bottom edge at the button's top.
    dialog->adjustSize();
    // Above the button, whose bar lies at the window's foot.
    const QPoint corner = anchor.mapToGlobal(QPoint(0, 0));
    // With the button's top at 700 and a height of 220 the popover starts at 480; with the top at
    // 100 the result of -120 is raised to 0, so the upper edge stays at or below coordinate 0.
    dialog->move(corner.x(), std::max(0, corner.y() - dialog->frameGeometry().height()));
    return dialog;
}

// Builds all the widgets for all states at once; later methods just show, hide and relabel them.
// No delegate is set yet, so nothing called from here may depend on one. As a Qt::Popup it closes
// on a click outside, which ends in hideEvent.
SCSprintDialogViewController::SCSprintDialogViewController(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("sprintDialog"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);

    mTypeRow = new QWidget(this);
    auto* typeLayout = new QHBoxLayout(mTypeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    mTypeSwitch = new QCheckBox(QStringLiteral("Stopwatch"), mTypeRow);
    mTypeSwitch->setObjectName(QStringLiteral("typeSwitch"));
    typeLayout->addWidget(new QLabel(QStringLiteral("Timer"), mTypeRow));
    typeLayout->addWidget(mTypeSwitch);
    layout->addWidget(mTypeRow);

    mDurationRow = new QWidget(this);
    auto* durationLayout = new QHBoxLayout(mDurationRow);
    durationLayout->setContentsMargins(0, 0, 0, 0);
    mDuration = new QLineEdit(mDurationRow);
    mDuration->setObjectName(QStringLiteral("durationTextField"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Thirty points of the design, as pixels: the field's widths (115 and 175) are laid out for it.
    mono.setPixelSize(30);
    mono.setWeight(QFont::Normal);
    mDuration->setFont(mono);
    // Lets eventFilter take Return and the arrow keys before the line edit handles them.
    mDuration->installEventFilter(this);
    mUnit = new QLabel(QStringLiteral("minutes"), mDurationRow);
    durationLayout->addWidget(mDuration);
    durationLayout->addWidget(mUnit);
    layout->addWidget(mDurationRow);

    mEndedView = new QWidget(this);
    auto* endedLayout = new QVBoxLayout(mEndedView);
    mEndedTitle = new QLabel(mEndedView);
    mEndedSubtitle = new QLabel(mEndedView);
    mEndedSubtitle->setWordWrap(true);
    endedLayout->addWidget(mEndedTitle);
    endedLayout->addWidget(mEndedSubtitle);
    layout->addWidget(mEndedView);
    mEndedView->hide();

    auto* buttons = new QHBoxLayout;
    mLeft = new QPushButton(this);
    mLeft->setObjectName(QStringLiteral("leftBtn"));
    mRight = new QPushButton(this);
    mRight->setObjectName(QStringLiteral("rightBtn"));
    buttons->addWidget(mLeft);
    buttons->addWidget(mRight);
    layout->addLayout(buttons);

    mStatsHeader = new QWidget(this);
    mStatsHeader->setObjectName(QStringLiteral("showHideStatsView"));
    mStatsHeader->installEventFilter(this);
    auto* header = new QHBoxLayout(mStatsHeader);
    header->setContentsMargins(0, 0, 0, 0);
    mDisclosure = new QToolButton(mStatsHeader);
    mDisclosure->setCheckable(true);
    mDisclosure->setArrowType(Qt::RightArrow);
    mStatsTitle = new QPushButton(mStatsHeader);
    mStatsTitle->setObjectName(QStringLiteral("showHideStatsTitleBtn"));
    mStatsTitle->setCheckable(true);
    mStatsTitle->setFlat(true);
    header->addWidget(mDisclosure);
    header->addWidget(mStatsTitle);
    header->addStretch();
    layout->addWidget(mStatsHeader);

    mStats = new QWidget(this);
    mStats->setObjectName(QStringLiteral("statsStackView"));
    auto* stats = new QVBoxLayout(mStats);
    // Adds one caption and value line to the statistics and returns the value label, which
    // UpdateProductivityLabels fills later.
    const auto statRow = [&](const char* name) {
        auto* row = new QHBoxLayout;
        auto* value = new QLabel(mStats);
        row->addWidget(new QLabel(QString::fromUtf8(name), mStats));
        row->addStretch();
        row->addWidget(value);
        stats->addLayout(row);
        return value;
    };
    mTimeStat = statRow("Session time");
    mPagesStat = statRow("Pages added");
    mWordsStat = statRow("Words added");
    mProductivity = new QPushButton(QStringLiteral("Writing Stats"), mStats);
    mProductivity->setObjectName(QStringLiteral("productivityBtn"));
    stats->addWidget(mProductivity);
    layout->addWidget(mStats);

    // Set up but not started here: ShowStats starts it and HideStats stops it, so the figures
    // aren't polled while they are hidden.
    mUpdateSessionTimer.setInterval(1000);
    mUpdateSessionTimer.setTimerType(Qt::PreciseTimer);
    connect(&mUpdateSessionTimer, &QTimer::timeout, this, &SCSprintDialogViewController::UpdateProductivityLabels);
    connect(mLeft, &QPushButton::clicked, this, [this] { OnButtonClicked(mLeft); });
    connect(mRight, &QPushButton::clicked, this, [this] { OnButtonClicked(mRight); });
    // Bound to clicked, not toggled, because SetTimerType also sets the check box from code. With
    // toggled, showing a running sprint could enter OnKindChanged and reset the displayed time.
    connect(mTypeSwitch, &QCheckBox::clicked, this, [this] { OnKindChanged(); });
    // Qt emits textEdited for typing but not for setText, so clock updates don't trigger
    // validation.
    connect(mDuration, &QLineEdit::textEdited, this, [this] { ValidateStartButton(); });
    // Both header buttons are checkable and pass their new state. ShowStats and HideStats then set
    // both of them, which brings the other into line without emitting clicked again.
    const auto toggled = [this](bool on) { on ? ShowStats() : HideStats(); };
    connect(mDisclosure, &QToolButton::clicked, this, toggled);
    connect(mStatsTitle, &QPushButton::clicked, this, toggled);
    connect(mProductivity, &QPushButton::clicked, this, [this] {
        if (mDelegate)
            mDelegate->ShowHideProductivity();
    });
    // One clock object serves the whole program; passing this as context makes Qt drop the
    // connections when the dialog is destroyed.
    SCSprintTimerSignals& clocks = SCSprintTimerSignals::Get();
    connect(&clocks, &SCSprintTimerSignals::timeUpdated, this, [this](double seconds, int) { ShowTime(seconds); });
    // A completion that carries -1 leaves the dialog's state as it is.
    connect(&clocks, &SCSprintTimerSignals::completed, this, [this](double duration) {
        if (duration != -1.0)
            SetTimerCompletedUI();
    });
    MakeDurationEditable();
    HideStats();
}

SCSprintDialogViewController::~SCSprintDialogViewController() { mUpdateSessionTimer.stop(); }

void SCSprintDialogViewController::SetDelegate(std::unique_ptr<SCSprintDialogViewControllerDelegate> delegate) {
    mDelegate = std::move(delegate);
}

// The role lives in a dynamic property of the button. Until SetLeftButton or SetRightButton has
// run there is none, and the empty result makes OnButtonClicked ignore the click.
std::optional<SVActionBtn> SCSprintDialogViewController::RoleOf(const QAbstractButton& button) {
    const QVariant role = button.property(kRoleProperty);
    if (!role.isValid())
        return std::nullopt;
    return static_cast<SVActionBtn>(role.toInt());
}

// Rounds to whole seconds and treats negatives as zero. 3725.4 gives 01:02:05 with hours and 62:05
// without, since minutes then aren't wrapped at 60. Two digits are a minimum, so larger values
// simply grow wider.
QString SCSprintDialogViewController::FormatTime(double seconds, bool withHours) {
    const long long whole = std::max(0LL, std::llround(seconds));
    const auto two = [](long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (withHours)
        return two(whole / 3600) + QLatin1Char(':') + two(whole / 60 % 60) + QLatin1Char(':') + two(whole % 60);
    return two(whole / 60) + QLatin1Char(':') + two(whole % 60);
}

void SCSprintDialogViewController::SetLeftButton(SVActionBtn role, bool enabled) {
    mLeft->setText(QString::fromUtf8(sv::sprints::Title(role).data(), sv::sprints::Title(role).size()));
    mLeft->setToolTip(QString::fromUtf8(sv::sprints::HelpText(role).data(), sv::sprints::HelpText(role).size()));
    mLeft->setProperty(kRoleProperty, static_cast<int>(role));
    mLeft->setEnabled(enabled);
}

// The same button alternates between an icon for sharing and plain text, so each branch must clear
// what the other set: text in one, icon and accessible name in the other.
void SCSprintDialogViewController::SetRightButton(SVActionBtn role, bool enabled) {
    const std::string_view help = sv::sprints::HelpText(role);
    if (sv::sprints::IsShareRole(role)) {
        mRight->setText(QString());
        mRight->setIcon(QIcon::fromTheme(QStringLiteral("emblem-shared")));
        mRight->setAccessibleName(QString::fromUtf8(help.data(), help.size()));
        // Falls back to text where the desktop's icon theme has no such icon; otherwise the button
        // would be blank.
        if (mRight->icon().isNull())
            mRight->setText(QStringLiteral("Share"));
    } else {
        const std::string_view title = sv::sprints::Title(role);
        mRight->setText(QString::fromUtf8(title.data(), title.size()));
        mRight->setIcon(QIcon());
        mRight->setAccessibleName(QString());
    }
    mRight->setToolTip(QString::fromUtf8(help.data(), help.size()));
    mRight->setProperty(kRoleProperty, static_cast<int>(role));
    mRight->setEnabled(enabled);
}

void SCSprintDialogViewController::SetButtonsTakeFocus(bool take) {
    for (QPushButton* button : {mLeft, mRight})
        button->setFocusPolicy(take ? Qt::StrongFocus : Qt::NoFocus);
}

bool SCSprintDialogViewController::IsStopwatchShown() const { return mTypeSwitch->isChecked(); }

// Sets kind, width and editability together. A stopwatch is read-only whatever readOnly says, as
// there is no duration to type; the wider field makes room for the hours.
void SCSprintDialogViewController::SetTimerType(bool stopwatch, bool readOnly) {
    mTypeSwitch->setChecked(stopwatch);
    if (stopwatch) {
        mUnit->hide();
        mDuration->setFixedWidth(175);
        MakeDurationReadOnly();
    } else {
        mUnit->show();
        mDuration->setFixedWidth(115);
        readOnly ? MakeDurationReadOnly() : MakeDurationEditable();
    }
}

// May be called repeatedly: a validator is created just when none is attached.
void SCSprintDialogViewController::MakeDurationEditable() {
    if (!mDuration->validator())
        mDuration->setValidator(new SCIntegerValidator(mDuration));
    mDuration->setReadOnly(false);
    mDuration->setFocusPolicy(Qt::StrongFocus);
}

// Detaches the validator before deleting it, so the field never points at a freed object. Without
// the delete, old validators would pile up as children of the field with each switch of kind.
// Further calls find none, which matters as ShowTime comes through here on each clock update.
void SCSprintDialogViewController::MakeDurationReadOnly() {
    if (const QValidator* validator = mDuration->validator()) {
        mDuration->setValidator(nullptr);
        delete validator;
    }
    mDuration->setReadOnly(true);
    mDuration->setFocusPolicy(Qt::NoFocus);
}

// Depends on the switch, so the kind must be set first. In timer mode without a delegate the old
// text stays.
void SCSprintDialogViewController::ResetDuration() {
    if (IsStopwatchShown())
        mDuration->setText(QStringLiteral("00:00:00"));
    else if (mDelegate)
        mDuration->setText(QString::number(mDelegate->GetDefaultSprintTime()));
}

// Text that isn't a plain integer counts as 0, including an empty field or a clock reading such as
// 12:30. The result is meaningful just while the field holds minutes.
int SCSprintDialogViewController::DurationValue() const { return mDuration->text().toInt(); }

void SCSprintDialogViewController::FocusDurationAtEnd() {
    mDuration->setFocus();
    mDuration->end(false);
}

// The idle state, also reached by Reset. SetTimerType must precede ResetDuration, which reads the
// switch to choose between zeros and the default minutes; the rows are shown again because
// completion hides them.
void SCSprintDialogViewController::SetInactiveTimerUI(bool stopwatch) {
    SetLeftButton(SVActionBtn::kStart, true);
    SetRightButton(SVActionBtn::kEnd, false);
    SetButtonsTakeFocus(true);
    mTypeSwitch->setEnabled(true);
    SetTimerType(stopwatch, false);
    ResetDuration();
    mEndedView->hide();
    mTypeRow->show();
    mDurationRow->show();
    FocusDurationAtEnd();
    UpdateKeyViewLoop();
}

// An empty stopwatch means the kind is already on display, as after Resume; field and tab order
// are then left alone.
void SCSprintDialogViewController::SetRunning(std::optional<bool> stopwatch) {
    SetLeftButton(SVActionBtn::kPause, true);
    SetRightButton(SVActionBtn::kEnd, true);
    SetButtonsTakeFocus(true);
    mTypeSwitch->setEnabled(false);
    if (stopwatch) {
        SetTimerType(*stopwatch, true);
        UpdateKeyViewLoop();
    }
}

// Empty arguments keep what is shown, so a click on Pause freezes the last reading. When both are
// given, the kind goes first because ShowTime formats by it: 754 seconds read 12:34 for a timer
// but 00:12:34 for a stopwatch.
void SCSprintDialogViewController::SetPaused(std::optional<bool> stopwatch, std::optional<double> time) {
    SetLeftButton(SVActionBtn::kResume, true);
    SetRightButton(SVActionBtn::kEnd, true);
    SetButtonsTakeFocus(true);
    mTypeSwitch->setEnabled(false);
    MakeDurationReadOnly();
    if (stopwatch)
        SetTimerType(*stopwatch, true);
    if (time)
        ShowTime(*time);
    UpdateKeyViewLoop();
}

// The time is used just for a paused sprint; a running one gets its reading from the next clock
// update.
void SCSprintDialogViewController::SetActiveTimerUI(bool stopwatch, bool paused, double time) {
    if (paused)
        SetPaused(stopwatch, time);
    else
        SetRunning(stopwatch);
}

// Swaps the input rows for the congratulation and resizes, since the two differ in height. The
// type switch is hidden but keeps its value, which Reset later reads to return to the same kind.
void SCSprintDialogViewController::SetTimerCompletedUI() {
    SetLeftButton(SVActionBtn::kReset, true);
    SetRightButton(SVActionBtn::kTwitterImg, true);
    SetButtonsTakeFocus(false);
    mEndedView->show();
    mDurationRow->hide();
    mTypeRow->hide();
    mEndedTitle->setText(QString::fromUtf8(kGreatWork));
    const std::string message = mDelegate ? mDelegate->GetSprintCompletedMessage() : std::string();
    mEndedSubtitle->setText(QString::fromStdString(message.empty() ? kDefaultCompleted : message));
    adjustSize();
}

void SCSprintDialogViewController::ShowTime(double seconds) {
    MakeDurationReadOnly();
    mDuration->setText(FormatTime(seconds, IsStopwatchShown()));
}

// Acts on the role stored on the button, not on which button it is. The delegate is told first,
// then the dialog changes its own state without waiting for an answer.
void SCSprintDialogViewController::OnButtonClicked(QAbstractButton* button) {
    if (!mDelegate)
        return;
    const std::optional<SVActionBtn> role = RoleOf(*button);
    if (!role)
        return;
    switch (*role) {
    case SVActionBtn::kPause:
        mDelegate->PauseTimer();
        SetPaused(std::nullopt, std::nullopt);
        break;
    case SVActionBtn::kResume:
        mDelegate->ResumeTimer();
        SetRunning(std::nullopt);
        break;
    case SVActionBtn::kStart:
        BeginSprint();
        break;
    case SVActionBtn::kEnd:
        mDelegate->EndTimer();
        // A stopwatch reaches its finished state through the clock's completion.
        if (!IsStopwatchShown())
            SetInactiveTimerUI(false);
        break;
    case SVActionBtn::kReset:
        SetInactiveTimerUI(IsStopwatchShown());
        break;
    case SVActionBtn::kTwitterImg:
    case SVActionBtn::kTwitterImgLight:
        mDelegate->Tweet();
        break;
    }
}

// Shared by the Start button and the Return key. The duration has to be read before the clock's
// first update overwrites the minutes with a reading; 25 in the field becomes 1500 seconds.
void SCSprintDialogViewController::BeginSprint() {
    if (!mDelegate)
        return;
    const bool stopwatch = IsStopwatchShown();
    if (stopwatch)
        mDelegate->StartStopwatch();
    else
        mDelegate->StartTimerWithDuration(DurationValue() * 60);
    SetRunning(stopwatch);
}

void SCSprintDialogViewController::OnKindChanged() {
    const bool stopwatch = IsStopwatchShown();
    SetTimerType(stopwatch, false);
    ResetDuration();
    if (stopwatch) {
        // A stopwatch needs no duration, so Start is enabled even if the timer's field held an
        // invalid one before.
        mLeft->setEnabled(true);
        mLeft->setFocus();
    } else {
        ValidateStartButton();
        FocusDurationAtEnd();
    }
}

// Touches the left button just while it means Start; otherwise the field's content could disable
// Pause, Resume or Reset.
void SCSprintDialogViewController::ValidateStartButton() {
    if (!mDelegate || RoleOf(*mLeft) != SVActionBtn::kStart)
        return;
    mLeft->setEnabled(mDelegate->IsValidDuration(DurationValue()));
}

void SCSprintDialogViewController::ShowStats() {
    mStatsTitle->setText(QStringLiteral("Hide Stats"));
    mDisclosure->setChecked(true);
    mStatsTitle->setChecked(true);
    mDisclosure->setArrowType(Qt::DownArrow);
    mUpdateSessionTimer.start();
    // Fills the labels at once, as the timer's first tick comes a full second later.
    UpdateProductivityLabels();
    mStats->show();
    mStatsHeader->setToolTip(QStringLiteral("Hide current session stats"));
    // Must follow setChecked, because the tab order is chosen by the disclosure's state.
    UpdateKeyViewLoop();
    adjustSize();
}

void SCSprintDialogViewController::HideStats() {
    mStatsTitle->setText(QStringLiteral("Show Stats"));
    mDisclosure->setChecked(false);
    mStatsTitle->setChecked(false);
    mDisclosure->setArrowType(Qt::RightArrow);
    mUpdateSessionTimer.stop();
    mStats->hide();
    mStatsHeader->setToolTip(QStringLiteral("View current session stats"));
    UpdateKeyViewLoop();
    adjustSize();
}

void SCSprintDialogViewController::UpdateProductivityLabels() {
    if (!mDelegate)
        return;
    mTimeStat->setText(QString::fromStdString(mDelegate->GetSessionTime()));
    mPagesStat->setText(QString::fromStdString(mDelegate->GetSessionPagesAdded()));
    mWordsStat->setText(QString::fromStdString(mDelegate->GetSessionWordsAdded()));
}

// Rebuilds the tab order from the current state, so it is called again after changes to the right
// button or the statistics. Collapsed, it runs from duration to left, right if enabled, statistics
// title and back to duration. Expanded, the Writing Stats button follows the title.
void SCSprintDialogViewController::UpdateKeyViewLoop() {
    setTabOrder(mDuration, mLeft);
    QWidget* afterLeft = mRight->isEnabled() ? static_cast<QWidget*>(mRight) : mStatsTitle;
    setTabOrder(mLeft, afterLeft);
    if (afterLeft == mRight)
        setTabOrder(mRight, mStatsTitle);
    if (mDisclosure->isChecked()) {
        setTabOrder(mStatsTitle, mProductivity);
        // An enabled right button goes with a sprint under way, when the type switch is disabled,
        // so the order returns to the left button instead.
        setTabOrder(mProductivity, mRight->isEnabled() ? static_cast<QWidget*>(mLeft) : mTypeSwitch);
    } else {
        setTabOrder(mStatsTitle, mDuration);
    }
}

// Returning true consumes the event. Keys are taken just while the duration is editable, so Return
// in a read-only field can't start a second sprint.
bool SCSprintDialogViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mStatsHeader && event->type() == QEvent::MouseButtonPress) {
        // A simulated click toggles the button and emits clicked, so a press on the header's bare
        // area takes the same path as one on the arrow.
        mDisclosure->click();
        return true;
    }
    if (watched == mDuration && event->type() == QEvent::KeyPress && !mDuration->isReadOnly()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!mLeft->isEnabled())
                return false;
            BeginSprint();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Up turns 25 into 26, and an empty field, read as 0, into 1. A value the delegate
            // rejects leaves the text unchanged, though the key is still consumed.
            const int next = DurationValue() + (key->key() == Qt::Key_Up ? 1 : -1);
            if (mDelegate && mDelegate->IsValidDuration(next)) {
                mDuration->setText(QString::number(next));
                mDuration->end(false);
                // Needed here because setText doesn't emit textEdited.
                ValidateStartButton();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SCSprintDialogViewController::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Hides that come from the window system, or with the window minimized, aren't a close. They
    // return before mReported is set, so a real close afterwards is still reported.
    if (mReported || event->spontaneous() || (window() && window()->isMinimized()))
        return;
    // Set before the delegate is called, so that a further hide during that call can't report
    // twice.
    mReported = true;
    mUpdateSessionTimer.stop();
    if (mDelegate)
        mDelegate->ViewDidDisappear();
    // Deletion waits for the event loop, because Qt is still delivering this event to the object.
    deleteLater();
}
