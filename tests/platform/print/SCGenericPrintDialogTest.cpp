/*
 * Runs the print dialog with scripted answers in place of a user and checks what reaches the print
 * spec. A test queues its answer with the presenter before it runs the dialog, and the answer may
 * set pages or options on the panel before accepting or cancelling. After an accepted run the
 * spec's record holds a session with the chosen printer; after a cancelled one it has none. The
 * last test checks on bare printers which output counts as a saved file.
 */
#include "platform/print/SCGenericPrintDialog.h"

#include "core/services/print/SVPrintSpecImp.h"
#include "platform/SCPrintDialogAnswers.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSession.h"
#include "platform/print/SCPrintSpec.h"
#include "support/scoped/SVTempFolder.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The page format is set explicitly, so the tests do not depend on the machine's default paper.
std::shared_ptr<SCPrintSpec> LetterSpec() {
    auto spec = SCPrintSpec::CreateWithOwnRecord();
    spec->GetRecord().SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Letter)));
    return spec;
}

TEST(SCGenericPrintDialog, ASpecOfAnotherPlatformShowsNothing) {
    SCScopedPresenter presenter;
    SCGenericPrintDialog dialog;
    EXPECT_FALSE(dialog.Run(std::make_shared<SVNullPrintSpecImp>()));
    EXPECT_FALSE(dialog.IsSavingToFile(std::make_shared<SVNullPrintSpecImp>()));
    // No title recorded means that no panel was opened: the foreign spec is refused before
    // anything is shown.
    EXPECT_TRUE(presenter->titles.empty());
    EXPECT_EQ(dialog.GetDocumentType(), "example.scrivora.print.documenttype.text");
}

TEST(SCGenericPrintDialog, PrintGivesTheRecordTheChosenPrinterAndRange) {
    SCScopedPresenter presenter;
    SVTempFolder folder;
    const std::string path = folder.File("notes.pdf");
    // The path goes in through the panel's answer, so finding it on the session's printer below
    // proves that the user's choice was carried over.
    presenter.Then(sv::test::PrintToFile(QString::fromStdString(path), [](QPrintDialog& panel) {
        sv::test::ChoosePages(panel, 2, 3);
    }));
    const std::shared_ptr<SCPrintSpec> spec = LetterSpec();
    SCGenericPrintDialog dialog;
    ASSERT_TRUE(dialog.RunDialog(spec, 5));
    const std::shared_ptr<SCPrintSession>& session = spec->GetRecord().GetSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->GetPrinter().outputFileName().toStdString(), path);
    EXPECT_TRUE(dialog.IsSavingToFile(spec));
    EXPECT_TRUE(spec->GetRecord().GetPageFormat().has_value());
    EXPECT_EQ(spec->GetPageRange(), "2-3");
}

TEST(SCGenericPrintDialog, CancelLeavesTheRecordAsItWas) {
    SCScopedPresenter presenter;
    // The pages are changed before the cancel, so an empty range afterwards shows that the panel's
    // settings were dropped, not merely that none were made.
    presenter.Then(sv::test::CancelPrint([](QPrintDialog& panel) {
        sv::test::ChoosePages(panel, 2, 3);
    }));
    const std::shared_ptr<SCPrintSpec> spec = LetterSpec();
    SCGenericPrintDialog dialog;
    EXPECT_FALSE(dialog.Run(spec));
    EXPECT_FALSE(spec->GetRecord().HasSession());
    EXPECT_EQ(spec->GetPageRange(), "");
    // One title proves that the panel did open, so the false above comes from the cancel and not
    // from an early refusal.
    ASSERT_EQ(presenter->titles.size(), 1u);
}

TEST(SCGenericPrintDialog, TheSelectionChoiceIsOfferedOnlyWhenEnabled) {
    for (const bool enabled : {false, true}) {
        SCScopedPresenter presenter;
        // Starts as the opposite of what is expected, so the check also fails if the panel's
        // callback never runs.
        bool offered = !enabled;
        presenter.Then(sv::test::PrintToFile("selection.pdf", [&offered](QPrintDialog& panel) {
            offered = panel.testOption(QAbstractPrintDialog::PrintSelection);
            if (offered)
                sv::test::ChooseSelection(panel);
        }));
        SCGenericPrintDialog dialog;
        // Set in both rounds: with the choice enabled the panel picks the selection itself,
        // without it the flag must survive the run.
        dialog.SetPrintSelection(true);
        if (enabled)
            dialog.EnableSelectionChoice();
        ASSERT_TRUE(dialog.Run(LetterSpec())) << enabled;
        EXPECT_EQ(offered, enabled);
        // Without the choice the flag passes through unchanged.
        EXPECT_TRUE(dialog.GetPrintSelection()) << enabled;
    }
}

TEST(SCGenericPrintDialog, OnlyPdfAndFilesThatAreNotPostScriptAreSavedFiles) {
    struct Case {
        QPrinter::OutputFormat format;
        const char* file;
        bool saved;
    };
    // The name's ending decides for PDF output: .ps is not a saved file, an unknown ending such as
    // .final is, and a folder called ps does not matter.
    for (const Case& c : std::vector<Case>{{QPrinter::PdfFormat, "/tmp/Pilot.pdf", true},
                                           {QPrinter::PdfFormat, "/tmp/Pilot.final", true},
                                           {QPrinter::PdfFormat, "/tmp/Pilot.ps", false},
                                           {QPrinter::PdfFormat, "/tmp/ps/Pilot", true},
                                           {QPrinter::NativeFormat, "", false}}) {
        QPrinter printer;
        printer.setOutputFormat(c.format);
        printer.setOutputFileName(c.file);
        // QPrinter can keep another format when no native printer exists, and the case would then
        // test the wrong thing.
        if (printer.outputFormat() != c.format)
            continue; // no native printer on this machine to print to
        EXPECT_EQ(SCGenericPrintDialog::WritesFile(printer), c.saved) << c.file;
    }
}

} // namespace
