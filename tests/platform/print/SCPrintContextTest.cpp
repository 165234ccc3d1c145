/*
 * Exercises printing from paper bounds to finished PDF files. One kind of context prints through
 * the session held by its print record; the other needs no session, collects one or more documents
 * and puts the file in place at Finish. A helper drives either kind in the order they need: begin
 * the document, begin, draw and end each page, end the document. The outcome is then read back
 * from the files, by page size, text and document information, in temporary folders.
 */
#include "platform/print/SCPrintContext.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/graphics/SCPdfTools.h"
#include "platform/print/SCPDFFactory.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"
#include "platform/print/SCPrintToPDFContext.h"
#include "support/scoped/SVTempFolder.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

SVFontDesc PrintTestFont() {
    SVFontDesc spec;
    spec.SetName(SVFontSpec::kScriptFontName);
    spec.SetSize(12);
    return spec;
}

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected bytes.
std::string PdfFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each call makes a new record, so no job sees the page setup or settings of another.
std::shared_ptr<SCPrintRecord> LetterRecord() {
    auto record = std::make_shared<SCPrintRecord>();
    record->SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Letter)));
    return record;
}

// Draws `pages` pages with one line each into the context between one begin and end.
bool PrintLines(SVPrintContext& context, int pages, const std::string& name) {
    // A context that refuses the document gets no pages and no end call.
    if (!context.BeginDocument(name))
        return false;
    for (int page = 0; page < pages; ++page) {
        context.BeginPage();
        // Page numbers in the text start at 1: two pages of "Script" read "Script page 1" and
        // "Script page 2", the strings the tests search for.
        context.GetGraphics().DrawText(name + " page " + std::to_string(page + 1), {72, 72}, PrintTestFont(), false);
        context.EndPage();
    }
    return context.EndDocument();
}

TEST(SCPrintContext, JobNamesLoseTheirLastExtension) {
    // Only the part from the last dot on is cut, so inner dots survive, a name without a dot stays
    // whole and a trailing dot alone is dropped.
    EXPECT_EQ(SCPrintContext::JobNameWithoutExtension("Pilot.final.svx"), "Pilot.final");
    EXPECT_EQ(SCPrintContext::JobNameWithoutExtension("Notes"), "Notes");
    EXPECT_EQ(SCPrintContext::JobNameWithoutExtension("Draft."), "Draft");
}

TEST(SCPrintSpec, PageRangeFromTheStoredTextOrTheSettings) {
    const SVTempFolder folder;
    auto record = LetterRecord();
    SCPrintSpec spec(record);
    EXPECT_EQ(spec.GetPageRange(), "") << "no settings";
    EXPECT_EQ(spec.GetFirstPage(), 0);
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(folder.File("x.pdf")));
    // The checks above ran on a record without print settings; from here on the session has given
    // it some.
    SCPrintSessionScope session(*record, std::move(printer));
    record->SetPageRange(1, SCPrintSettings::kAllPages, 1);
    // A range from page 1 to kAllPages covers the whole document and reads as empty text, while 2
    // to 5 reads as "2-5".
    EXPECT_EQ(spec.GetPageRange(), "");
    record->SetPageRange(2, 5, 1);
    EXPECT_EQ(spec.GetPageRange(), "2-5");
    EXPECT_EQ(spec.GetFirstPage(), 2);
    EXPECT_EQ(spec.GetLastPage(), 5);
    // Text stored in the spec takes the place of the 2 to 5 set on the record.
    spec.SetPageRange("7");
    EXPECT_EQ(spec.GetPageRange(), "7");
}

TEST(SCPrintContext, PaperSizesAndLandscapeBounds) {
    SVPrintAreaInfo cache;
    cache.ForgetPaperRect();
    (void)cache.GetPaperRect();
    auto record = LetterRecord();
    SCPrintContext context(record);
    context.SetPaperSize({0, 0, 612, 792});
    EXPECT_EQ(context.GetPaperRect(), SVGenericRect<int>(0, 0, 612, 792));
    // The printable area is 8 points in from each edge: 612 - 16 = 596 and 792 - 16 = 776.
    EXPECT_EQ(cache.GetPrintableRect(), SVGenericRect<int>(8, 8, 596, 776));
    EXPECT_EQ(context.CreateGraphics().GetBounds(), SVGenericRect<int>(0, 0, 612, 792));

    SCPrintSpec spec(record);
    // Spec and context hold the same record, so a turn made through the spec shows in the next
    // graphics the context creates, with width and height swapped.
    spec.SetLandscape();
    EXPECT_EQ(context.CreateGraphics().GetBounds(), SVGenericRect<int>(0, 0, 792, 612));
    // An exact size in inches, turned as the record is.
    spec.SetPaperSize(8.5, 14);
    // 8.5 inches are 8.5 * 72 = 612 points and 14 inches are 1008; the record is still in
    // landscape, so the longer side is the width.
    EXPECT_EQ(context.CreateGraphics().GetBounds(), SVGenericRect<int>(0, 0, 1008, 612));
    cache.ForgetPaperRect();
}

TEST(SCPrintContext, PrintsThroughTheRecordsSession) {
    const SVTempFolder folder;
    const std::string path = folder.File("printed.pdf");
    auto record = LetterRecord();
    SVPrintContext context(std::make_shared<SCPrintContext>(record));
    EXPECT_FALSE(context.BeginDocument("Pilot.svx")) << "no session";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    // Taken before the printer moves into the session, because the unique_ptr is empty afterwards.
    // The pointer is good only while the session keeps the printer.
    QPrinter* raw = printer.get();
    SCPrintSessionScope session(*record, std::move(printer));
    ASSERT_EQ(session.GetStatus(), 0);
    // The context is the one that refused to begin above. It finds the session through the record,
    // so it need not be built again.
    EXPECT_TRUE(context.IsFileDestination());
    // Positions count from the corner of the page area, so the corner of the paper lies 18 points
    // to the left of it and above it.
    EXPECT_EQ(context.GetOrigin(), SVGenericPoint<int>(-18, -18)) << "the quarter-inch margins";
    ASSERT_TRUE(PrintLines(context, 2, "Pilot.svx"));
    EXPECT_EQ(raw->docName(), "Pilot");
    // Ending the document is enough to complete the file here; the session is still open and
    // Finish is not called.
    EXPECT_EQ(sv::test::PdfPageSizes(path).size(), 2u);
}

TEST(SCPrintToPDFContext, TwoDocumentsOfOneContextEndUpInOneFile) {
    const SVTempFolder folder;
    const std::string path = folder.File("two.pdf");
    SVPrintContext context(std::make_shared<SCPrintToPDFContext>(LetterRecord(), path));
    EXPECT_TRUE(context.IsFileDestination());
    ASSERT_TRUE(PrintLines(context, 1, "Title"));
    // A second begin and end on the same context adds to the job: 1 + 2 = 3 pages, with the title
    // page first.
    ASSERT_TRUE(PrintLines(context, 2, "Script"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is in place before Finish";
    ASSERT_TRUE(context.Finish());
    const auto sizes = sv::test::PdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], std::make_pair(612.0, 792.0));
    // The "-" makes pdftotext write to its standard output instead of a file.
    const QString text = sv::test::RunPdfTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(text.contains("Title page 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Script page 2")) << text.toStdString();
    EXPECT_FALSE(context.Finish()) << "a job is finished once";
}

// The entries pdfinfo reads from the file's document information, by key.
std::map<std::string, std::string> PdfInformation(const std::string& path) {
    std::map<std::string, std::string> entries;
    const QString info = sv::test::RunPdfTool("pdfinfo", {"-isodates", QString::fromStdString(path)});
    for (const QString& line : info.split('\n')) {
        // Splitting at the first colon keeps values that hold colons whole, such as a time of
        // 10:15:00. Lines without a colon, or with nothing before it, are skipped.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            entries[line.left(colon).toStdString()] = line.mid(colon + 1).trimmed().toStdString();
    }
    return entries;
}

// The file tells its title (without one, the job's name without its extension), the program that
// made it and when the job began.
TEST(SCPrintToPDFContext, TheFileTellsItsTitleTheProgramAndWhenItWasMade) {
    const SVTempFolder folder;
    struct Case {
        const char* name;
        std::string title;
        std::string expected;
    };
    // The first title has letters outside ASCII and parentheses, which delimit strings in PDF
    // syntax, so it comes back unchanged only if it is both encoded and escaped properly.
    const Case cases[] = {
        {"a title of its own", "\u00C6r\u00F8 \u2014 (No\u00EBl)", "\u00C6r\u00F8 \u2014 (No\u00EBl)"},
        {"the job's name", "", "Pilot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(std::string(c.name) + ".pdf");
        SVPrintContext context(std::make_shared<SCPrintToPDFContext>(LetterRecord(), path));
        // Set before the document begins. An empty title makes the file fall back on the job name,
        // "Pilot.svx" without its extension.
        context.SetDocumentTitle(c.title);
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(PrintLines(context, 1, "Pilot.svx"));
        ASSERT_TRUE(context.Finish());
        const std::time_t after = std::time(nullptr);
        const std::map<std::string, std::string> info = PdfInformation(path);
        // A missing key reads as empty text, so it fails the comparison instead of throwing from
        // at().
        EXPECT_EQ(info.count("Title") ? info.at("Title") : "", c.expected);
        EXPECT_EQ(info.count("Creator") ? info.at("Creator") : "", "Scrivora 13.3.4");
        EXPECT_EQ(info.count("Producer") ? info.at("Producer") : "", "Scrivora 13.3.4");
        // The local time to the minute, as pdfinfo writes it.
        const std::string date = info.count("CreationDate") ? info.at("CreationDate") : "";
        // Formats a moment like the start of pdfinfo's ISO date, in local time and without
        // seconds.
        const auto minute = [](std::time_t moment) {
            std::tm local{};
            ::localtime_r(&moment, &local);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &local);
            return std::string(text);
        };
        // The clock may pass a full minute during the job, say from 10:15:59 to 10:16:01, so the
        // minute before and the minute after both count. A rfind from position 0 is a prefix test,
        // which leaves the seconds and the zone out.
        EXPECT_TRUE(date.rfind(minute(before), 0) == 0 || date.rfind(minute(after), 0) == 0) << date;
    }
}

TEST(SCPrintToPDFContext, AFailedJobLeavesTheOldFileAsItWas) {
    const SVTempFolder folder;
    const std::string old = "%PDF-1.4 the old export\n";
    // beginOk tells whether BeginDocument has to succeed; finish tells whether Finish is called,
    // and where it is called it has to fail.
    struct Case {
        const char* name;
        std::string destination;
        bool beginOk;
        bool finish;
    };
    const std::string existing = folder.File("old.pdf");
    std::filesystem::create_directory(folder.File("a folder"));
    const Case cases[] = {
        {"missing folder", folder.File("missing/old.pdf"), false, true},
        {"destination is a folder", folder.File("a folder"), false, true},
        {"released without finishing", existing, true, false},
        {"no page printed", existing, true, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the same old content. The temporary stream closes at the end of
        // the statement, so the bytes are on disk before the job begins.
        std::ofstream(existing, std::ios::binary) << old;
        {
            // The inner block destroys the context before the checks, so they see what a released
            // job leaves behind.
            SVPrintContext context(std::make_shared<SCPrintToPDFContext>(LetterRecord(), c.destination));
            EXPECT_EQ(context.BeginDocument("Pilot"), c.beginOk) << c.name;
            // The case without pages begins its document and goes straight to Finish.
            if (c.beginOk && std::string(c.name) != "no page printed")
                PrintLines(context, 2, "Pilot");
            if (c.finish) {
                EXPECT_FALSE(context.Finish()) << c.name;
            }
        }
        EXPECT_EQ(PdfFileBytes(existing), old) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(folder.File("a folder"))) << c.name;
        std::size_t entries = 0;
        // The iterator does not descend and the directory "a folder" is not counted, so old.pdf is
        // the one regular file expected.
        for (const auto& entry : std::filesystem::directory_iterator(folder.GetPath()))
            entries += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(entries, 1u) << c.name << ": no temporary file is left";
    }
}

TEST(SCPDFFactory, DestinationsAreLocalFilesOnly) {
    const SVTempFolder folder;
    SCPDFFactory factory;
    EXPECT_EQ(factory.CreatePDFContext(nullptr, SVFileSpec("file://elsewhere.example/x.pdf")), nullptr);
    EXPECT_EQ(factory.CreatePDFContext(nullptr, SVFileSpec()), nullptr);
    const std::string path = folder.File("by url.pdf");
    // The URL is decoded on its way to a path: "by%20url.pdf" is written as "by url.pdf", where
    // the page count below looks for it.
    auto imp = factory.CreatePDFContext(nullptr, SVFileSpec("file://" + folder.GetPath() + "/by%20url.pdf"));
    ASSERT_NE(imp, nullptr);
    SVPrintContext context(std::shared_ptr<SVPrintContextImp>(std::move(imp)));
    ASSERT_TRUE(PrintLines(context, 1, "Url"));
    ASSERT_TRUE(context.Finish());
    EXPECT_EQ(sv::test::PdfPageSizes(path).size(), 1u);

    // A destination given as text: a local path or a file URL of this machine, nothing else.
    struct Case {
        std::string text;
        std::string path; // empty: no destination
    };
    const std::string local = folder.File("text.pdf");
    // The scheme is matched without regard to case, and an empty host or localhost means this
    // machine. Another host or scheme gives an empty path, as does empty text.
    const Case cases[] = {
        {local, local},
        {"file://" + local, local},
        {"FILE://localhost" + local, local},
        {"file:" + local, local},
        {"https://example.com/text.pdf", ""},
        {"ftp://" + local, ""},
        {"file://example.com" + local, ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SCPrintToPDFContext::LocalDestinationPath(c.text), c.path) << c.text;
        SVPrintContext job(std::make_shared<SCPrintToPDFContext>(LetterRecord(), c.text));
        // A text without a local path is refused here, when the job begins, and not in the
        // constructor.
        EXPECT_EQ(job.BeginDocument("Text"), !c.path.empty()) << c.text;
    }
    EXPECT_FALSE(std::filesystem::exists(local)) << "no job was finished";
}

} // namespace
