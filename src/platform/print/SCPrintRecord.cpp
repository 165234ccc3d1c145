/*
 * Keeps paper, page format, settings and session together for printing, and provides scope objects
 * that open and close a session, a document and a page on that record. A session scope prepares
 * the record first, since the document scope needs its settings and the page scope its page
 * format. Scopes nest in that order, and each holds a status where 0 means success. The paper
 * functions at the end find papers by name or size and measure them in points.
 */
#include "platform/print/SCPrintRecord.h"

#include <QMarginsF>
#include <QPrinter>

#include <cmath>

using namespace sv::platform;

SCPrintRecord& SCPrintRecord::GetShared() {
    static SCPrintRecord record;
    return record;
}

void SCPrintRecord::SetPaper(const QPageSize& paper) {
    mPaper = paper;
    // An existing page format is rebuilt for the new paper, which returns it to portrait and the
    // default margins. Without one, nothing is made here and Prepare derives it later.
    if (mPageFormat)
        mPageFormat = DefaultPageFormat(paper);
}

bool SCPrintRecord::GetPageRange(int& first, int& last, int& copies) const {
    // On false the caller's three variables are left as they were.
    if (!mSettings)
        return false;
    first = mSettings->firstPage;
    last = mSettings->lastPage;
    copies = mSettings->copies;
    return true;
}

void SCPrintRecord::SetPageRange(int first, int last, int copies) {
    // Does nothing until the record has settings, which Prepare supplies if none were set.
    if (mSettings)
        *mSettings = {first, last, copies};
}

int SCPrintRecord::RefreshRects() {
    if (!mPageFormat || !mPageFormat->isValid())
        return kPrintInvalidPageFormat;
    const QRectF paper = mPageFormat->fullRect(QPageLayout::Point);
    const QRectF page = mPageFormat->paintRect(QPageLayout::Point);
    // Shifts both rectangles so that the printable area starts at (0, 0). Letter with 18-point
    // margins has its paint area at (18, 18), so the paper becomes (-18, -18, 612, 792) and the
    // page (0, 0, 576, 756).
    mPaperRect = QRectF(paper.x() - page.x(), paper.y() - page.y(), paper.width(), paper.height());
    mPageRect = QRectF(0, 0, page.width(), page.height());
    mRectsValid = true;
    return 0;
}

int SCPrintRecord::Prepare(std::shared_ptr<SCPrintSession> session) {
    int status = 0;
    // A later success must not hide an earlier failure.
    auto keep = [&status](int result) {
        if (status == 0)
            status = result;
    };
    if (session) {
        if (mPageFormat)
            keep(session->ValidatePageFormat(*mPageFormat));
        if (mSettings)
            keep(session->ValidatePrintSettings(*mSettings));
    } else {
        // This failure also guards the code below, which uses the session only while the status is
        // 0.
        keep(kPrintNoSession);
    }
    mPrepared = false;
    // An existing page format is kept. Otherwise the record's paper decides, and the session is
    // asked for its default only when there is no paper either.
    if (status == 0 && !mPageFormat) {
        QPageLayout format = mPaper ? DefaultPageFormat(*mPaper) : QPageLayout();
        if (!mPaper)
            keep(session->DefaultPageFormat(format));
        else if (!format.isValid())
            keep(kPrintInvalidPageFormat);
        // Stored only on success, so a failed attempt does not leave a bad format for the next
        // one.
        if (status == 0)
            mPageFormat = format;
    }
    if (status == 0) {
        // Settings already present are kept, so a chosen range and copy count carry over to a new
        // session.
        if (!mSettings)
            mSettings = session->DefaultPrintSettings();
        keep(RefreshRects());
    }
    // The session is attached even when a step failed, so callers must go by the returned status
    // and not by the presence of a session.
    mSession = std::move(session);
    return status;
}

QPageLayout SCPrintRecord::DefaultPageFormat(const QPageSize& paper) {
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

SCPrintSessionScope::SCPrintSessionScope(SCPrintRecord& record) : SCPrintSessionScope(record, nullptr) {}

SCPrintSessionScope::SCPrintSessionScope(SCPrintRecord& record, std::unique_ptr<QPrinter> printer)
    : mRecord(record) {
    mStatus = mRecord.Prepare(std::make_shared<SCPrintSession>(std::move(printer)));
}

SCPrintSessionScope::~SCPrintSessionScope() {
    // Detaches the session whether or not preparing succeeded. The record is held by reference and
    // must outlive the scope.
    mRecord.SetSession(nullptr);
}

SCPrintDocumentScope::SCPrintDocumentScope(const SCPrintRecord& record) : mSession(record.GetSession()) {
    if (!mSession)
        mStatus = kPrintNoSession;
    else if (!record.GetPrintSettings())
        mStatus = kPrintOutOfSequence; // the record was not prepared
    else
        mStatus = mSession->BeginDocument(*record.GetPrintSettings());
    mOpen = mStatus == 0;
}

SCPrintDocumentScope::~SCPrintDocumentScope() {
    End();
}

int SCPrintDocumentScope::End() {
    // Makes End repeatable: a second call, or the destructor after an explicit End, returns the
    // stored status without ending the document twice. If the document never began, that status is
    // the error from beginning it.
    if (!mOpen)
        return mStatus;
    mOpen = false;
    mStatus = mSession->EndDocument();
    return mStatus;
}

SCPrintPageScope::SCPrintPageScope(const SCPrintRecord& record) : mSession(record.GetSession()) {
    if (!mSession)
        mStatus = kPrintNoSession;
    else if (!record.GetPageFormat())
        mStatus = kPrintInvalidPageFormat;
    else
        mStatus = mSession->BeginPage(*record.GetPageFormat());
}

SCPrintPageScope::~SCPrintPageScope() {
    // A page that failed to begin is not ended.
    if (mStatus == 0)
        mSession->EndPage();
}

QPainter* SCPrintPageScope::GetPainter() const {
    return mStatus == 0 ? mSession->GetPainter() : nullptr;
}

namespace sv::platform {

std::optional<QPageSize> PaperByName(const std::string& name) {
    const QString wanted = QString::fromStdString(name).trimmed();
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize paper(static_cast<QPageSize::PageSizeId>(id));
        // Matches the display name or Qt's key, ignoring case and outer spaces, so " a4 " finds
        // A4. The lowest id wins if several match.
        if (paper.isValid() && (paper.name().compare(wanted, Qt::CaseInsensitive) == 0 ||
                                QPageSize::key(paper.id()).compare(wanted, Qt::CaseInsensitive) == 0))
            return paper;
    }
    return std::nullopt;
}

std::optional<QPageSize> PaperBySize(double width, double height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    // Qt's own matching allows three points either way, which would take a custom sheet for a
    // standard one; a size read from elsewhere is matched within a point only.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize paper(static_cast<QPageSize::PageSizeId>(id));
        if (!paper.isValid() || paper.id() == QPageSize::Custom)
            continue;
        const QSizeF points = paper.size(QPageSize::Point);
        // Width and height are compared as given, without turning the sheet: 612.4 by 791.5 finds
        // Letter, but 792 by 612 does not.
        if (std::abs(points.width() - width) <= 1 && std::abs(points.height() - height) <= 1)
            return paper;
    }
    // ExactMatch stops Qt from snapping the size to a nearby standard paper, which would undo the
    // narrow matching above.
    return QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

QSizeF PageSizeInPoints(const QPageSize& paper, QPageLayout::Orientation orientation) {
    // Sizes are whole points, with Letter standing in for an invalid paper: 612 by 792 in
    // portrait, 792 by 612 in landscape.
    const QSizeF points = paper.isValid() ? QSizeF(paper.sizePoints()) : QSizeF(QPageSize(QPageSize::Letter).sizePoints());
    return orientation == QPageLayout::Landscape ? points.transposed() : points;
}

QSizeF PageSizeInPoints(const SCPrintRecord& record) {
    // Only the page format knows an orientation, so it is tried first; a bare paper is measured in
    // portrait.
    if (const std::optional<QPageLayout>& format = record.GetPageFormat(); format && format->isValid())
        return PageSizeInPoints(format->pageSize(), format->orientation());
    if (const std::optional<QPageSize>& paper = record.GetPaper(); paper && paper->isValid())
        return PageSizeInPoints(*paper);
    return PageSizeInPoints(QPageSize(QPageSize::Letter));
}

} // namespace sv::platform
