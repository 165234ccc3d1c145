#pragma once

#include "platform/print/SCPrintSession.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>

// The page format, print settings and paper of one document or print job, the session it is
// printed in while one is open, and the page and paper rectangles last computed from the page
// format. The rectangles follow the printing convention: the page rectangle is the printable area
// from (0, 0), the paper rectangle the whole sheet relative to it (so its origin is minus the
// top-left margins), both in points. Statuses are 0 or the kPrint… codes of SCPrintSession.
class SCPrintRecord {
public:
    // The record of print specifications made without a document; lives until the exit.
    static SCPrintRecord& GetShared();

    bool HasSession() const { return mSession != nullptr; }
    const std::shared_ptr<SCPrintSession>& GetSession() const { return mSession; }
    void SetSession(std::shared_ptr<SCPrintSession> session) { mSession = std::move(session); }

    const std::optional<QPageLayout>& GetPageFormat() const { return mPageFormat; }
    void SetPageFormat(const QPageLayout& format) { mPageFormat = format; }
    const std::optional<SCPrintSettings>& GetPrintSettings() const { return mSettings; }
    const std::optional<QPageSize>& GetPaper() const { return mPaper; }
    // Stores the paper; a page format that exists is replaced by one made from it.
    void SetPaper(const QPageSize& paper);

    // First page, last page and copies of the settings; false (and nothing read) without settings.
    bool GetPageRange(int& first, int& last, int& copies) const;
    void SetPageRange(int first, int last, int copies);

    // The stored rectangles while they are valid, else zero rectangles.
    QRectF GetPaperRect() const { return mRectsValid ? mPaperRect : QRectF(); }
    QRectF GetPageRect() const { return mRectsValid ? mPageRect : QRectF(); }
    // Recomputes both rectangles from the page format; fails without a usable one.
    int RefreshRects();
    // Readies the record for the session: the session validates the page format and settings
    // that exist; a missing page format is made from the paper, else taken from the printer, and
    // missing settings are the printer's; then the rectangles. The session is kept in any case.
    // Answers the first failure.
    int Prepare(std::shared_ptr<SCPrintSession> session);
    bool IsPrepared() const { return mPrepared; }

    // A page layout for the paper with the usual quarter-inch margins.
    static QPageLayout DefaultPageFormat(const QPageSize& paper);

private:
    std::shared_ptr<SCPrintSession> mSession;
    std::optional<QPageLayout> mPageFormat;
    std::optional<SCPrintSettings> mSettings;
    std::optional<QPageSize> mPaper;
    bool mPrepared = false;
    QRectF mPageRect;
    QRectF mPaperRect;
    bool mRectsValid = false;
};

// Opens a print session for the record for its lifetime: a new session on the printer (the
// system's default printer without one), with which the record is prepared.
class SCPrintSessionScope {
public:
    explicit SCPrintSessionScope(SCPrintRecord& record);
    SCPrintSessionScope(SCPrintRecord& record, std::unique_ptr<QPrinter> printer);
    // Closes the record's session; never throws.
    ~SCPrintSessionScope();
    SCPrintSessionScope(const SCPrintSessionScope&) = delete;
    SCPrintSessionScope& operator=(const SCPrintSessionScope&) = delete;

    // What preparing the record answered.
    int GetStatus() const { return mStatus; }

private:
    SCPrintRecord& mRecord;
    int mStatus = 0;
};

// A document of the record's session, from construction to destruction, with the record's
// print settings; it writes nothing when it could not begin (GetStatus is not 0).
class SCPrintDocumentScope {
public:
    explicit SCPrintDocumentScope(const SCPrintRecord& record);
    // Ends the document; never throws. The status of the end is lost here: call End to see it.
    ~SCPrintDocumentScope();
    SCPrintDocumentScope(const SCPrintDocumentScope&) = delete;
    SCPrintDocumentScope& operator=(const SCPrintDocumentScope&) = delete;

    int GetStatus() const { return mStatus; }
    // Ends the document now and answers whether its output was written.
    int End();

private:
    std::shared_ptr<SCPrintSession> mSession;
    int mStatus = 0;
    bool mOpen = false;
};

// A page of the open document of the record's session, in the record's page format.
class SCPrintPageScope {
public:
    explicit SCPrintPageScope(const SCPrintRecord& record);
    ~SCPrintPageScope();
    SCPrintPageScope(const SCPrintPageScope&) = delete;
    SCPrintPageScope& operator=(const SCPrintPageScope&) = delete;

    int GetStatus() const { return mStatus; }
    // The page's painter, in points from the top left of the page rectangle; null when the page
    // could not begin.
    QPainter* GetPainter() const;

private:
    std::shared_ptr<SCPrintSession> mSession;
    int mStatus = 0;
};

namespace sv::platform {
// A paper by its name ("Letter", "A4", "Legal"...) or its key, ignoring case; nothing for an
// unknown name.
std::optional<QPageSize> PaperByName(const std::string& name);
// The standard paper whose size in points is within a point of the size (standing as given:
// sizes are not turned), else a custom paper of exactly that size; nothing for a size that is
// not positive.
std::optional<QPageSize> PaperBySize(double width, double height);
// The size in points of a page of the paper, turned for landscape: Qt's own size in whole points
// (A4 is 595 × 842), so that pages printed through Qt and PDF pages written by the PDF context
// come out the same size.
QSizeF PageSizeInPoints(const QPageSize& paper, QPageLayout::Orientation orientation = QPageLayout::Portrait);
// The size of the record's pages, for a PDF context's pages: its page format's paper and
// orientation, else its paper upright, else Letter.
QSizeF PageSizeInPoints(const SCPrintRecord& record);
} // namespace sv::platform
