#include "platform/print/SCPrintRecord.h"

#include <QMarginsF>

void SCPrintRecord::SetPaper(const QPageSize& paper) {
    mPaper = paper;
    if (mPageFormat)
        mPageFormat = DefaultPageFormat(paper);
}

bool SCPrintRecord::GetPageRange(int& first, int& last, int& copies) const {
    if (!mSettings)
        return false;
    first = mSettings->firstPage;
    last = mSettings->lastPage;
    copies = mSettings->copies;
    return true;
}

void SCPrintRecord::SetPageRange(int first, int last, int copies) {
    if (mSettings)
        *mSettings = {first, last, copies};
}

bool SCPrintRecord::RefreshRects() {
    if (!mPageFormat || !mPageFormat->isValid())
        return false;
    const QRectF paper = mPageFormat->fullRectPoints();
    const QRectF page = mPageFormat->paintRectPoints();
    mPaperRect = QRectF(paper.x() - page.x(), paper.y() - page.y(), paper.width(), paper.height());
    mPageRect = QRectF(0, 0, page.width(), page.height());
    mRectsValid = true;
    return true;
}

void SCPrintRecord::Prepare() {
    mPrepared = false;
    if (!mPageFormat)
        mPageFormat = DefaultPageFormat(mPaper ? *mPaper : QPageSize(QPageSize::Letter));
    if (!mSettings)
        mSettings = SCPrintSettings{};
    RefreshRects();
    mSession = true;
}

QPageLayout SCPrintRecord::DefaultPageFormat(const QPageSize& paper) {
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

SCPrintSessionScope::SCPrintSessionScope(SCPrintRecord& record) : mRecord(record) {
    mRecord.Prepare();
}

namespace sv::platform {

std::optional<QPageSize> PaperByName(const std::string& name) {
    const QString wanted = QString::fromStdString(name).trimmed();
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize paper(static_cast<QPageSize::PageSizeId>(id));
        if (paper.isValid() && (paper.name().compare(wanted, Qt::CaseInsensitive) == 0 ||
                                QPageSize::key(paper.id()).compare(wanted, Qt::CaseInsensitive) == 0))
            return paper;
    }
    return std::nullopt;
}

std::optional<QPageSize> PaperBySize(double width, double height) {
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    const QPageSize::PageSizeId id = QPageSize::id(QSizeF(width, height), QPageSize::Point, QPageSize::FuzzyMatch);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    return QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

} // namespace sv::platform
