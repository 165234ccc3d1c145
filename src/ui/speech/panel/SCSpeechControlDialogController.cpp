/*
 * Builds the table-read window and ties its controls to the dialog's player. A click goes through
 * Run, which counts running actions, to an action that drives the player or the stored voice
 * level; the playing actions then end in UpdateButtons, which asks SVSpeechControlState what the
 * controls should show and copies the answer into the widgets. Activating the window refreshes the
 * same controls and the export path. The dialog owns this window and can be deleted by one of the
 * window's own actions, so code that runs after such a deletion, or after a file was chosen, must
 * not count on the dialog.
 */
#include "ui/speech/panel/SCSpeechControlDialogController.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVXMLStringMgr.h"
#include "model/speech/tableread/SVSpeechControlState.h"
#include "model/speech/tableread/SVTableReadExport.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "platform/commands/SCResponder.h"
#include "platform/views/SCThemeObserver.h"
#include "platform/windows/SCWindowPlacement.h"
#include "ui/speech/panel/SCSpeechControlDialog.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCDocumentWindowOwner.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

using State = SVSpeechControlState;

// Null both when there is no dialog and when the dialog has no player, so callers need one test
// only. The dialog keeps ownership.
SVTextToSpeechPlayer* PlayerOf(SCSpeechControlDialog* dialog)
{
    return dialog ? dialog->GetPlayer().get() : nullptr;
}

// Handed to the state's UpdateButtons as its way to look up status texts; an empty text stands in
// when there is no string manager.
std::string StatusText(const std::string& key)
{
    const SVXMLStringMgr::Holder& strings = SVXMLStringMgr::GetInstance();
    return strings ? strings->GetString(key) : std::string();
}

// The cast of a null display is null too, so having no text display in front counts as having no
// script there.
bool ScriptInFront()
{
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    return displays && dynamic_cast<SCScriptDisplay*>(displays->GetFrontTextDisplay());
}

// The responder after the window's controller that runs the action; null when none does.
SCResponder* ResponderFor(SCDocumentWindow& window, std::string_view action)
{
    // A window whose controller is no responder gives null at once. The limit of 64 links ends the
    // walk even if the chain runs in a ring.
    auto* responder = dynamic_cast<SCResponder*>(window.GetController());
    for (int links = 0; responder && links < 64; ++links, responder = responder->GetNextResponder())
        if (responder->RespondsToAction(action))
            return responder;
    return nullptr;
}

} // namespace

// Runs inside the dialog's constructor, when the dialog already has its player but does not yet
// hold this controller. Nothing called from here may therefore go through the dialog's
// GetController.
SCSpeechControlDialogController::SCSpeechControlDialogController(SCSpeechControlDialog& dialog)
    : QWidget(nullptr, Qt::Tool),
      mDialog(&dialog),
      mThemeObserver(std::make_unique<SCThemeObserver>([this] { RefreshTheme(); })),
      mOpenFolder([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(kWindowName);
    // A tool window: the program ends with its last document window, whether or not the panel shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Table Read"));
    // The widgets must exist before WindowDidLoad, which selects the voice level, shows or hides
    // the warning and updates the buttons.
    Build();
    WindowDidLoad();
}

SCSpeechControlDialogController::~SCSpeechControlDialogController() = default;

// The row must already have its layout, since the button is added to it here. The click is routed
// through Run, so the action is counted while it runs.
QToolButton* SCSpeechControlDialogController::AddTransportButton(QWidget& row, const char* icon, const QString& text,
                                                                 void (SCSpeechControlDialogController::*action)())
{
    auto* button = new QToolButton(&row);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    row.layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, action] { Run(action); });
    return button;
}

void SCSpeechControlDialogController::Build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mMainStackView = new QWidget(this);
    outer->addWidget(mMainStackView);
    auto* main = new QVBoxLayout(mMainStackView);

    auto* transport = new QWidget(mMainStackView);
    // The layout installs itself on the row and belongs to it, so no pointer is kept;
    // AddTransportButton finds it through the row.
    new QHBoxLayout(transport);
    mRWButton = AddTransportButton(*transport, "media-skip-backward", tr("Back"), &SCSpeechControlDialogController::DoPreviousParagraph);
    mPlayButton = AddTransportButton(*transport, State::kPlayIcon, tr("Play"), &SCSpeechControlDialogController::DoPlaySpeech);
    mStopButton = AddTransportButton(*transport, "media-playback-stop", tr("Stop"), &SCSpeechControlDialogController::DoStopSpeech);
    mFFButton = AddTransportButton(*transport, "media-skip-forward", tr("Skip"), &SCSpeechControlDialogController::DoSkipParagraph);
    mRWButton->setToolTip(tr("Back to the previous paragraph"));
    mFFButton->setToolTip(tr("Skip to the next paragraph"));
    mStopButton->setToolTip(tr("Stop reading script"));
    mPlayButton->setToolTip(QString::fromLatin1(State::kStartToolTip));
    // Records the name of the icon just set, so that UpdateButtons can tell by comparing names
    // whether the icon has to change.
    mPlayButton->setProperty(kIconNameProperty, QString::fromLatin1(State::kPlayIcon));
    main->addWidget(transport);

    mStatusLabel = new QLabel(mMainStackView);
    main->addWidget(mStatusLabel);
    mReadAlongButton = new QCheckBox(tr("Read Along"), mMainStackView);
    connect(mReadAlongButton, &QCheckBox::clicked, this, [this] { Run(&SCSpeechControlDialogController::DoToggleReadAlong); });
    main->addWidget(mReadAlongButton);

    mVoicesDropdown = new QComboBox(mMainStackView);
    // The tag travels as the item's data; selection and lookup go by it, so the translated label
    // can change freely.
    mVoicesDropdown->addItem(tr("Standard Voices"), State::kStandardTag);
    mVoicesDropdown->addItem(tr("Premium Voices"), State::kPremiumTag);
    // This signal comes only from the user's choice. Setting the index in WindowDidLoad does not
    // send it, so showing the stored level does not store it again.
    connect(mVoicesDropdown, &QComboBox::activated, this,
            [this] { Run(&SCSpeechControlDialogController::HandleVoicesDropdownSelection); });
    main->addWidget(mVoicesDropdown);
    mCostWarningStackView = new QWidget(mMainStackView);
    auto* cost = new QVBoxLayout(mCostWarningStackView);
    cost->setContentsMargins(0, 0, 0, 0);
    auto* costText = new QLabel(tr(kCostWarning), mCostWarningStackView);
    costText->setWordWrap(true);
    cost->addWidget(costText);
    main->addWidget(mCostWarningStackView);
    // Declared for the window's design; nothing says when it shows, so it stays hidden.
    mUnassignedVoicesWarningLabel = new QLabel(tr("Some characters have no voice assigned."), mMainStackView);
    mUnassignedVoicesWarningLabel->hide();
    main->addWidget(mUnassignedVoicesWarningLabel);
    mAssignVoicesButton = new QPushButton(tr("Assign Voices…"), mMainStackView);
    connect(mAssignVoicesButton, &QPushButton::clicked, this,
            [this] { Run(&SCSpeechControlDialogController::DoAssignVoicesDialog); });
    main->addWidget(mAssignVoicesButton);

    mExportCheckbox = new QCheckBox(tr("Export Audio"), mMainStackView);
    main->addWidget(mExportCheckbox);
    mExportPathStackView = new QWidget(mMainStackView);
    auto* exportRow = new QVBoxLayout(mExportPathStackView);
    exportRow->setContentsMargins(0, 0, 0, 0);
    mExportPathLabel = new QLabel(mExportPathStackView);
    mExportPathLabel->setWordWrap(true);
    mExportPathLabel->setTextFormat(Qt::PlainText);
    exportRow->addWidget(mExportPathLabel);
    auto* exportButtons = new QHBoxLayout();
    mExportButton = new QPushButton(tr("Export…"), mExportPathStackView);
    mOpenExportFolderButton = new QPushButton(tr("Show Folder"), mExportPathStackView);
    exportButtons->addWidget(mExportButton);
    exportButtons->addWidget(mOpenExportFolderButton);
    exportRow->addLayout(exportButtons);
    mExportProgressIndicator = new QProgressBar(mExportPathStackView);
    mExportProgressIndicator->setRange(0, 0); // busy while an export runs
    mExportProgressIndicator->hide();
    exportRow->addWidget(mExportProgressIndicator);
    main->addWidget(mExportPathStackView);
    // The check box starts unchecked and sends no signal for that, so the row is hidden by hand
    // once and follows the box from then on.
    mExportPathStackView->setVisible(false);
    connect(mExportCheckbox, &QCheckBox::toggled, mExportPathStackView, &QWidget::setVisible);
    connect(mExportButton, &QPushButton::clicked, this, [this] { Run(&SCSpeechControlDialogController::DoExport); });
    connect(mOpenExportFolderButton, &QPushButton::clicked, this,
            [this] { Run(&SCSpeechControlDialogController::OpenExportFolder); });
}

// Counts the action for as long as it runs, also when it throws. Assigning voices deletes the
// dialog while the count is 1; the dialog's destructor then leaves this object to deleteLater, so
// the decrement after the action still has an object to work on. A plain flag would be cleared too
// early by a nested action.
void SCSpeechControlDialogController::Run(void (SCSpeechControlDialogController::*action)())
{
    ++mRunning;
    try {
        (this->*action)();
    } catch (...) {
        --mRunning;
        throw;
    }
    --mRunning;
}

// ---- actions ----

void SCSpeechControlDialogController::DoPlaySpeech()
{
    if (SVTextToSpeechPlayer* player = PlayerOf(mDialog))
        State::Play(*player);
    UpdateButtons();
}

// Carries out one player method and refreshes the controls afterwards, so they show the state the
// step led to. Without a player only the refresh happens.
void SCSpeechControlDialogController::RunPlayerStep(void (SVTextToSpeechPlayer::*step)())
{
    if (SVTextToSpeechPlayer* player = PlayerOf(mDialog))
        (player->*step)();
    UpdateButtons();
}

void SCSpeechControlDialogController::DoStopSpeech()
{
    RunPlayerStep(&SVTextToSpeechPlayer::Stop);
}

void SCSpeechControlDialogController::DoSkipParagraph()
{
    RunPlayerStep(&SVTextToSpeechPlayer::SkipParagraph);
}

void SCSpeechControlDialogController::DoPreviousParagraph()
{
    RunPlayerStep(&SVTextToSpeechPlayer::PreviousParagraph);
}

void SCSpeechControlDialogController::DoToggleReadAlong()
{
    // The box has already changed when its click arrives, so its present state is the one the user
    // wants.
    if (SVTextToSpeechPlayer* player = PlayerOf(mDialog))
        player->SetReadAlong(mReadAlongButton->isChecked());
}

void SCSpeechControlDialogController::DoAssignVoicesDialog()
{
    // A missing display manager, a front window of another kind or a window without script text
    // ends the action here, with the panel still open.
    auto* displays = dynamic_cast<SCDisplayMgr*>(SVDisplayMgr::GetInstance().get());
    auto* window = displays ? dynamic_cast<SCSPWindow*>(displays->GetFrontWindow()) : nullptr;
    if (!window || !window->GetSPText())
        return;
    // The script window's own Assign Voices runs the dialog for its script text; without one
    // the panel stays.
    SCResponder* responder = ResponderFor(*window, kEditActorsAction);
    if (!responder)
        return;
    // This deletes the dialog that owns this window, so the responder is looked up beforehand and
    // only local variables are used from here on.
    SCSpeechControlDialog::DestroyIfPresent();
    SVCommandUIObject sender;
    responder->PerformAction(kEditActorsAction, sender);
}

void SCSpeechControlDialogController::HandleVoicesDropdownSelection()
{
    State::ChooseVoicesTag(mVoicesDropdown->currentData().toInt());
    ShowCostWarning();
}

void SCSpeechControlDialogController::DoExport()
{
    // A shared pointer, not the borrowed one of PlayerOf, because the file is chosen after this
    // method has returned.
    const std::shared_ptr<SVTextToSpeechPlayer> player = mDialog ? mDialog->GetPlayer() : nullptr;
    if (!player)
        return;
    const std::string path = ExportPath();
    mExportDir = State::FolderOf(path);
    const QString extension = QString::fromStdString(GetExportExtension());
    auto* panel = new QFileDialog(this, tr("Export Table Read"), QString::fromStdString(mExportDir));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setNameFilter(tr("Audio (*.%1)").arg(extension));
    panel->setDefaultSuffix(extension);
    // Only the file name is suggested, as the folder was given to the panel above: a path ending
    // in "Draft" with the extension "wav" suggests "Draft.wav".
    panel->selectFile(QFileInfo(QString::fromStdString(path)).fileName() + QLatin1Char('.') + extension);
    // The completion holds the player: an export chosen as the panel goes still runs.
    const QPointer<SCSpeechControlDialogController> self(this);
    connect(panel, &QFileDialog::fileSelected, this, [player, self, extension](const QString& chosen) {
        QString file = chosen;
        // With the extension "wav", "Take.WAV" stays as it is, while "Take.mp3" becomes
        // "Take.mp3.wav".
        if (QFileInfo(file).suffix().compare(extension, Qt::CaseInsensitive) != 0)
            file += QLatin1Char('.') + extension;
        // Shown before the export starts, so that a completion that comes at once still has the
        // last word and hides it.
        if (self)
            self->mExportProgressIndicator->show();
        player->DoExport(file.toStdString(), [self](bool written, const std::string& message) {
            if (self)
                self->ExportFinished(written, message);
        });
    });
    // Returns at once, so Run's count no longer covers the moment a file is chosen; the guarded
    // pointer takes over that duty in the two functions above.
    panel->open();
}

// The message has two meanings: after a success it is put into "Exported to", after a failure it
// is shown as the whole text.
void SCSpeechControlDialogController::ExportFinished(bool written, const std::string& message)
{
    mExportProgressIndicator->hide();
    mExportPathLabel->setText(written ? tr("Exported to %1").arg(QString::fromStdString(message))
                                      : QString::fromStdString(message));
}

void SCSpeechControlDialogController::OpenExportFolder()
{
    // Only a local folder, as a file address: never an address made of the folder's text.
    const std::string folder = State::FolderToOpen(mExportDir, GetExportFolderSpec().GetPath());
    // An empty folder means there is nothing to open, and the click then does nothing.
    if (!folder.empty() && mOpenFolder)
        mOpenFolder(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

// ---- queries ----

bool SCSpeechControlDialogController::IsUsingPremiumVoices() const
{
    return State::IsUsingPremiumVoices();
}

// The player's own choice of file comes first; the default serves a panel without a player, so the
// path label can be filled either way.
std::string SCSpeechControlDialogController::ExportPath() const
{
    if (SVTextToSpeechPlayer* player = PlayerOf(mDialog))
        return player->GetExportFileSpec().GetPath();
    return GetDefaultExportFileSpec().GetPath();
}

// ---- refreshing ----

void SCSpeechControlDialogController::UpdateButtons()
{
    // The answer's reach decides how much is touched: nothing at all, only the disabling of the
    // reading controls, or every setting below.
    const State::Buttons buttons =
        State::UpdateButtons(SVApp::GetInstance() != nullptr, ScriptInFront(), PlayerOf(mDialog), &StatusText);
    switch (buttons.reach) {
    case State::Reach::kNothing:
        return;
    case State::Reach::kReadingDisabled:
        mPlayButton->setEnabled(false);
        mFFButton->setEnabled(false);
        mRWButton->setEnabled(false);
        mReadAlongButton->setEnabled(false);
        return;
    case State::Reach::kFollowsPlayer:
        break;
    }
    mFFButton->setEnabled(buttons.skipEnabled);
    mRWButton->setEnabled(buttons.skipEnabled);
    const QString icon = QString::fromLatin1(buttons.playIcon);
    // The theme is searched for an icon only when the name differs from the recorded one. Icon,
    // record and caption change together, or the next comparison would be wrong.
    if (mPlayButton->property(kIconNameProperty).toString() != icon) {
        mPlayButton->setIcon(QIcon::fromTheme(icon));
        mPlayButton->setProperty(kIconNameProperty, icon);
        mPlayButton->setText(buttons.playIcon == State::kPauseIcon ? tr("Pause") : tr("Play"));
    }
    mPlayButton->setToolTip(QString::fromLatin1(buttons.playToolTip));
    mVoicesDropdown->setToolTip(QString::fromLatin1(State::kVoicesToolTip));
    mPlayButton->setEnabled(buttons.playEnabled);
    mReadAlongButton->setEnabled(buttons.readAlongEnabled);
    // Setting the check in code sends no click, so the player's state is shown here without being
    // sent back to it.
    mReadAlongButton->setChecked(buttons.readAlongOn);
    // Without a status in the answer the label keeps its last text.
    if (buttons.status)
        mStatusLabel->setText(QString::fromStdString(*buttons.status));
}

// Also called by the theme observer. Without preferences the light palette is used.
void SCSpeechControlDialogController::RefreshTheme()
{
    const SVAppPrefs* prefs = SVAppPrefs::GetExisting();
    setPalette(prefs && prefs->IsNonDayTheme() ? sv::ui::DarkWindowPalette() : sv::ui::LightWindowPalette());
}

void SCSpeechControlDialogController::ShowCostWarning()
{
    mCostWarningStackView->setVisible(IsUsingPremiumVoices());
}

// ---- the window's life ----

void SCSpeechControlDialogController::WindowDidLoad()
{
    // The pop-up shows the stored level, and the cost warning goes with the premium level.
    mVoicesDropdown->setCurrentIndex(mVoicesDropdown->findData(State::GetVoicesTag()));
    ShowCostWarning();
    RefreshTheme();
    // The size is settled after the cost warning is shown or hidden and before centring, which
    // depends on the final size.
    adjustSize();
    sv::platform::CentreWindow(*this);
    UpdateButtons();
}

void SCSpeechControlDialogController::WindowWillClose()
{
    AttemptClose();
}

// The export path is read anew at each activation, and it replaces any result message left in the
// label by an earlier export.
void SCSpeechControlDialogController::WindowDidBecomeKey()
{
    UpdateButtons();
    const std::string path = ExportPath();
    mExportDir = State::FolderOf(path);
    mExportPathLabel->setText(QString::fromStdString(path));
}

void SCSpeechControlDialogController::AttemptClose()
{
    DoStopSpeech();
}

// Stops the reading before the window closes. The dialog's destructor closes the window before it
// detaches it and lets go of the player, so that the stop can still reach the player.
void SCSpeechControlDialogController::closeEvent(QCloseEvent* event)
{
    WindowWillClose();
    QWidget::closeEvent(event);
}

bool SCSpeechControlDialogController::event(QEvent* event)
{
    // The activation is handled and then passed on, so Qt's own treatment of the event still takes
    // place.
    if (event->type() == QEvent::WindowActivate)
        WindowDidBecomeKey();
    return QWidget::event(event);
}
