/*
 * Shows how far an import has come and lets the writer cancel it. The importing work drives the
 * window: Start sets the bar's range, Increment and SetValue move the bar, and TakeInput, called
 * between steps, shows the window after a delay and lets Qt deliver events. Cancelling only raises
 * a flag, which the work has to read through IsCancelled.
 */
#include "ui/exchange/SCImportProgressWindow.h"

#include "model/exchange/import/SVImportObject.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

SCImportProgressWindow::SCImportProgressWindow(const std::string& caption)
    : mCaption(new QLabel(QString::fromStdString(caption))), mBar(new QProgressBar), mCancel(nullptr)
{
    setObjectName(QStringLiteral("SCImportProgressWindow"));
    setWindowTitle(tr("Importing"));
    setWindowModality(Qt::ApplicationModal);
    mCaption->setWordWrap(true);
    mCaption->setMinimumWidth(360);
    mBar->setRange(0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    mCancel = buttons->button(QDialogButtonBox::Cancel);
    mCancel->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::rejected, this, &SCImportProgressWindow::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mCaption);
    layout->addWidget(mBar);
    layout->addWidget(buttons);
    mSinceStart.start();
    mSinceEvents.start();
}

SCImportProgressWindow::~SCImportProgressWindow() = default;

void SCImportProgressWindow::Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate)
{
    // QProgressBar counts in int, so both ends are cut to the int limit. A range wholly above that
    // limit ends up empty and, like a reversed one, gets the busy bar of 0 to 0.
    const auto top = static_cast<int>(std::min<std::uint32_t>(range.end, static_cast<std::uint32_t>(std::numeric_limits<int>::max())));
    const auto bottom = static_cast<int>(std::min<std::uint32_t>(range.start, static_cast<std::uint32_t>(std::numeric_limits<int>::max())));
    if (indeterminate || top <= bottom)
        mBar->setRange(0, 0);
    else
        mBar->setRange(bottom, top);
    mBar->setValue(mBar->minimum());
    mSinceStart.start();
}

void SCImportProgressWindow::Increment(std::int32_t amount)
{
    // An empty range means the busy bar, which has no position to move.
    if (mBar->maximum() <= mBar->minimum())
        return;
    // The sum is taken in 64 bits so that it cannot overflow before it is clamped to the range.
    const qint64 next = static_cast<qint64>(mBar->value()) + amount;
    mBar->setValue(static_cast<int>(std::clamp<qint64>(next, mBar->minimum(), mBar->maximum())));
}

void SCImportProgressWindow::SetCaption(const std::string& caption)
{
    mCaption->setText(QString::fromStdString(caption));
}

void SCImportProgressWindow::SetValue(std::uint32_t percent)
{
    if (mBar->maximum() <= mBar->minimum())
        return;
    // With a range of 200 to 1000, 25 percent gives 200 + 800 * 0.25 = 400; a percentage above 100
    // counts as 100.
    const double share = std::min<double>(percent, 100) / 100.0;
    mBar->setValue(mBar->minimum() + static_cast<int>((mBar->maximum() - mBar->minimum()) * share));
}

void SCImportProgressWindow::TakeInput()
{
    if (mCancelled)
        return;
    if (!isVisible() && mSinceStart.elapsed() >= kShowAfterMilliseconds)
        show();
    if (!isVisible() || mSinceEvents.elapsed() < kEventsEveryMilliseconds)
        return;
    // Restarted before the events run, so the time they take counts towards the next interval.
    mSinceEvents.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEventsEveryMilliseconds);
}

void SCImportProgressWindow::reject()
{
    // Nothing clears this flag again, so TakeInput returns at once from here on and cannot bring
    // the hidden window back.
    mCancelled = true;
    hide();
}

std::unique_ptr<SVProgressInterface> SCImportProgressWindow::Make(const std::string& caption)
{
    return std::make_unique<SCImportProgressWindow>(caption);
}

void sv::ui::InstallImportProgressWindow()
{
    SVImportObject::SetProgressMaker(&SCImportProgressWindow::Make);
}
