/*
 * Builds the launch window's widgets and keeps them in step with the preferences, the writing
 * streak and the recent list. The constructor creates, lays out and connects everything, then
 * RefreshUI fills in all but the recent rows. Those are rebuilt by WindowDidBecomeKey, so they are
 * renewed with each activation. Clicks and keys go to the controller, with table rows serving as
 * indexes into the recent list. A change of the check box is stored at once, but its usage event
 * waits for WindowWillClose.
 */
#include "ui/app/recent/SCOnLaunchDialogViewController.h"

#include "core/services/app/SVAppPrefs.h"
#include "model/app/SVScrivoraApp.h"
#include "model/dialogs/SVWritingStreak.h"
#include "ui/app/recent/SCOnLaunchDialogController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/app/recent/SCRecentScriptCellView.h"
#include "ui/app/recent/SVRecentScript.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The system's orange and yellow, which the streak's count takes.
const QColor kStreakOrange(255, 149, 0);
const QColor kStreakYellow(255, 204, 0);
constexpr int kRecordEmojiPoints = 24;
// The window stands this far below the centre of the screen.
constexpr int kBelowCentre = 20;

QToolButton* LinkButton(const char* title, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(title));
    // The border shows only while the mouse is over the button.
    button->setAutoRaise(true);
    return button;
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are checked.
bool IsReturn(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

// Every widget is a child of this window or of mStreaks, so Qt deletes them with it and the
// members are plain pointers. RefreshUI stays last because it writes to widgets made throughout
// this constructor.
SCOnLaunchDialogViewController::SCOnLaunchDialogViewController(SCOnLaunchDialogController* controller)
    : SCWindowController(nullptr), mController(controller)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setObjectName(QStringLiteral("OnLaunch"));
    setWindowFlags(Qt::Window);
    setModal(false);

    auto* recentTitle = new QLabel(QStringLiteral("Recent Scripts"), this);
    mRecentScriptsTableView = new QListWidget(this);
    mNoRecentScriptsLabel = new QLabel(QStringLiteral("No recent scripts"), this);
    mNoRecentScriptsLabel->setAlignment(Qt::AlignCenter);
    mOpenButton = new QPushButton(QStringLiteral("Open"), this);
    mStartNewScriptButton = new QPushButton(QStringLiteral("Start a New Script"), this);
    mOpenAnotherScriptButton = new QPushButton(QStringLiteral("Open Another Script..."), this);
    mQuickStartButton = LinkButton("Getting Started", this);
    mIdeaToScriptButton = LinkButton("Idea to Script", this);
    mWhatsNewButton = LinkButton("What's New", this);
    mResourcesButton = LinkButton("Resources", this);

    // The streak labels share this frame so that ShowProductivityStreak can hide the whole area
    // with one call.
    mStreaks = new QFrame(this);
    mCurStreakCount = new QLabel(mStreaks);
    mCurStreakDaysLabel = new QLabel(mStreaks);
    mStreakEmojis = new QLabel(mStreaks);
    mLongestStreak = new QLabel(mStreaks);
    auto* streakRow = new QHBoxLayout(mStreaks);
    streakRow->setContentsMargins(0, 0, 0, 0);
    streakRow->addWidget(new QLabel(QStringLiteral("Writing streak:"), mStreaks));
    streakRow->addWidget(mCurStreakCount);
    streakRow->addWidget(mCurStreakDaysLabel);
    streakRow->addWidget(mStreakEmojis);
    streakRow->addStretch();
    streakRow->addWidget(new QLabel(QStringLiteral("Longest:"), mStreaks));
    streakRow->addWidget(mLongestStreak);

    mLaunchWithLastOpenFilesButton = new QCheckBox(QStringLiteral("Open the last open scripts at launch"), this);
    mLaunchWithLastOpenFilesExpandedLabel = new QLabel(
        QStringLiteral("Next time the scripts open when you quit are opened again, and this window is not shown."),
        this);
    mLaunchWithLastOpenFilesExpandedLabel->setWordWrap(true);
    mVersionLabel = new QLabel(this);

    auto* links = new QHBoxLayout;
    for (QToolButton* link : {mQuickStartButton, mIdeaToScriptButton, mWhatsNewButton, mResourcesButton})
        links->addWidget(link);
    links->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addWidget(mStartNewScriptButton);
    actions->addWidget(mOpenAnotherScriptButton);
    actions->addStretch();
    actions->addWidget(mOpenButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(recentTitle);
    // The stretch of 1 gives the table the spare height when the window grows.
    layout->addWidget(mRecentScriptsTableView, 1);
    layout->addWidget(mNoRecentScriptsLabel);
    layout->addLayout(actions);
    layout->addLayout(links);
    layout->addWidget(mStreaks);
    layout->addWidget(mLaunchWithLastOpenFilesButton);
    layout->addWidget(mLaunchWithLastOpenFilesExpandedLabel);
    layout->addWidget(mVersionLabel);
    resize(560, 520);

    connect(mOpenButton, &QPushButton::clicked, this, [this] { OpenTapped(); });
    connect(mStartNewScriptButton, &QPushButton::clicked, this, [this] { StartNewScriptTapped(); });
    connect(mOpenAnotherScriptButton, &QPushButton::clicked, this, [this] { OpenAnotherScriptTapped(); });
    // Each tag is used twice: the lambda passes it to VideoTapped, and the property lets
    // GetVideoButton find the button again. The resources button has no tag and its own handler.
    const std::pair<QToolButton*, int> videos[] = {
        {mQuickStartButton, SVOnLaunchDialogController::kGettingStartedVideo},
        {mIdeaToScriptButton, SVOnLaunchDialogController::kDontWriteAloneVideo},
        {mWhatsNewButton, SVOnLaunchDialogController::kWhatsNewVideo},
    };
    for (const auto& [button, tag] : videos) {
        button->setProperty("tag", tag);
        connect(button, &QToolButton::clicked, this, [this, tag] { VideoTapped(tag); });
    }
    connect(mResourcesButton, &QToolButton::clicked, this, [this] { ResourcesTapped(); });
    // The toggled signal also fires when code changes the box, which is why RefreshUI blocks
    // signals around setChecked.
    connect(mLaunchWithLastOpenFilesButton, &QCheckBox::toggled, this,
            [this](bool on) { ToggleLaunchWithLastOpenFiles(on); });

    // Placed once, when the window is made: centred on the screen, a little below the middle.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // For an available area of 1920 by 1040 at (0, 0) the centre is (959, 519). A frame of 560
        // by 520 then gets its top left corner at (680, 260), and the offset moves it to (680,
        // 280).
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft() + QPoint(0, kBelowCentre));
    }
    RefreshUI();
}

// Looks through the three video buttons by their "tag" property; a tag that none of them carries
// gives null.
QToolButton* SCOnLaunchDialogViewController::GetVideoButton(int tag) const
{
    for (QToolButton* button : {mQuickStartButton, mIdeaToScriptButton, mWhatsNewButton})
        if (button->property("tag").toInt() == tag)
            return button;
    return nullptr;
}

void SCOnLaunchDialogViewController::ShowLaunchWindow()
{
    ShowWindow();
    raise();
}

// Can be called again at any time: the check box is set without emitting signals and
// SetupTableView does not double its connections. The recent rows are not touched here;
// RefreshRecentScripts fills them.
void SCOnLaunchDialogViewController::RefreshUI()
{
    RefreshTheme();
    ShowProductivityStreak();
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    // Without preferences the box is shown unchecked.
    const bool reopen = prefs && prefs->GetWorkspace();
    {
        // With signals on, a changed state would reach ToggleLaunchWithLastOpenFiles, which would
        // write the preference back and set a usage event for a choice the user never made. The
        // blocker also silences the handler's update of the explanation, so that label is set
        // separately below.
        const QSignalBlocker quiet(mLaunchWithLastOpenFilesButton);
        mLaunchWithLastOpenFilesButton->setChecked(reopen);
    }
    mLaunchWithLastOpenFilesExpandedLabel->setVisible(reopen);
    SetupTableView();
    const SVApp* app = SVApp::GetInstance();
    const std::string version = app ? app->GetVersionString() : std::string();
    mVersionLabel->setText(QString::fromStdString(version + " Build " + SVScrivoraApp::kBuildNumber));
}

void SCOnLaunchDialogViewController::RefreshTheme()
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    // The light palette is also the fallback when there are no preferences.
    setPalette(prefs && prefs->IsNonDayTheme() ? sv::ui::DarkWindowPalette() : sv::ui::LightWindowPalette());
}

// Takes one reading of the streak and spreads it over the labels. When the streak is not to be
// shown, the frame is hidden and the labels are left as they are.
void SCOnLaunchDialogViewController::ShowProductivityStreak()
{
    const SVWritingStreakDisplay streak = SVWritingStreakDisplay::Read();
    mStreaks->setVisible(streak.shown);
    if (!streak.shown)
        return;
    mCurStreakCount->setText(QString::fromStdString(streak.count));
    mCurStreakDaysLabel->setText(QString::fromStdString(streak.daysLabel));
    mLongestStreak->setText(QString::fromStdString(streak.longest));
    mStreakEmojis->setText(QString::fromStdString(streak.emoji));
    if (streak.record) {
        QFont large = mStreakEmojis->font();
        large.setPointSize(kRecordEmojiPoints);
        mStreakEmojis->setFont(large);
    }
    if (streak.tint != SVWritingStreakDisplay::Tint::kNone) {
        // The tint is known not to be kNone here, so whatever is not kYellow gets orange. Only the
        // count and its days label are coloured, not the longest streak.
        const QColor colour = streak.tint == SVWritingStreakDisplay::Tint::kYellow ? kStreakYellow : kStreakOrange;
        for (QLabel* label : {mCurStreakCount, mCurStreakDaysLabel}) {
            QPalette tinted = label->palette();
            tinted.setColor(QPalette::WindowText, colour);
            label->setPalette(tinted);
        }
    }
}

// Runs with each RefreshUI, so the connections are unique ones. Qt can recognise a duplicate only
// for member function pointers, not for lambdas, so these slots must stay member functions.
void SCOnLaunchDialogViewController::SetupTableView()
{
    mRecentScriptsTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Holds because RefreshRecentScripts gives each item the same size hint; rows of differing
    // heights would be laid out wrongly.
    mRecentScriptsTableView->setUniformItemSizes(true);
    mRecentScriptsTableView->installEventFilter(this);
    connect(mRecentScriptsTableView, &QListWidget::itemSelectionChanged, this, &SCOnLaunchDialogViewController::SelectionDidChange,
            Qt::UniqueConnection);
    connect(mRecentScriptsTableView, &QListWidget::itemDoubleClicked, this,
            &SCOnLaunchDialogViewController::OpenSelectedScripts, Qt::UniqueConnection);
}

// Rebuilds the table from the recent list. Synchronizing comes first, so that the count and the
// rows describe the same, current list. With 14 entries the table gets rows 0 to 9; without a list
// it gets none.
void SCOnLaunchDialogViewController::RefreshRecentScripts()
{
    SCRecentOpenedMgr* recent = SCOnLaunchDialogController::GetRecentScripts();
    if (recent)
        recent->Synchronize();
    const int rows = recent ? std::min(recent->GetCount(), kMaxRecentScripts) : 0;
    {
        // Clearing and selecting would each report a selection change while the table is half
        // built. The signals are held back, and the single SelectionDidChange call at the end sets
        // the Open button.
        const QSignalBlocker quiet(mRecentScriptsTableView);
        mRecentScriptsTableView->clear();
        for (int row = 0; row < rows; ++row) {
            auto* item = new QListWidgetItem(mRecentScriptsTableView);
            // The list takes the row's height from the item and not from the cell widget, so this
            // must match the cell's fixed height.
            item->setSizeHint(QSize(0, SCRecentScriptCellView::kRowHeight));
            SCRecentScriptCellView* cell = SCRecentScriptCellView::CellView();
            // The cell is made without a parent; setItemWidget then hands it over to the list,
            // which owns it from there on.
            cell->SetRecentScript(recent->MakeRecentScript(row));
            mRecentScriptsTableView->setItemWidget(item, cell);
        }
        if (rows > 0) {
            mRecentScriptsTableView->clearSelection();
            mRecentScriptsTableView->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        }
    }
    // Exactly one of the label and the table is visible.
    mNoRecentScriptsLabel->setVisible(rows == 0);
    mRecentScriptsTableView->setVisible(rows > 0);
    SelectionDidChange();
}

void SCOnLaunchDialogViewController::SelectionDidChange()
{
    if (mRecentScriptsTableView->selectedItems().isEmpty())
        UpdateUIForNoScriptSelected();
    else
        UpdateUIForAtLeastOneScriptSelected();
}

void SCOnLaunchDialogViewController::UpdateUIForNoScriptSelected()
{
    mOpenButton->setEnabled(false);
}

void SCOnLaunchDialogViewController::UpdateUIForAtLeastOneScriptSelected()
{
    mOpenButton->setEnabled(true);
}

// The Open button, a double click and Return all end here. An empty selection opens nothing.
void SCOnLaunchDialogViewController::OpenSelectedScripts()
{
    if (!mController)
        return;
    // The row numbers are copied before anything is opened, because opening a document can
    // activate windows and a refresh deletes the items. The order of selectedItems is not to be
    // relied on, hence the sort: a selection made as 4, 0, 2 opens as 0, 2, 4.
    std::vector<int> rows;
    for (const QListWidgetItem* item : mRecentScriptsTableView->selectedItems())
        rows.push_back(mRecentScriptsTableView->row(item));
    std::sort(rows.begin(), rows.end());
    for (const int row : rows)
        mController->OpenRecentScript(row);
}

// The window is not closed here; the controller does that once a document was really made.
void SCOnLaunchDialogViewController::StartNewScriptTapped()
{
    if (mController)
        mController->StartNewScript();
}

void SCOnLaunchDialogViewController::OpenAnotherScriptTapped()
{
    if (!mController)
        return;
    // The window is only hidden while the panel runs, since a cancelled panel must bring it back.
    // It is closed for good once files were chosen.
    hide();
    if (mController->OpenAnotherScript()) {
        mController->Close();
        return;
    }
    // Makes sure the button is not drawn as pressed when the window returns.
    mOpenAnotherScriptButton->setDown(false);
    ShowLaunchWindow();
}

void SCOnLaunchDialogViewController::VideoTapped(int tag)
{
    if (mController)
        mController->OnVideoButton(tag);
}

void SCOnLaunchDialogViewController::ResourcesTapped()
{
    if (mController)
        mController->OnResourcesButton();
}

// Stores the choice at once and remembers the matching usage event. Only the last change counts:
// switching on and then off again leaves kShowEvent. Without preferences nothing is stored, but
// the label and the event still follow the box.
void SCOnLaunchDialogViewController::ToggleLaunchWithLastOpenFiles(bool on)
{
    if (!mController)
        return;
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetWorkspace(on);
    mLaunchWithLastOpenFilesExpandedLabel->setVisible(on);
    mDoNotShowTrackedEvent = on ? SVOnLaunchDialogController::kDoNotShowEvent : SVOnLaunchDialogController::kShowEvent;
}

// Documents may have been opened, saved or deleted while another window was active, so the rows
// are rebuilt each time. This also puts the selection back on the first row.
void SCOnLaunchDialogViewController::WindowDidBecomeKey()
{
    RefreshRecentScripts();
    raise();
}

void SCOnLaunchDialogViewController::WindowWillClose()
{
    // The event is empty unless the user toggled the box, so closing an untouched window records
    // nothing.
    if (!mDoNotShowTrackedEvent.empty() && mController)
        mController->RecordUsageEvent(mDoNotShowTrackedEvent);
}

// Handles Return for key presses that reach the window itself. It is not passed on to the base
// class, even when nothing is selected.
void SCOnLaunchDialogViewController::keyPressEvent(QKeyEvent* event)
{
    if (IsReturn(*event)) {
        OpenSelectedScripts();
        return;
    }
    SCWindowController::keyPressEvent(event);
}

// Catches Return while the table has the focus, before the table sees it. Returning true ends the
// event there; otherwise the same press could travel on to keyPressEvent and open the scripts a
// second time. The type is tested before the cast, because only a KeyPress event is a QKeyEvent.
bool SCOnLaunchDialogViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mRecentScriptsTableView && event->type() == QEvent::KeyPress &&
        IsReturn(*static_cast<QKeyEvent*>(event))) {
        OpenSelectedScripts();
        return true;
    }
    return SCWindowController::eventFilter(watched, event);
}
