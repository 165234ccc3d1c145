/*
 * Shows the splash sheet, its information note and the export sheet, which hold little logic
 * themselves and pass requests on. Both dialogs are opened without blocking, so the static
 * presenters return at once, and each sheet frees itself when it closes; a caller must not keep a
 * bare pointer to one. The splash sheet reaches the goals sheet through its parent window and the
 * help page through its delegate, while the export sheet works through its delegate alone. Cancel
 * and dismiss end a sheet without a call to the delegate.
 */
#include "ui/productivity/SCProductivitySheets.h"

#include "ui/productivity/SCProductivityWCDelegate.h"
#include "ui/productivity/SCProductivityWindowController.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// show() returns at once, where exec() would block the caller. With WA_DeleteOnClose a later
// done() or close() also deletes the sheet, so it must have been made with new.
void ShowAsSheet(QDialog& sheet) {
    sheet.setAttribute(Qt::WA_DeleteOnClose);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
}

} // namespace

SCInfoPopoverViewController::SCInfoPopoverViewController(QWidget* parent, QString info)
    : QFrame(parent, Qt::Popup), mInfo(std::move(info)) {
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font = this->font();
    font.setPointSize(12);
    // The width is measured with the same font the label gets, or the text could be cut off. A
    // text 230 pixels wide makes the frame 254 wide, and centring leaves 12 on either side.
    const int width = QFontMetrics(font).horizontalAdvance(mInfo) + 24;
    setFixedSize(width, 28);
    auto* label = new QLabel(mInfo, this);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, width, 28);
}

SCProductivitySplashWindowController* SCProductivitySplashWindowController::PresentAsSheetFrom(QWidget* parent) {
    if (!parent)
        return nullptr;
    auto* sheet = new SCProductivitySplashWindowController(parent);
    ShowAsSheet(*sheet);
    return sheet;
}

SCProductivitySplashWindowController::SCProductivitySplashWindowController(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(kProductivitySplashPageName));
    setWindowTitle(QStringLiteral("Writing Statistics"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Track your writing"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* body = new QLabel(QStringLiteral("Scrivora records the pages, words and time you write in each session. "
                                           "Set goals and watch your streaks grow."),
                            this);
    body->setWordWrap(true);
    layout->addWidget(body);
    auto* buttons = new QHBoxLayout;
    mInfo = new QPushButton(QStringLiteral("Info"), this);
    auto* learn = new QPushButton(QStringLiteral("Learn More"), this);
    auto* dismiss = new QPushButton(QStringLiteral("Not Now"), this);
    mSetGoals = new QPushButton(QStringLiteral("Set Goals"), this);
    mSetGoals->setDefault(true);
    for (QPushButton* button : {mInfo, learn, dismiss, mSetGoals})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(mSetGoals, &QPushButton::clicked, this, &SCProductivitySplashWindowController::SetGoals);
    connect(dismiss, &QPushButton::clicked, this, &SCProductivitySplashWindowController::Dismiss);
    connect(learn, &QPushButton::clicked, this, &SCProductivitySplashWindowController::LearnMore);
    // ShowInfo needs the button to place its note under, which the clicked signal does not carry,
    // hence the lambda.
    connect(mInfo, &QPushButton::clicked, this, [this] { ShowInfo(mInfo); });
}

// A sheet whose parent is not a statistics window fails the cast, so no goals sheet is opened and
// the call only ends this sheet.
void SCProductivitySplashWindowController::SetGoals() {
    // The goals sheet is asked for first, then this sheet ends.
    if (auto* window = dynamic_cast<SCProductivityWindow*>(parentWidget()))
        window->GetController().OnSetGoals();
    Dismiss();
}

void SCProductivitySplashWindowController::Dismiss() { done(0); }

void SCProductivitySplashWindowController::ShowInfo(QWidget* sender) {
    auto* popover = new SCInfoPopoverViewController(this);
    // The lower left corner of the sender is turned into screen coordinates, since a popup is a
    // top-level widget and move() does not count from the sheet.
    const QPoint below = sender->mapToGlobal(QPoint(0, sender->height()));
    popover->move(below);
    popover->show();
}

void SCProductivitySplashWindowController::LearnMore() {
    if (mDelegate)
        mDelegate->HandleLearnMore();
}

SCExportReportWindowController* SCExportReportWindowController::PresentSheet(QWidget* parent,
                                                                             SCExportReportDelegate* delegate) {
    if (!parent || !delegate)
        return nullptr;
    auto* sheet = new SCExportReportWindowController(parent);
    sheet->SetExportReportDelegate(delegate);
    ShowAsSheet(*sheet);
    return sheet;
}

SCExportReportWindowController::SCExportReportWindowController(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("exportReportSheet"));
    setWindowTitle(QStringLiteral("Export Writing Stats"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Export your writing stats"), this));
    auto* buttons = new QHBoxLayout;
    mExportTable = new QPushButton(QStringLiteral("Export Table"), this);
    mExportTable->setToolTip(QStringLiteral("Export writing stats as a table"));
    mScreenshot = new QPushButton(QStringLiteral("Screenshot"), this);
    mScreenshot->setToolTip(QStringLiteral("Take a screenshot of the current chart"));
    mTweet = new QPushButton(QStringLiteral("Share"), this);
    mTweet->setToolTip(QStringLiteral("Tweet a screenshot of the current chart"));
    // Hidden explicitly, it stays hidden when the dialog shows its children, and the layout leaves
    // no gap for it.
    mTweet->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* button : {mExportTable, mScreenshot, mTweet, cancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // The delegate is looked up at each click, not when connecting, so it can be set after the
    // constructor; while it is null a click does nothing.
    connect(mExportTable, &QPushButton::clicked, this, [this] {
        if (mDelegate)
            mDelegate->ExportTable();
    });
    connect(mScreenshot, &QPushButton::clicked, this, [this] {
        if (mDelegate)
            mDelegate->TakeScreenshot();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
}
