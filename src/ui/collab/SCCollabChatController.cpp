/*
 * Runs the chat window: room and script names, user list, transcript, input field and buttons.
 * Typed text goes from the field through eventFilter and PostChat to mDialog, while AppendEntry
 * writes entries into the transcript. The dialog is also asked before the window closes, unless
 * TerminateWindow has run. mDialog may be null, so it is tested before each use. The theme
 * observer calls RefreshTheme to carry the application's colours over to the transcript.
 */
#include "ui/collab/SCCollabChatController.h"

#include "ui/collab/SCCollabChatDialog.h"
#include "ui/collab/SCCollabUserModel.h"

#include "ui/menus/SCWindowMenuDelegate.h"

#include "platform/views/SCTextField.h"
#include "platform/views/SCThemeObserver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kPointSize = 11.0;

QTextCharFormat FormatFor(SVCollabTranscript::Style style) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kPointSize);
    // A broadcast is both bold and italic, a name only bold and a status only italic.
    font.setBold(style == SVCollabTranscript::Style::kName || style == SVCollabTranscript::Style::kBroadcast);
    font.setItalic(style == SVCollabTranscript::Style::kStatus || style == SVCollabTranscript::Style::kBroadcast);
    QTextCharFormat format;
    format.setFont(font);
    return format;
}

QToolButton* MakeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

SCCollabChatController::SCCollabChatController(SCCollabChatDialog* dialog) : QWidget(nullptr, Qt::Tool), mDialog(dialog) {
    setObjectName(QStringLiteral("CollabChat"));
    setWindowTitle(QStringLiteral("Chat"));
    // Closing only hides the window, so it can be shown again with its transcript intact.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(360, 480);
    auto* layout = new QVBoxLayout(this);
    mRoomName = new QLabel(this);
    mRoomName->setObjectName(QStringLiteral("roomName"));
    // Names are shown literally; a label left to detect the format could render markup in them.
    mRoomName->setTextFormat(Qt::PlainText);
    mRoomName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mScriptName = new QLabel(this);
    mScriptName->setObjectName(QStringLiteral("scriptName"));
    mScriptName->setTextFormat(Qt::PlainText);
    layout->addWidget(mRoomName);
    layout->addWidget(mScriptName);
    mUsers = new SCCollabUserModel(this);
    mUserList = new QListView(this);
    mUserList->setObjectName(QStringLiteral("users"));
    mUserList->setModel(mUsers);
    mUserList->setMaximumHeight(90);
    mUserList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(mUserList);
    mTranscript = new QTextBrowser(this);
    mTranscript->setObjectName(QStringLiteral("transcript"));
    mTranscript->setReadOnly(true);
    // With both link settings off, a click on a link neither replaces the transcript nor opens a
    // browser.
    mTranscript->setOpenLinks(false);
    mTranscript->setOpenExternalLinks(false);
    // Otherwise the document would record an undo step for the text appended here.
    mTranscript->setUndoRedoEnabled(false);
    layout->addWidget(mTranscript, 1);
    mField = new SCTextField(this);
    mField->setObjectName(QStringLiteral("chatField"));
    // Lets eventFilter see the field's keys before the field does.
    mField->installEventFilter(this);
    layout->addWidget(mField);
    auto* buttons = new QHBoxLayout;
    mLeave = MakeButton(QStringLiteral("Leave"), QStringLiteral("leave"), this);
    mSound = MakeButton(QStringLiteral("Sound"), QStringLiteral("sound"), this);
    mSound->setCheckable(true);
    mSound->setChecked(true);
    mRefresh = MakeButton(QStringLiteral("Refresh"), QStringLiteral("refresh"), this);
    buttons->addWidget(mLeave);
    buttons->addWidget(mSound);
    buttons->addWidget(mRefresh);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(mLeave, &QToolButton::clicked, this, [this] { close(); });
    connect(mSound, &QToolButton::clicked, this, [this] { ToggleSound(); });
    connect(mRefresh, &QToolButton::clicked, this, [this] {
        if (mDialog)
            mDialog->RefreshSession();
    });
    connect(mField, &SCTextField::resized, this, [this] { mTranscript->viewport()->update(); });
    // The window starts with the controls of a user who is not editing.
    UpdateControlsForUser(false);
    // Made after the transcript, which the callback uses. The direct call below sets the first
    // colours without waiting for a change of theme.
    mThemeObserver = std::make_unique<SCThemeObserver>([this] { RefreshTheme(); });
    RefreshTheme();
}

SCCollabChatController::~SCCollabChatController() = default;

void SCCollabChatController::AppendEntry(const SVCollabTranscript::Entry& entry) {
    QTextDocument* document = mTranscript->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    // An empty document already has one block. The first entry formats that block, since inserting
    // another would leave a blank line at the top.
    const bool first = document->isEmpty();
    QTextBlockFormat block;
    block.setAlignment(entry.alignment == SVCollabTranscript::Alignment::kRight    ? Qt::AlignRight
                       : entry.alignment == SVCollabTranscript::Alignment::kCentre ? Qt::AlignHCenter
                                                                                    : Qt::AlignLeft);
    if (!first)
        cursor.insertBlock(block);
    else
        cursor.setBlockFormat(block);
    for (const SVCollabTranscript::Part& part : entry.parts) {
        // The text is taken as UTF-8 with its explicit length, so it needs no terminating zero.
        const QString text = QString::fromUtf8(part.text.data(), static_cast<qsizetype>(part.text.size()));
        // Line breaks become blocks of the entry's alignment; the text is never markup.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A break goes between lines, not before the first, so consecutive parts such as a
            // name and its message stay on one line. "hi\n\nbye" gives three blocks, the middle
            // one empty.
            if (i > 0)
                cursor.insertBlock(block);
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i], FormatFor(part.style));
        }
    }
    mEntryLengths.push_back(cursor.position() - start);
    while (mEntryLengths.size() > SVCollabTranscript::kMaxEntries) {
        QTextCursor front(document);
        front.setPosition(0);
        front.setPosition(std::min(mEntryLengths.front() + 1, document->characterCount() - 1), QTextCursor::KeepAnchor);
        front.removeSelectedText();
        mEntryLengths.pop_front();
    }
    // Scrolls to the newest entry. Moving the cursor also drops a selection the user had made in
    // the transcript.
    mTranscript->moveCursor(QTextCursor::End);
    mTranscript->ensureCursorVisible();
}

void SCCollabChatController::Alert() {
    const auto now = std::chrono::steady_clock::now();
    // Lets through at most one alert per second. A suppressed alert does not move mLastAlert: of
    // alerts at 0, 0.6 and 1.1 seconds, the first and the third get through. The steady clock
    // keeps this independent of changes to the system time.
    if (now - mLastAlert < std::chrono::seconds(1))
        return;
    mLastAlert = now;
    // A duration of 0 keeps the window marked until it becomes active.
    QApplication::alert(this, 0);
    if (mSoundOn)
        QApplication::beep();
}

void SCCollabChatController::SetRoomName(const QString& room) { mRoomName->setText(QStringLiteral("Session ID: ") + room); }

void SCCollabChatController::SetScriptName(const QString& name) { mScriptName->setText(name); }

// Only the label and the visibility of Refresh depend on the role; the first button closes the
// window in both cases.
void SCCollabChatController::UpdateControlsForUser(bool editing) {
    mLeave->setText(editing ? QStringLiteral("End") : QStringLiteral("Leave"));
    // Without the editing role there is nothing to refresh, and the role is asked for elsewhere.
    mRefresh->setVisible(editing);
}

void SCCollabChatController::ToggleSound() {
    mSoundOn = !mSoundOn;
    // A checkable button has already toggled itself when clicked is emitted; setting it from
    // mSoundOn makes the flag decide and keeps the two in step.
    mSound->setChecked(mSoundOn);
}

void SCCollabChatController::PostChat() {
    // Read before the field is cleared. The field is emptied even without a dialog, and the text
    // is then dropped.
    const QString text = mField->toPlainText();
    mField->clear();
    if (mDialog)
        mDialog->PostChat(text.toStdString());
}

bool SCCollabChatController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter send the text; with Shift held the key goes on to the
        // field. Returning true keeps the field from handling the sending key as well.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            PostChat();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The Leave button comes through here too, as it calls close(). CanClose may refuse, and ignoring
// the event keeps the window open.
void SCCollabChatController::closeEvent(QCloseEvent* event) {
    if (mTerminating || !mDialog || mDialog->CanClose())
        event->accept();
    else
        event->ignore();
}

void SCCollabChatController::changeEvent(QEvent* event) {
    // Once it has been the writer's window, the Window menu lists it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setProperty(SCWindowMenuDelegate::kListedProperty, true);
    QWidget::changeEvent(event);
}

void SCCollabChatController::TerminateWindow() {
    mTerminating = true;
    // From here on a change of theme no longer calls into this window.
    mThemeObserver.reset();
    // hide() sends no close event, so the dialog is not asked here; mTerminating covers a close
    // that comes later.
    if (isVisible())
        hide();
}

void SCCollabChatController::RefreshTheme() {
    // Starts from the transcript's own palette, so colours other than these two stay as they were.
    QPalette palette = mTranscript->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    mTranscript->setPalette(palette);
}
