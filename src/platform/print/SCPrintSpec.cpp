/*
 * Turns print choices given as inches, orientation or a page range into changes and answers of an
 * SCPrintRecord. Changes to the page follow one path: start from the record's format or a default,
 * adjust it, let an open session validate it, store it, then refresh the rectangles, which are
 * computed from the stored format. The spec and the contexts it creates share the record, so a
 * change made here is seen by them all.
 */
#include "platform/print/SCPrintSpec.h"

#include "platform/print/SCPrintContext.h"
#include "platform/print/SCPrintRecord.h"

#include <QMarginsF>

#include <cmath>
#include <limits>

namespace {

// Inches to whole points, halves upward.
double InchesToWholePoints(double inches) { return std::floor(inches * 72.0 + 0.5); }

QPageLayout FormatOrLetter(const SCPrintRecord& record) {
    if (const std::optional<QPageLayout>& format = record.GetPageFormat(); format && format->isValid())
        return *format;
    return SCPrintRecord::DefaultPageFormat(record.GetPaper() ? *record.GetPaper() : QPageSize(QPageSize::Letter));
}

// The status is dropped: without a session, or when validation fails, the caller goes on with the
// format it has.
void ValidateOnSession(SCPrintRecord& record, QPageLayout& format) {
    if (const std::shared_ptr<SCPrintSession>& session = record.GetSession())
        session->ValidatePageFormat(format);
}

} // namespace

namespace sv::platform {

void InstallExactPaper(SCPrintRecord& record, double widthPoints, double heightPoints) {
    const std::optional<QPageSize> paper = PaperBySize(widthPoints, heightPoints);
    if (!paper)
        return;
    // Read before SetPaper, which replaces an existing page format.
    const QPageLayout::Orientation orientation = FormatOrLetter(record).orientation();
    QPageLayout format(*paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    ValidateOnSession(record, format);
    // SetPaper comes first because it remakes an existing format from the paper; the exact format
    // then overwrites that one. Validation may have widened its zero margins to what the printer
    // can reach.
    record.SetPaper(*paper);
    record.SetPageFormat(format);
    record.RefreshRects();
}

} // namespace sv::platform

// Shares a pointer with an empty owner: it points at the record but never deletes it, and copies
// given to contexts do not keep the record alive.
SCPrintSpec::SCPrintSpec(SCPrintRecord& record) : mRecord(std::shared_ptr<void>(), &record) {}

SCPrintSpec::SCPrintSpec(std::shared_ptr<SCPrintRecord> record) : mRecord(std::move(record)) {}

std::shared_ptr<SCPrintSpec> SCPrintSpec::CreateWithOwnRecord() {
    return std::make_shared<SCPrintSpec>(std::make_shared<SCPrintRecord>());
}

std::unique_ptr<SVPrintContextImp> SCPrintSpec::CreatePrintContext() {
    return std::make_unique<SCPrintContext>(mRecord);
}

std::string SCPrintSpec::GetPageRange() const {
    std::string stored = SVPrintSpecImp::GetPageRange();
    if (!stored.empty())
        return stored;
    int first = 0;
    int last = 0;
    int copies = 0;
    unsigned minimum = 0;
    unsigned maximum = 0;
    if (mRecord->GetPageRange(first, last, copies)) {
        minimum = 1;
        maximum = SCPrintSettings::kAllPages;
    }
    // Compared without sign, as the platform's all-pages value is the largest page.
    if (static_cast<unsigned>(first) <= minimum && static_cast<unsigned>(last) >= maximum)
        return std::string();
    return std::to_string(first) + "-" + std::to_string(last);
}

void SCPrintSpec::SetLandscape() {
    QPageLayout format = FormatOrLetter(*mRecord);
    format.setOrientation(QPageLayout::Landscape);
    ValidateOnSession(*mRecord, format);
    mRecord->SetPageFormat(format);
    mRecord->RefreshRects();
}

void SCPrintSpec::SetPaperSize(double widthInches, double heightInches) {
    // 8.5 by 11 inches become 612 by 792 points; 8.27 inches are 595.44 points and round to 595.
    sv::platform::InstallExactPaper(*mRecord, InchesToWholePoints(widthInches), InchesToWholePoints(heightInches));
}

int SCPrintSpec::GetFirstPage() const {
    int first = 0, last = 0, copies = 0;
    return mRecord->GetPageRange(first, last, copies) ? first : 0;
}

int SCPrintSpec::GetLastPage() const {
    int first = 0, last = 0, copies = 0;
    return mRecord->GetPageRange(first, last, copies) ? last : 0;
}
