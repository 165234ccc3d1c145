#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>

#include <optional>
#include <string>

// The page format, print settings and paper of one document or print job, with the page and
// paper rectangles last computed from the page format. The rectangles follow the printing
// convention: the page rectangle is the printable area from (0, 0), the paper rectangle the whole
// sheet relative to it (so its origin is minus the top-left margins), both in points.
struct SCPrintSettings {
    int firstPage = 1;
    int lastPage = 9999;
    int copies = 1;
};

class SCPrintRecord {
public:
    bool HasSession() const { return mSession; }
    void SetSession(bool open) { mSession = open; }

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
    // Recomputes both rectangles from the page format; false without one.
    bool RefreshRects();
    // Readies the record for a session: a page format (from the paper, else the default Letter
    // page) and print settings when missing, then the rectangles; the session is then open.
    void Prepare();
    bool IsPrepared() const { return mPrepared; }

    // A page layout for the paper with the usual quarter-inch margins.
    static QPageLayout DefaultPageFormat(const QPageSize& paper);

private:
    bool mSession = false;
    std::optional<QPageLayout> mPageFormat;
    std::optional<SCPrintSettings> mSettings;
    std::optional<QPageSize> mPaper;
    bool mPrepared = false;
    QRectF mPageRect;
    QRectF mPaperRect;
    bool mRectsValid = false;
};

// Opens a print session on the record for its lifetime.
class SCPrintSessionScope {
public:
    explicit SCPrintSessionScope(SCPrintRecord& record);
    ~SCPrintSessionScope() { mRecord.SetSession(false); }
    SCPrintSessionScope(const SCPrintSessionScope&) = delete;
    SCPrintSessionScope& operator=(const SCPrintSessionScope&) = delete;

private:
    SCPrintRecord& mRecord;
};

namespace sv::platform {
// A paper by its name ("US Letter", "A4", "Legal"...), ignoring case; nothing for an unknown name.
std::optional<QPageSize> PaperByName(const std::string& name);
// The standard paper of that size in points (within a point), else a custom one of that size;
// nothing for a size that is not positive.
std::optional<QPageSize> PaperBySize(double width, double height);
} // namespace sv::platform
