/*
 * Builds the popover window once and refills it for each change. SetChange only stores the data;
 * Show, called directly or when the delay ends, checks that the popover may still appear, writes
 * the labels, tints the icons and places the window. The conditions are tested at that moment
 * because focus, text and hover block can change during the delay. The buttons act through the
 * controller, and an application-wide event filter reports opening menus to it.
 */
#include "ui/revisions/SCTrackChangesPopoverViewController.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVApp.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/scripttext/SVSPText.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/revisions/SCTrackChangesImages.h"
#include "ui/revisions/SCTrackChangesPopoverController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grey of the time (32896 of 65535 in each channel).
const QColor kTimeGrey(128, 128, 128);

} // namespace

SCTrackChangesPopoverViewController::SCTrackChangesPopoverViewController(SCTrackChangesPopoverController& controller)
    : mController(controller)
{
    mPopupTimer.setSingleShot(true);
    mPopupTimer.setInterval(kHoverDelayMs);
    connect(&mPopupTimer, &QTimer::timeout, this, [this] {
        ClearTimer();
        Show();
    });
    Build();
    // Installed on the application because a menu may open from any widget. It comes after Build,
    // so the filter finds a finished window.
    qApp->installEventFilter(this);
}

SCTrackChangesPopoverViewController::~SCTrackChangesPopoverViewController()
{
    qApp->removeEventFilter(this);
}

void SCTrackChangesPopoverViewController::Build()
{
    // Without a widget parent the window belongs to the unique_ptr alone. The labels and buttons
    // are its children, so their raw pointers are valid as long as mPopover is.
    mPopover = std::make_unique<QWidget>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    mPopover->setObjectName("TrackChangesPopover");
    mPopover->setAttribute(Qt::WA_ShowWithoutActivating);
    mPopover->setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(mPopover.get());
    mWriterField = new QLabel(mPopover.get());
    mTimeStampField = new QLabel(mPopover.get());
    mChangesField = new QLabel(mPopover.get());
    mChangesField->setWordWrap(true);
    mChangesField->setMaximumWidth(320);
    for (QLabel* field : {mWriterField, mTimeStampField, mChangesField}) {
        // The labels read their text as markup, so names and script text must be escaped before
        // they are set.
        field->setTextFormat(Qt::RichText);
        column->addWidget(field);
    }
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& tip) {
        auto* made = new QToolButton(mPopover.get());
        made->setObjectName(name);
        made->setToolTip(tip);
        made->setAutoRaise(true);
        // Clicking a button leaves the focus in the script.
        made->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(made);
        return made;
    };
    mAccept = button("acceptButton", tr("Accept"));
    mReject = button("rejectButton", tr("Reject"));
    // The stretch keeps accept and reject on the left and moves the two navigation buttons to the
    // right.
    buttons->addStretch();
    mPrevious = button("previousButton", tr("Previous Change"));
    mNext = button("nextButton", tr("Next Change"));
    column->addLayout(buttons);
    connect(mAccept, &QToolButton::clicked, this, &SCTrackChangesPopoverViewController::Accept);
    connect(mReject, &QToolButton::clicked, this, &SCTrackChangesPopoverViewController::Reject);
    connect(mPrevious, &QToolButton::clicked, this, [this] { Navigate(true); });
    connect(mNext, &QToolButton::clicked, this, [this] { Navigate(false); });
}

// A visible window keeps its old labels until the next Show, but GetRect answers with the new
// rectangle at once, and the controller's pointer zone follows it.
void SCTrackChangesPopoverViewController::SetChange(const SVGenericRect<int>& rect, const style_info& style,
                                                    const SVWriter& writer, const QString& changeString)
{
    mRect = rect;
    mStyle = style;
    mWriter = writer;
    mChangeString = changeString;
}

// A call during the wait starts the full delay again: with 500 ms, calls at 0 and 300 ms bring the
// popover at 800 ms.
void SCTrackChangesPopoverViewController::StartPopupTimer()
{
    ClearTimer();
    mPopupTimer.start();
}

void SCTrackChangesPopoverViewController::ClearTimer()
{
    mPopupTimer.stop();
}

bool SCTrackChangesPopoverViewController::IsShown() const
{
    // A popover that is still waiting for its delay does not count as shown; IsPending tells that
    // case.
    return mPopover && mPopover->isVisible();
}

QString SCTrackChangesPopoverViewController::KindOf(const style_info& style)
{
    // Deletion wins when a run carries both marks: text added by one writer and deleted by another
    // reads "Deleted".
    return style.styles[GalleyFormats::kDeletedBySlot] != 0 ? QStringLiteral("Deleted") : QStringLiteral("Added");
}

QString SCTrackChangesPopoverViewController::TimeOf(const style_info& style)
{
    // The same test as in KindOf, so the time belongs to the kind that is named. The value counts
    // seconds since 1970 and is shown in local time.
    const std::int64_t seconds =
        style.styles[GalleyFormats::kDeletedBySlot] != 0 ? style.tracked_deletion_timestamp : style.tracked_addition_timestamp;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + ' ' + locale.toString(when.time(), QLocale::ShortFormat);
}

QString SCTrackChangesPopoverViewController::GetWriterText() const
{
    return QString::fromStdString(mWriter.GetName());
}

QString SCTrackChangesPopoverViewController::GetTimeText() const
{
    return TimeOf(mStyle);
}

QString SCTrackChangesPopoverViewController::GetChangeText() const
{
    // Plain text from the stored change, not from the label: "a<b" stays as it is here, while the
    // label gets the escaped form.
    return KindOf(mStyle) + ": " + mChangeString;
}

void SCTrackChangesPopoverViewController::Show()
{
    SCGalleyTextView* view = mController.GetView();
    // The hover block only prevents opening; a popover already on screen may be replaced by
    // another change.
    if (!view || (!IsShown() && mController.IsHoverBlocked()))
        return;
    // Only while the script has the focus (or the popover itself, which never takes it).
    QWidget* focus = QApplication::focusWidget();
    if (focus != view && !(focus && mPopover->isAncestorOf(focus)))
        return;
    SVSPText* text = mController.GetScriptText();
    if (!text)
        return;
    // Hidden while it is refilled and moved, so the new change never appears at the old place.
    // ClosePopover leaves the controller's hover block as it is.
    if (IsShown())
        ClosePopover();

    std::string name = mWriter.GetName();
    QColor colour = sv::platform::ToQColor(mWriter.GetColor());
    if (const SVCollabFactory* collab = SVCollabFactory::GetExisting()) {
        // The popover shows over the active document's window.
        SVApp* app = SVApp::GetInstance();
        SVColor sessionColour;
        // The session's colour replaces the writer's own only if the active document belongs to
        // the session and a colour is found for the name; otherwise the writer's colour stays.
        if (app && collab->IsSessionDocument(app->GetActiveDocument()) && collab->GetSessionUserColor(name, sessionColour))
            colour = sv::platform::ToQColor(sessionColour);
    }
    if (!colour.isValid())
        colour = Qt::black;
    const QString kind = KindOf(mStyle);
    // Both values go into one arg call, which fills the places in a single pass, so a "%1" within
    // a name is not taken for a place to fill. The same holds for the change's text below.
    mWriterField->setText(QStringLiteral("<span style=\"font-size:12pt; font-weight:600; color:%1\">%2</span>")
                              .arg(colour.name(), QString::fromStdString(name).toHtmlEscaped()));
    mTimeStampField->setText(
        QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kTimeGrey.name(), TimeOf(mStyle).toHtmlEscaped()));
    mChangesField->setText(QStringLiteral("<b>%1:</b> %2").arg(kind, mChangeString.toHtmlEscaped()));
    SetUpImages(colour);

    // Beside the change, on its right.
    mPopover->adjustSize();
    // Needs the height that adjustSize has just set. For a change at (100, 200) sized 60 by 20 and
    // a popover 80 high, the point is (160, 210) and the window's corner lands at (174, 170), both
    // in view coordinates before mapping.
    const QPoint right = view->mapToGlobal(QPoint(mRect.x + mRect.width, mRect.y + mRect.height / 2));
    mPopover->move(right.x() + SCTrackChangesPopoverController::kAnchorGap, right.y() - mPopover->height() / 2);
    mPopover->show();
}

// Only hides the window; its widgets and the stored change remain for the next Show.
void SCTrackChangesPopoverViewController::ClosePopover()
{
    if (IsShown())
        mPopover->hide();
}

// Runs at each Show because the tint follows the writer of the change.
void SCTrackChangesPopoverViewController::SetUpImages(const QColor& colour)
{
    const std::pair<QToolButton*, const char*> images[] = {{mAccept, "icns_Popover_Accept"},
                                                           {mReject, "icns_Popover_Reject"},
                                                           {mPrevious, "icns_Popover_Prev"},
                                                           {mNext, "icns_Popover_Next"}};
    for (const auto& [button, name] : images) {
        // The highlight shows while the pointer is over the button.
        QIcon icon;
        icon.addPixmap(SCTrackChangesImages::WithTint(colour, SCTrackChangesImages::Named(name)), QIcon::Normal);
        icon.addPixmap(SCTrackChangesImages::WithTint(colour, SCTrackChangesImages::Named(QString(name) + "_Highlight")),
                       QIcon::Active);
        button->setIcon(icon);
    }
}

bool SCTrackChangesPopoverViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Sees the events of the whole application, so the cheap type test comes first. The menu's
    // event is not consumed and the menu opens as usual.
    if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched) && IsShown())
        mController.Hide();
    return QObject::eventFilter(watched, event);
}

void SCTrackChangesPopoverViewController::Accept()
{
    mController.AcceptShownChange(mController.GetScriptText());
    // Hiding comes after the change is handled and also lifts the hover block, so the pointer can
    // bring up the next change.
    mController.Hide();
}

void SCTrackChangesPopoverViewController::Reject()
{
    mController.RejectShownChange(mController.GetScriptText());
    mController.Hide();
}

void SCTrackChangesPopoverViewController::Navigate(bool backward)
{
    // Unlike accept and reject, this does not hide the popover itself.
    mController.Navigate(mController.GetScriptText(), backward);
}
