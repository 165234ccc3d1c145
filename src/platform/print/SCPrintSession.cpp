/*
 * Runs a print job on one QPrinter as a small state machine: document open, page open, painter
 * alive. A caller validates or fetches a page format and settings, then calls BeginDocument,
 * BeginPage and EndPage for each page, and EndDocument; a call out of turn answers
 * kPrintOutOfSequence and changes nothing. The painter is created by the first page and kept until
 * the document ends, so its presence tells a first page from a later one.
 */
#include "platform/print/SCPrintSession.h"

#include <QPainter>
#include <QPrinter>
#include <QString>

#include <algorithm>

using namespace sv::platform;

SCPrintSession::SCPrintSession() : SCPrintSession(nullptr) {}

SCPrintSession::SCPrintSession(std::unique_ptr<QPrinter> printer)
    : mPrinter(printer ? std::move(printer) : std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// The virtual call reaches this class's EndDocument here, never an override, and does no harm when
// no document is open. An open document must end while the printer still exists, because the
// painter draws on it.
SCPrintSession::~SCPrintSession() {
    EndDocument();
}

int SCPrintSession::ValidatePageFormat(QPageLayout& format) const {
    if (!format.isValid())
        return kPrintInvalidPageFormat;
    QPageLayout validated = format;
    validated.setUnits(QPageLayout::Point);
    // The printer's smallest margins, at least: what it cannot reach is not part of the page.
    QPageLayout printers = mPrinter->pageLayout();
    // Both layouts are put in points before their margins are compared. With a least left margin
    // of 18, a left margin of 10 becomes 18 and one of 36 stays. A printer that reports no least
    // margins leaves the format's own.
    printers.setUnits(QPageLayout::Point);
    const QMarginsF least = printers.minimumMargins();
    if (!least.isNull()) {
        const QMarginsF margins = validated.margins();
        validated.setMinimumMargins(least);
        validated.setMargins(QMarginsF(std::max(margins.left(), least.left()), std::max(margins.top(), least.top()),
                                       std::max(margins.right(), least.right()),
                                       std::max(margins.bottom(), least.bottom())));
    }
    format = validated;
    return 0;
}

int SCPrintSession::ValidatePrintSettings(SCPrintSettings& settings) const {
    settings.copies = std::max(settings.copies, 1);
    settings.firstPage = std::max(settings.firstPage, 1);
    // Relies on the first page being corrected already: pages 5 to 3 become 5 to 5, and 0 to 0
    // become 1 to 1.
    settings.lastPage = std::max(settings.lastPage, settings.firstPage);
    return 0;
}

int SCPrintSession::DefaultPageFormat(QPageLayout& format) const {
    const QPageLayout layout = mPrinter->pageLayout();
    if (!layout.isValid())
        return kPrintInvalidPageFormat;
    format = layout;
    return 0;
}

SCPrintSettings SCPrintSession::DefaultPrintSettings() const {
    SCPrintSettings settings;
    // Qt gives 0 as the first page when no range was set; the defaults, 1 to kAllPages, then
    // stand.
    if (mPrinter->fromPage() > 0) {
        settings.firstPage = mPrinter->fromPage();
        settings.lastPage = std::max(mPrinter->toPage(), settings.firstPage);
    }
    settings.copies = std::max(mPrinter->copyCount(), 1);
    return settings;
}

void SCPrintSession::SetDocumentName(const std::string& name) { mPrinter->setDocName(QString::fromStdString(name)); }

bool SCPrintSession::WritesFile() const {
    return mPrinter->outputFormat() == QPrinter::PdfFormat || !mPrinter->outputFileName().isEmpty();
}

int SCPrintSession::BeginDocument(const SCPrintSettings& settings) {
    if (mDocumentOpen)
        return kPrintOutOfSequence;
    SCPrintSettings valid = settings;
    ValidatePrintSettings(valid);
    // Only the full range counts as all pages; 2 to kAllPages still goes out as a page range.
    // Setting 0 to 0 clears a range left on the printer by an earlier job.
    if (valid.firstPage == 1 && valid.lastPage == SCPrintSettings::kAllPages) {
        mPrinter->setPrintRange(QPrinter::AllPages);
        mPrinter->setFromTo(0, 0);
    } else {
        mPrinter->setPrintRange(QPrinter::PageRange);
        mPrinter->setFromTo(valid.firstPage, valid.lastPage);
    }
    mPrinter->setCopyCount(valid.copies);
    mDocumentOpen = true;
    mPageOpen = false;
    mPages = 0;
    return 0;
}

int SCPrintSession::EndDocument() {
    if (!mDocumentOpen)
        return kPrintOutOfSequence;
    if (mPageOpen)
        EndPage();
    // Cleared before the painter ends, so that a failed end still lets the next BeginDocument
    // through. Without a painter no page was begun and the answer is success.
    mDocumentOpen = false;
    const bool written = !mPainter || mPainter->end();
    mPainter.reset();
    return written ? 0 : kPrintCannotBegin;
}

int SCPrintSession::BeginPage(const QPageLayout& format) {
    if (!mDocumentOpen || mPageOpen)
        return kPrintOutOfSequence;
    if (!format.isValid())
        return kPrintInvalidPageFormat;
    if (!mPainter) {
        // The printer starts its first page as painting begins, so the first page's format is set
        // before and painting begins with the first page.
        if (!mPrinter->setPageLayout(format))
            return kPrintInvalidPageFormat;
        // Held locally until painting has begun: after a failure mPainter stays null and the next
        // BeginPage tries again as a first page.
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(mPrinter.get()))
            return kPrintCannotBegin;
        // At 600 dots per inch the scale is 600 / 72, about 8.33, so 72 points cover 600 dots. It
        // is set before the first save, so the restore in EndPage keeps it for later pages.
        const double dotsPerPoint = mPrinter->resolution() / 72.0;
        painter->scale(dotsPerPoint, dotsPerPoint);
        mPainter = std::move(painter);
    } else {
        // The layout has to be set before newPage, as Qt applies a change made while painting to
        // the page that follows.
        if (!(mPrinter->pageLayout() == format) && !mPrinter->setPageLayout(format))
            return kPrintInvalidPageFormat;
        if (!mPrinter->newPage())
            return kPrintCannotBegin;
    }
    // Each page starts in points, whatever the drawing of the page before left behind.
    mPainter->save();
    mPageOpen = true;
    ++mPages;
    return 0;
}

int SCPrintSession::EndPage() {
    if (!mPageOpen)
        return kPrintOutOfSequence;
    // Pairs with the save in BeginPage; the painter itself stays active for the next page.
    mPainter->restore();
    mPageOpen = false;
    return 0;
}

QPainter* SCPrintSession::GetPainter() const {
    return mPageOpen ? mPainter.get() : nullptr;
}
