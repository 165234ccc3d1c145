/*
 * Runs the print panel on a printer built from the print record, and copies the user's choices
 * back into the record once the panel is accepted. The accepted printer itself then passes to a
 * new session in the record, which IsSavingToFile later looks at to tell a saved document from a
 * print job.
 */
#include "platform/print/SCGenericPrintDialog.h"

#include "platform/loop/SCModalPresenter.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSession.h"
#include "platform/print/SCPrintSpec.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// A printer for the record's page setup: its page format (else its paper), its range and copies.
std::unique_ptr<QPrinter> PrinterFor(const SCPrintRecord& record) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The page format wins over the paper; with neither, the printer keeps its default page.
    if (record.GetPageFormat())
        printer->setPageLayout(*record.GetPageFormat());
    else if (record.GetPaper())
        printer->setPageSize(*record.GetPaper());
    int first = 1;
    int last = SCPrintSettings::kAllPages;
    int copies = 1;
    if (record.GetPageRange(first, last, copies)) {
        printer->setCopyCount(std::max(copies, 1));
        // A range is set only if it leaves pages out. Its ends are put in order: 5 to 2 becomes 5
        // to 5.
        if (first > 1 || last < SCPrintSettings::kAllPages) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(std::max(first, 1), std::max(last, first));
        }
    }
    return printer;
}

} // namespace

bool SCGenericPrintDialog::RunDialog(const std::shared_ptr<SVPrintSpecImp>& spec, int pageCount) {
    // The cast also gives null for an empty spec, so either case returns false before a panel
    // opens.
    auto* own = dynamic_cast<SCPrintSpec*>(spec.get());
    if (!own)
        return false;
    PrepareSpec(spec);
    SCPrintRecord& record = own->GetRecord();
    std::unique_ptr<QPrinter> printer = PrinterFor(record);
    if (!mJobName.empty())
        printer->setDocName(QString::fromStdString(mJobName));
    bool accepted = false;
    {
        QPrintDialog panel(printer.get());
        // A page count of 0 still gives the panel the valid range 1 to 1.
        panel.setMinMax(1, std::max(pageCount, 1));
        panel.setOption(QAbstractPrintDialog::PrintSelection, mSelectionChoice);
        panel.setOption(QAbstractPrintDialog::PrintPageRange, OffersPageRange());
        panel.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        AddAccessories(panel);
        accepted = sv::platform::RunModal(panel) == QDialog::Accepted;
        if (accepted) {
            int first = 1;
            int last = SCPrintSettings::kAllPages;
            // A first page of 0 means that no range was set in the printer, so all pages stay
            // chosen.
            if (OffersPageRange() && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
                first = printer->fromPage();
                last = std::max(printer->toPage(), first);
            }
            if (mSelectionChoice)
                mSelection = printer->printRange() == QPrinter::Selection;
            record.SetPageFormat(printer->pageLayout());
            // Layout, range and copies must be read before the next statement, which moves the
            // printer away and leaves this pointer null.
            const int copies = std::max(printer->copyCount(), 1);
            // The job prints on the chosen printer: the record takes a session on it.
            record.Prepare(std::make_shared<SCPrintSession>(std::move(printer)));
            record.SetPageRange(first, last, copies);
        }
        // The panel's panes are read while they exist.
        Finish(spec, accepted);
    }
    return accepted && IsFinished();
}

bool SCGenericPrintDialog::IsSavingToFile(const std::shared_ptr<SVPrintSpecImp>& spec) const {
    auto* own = dynamic_cast<SCPrintSpec*>(spec.get());
    if (!own || !own->GetRecord().GetSession())
        return false;
    return WritesFile(own->GetRecord().GetSession()->GetPrinter());
}

bool SCGenericPrintDialog::WritesFile(const QPrinter& printer) {
    const QString file = printer.outputFileName();
    // PDF output counts as a file even without a name; other formats need one.
    if (printer.outputFormat() != QPrinter::PdfFormat && file.isEmpty())
        return false;
    // A PostScript file is a print job for a printer, not a saved document.
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "out.pdf" and a name without a dot give true, "out.ps" gives false.
    return dot < 0 || name.mid(dot + 1) != QLatin1String("ps");
}

// Adds nothing here; RunDialog calls it after setting the options and before the panel is shown.
void SCGenericPrintDialog::AddAccessories(QPrintDialog& /*panel*/) {}
