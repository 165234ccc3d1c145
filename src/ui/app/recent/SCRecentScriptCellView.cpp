/*
 * Draws one row of the recent table: the script's name in bold above a smaller line with its
 * folder and date. The labels are made once, and SetRecentScript fills or clears them.
 */
#include "ui/app/recent/SCRecentScriptCellView.h"

#include "ui/app/recent/SVRecentScript.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

SCRecentScriptCellView* SCRecentScriptCellView::CellView(QWidget* parent)
{
    return new SCRecentScriptCellView(parent);
}

SCRecentScriptCellView::SCRecentScriptCellView(QWidget* parent) : QWidget(parent)
{
    mName = new QLabel(this);
    QFont bold = mName->font();
    bold.setBold(true);
    mName->setFont(bold);
    mDetail = new QLabel(this);
    QFont small = mDetail->font();
    // A 9 point font becomes 7 points. A font sized in pixels reports -1, and the lower bound
    // keeps the size positive, as Qt requires.
    small.setPointSizeF(std::max(1.0, small.pointSizeF() - 2.0));
    mDetail->setFont(small);
    mDetail->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    layout->addWidget(mName);
    layout->addWidget(mDetail);
    setFixedHeight(kRowHeight);
}

void SCRecentScriptCellView::SetRecentScript(std::shared_ptr<SVRecentScript> script)
{
    mScript = std::move(script);
    if (!mScript) {
        mName->clear();
        mDetail->clear();
        return;
    }
    mName->setText(QString::fromStdString(mScript->GetName()));
    const QString folder = QDir::toNativeSeparators(QFileInfo(QString::fromStdString(mScript->GetPath())).path());
    const QString date = QString::fromStdString(mScript->GetDate());
    // An empty date leaves the folder alone, without a trailing dash.
    mDetail->setText(date.isEmpty() ? folder : folder + QStringLiteral("  \u2014  ") + date);
    setToolTip(QString::fromStdString(mScript->GetPath()));
}
