#pragma once

#include <QPageLayout>

#include <memory>
#include <string>

class QPainter;
class QPrinter;

// The statuses of the printing records: 0 for success, else one of these.
namespace sv::platform {
inline constexpr int kPrintInvalidPageFormat = -30870; // no usable page format
inline constexpr int kPrintNoSession = -30871;         // the record has no open session
inline constexpr int kPrintOutOfSequence = -30872;     // a document or page begun or ended out of turn
inline constexpr int kPrintCannotBegin = -30873;       // the printer (or its output file) cannot start
} // namespace sv::platform

// First page, last page and copies of a print job.
struct SCPrintSettings {
    static constexpr int kAllPages = 9999; // a last page that stands for the end of the document

    int firstPage = 1;
    int lastPage = kAllPages;
    int copies = 1;

    friend bool operator==(const SCPrintSettings&, const SCPrintSettings&) = default;
};

// One print job on one printer (whose output may be a PDF file): the printer's defaults and its
// validation of page formats and settings, and the job's document and pages. The document's
// pages are drawn through GetPainter, in points (72 units per inch) from the top left of the
// page rectangle; each page takes the page format it is begun with.
//
// Every operation that reaches the printer is virtual: records and contexts hold sessions made
// elsewhere and call through them, so only the code that opens a session links the printing
// system (the command-line conversion opens none and does not load it).
class SCPrintSession {
public:
    // Over the system's default printer at its high resolution.
    SCPrintSession();
    // Over the printer (the default printer for none).
    explicit SCPrintSession(std::unique_ptr<QPrinter> printer);
    // Ends a document that is still open.
    virtual ~SCPrintSession();
    SCPrintSession(const SCPrintSession&) = delete;
    SCPrintSession& operator=(const SCPrintSession&) = delete;

    QPrinter& GetPrinter() const { return *mPrinter; }

    // The format as the printer can print it (margins it cannot print widened); fails for a
    // format without a page size.
    virtual int ValidatePageFormat(QPageLayout& format) const;
    // At least one copy, a first page from 1, a last page not before the first.
    virtual int ValidatePrintSettings(SCPrintSettings& settings) const;
    // The printer's own page format.
    virtual int DefaultPageFormat(QPageLayout& format) const;
    // The printer's own range and copies.
    virtual SCPrintSettings DefaultPrintSettings() const;
    // The name the printer gives the job.
    virtual void SetDocumentName(const std::string& name);
    // The printer writes a file (a PDF file or any output file) rather than printing.
    virtual bool WritesFile() const;

    // Opens the document with the settings; its first page starts with BeginPage.
    virtual int BeginDocument(const SCPrintSettings& settings);
    // Finishes the document (the output is written); a document without pages writes nothing.
    virtual int EndDocument();
    // Starts the next page in the format.
    virtual int BeginPage(const QPageLayout& format);
    virtual int EndPage();

    bool IsDocumentOpen() const { return mDocumentOpen; }
    // The painter of the page being drawn; null outside a page.
    virtual QPainter* GetPainter() const;
    // The pages begun in the current (or last) document.
    int GetPageCount() const { return mPages; }

private:
    std::unique_ptr<QPrinter> mPrinter;
    std::unique_ptr<QPainter> mPainter;
    bool mDocumentOpen = false;
    bool mPageOpen = false;
    int mPages = 0;
};
