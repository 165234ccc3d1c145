#include "model/exchange/SVSPToPDFExportObject.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVAppIdentity.h"
#include "core/kernel/SVException.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "support/SVBuildTreePaths.h"
#include "model/pagination/printing/SVGalleyPrinter.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "platform/print/SCPDFFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A word of a page read back, in points from the page's top left.
struct PdfWord {
    std::string text;
    double x = 0;
    double y = 0;
    double right = 0;
    double bottom = 0;
};

// The words of every page of the file, with the typographic apostrophe read as "'".
std::vector<std::vector<PdfWord>> ReadPdf(const std::string& path, double* width = nullptr, double* height = nullptr) {
    std::vector<std::vector<PdfWord>> pages;
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf)
        return pages;
    for (int i = 0; i < pdf->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(i));
        if (i == 0 && width && height) {
            *width = page->page_rect(poppler::media_box).width();
            *height = page->page_rect(poppler::media_box).height();
        }
        std::vector<PdfWord>& words = pages.emplace_back();
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::byte_array utf8 = box.text().to_utf8();
            std::string text(utf8.begin(), utf8.end());
            for (std::size_t at; (at = text.find("\xE2\x80\x99")) != std::string::npos;)
                text.replace(at, 3, "'");
            words.push_back({text, box.bbox().x(), box.bbox().y(), box.bbox().right(), box.bbox().bottom()});
        }
    }
    return pages;
}

// The page's lines top to bottom, each its words left to right joined by blanks; words whose tops
// lie within 4 points of each other (marks set in another font) share a line.
std::vector<std::pair<double, std::string>> Lines(const std::vector<PdfWord>& words) {
    std::vector<PdfWord> sorted = words;
    std::sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) { return a.y < b.y; });
    std::map<long, std::vector<PdfWord>> rows;
    long top = -100;
    for (const PdfWord& word : sorted) {
        if (word.y - static_cast<double>(top) > 4)
            top = std::lround(word.y);
        rows[top].push_back(word);
    }
    std::vector<std::pair<double, std::string>> lines;
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
        std::string line;
        for (const PdfWord& word : row)
            line += (line.empty() ? "" : " ") + word.text;
        lines.emplace_back(static_cast<double>(y), line);
    }
    return lines;
}

bool HasLine(const std::vector<std::pair<double, std::string>>& lines, const std::string& text, double fromY,
             double toY) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
        return line.second == text && line.first >= fromY && line.first <= toY;
    });
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Printers whose n-th page throws.
class FailingPrinters : public SVGalleyPrinterFactory {
public:
    explicit FailingPrinters(int failOn) : mFailOn(failOn) {}
    std::unique_ptr<SVGalleyPrinterImp> CreatePrinter() override {
        class Printer : public SVGalleyPrinter {
        public:
            explicit Printer(bool fail) : mFail(fail) {}
            int PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) override {
                if (mFail)
                    throw std::runtime_error("the page could not be drawn");
                return SVGalleyPrinter::PrintPage(text, context, offset);
            }

        private:
            bool mFail;
        };
        return std::make_unique<Printer>(++mPages == mFailOn);
    }

private:
    int mFailOn;
    int mPages = 0;
};

// The Action lines that bring an omitted scene's heading to the foot of the first page, the next
// scene starting the second.
constexpr int kOmittedSceneFill = 24;

// Filler Action paragraphs of one line each.
void Fill(std::vector<ScriptRow>& rows, int count) {
    for (int i = 0; i < count; ++i)
        rows.push_back({"A", "Filler line " + std::to_string(rows.size()) + "."});
}

// A long speech of about n Dialogue lines, in sentences of two or three words.
std::string Speech(int lines) {
    std::string text;
    for (int i = 0; i < lines * 6; ++i)
        text += std::string(i % 3 == 2 ? "words. " : "spoke ");
    return text + "End.";
}

class SVSPToPDFExportObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }
    SVSPToPDFExportObjectTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    }
    ~SVSPToPDFExportObjectTest() override {
        SVGalleyPrinterFactory::GetInstance(std::make_unique<SVGalleyPrinterFactory>());
    }

    // A script document of the rows, set up by `before` (headers, locks, numbers), saved and
    // opened again through the document format, in page view on US Letter.
    std::unique_ptr<SVFakePlatformDocument> Reopened(const std::vector<ScriptRow>& rows,
                                                     const std::function<void(SVSPDocument&)>& before = {}) {
        SVFakePlatformDocument source(std::make_unique<SVSPDocument>());
        auto& written = static_cast<SVSPDocument&>(*source.GetDocument());
        written.SetScript(ScriptBuilder(rows).ReleaseScript());
        // The MORE and CONT'D marks a new script has.
        written.GetScript()->SetMoreContinued(SVMoreContinued::DocumentDefaults());
        written.GetScriptText()->SetPaperSize(8.5, 11);
        // The element styles again on the page as wide as the paper, as a document is set up.
        written.GetScriptText()->SetPageView();
        written.GetScriptText()->ApplyElements(written.GetScript()->GetElementList());
        if (before)
            before(written);
        const std::string saved = SVSPXMLDocument(written).SaveToString();

        auto platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
        SVSPDocument& document = Document(*platform);
        document.GetScriptText()->SetPaperSize(8.5, 11);
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
        EXPECT_NE(xml, nullptr);
        if (xml)
            document.LoadXMLDocument(*xml, "Script");
        SVSPText& text = *document.GetScriptText();
        text.SetPageView();
        text.ApplyElements(document.GetScript()->GetElementList());
        return platform;
    }

    static SVSPDocument& Document(SVFakePlatformDocument& platform) {
        return static_cast<SVSPDocument&>(*platform.GetDocument());
    }

    std::vector<std::vector<PdfWord>> Export(SVSPDocument& document, bool includeTitlePage = false) {
        SVSPToPDFExportObject exporter(includeTitlePage, false, false);
        EXPECT_TRUE(exporter.WritePDF(document, SVFileSpec(path)));
        double width = 0;
        double height = 0;
        std::vector<std::vector<PdfWord>> pages = ReadPdf(path, &width, &height);
        EXPECT_EQ(width, 612);
        EXPECT_EQ(height, 792);
        return pages;
    }

    SVScopedProgramStrings strings;
    SVTempFolder folder;
    std::string path = folder.File("script.pdf");
};

// A speech across a page shows "(MORE)" under its last line and the cue with "(CONT'D)" at the top
// of the next; the header numbers every page but the first; the same speaker after an action gets
// the automatic CONT'D.
TEST_F(SVSPToPDFExportObjectTest, ASpeechAcrossAPageCarriesItsMarksAndThePagesTheirNumbers) {
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    Fill(rows, 22);
    rows.push_back({"C", "JOHN"});
    rows.push_back({"D", Speech(12)});
    rows.push_back({"A", "He sits down."});
    rows.push_back({"C", "JOHN"});
    rows.push_back({"D", "And again."});
    const auto platform = Reopened(rows);
    const std::vector<std::vector<PdfWord>> pages = Export(Document(*platform));
    ASSERT_GE(pages.size(), 2u);
    const auto first = Lines(pages[0]);
    const auto second = Lines(pages[1]);
    // The scene's "(CONTINUED)" may share the bottom line, to the right.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const auto& line) {
        return line.first >= 600 && line.second.rfind("(MORE)", 0) == 0;
    })) << "the bottom band of page 1";
    EXPECT_TRUE(HasLine(second, "JOHN (CONT'D)", 48, 71)) << "one line above page 2's text, under its header";
    EXPECT_TRUE(HasLine(second, "2.", 0, 72)) << "page 2's header";
    for (const auto& line : first)
        EXPECT_NE(line.second, "1.") << "no header on the first page";
    int automatic = 0;
    for (const auto& page : pages)
        for (const auto& line : Lines(page))
            automatic += line.second == "JOHN (CONT'D)" && line.first > 72 ? 1 : 0;
    EXPECT_EQ(automatic, 1) << "the same speaker after an action";
}

// Over a script of many scenes, no page ends on a scene heading or on a cue.
TEST_F(SVSPToPDFExportObjectTest, NoPageEndsOnASceneHeadingOrACue) {
    std::vector<ScriptRow> rows;
    for (int scene = 0; scene < 24; ++scene) {
        rows.push_back({"SH", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        Fill(rows, 1 + scene % 4);
        rows.push_back({"C", scene % 2 ? "MARY" : "JOHN"});
        rows.push_back({"D", Speech(1 + scene % 3)});
    }
    const auto platform = Reopened(rows);
    const std::vector<std::vector<PdfWord>> pages = Export(Document(*platform));
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        std::vector<std::pair<double, std::string>> lines = Lines(pages[i]);
        // The last line of text above the bottom margin, the MORE mark aside.
        std::string last;
        for (const auto& line : lines)
            if (line.first < 730 && line.second != "(MORE)")
                last = line.second;
        SCOPED_TRACE("page " + std::to_string(i + 1) + " ends with " + last);
        EXPECT_NE(last.rfind("INT. ROOM", 0), 0u);
        EXPECT_NE(last, "JOHN");
        EXPECT_NE(last, "MARY");
    }
}

// A locked page's header shows the page's own label; scene numbers stand in both margins. The
// header, the locks and the numbers are set before saving and come back through the file.
TEST_F(SVSPToPDFExportObjectTest, ALockedPagePrintsItsLabelAndSceneNumbersStandInBothMargins) {
    std::vector<ScriptRow> rows{{"SH", "INT. HALL - NIGHT"}};
    Fill(rows, 8 * 27);
    int pages = 0;
    const auto platform = Reopened(rows, [&pages](SVSPDocument& written) {
        SVSPText& text = *written.GetScriptText();
        SVHeaderMgr& headers = text.GetHeaderMgr();
        SVGalleyText& header = headers.GetHeaderTextCopy();
        header.DeleteText(SVRangeSpec(0, header.GetTextSize()), 0);
        header.InsertText("Page ", SVRangeSpec(0), false, false);
        header.InsertEmbeddedRef(SVEmbeddedHeaderObject(SVEmbeddedHeaderObject::GetFieldLabel(
                                                            SVEmbeddedHeaderObject::kPageNumber),
                                                        SVEmbeddedHeaderObject::kPageNumber),
                                 SVPositionSpec(header.GetTextSize()), false);
        header.InsertText(" of the hall", SVRangeSpec(header.GetTextSize()), false, false);
        headers.SetHeaderText(header);
        headers.SetHeaderVisible(true);
        SVParDataInfo::SetSceneNumberAt(*text.GetScriptParagraphDataMgr(), "7", 0);
        text.GetSceneNumberMgr().SetShowNumbersOnLeft(true);
        text.GetSceneNumberMgr().SetShowNumbersOnRight(true);
        pages = text.CountPages(0);
        text.GetLockedPageMgr().LockPages();
        // Ten lines more on page 5: its overflow becomes page 5A.
        const int page5 = text.GetRange(SVPageRangeSpec(4)).start;
        std::string more;
        for (int i = 0; i < 10; ++i)
            more += "Added line " + std::to_string(i) + ".\r";
        text.InsertText(more, SVRangeSpec(page5, page5), false, false);
    });
    ASSERT_GE(pages, 6);
    SVSPDocument& document = Document(*platform);
    SVSPText& text = *document.GetScriptText();
    ASSERT_EQ(text.CountPages(0), pages + 1);
    ASSERT_EQ(text.GetPageLabel(5, 0), "5A");

    const std::vector<std::vector<PdfWord>> printed = Export(document);
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(pages + 1));
    EXPECT_TRUE(HasLine(Lines(printed[5]), "Page 5A of the hall", 0, 72)) << "the header of the page after page 5";
    EXPECT_TRUE(HasLine(Lines(printed[6]), "Page 6 of the hall", 0, 72));
    int numbers = 0;
    for (const PdfWord& word : printed[0])
        numbers += word.text == "7" && (word.x < 108 || word.x > 500) ? 1 : 0;
    EXPECT_EQ(numbers, 2) << "left and right of the heading";
}

// The title page's pages come first, and last when printing backwards.
TEST_F(SVSPToPDFExportObjectTest, TheTitlePageComesFirstAndLastWhenPrintingBackwards) {
    std::vector<ScriptRow> rows{{"SH", "INT. HALL - NIGHT"}};
    Fill(rows, 40);
    const auto platform = Reopened(rows);
    SVSPDocument& document = Document(*platform);
    ASSERT_EQ(document.GetScriptText()->CountPages(0), 2);
    document.GetTitlePage().SetPageView();
    document.GetTitlePage().SetText("THE LONG NIGHT\rby\rA. Writer", SVRangeSpec(0, 0), false, false);
    const std::vector<std::vector<PdfWord>> forwards = Export(document, true);
    ASSERT_EQ(forwards.size(), 3u);
    EXPECT_TRUE(HasLine(Lines(forwards[0]), "THE LONG NIGHT", 0, 792));
    EXPECT_TRUE(HasLine(Lines(forwards[1]), "INT. HALL - NIGHT", 0, 792));

    struct Backwards : SVScriptPrintOptionsSource {
        SVScriptPrintOptions GetOptions() override {
            SVScriptPrintOptions options;
            options.printBackwards = true;
            return options;
        }
        void ClearCharacterSides() override {}
        void ReloadCharacterSides() override {}
        void SetFormatAssistantChecks(bool, bool) override {}
        std::function<void()> SetAside() override { return {}; }
    };
    SVScriptPrintOptionsSource::GetInstance(std::make_unique<Backwards>());
    const std::vector<std::vector<PdfWord>> backwards = Export(document, true);
    SVScriptPrintOptionsSource::Reset();
    ASSERT_EQ(backwards.size(), 3u);
    EXPECT_TRUE(HasLine(Lines(backwards[1]), "INT. HALL - NIGHT", 0, 792)) << "the script's first page, now second";
    EXPECT_TRUE(HasLine(Lines(backwards[2]), "THE LONG NIGHT", 0, 792));
}

// A title page read from its file, never shown in page view, prints on a page of its own, laid
// out on its paper, in front of the script's pages.
TEST_F(SVSPToPDFExportObjectTest, ATitlePageReadFromItsFilePrintsOnAPageOfItsOwn) {
    SVFakePlatformDocument source(std::make_unique<SVSPDocument>());
    SVSPDocument& written = Document(source);
    written.SetScript(ScriptBuilder({{"SH", "INT. HALL - NIGHT"}, {"A", "He waits."}}).ReleaseScript());
    written.GetScriptText()->SetPageView();
    written.GetTitlePage().SetText("THE LONG NIGHT\rby\rA. Writer", SVRangeSpec(0, 0), false, false);
    const std::string saved = SVSPXMLDocument(written).SaveToString();

    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
    ASSERT_NE(xml, nullptr);
    Document(platform).LoadXMLDocument(*xml, "Script");
    ASSERT_EQ(Document(platform).GetTitlePage().CountPages(0), 1);
    const std::vector<std::vector<PdfWord>> pages = Export(Document(platform), true);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(HasLine(Lines(pages[0]), "THE LONG NIGHT", 0, 792));
    EXPECT_TRUE(HasLine(Lines(pages[1]), "INT. HALL - NIGHT", 0, 792));
}

// A dual dialogue read from its file and open for editing prints as a dual dialogue and is open
// again afterwards, with the selection it had.
TEST_F(SVSPToPDFExportObjectTest, ADualDialogueOpenForEditingPrintsAsOneAndIsOpenAgainAfterwards) {
    const auto platform = Reopened({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}},
                                   [](SVSPDocument& written) {
                                       ASSERT_EQ(written.GetScriptText()->InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
                                   });
    SVSPText& text = *Document(*platform).GetScriptText();
    ASSERT_NE(text.GetEmbedRecordAt(6), nullptr) << "the dual dialogue came back from the file as one object";
    ASSERT_EQ(text.BeginEditDualDialogue(SVPositionSpec(6), 0, {8, 9, false}), 6);
    ASSERT_TRUE(text.HasDDInEdit());
    const SVGenericRange<int> selection = text.GetSelectionRange();

    const std::vector<std::vector<PdfWord>> pages = Export(Document(*platform));
    ASSERT_EQ(pages.size(), 1u);
    double john = -1;
    double mary = -2;
    for (const PdfWord& word : pages[0]) {
        if (word.text == "JOHN")
            john = word.y;
        if (word.text == "MARY")
            mary = word.y;
    }
    EXPECT_EQ(john, mary) << "the two speakers side by side";
    EXPECT_TRUE(text.HasDDInEdit());
    EXPECT_EQ(text.GetSelectionRange().start, selection.start);
    EXPECT_EQ(text.GetSelectionRange().end, selection.end);
}

// A scene omitted before saving, read from its file at a page break: the export prints the pages
// of the layout with omitted scenes hidden, page for page, shows the scene's "OMITTED" heading
// and none of its text, and leaves omitted scenes shown as they were.
TEST_F(SVSPToPDFExportObjectTest, AnOmittedSceneOnAPageBreakPrintsThePagesOfTheHiddenLayout) {
    std::vector<ScriptRow> rows{{"SH", "INT. HALL - DAY"}};
    Fill(rows, kOmittedSceneFill);
    rows.push_back({"SH", "EXT. ROAD - NIGHT"});
    rows.push_back({"A", "Rain on the empty road."});
    rows.push_back({"C", "MARY"});
    rows.push_back({"D", Speech(3)});
    rows.push_back({"SH", "INT. CAR - NIGHT"});
    Fill(rows, 30);
    const auto platform = Reopened(rows, [](SVSPDocument& written) {
        written.GetScript()->ForceBuildSceneList();
        ASSERT_EQ(written.GetScript()->GetSceneCount(), 3);
        written.GetScript()->GetScene(1).Omit();
    });
    SVSPDocument& document = Document(*platform);
    SVSPText& text = *document.GetScriptText();
    SVScript& script = *document.GetScript();
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 3);
    ASSERT_TRUE(script.GetScene(1).IsOmitted()) << "the scene came back omitted from the file";
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    ASSERT_NE(notes, nullptr);
    ASSERT_FALSE(notes->GetHideOmittedScenes());

    // The pages of the omitted heading and of the next scene's heading, omitted scenes hidden.
    notes->SetHideOmittedScenes(true);
    text.Relayout(SVDocumentRangeSpec());
    const int pageCount = text.CountPages(0);
    const int omittedPage = text.GetPageIndexAt(SVPositionSpec(script.GetScene(1).GetHeadingParagraphRange().start), 0);
    const int nextPage = text.GetPageIndexAt(SVPositionSpec(script.GetScene(2).GetHeadingParagraphRange().start), 0);
    notes->SetHideOmittedScenes(false);
    text.Relayout(SVDocumentRangeSpec());
    ASSERT_EQ(omittedPage, 0);
    ASSERT_EQ(nextPage, 1) << "the break falls between the omitted heading and the next scene";

    const std::vector<std::vector<PdfWord>> pages = Export(document);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(pageCount));
    const auto printedOn = [&pages](const std::string& line) {
        std::vector<int> found;
        for (std::size_t i = 0; i < pages.size(); ++i)
            for (const auto& printed : Lines(pages[i]))
                if (printed.second.find(line) != std::string::npos)
                    found.push_back(static_cast<int>(i));
        return found;
    };
    EXPECT_EQ(printedOn("OMITTED"), std::vector<int>{omittedPage});
    EXPECT_EQ(printedOn("INT. CAR - NIGHT"), std::vector<int>{nextPage});
    EXPECT_TRUE(printedOn("road").empty()) << "the omitted scene's text";
    EXPECT_TRUE(printedOn("MARY").empty());
    EXPECT_FALSE(notes->GetHideOmittedScenes());
    EXPECT_TRUE(script.GetScene(1).IsOmitted());
}

// The export's answer is the print's and the file's commit: a page that fails leaves the old file
// as it was and the write reports the failure; the modified state is the same as before.
TEST_F(SVSPToPDFExportObjectTest, AFailedExportKeepsTheOldFileAndReportsTheFailure) {
    std::vector<ScriptRow> rows{{"SH", "INT. HALL - NIGHT"}};
    Fill(rows, 120);
    const auto platform = Reopened(rows);
    SVSPDocument& document = Document(*platform);
    const std::string old = "%PDF-1.4 the export of yesterday\n";
    std::ofstream(path, std::ios::binary) << old;
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified" : "saved");
        document.SetModified(modified);
        SVGalleyPrinterFactory::GetInstance(std::make_unique<FailingPrinters>(2));
        SVScopedDialogFactory<> dialogs;
        SVSPToPDFExportObject exporter(false, false, false);
        EXPECT_THROW(exporter.Write(document, SVFileSpec(path), false), SVException);
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1);
        EXPECT_EQ(document.IsModified(), modified);
        ASSERT_EQ(dialogs->alerts.size(), 1u);

        SVGalleyPrinterFactory::GetInstance(std::make_unique<SVGalleyPrinterFactory>());
        exporter.Write(document, SVFileSpec(path), false);
        EXPECT_EQ(document.IsModified(), modified);
        EXPECT_EQ(ReadPdf(path).size(), static_cast<std::size_t>(document.GetScriptText()->CountPages(0)));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    }
}

// The file's title is the title page's title, its first paragraph with more than blanks, else the
// document's name without its extension.
TEST_F(SVSPToPDFExportObjectTest, TheFilesTitleIsTheTitlePagesTitleElseTheDocumentsName) {
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    platform.name = "The Keeper.svx";
    SVSPDocument& document = Document(platform);
    document.SetScript(ScriptBuilder({{"SH", "INT. HALL - NIGHT"}, {"A", "He waits."}}).ReleaseScript());
    document.GetScriptText()->SetPaperSize(8.5, 11);
    document.GetScriptText()->SetPageView();
    const auto title = [&] {
        Export(document);
        const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
        const poppler::byte_array utf8 = pdf ? pdf->info_key("Title").to_utf8() : poppler::byte_array();
        return std::string(utf8.begin(), utf8.end());
    };
    EXPECT_EQ(title(), "The Keeper");
    document.GetTitlePage().SetText("\r  \r  THE LONG NIGHT \rby\rA. Writer", SVRangeSpec(0, 0), false, false);
    EXPECT_EQ(title(), "THE LONG NIGHT");
}

// The shipped sample, its title page included, as the export prints it.
class SVSPToPDFExportSampleTest : public SVSPToPDFExportObjectTest {
protected:
    // The program's identity while the sample is read and printed: its marks take the script
    // font the program gives as its default.
    class ScriptFontIdentity : public SVAppIdentity {
    public:
        ScriptFontIdentity() { SetCurrent(this); }
        ~ScriptFontIdentity() override { Withdraw(); }
        ScriptFontIdentity(const ScriptFontIdentity&) = delete;
        ScriptFontIdentity& operator=(const ScriptFontIdentity&) = delete;
        std::string GetName() const override { return "Scrivora 13"; }
        std::string GetVersionString() const override { return "13.3.4"; }
        std::string GetDefaultFontName() const override { return SVFontSpec::kScriptFontName; }
    };

    // The sample read from its file after the edit of its text (each "from" replaced by its "to").
    std::unique_ptr<SVFakePlatformDocument> Sample(const std::vector<std::pair<std::string, std::string>>& edits = {}) {
        std::string xml = FileBytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx");
        for (const auto& [from, to] : edits) {
            const std::size_t at = xml.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                xml.replace(at, from.size(), to);
        }
        auto platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
        const std::unique_ptr<SVXMLDocument> read = SVXMLDocumentFactory::GetInstance()->CreateFromString(xml);
        EXPECT_NE(read, nullptr);
        if (read)
            Document(*platform).LoadXMLDocument(*read, "Script");
        return platform;
    }

    // The first word of the page with the text, or null.
    static const PdfWord* Word(const std::vector<PdfWord>& page, const std::string& text) {
        const auto found =
            std::find_if(page.begin(), page.end(), [&](const PdfWord& word) { return word.text == text; });
        return found == page.end() ? nullptr : &*found;
    }

    // The glyphs of the script font end 0.2 points right of their advance.
    static constexpr double kOverhang = 0.195;
    static constexpr double kInch = 72;

    ScriptFontIdentity identity;
};

// The title stands 16 lines of 12 points below the title page's top margin, above it 16 empty
// paragraphs written without a text run; it is centred between its indents on its own width, and
// the transitions "CUT TO:", which another paragraph follows, and "FADE OUT.", the last one, end
// at their right indent alike.
TEST_F(SVSPToPDFExportSampleTest, TheTitleAndTheTransitionsStandWhereTheirParagraphsPutThem) {
    const auto platform = Sample();
    SVSPDocument& document = Document(*platform);
    const double titleMargin = document.GetTitlePage().GetTopMargin();
    const double scriptMargin = document.GetScriptText()->GetTopMargin();
    const std::vector<std::vector<PdfWord>> pages = Export(document, true);
    ASSERT_EQ(pages.size(), 5u);

    const PdfWord* title = Word(pages[0], "THE");
    const PdfWord* ferry = Word(pages[0], "FERRY");
    const PdfWord* heading = Word(pages[1], "EXT.");
    ASSERT_TRUE(title && ferry && heading);
    // Both pages' first lines are set in the script font: their tops differ by the margins.
    EXPECT_NEAR(title->y - heading->y, titleMargin + 16 * 12 - scriptMargin, 0.01);
    EXPECT_NEAR((title->x + ferry->right - kOverhang) / 2, (1.5 + 7.5) / 2 * kInch, 0.01);

    std::vector<double> ends;
    for (const auto& page : pages)
        for (const PdfWord& word : page)
            if (word.text == "TO:" || word.text == "OUT.")
                ends.push_back(word.right - kOverhang);
    ASSERT_EQ(ends.size(), 2u);
    for (const double end : ends)
        EXPECT_NEAR(end, std::round(7.1 * kInch), 0.01) << "the indent in whole points";
}

// The automatic "(CONT'D)" after a cue begins one blank after the name, on the name's line.
TEST_F(SVSPToPDFExportSampleTest, TheAutomaticContinuedBeginsOneBlankAfterTheName) {
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}, {"C", "ORLA"}, {"D", "Come in."}, {"A", "She waits."},
                                {"C", "ORLA"}, {"D", "Well?"}};
    const auto platform = Reopened(rows);
    const std::vector<std::vector<PdfWord>> pages = Export(Document(*platform));
    ASSERT_EQ(pages.size(), 1u);
    const PdfWord* mark = Word(pages[0], "(CONT'D)");
    ASSERT_NE(mark, nullptr);
    const PdfWord* name = nullptr;
    for (const PdfWord& word : pages[0])
        if (word.text == "ORLA" && std::abs(word.y - mark->y) < 6)
            name = &word;
    ASSERT_NE(name, nullptr) << "the second cue";
    EXPECT_NEAR(mark->x, name->x + 5 * 7, 0.01) << "four letters and a blank of 7 points";
    // The same font: the same bottom, within the rounding of its ascent to a whole point.
    EXPECT_NEAR(mark->bottom, name->bottom, 0.5);
}

// A revised paragraph's marks stand in the revision column on the baselines of its lines.
TEST_F(SVSPToPDFExportSampleTest, RevisionMarksStandOnTheBaselinesOfTheirLines) {
    const auto platform = Sample({{"<Text>Fog rolls off", "<Text RevisionID=\"1\">Fog rolls off"}});
    const std::vector<std::vector<PdfWord>> pages = Export(Document(*platform));
    ASSERT_FALSE(pages.empty());
    std::vector<const PdfWord*> marks;
    for (const PdfWord& word : pages[0])
        if (word.text == "*")
            marks.push_back(&word);
    ASSERT_EQ(marks.size(), 3u) << "one on each line of the paragraph";
    for (const PdfWord* mark : marks) {
        EXPECT_GT(mark->x, 7.75 * kInch - 12);
        EXPECT_LT(mark->right, 7.75 * kInch + 1);
        // The words of its row, set in the same font: the same top and bottom.
        const PdfWord* row = nullptr;
        for (const PdfWord& word : pages[0])
            if (&word != mark && word.x < 7 * kInch && std::abs(word.bottom - mark->bottom) < 8)
                row = &word;
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(mark->bottom, row->bottom, 0.5) << row->text << " (within the rounding of the ascent)";
    }
}

} // namespace
