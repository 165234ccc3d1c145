#include "ui/printing/SCPrintPreviewDialogWindowController.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/print/SCPDFFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/printing/SCPrintPreviewDialogView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr SVGenericRect<int> kLetter{0, 0, 612, 792};

// Filler Action paragraphs of one line each.
void Fill(std::vector<ScriptRow>& rows, int count) {
    for (int i = 0; i < count; ++i)
        rows.push_back({"A", "Filler line " + std::to_string(rows.size()) + "."});
}

// Action paragraphs of about ten lines each, five to a page.
void FillPages(std::vector<ScriptRow>& rows, int pages) {
    for (int i = 0; i < pages * 5; ++i) {
        std::string text = "Paragraph " + std::to_string(rows.size()) + ".";
        while (text.size() < 540)
            text += " The rain goes on and on.";
        rows.push_back({"A", text});
    }
}

// A script document on US Letter in page view, the pages drawn with the project's fonts.
class SCPrintPreviewDialogTest : public GalleyEngineFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }
    SCPrintPreviewDialogTest() {
        sv::platform::InstallGraphics();
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    }

    // Makes the document of the rows in page view on US Letter; through the document format (with
    // the MORE and CONT'D marks a new script has, saved and opened again) when asked.
    void Make(const std::vector<ScriptRow>& rows, bool throughFormat = false) {
        platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
        Document().SetScript(ScriptBuilder(rows).ReleaseScript());
        Text().SetPaperSize(8.5, 11);
        Text().SetPageView();
        Text().ApplyElements(Document().GetScript()->GetElementList());
        if (!throughFormat)
            return;
        Document().GetScript()->SetMoreContinued(SVMoreContinued::DocumentDefaults());
        const std::string saved = SVSPXMLDocument(Document()).SaveToString();
        platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
        Text().SetPaperSize(8.5, 11);
        const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "Script");
        Text().SetPageView();
        Text().ApplyElements(Document().GetScript()->GetElementList());
    }
    // The same for a script of so many one-line pages' worth of action.
    void MakePages(int pages) {
        std::vector<ScriptRow> rows{{"SH", "INT. HALL - NIGHT"}};
        FillPages(rows, pages);
        Make(rows);
    }
    // Locks the pages and lengthens the page (counted from 1) so that its overflow is the locked
    // page with its number and "A".
    void LockWithOverflowOf(int page) {
        Text().GetLockedPageMgr().LockPages();
        const int start = Text().GetRange(SVPageRangeSpec(page - 1)).start;
        std::string more;
        for (int i = 0; i < 10; ++i)
            more += "Added line " + std::to_string(i) + ".\r";
        Text().InsertText(more, SVRangeSpec(start, start), false, false);
    }

    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform->GetDocument()); }
    SVSPText& Text() const { return *Document().GetScriptText(); }
    std::unique_ptr<SCPrintPreviewDialogWindowController> Open(std::function<void()> print = {}) {
        return std::make_unique<SCPrintPreviewDialogWindowController>(Document(), kLetter, QStringLiteral("Print Preview"),
                                                                      std::move(print));
    }

    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    SVScopedRecordingUserLiason liaison;
    SCScopedPresenter presenter;
    SVTempFolder folder;
    std::unique_ptr<SVFakePlatformDocument> platform;
};

// The page keeps the paper's proportions: scaled down into a smaller half, at its own size and
// centred in a larger one.
TEST_F(SCPrintPreviewDialogTest, APageIsScaledDownToFitButNeverEnlarged) {
    SCPrintPreviewDialogView view;
    view.SetDocument(nullptr, kLetter);
    struct Case {
        SVGenericRect<int> half;
        SVGenericRect<int> page;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 400, 300}, {87, 5, 224, 290}},
                                           {{600, 0, 600, 900}, {605, 68, 590, 764}},
                                           {{0, 0, 1000, 1000}, {194, 104, 612, 792}},
                                           {{500, 20, 700, 900}, {544, 74, 612, 792}}}) {
        const SVGenericRect<int> page = view.PageRect(c.half);
        EXPECT_EQ(page, c.page) << c.half.x << "," << c.half.y << " " << c.half.width << "x" << c.half.height;
        EXPECT_NEAR(static_cast<double>(page.width) / page.height, 612.0 / 792, 0.01);
    }
}

// Two-page mode at the last page shows it on the left and a blank white page on the right; the
// slider runs from the first page to the last and the field shows page numbers from 1.
TEST_F(SCPrintPreviewDialogTest, TheLastPageInTwoPageModeHasABlankPageBesideIt) {
    MakePages(3);
    const int count = Document().GetPageCount();
    ASSERT_GE(count, 3);
    const auto preview = Open();
    preview->resize(1290, 900);
    preview->show();
    QApplication::processEvents();
    EXPECT_EQ(preview->GetSlider()->minimum(), 0);
    EXPECT_EQ(preview->GetSlider()->maximum(), count - 1);
    preview->GetSlider()->setValue(count - 1);
    EXPECT_EQ(preview->GetView()->GetCurrentPageNum(), count - 1);
    EXPECT_EQ(preview->GetPageField()->text(), QString::number(count));

    SCPrintPreviewDialogView& view = *preview->GetView();
    ASSERT_EQ(view.width(), 1200);
    const QImage shown = view.grab().toImage();
    const auto inkIn = [&shown](const SVGenericRect<int>& rect) {
        int ink = 0;
        for (int y = rect.y + 2; y < rect.y + rect.height - 2; ++y)
            for (int x = rect.x + 40; x < rect.x + rect.width - 2; ++x)
                ink += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(view.PageRect({0, 0, 600, 900})), 100) << "the last page, on the left";
    EXPECT_EQ(inkIn(view.PageRect({600, 0, 600, 900})), 0) << "a blank page on the right";
    EXPECT_TRUE(view.PagePicture(count, 1).isNull());
}

// The first page shown is the page at the top of the text's view, within the pages: a view below
// the text's end shows the last page.
TEST_F(SCPrintPreviewDialogTest, TheFirstPageShownIsOneOfThePages) {
    MakePages(4);
    const int count = Document().GetPageCount();
    Text().SetVisibleRect({0, 792 * (count + 3), 612, 792});
    const auto preview = Open();
    EXPECT_EQ(preview->GetView()->GetCurrentPageNum(), count - 1);
    EXPECT_EQ(preview->GetSlider()->value(), count - 1);
    EXPECT_EQ(preview->GetPageField()->text(), QString::number(count));
}

// A label typed into the page field shows its page (locked pages' labels too); an unknown one
// beeps and changes nothing.
TEST_F(SCPrintPreviewDialogTest, TypedLabelsShowTheirPagesAndUnknownOnesBeep) {
    MakePages(14);
    LockWithOverflowOf(12);
    ASSERT_EQ(Text().GetPageLabel(12, 0), "12A");
    const auto preview = Open();
    struct Case {
        const char* typed;
        int page;
        int beeps;
    };
    for (const Case& c : std::vector<Case>{{"12A", 12, 0}, {"3", 2, 0}, {"13", 13, 0}, {"99Z", 13, 1}, {"", 13, 1}}) {
        QLineEdit& field = *preview->GetPageField();
        field.setText(QString());
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_EQ(preview->GetView()->GetCurrentPageNum(), c.page) << c.typed;
        EXPECT_EQ(preview->GetSlider()->value(), c.page) << c.typed;
        EXPECT_EQ(liaison->beeps, c.beeps) << c.typed;
    }
    EXPECT_TRUE(preview->isHidden() || preview->isVisible()) << "Return pressed no button";
    EXPECT_TRUE(Text().IsInPrintPreview());
}

// The page field's keys step by the pages shown: two in two-page mode, one otherwise; the start
// and end of the document go to the first and last page.
TEST_F(SCPrintPreviewDialogTest, ArrowKeysStepByThePagesShown) {
    MakePages(8);
    const int last = Document().GetPageCount() - 1;
    for (const bool twoPages : {true, false}) {
        const auto preview = Open();
        preview->GetTwoPagesBox()->setChecked(twoPages);
        const int step = twoPages ? 2 : 1;
        QLineEdit& field = *preview->GetPageField();
        struct Case {
            int key;
            Qt::KeyboardModifiers modifiers;
            int page;
        };
        for (const Case& c : std::vector<Case>{{Qt::Key_Down, {}, step},
                                               {Qt::Key_PageDown, {}, 2 * step},
                                               {Qt::Key_Up, {}, step},
                                               {Qt::Key_End, Qt::ControlModifier, last},
                                               {Qt::Key_Down, {}, last},
                                               {Qt::Key_PageUp, {}, last - step},
                                               {Qt::Key_Home, Qt::ControlModifier, 0},
                                               {Qt::Key_Up, {}, 0}}) {
            QTest::keyClick(&field, static_cast<Qt::Key>(c.key), c.modifiers);
            EXPECT_EQ(preview->GetSlider()->value(), c.page) << twoPages << " key " << c.key;
            EXPECT_EQ(preview->GetView()->GetCurrentPageNum(), c.page);
            EXPECT_EQ(field.text(), QString::number(c.page + 1));
        }
        preview->Close();
    }
}

// The two-pages choice of the last preview is the next one's: two pages at first, one page after
// a preview closed with the box off, by Close or by Print.
TEST_F(SCPrintPreviewDialogTest, TheNextPreviewOpensInTheModeTheLastOneClosedIn) {
    MakePages(3);
    {
        const auto first = Open();
        EXPECT_TRUE(first->GetTwoPagesBox()->isChecked());
        EXPECT_TRUE(first->GetView()->GetTwoPageMode());
        first->GetTwoPagesBox()->click();
        EXPECT_FALSE(first->GetView()->GetTwoPageMode());
        first->GetCloseButton()->click();
    }
    int printed = 0;
    {
        const auto second = Open([&printed] { ++printed; });
        EXPECT_FALSE(second->GetTwoPagesBox()->isChecked());
        EXPECT_FALSE(second->GetView()->GetTwoPageMode());
        second->GetTwoPagesBox()->click();
        second->GetPrintButton()->click();
        EXPECT_FALSE(second->isVisible());
    }
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(Open()->GetTwoPagesBox()->isChecked());
}

// The preview hides the notes and omitted scenes and shows the text in page view while it is
// open; closing it, or an exception out of it, puts both back as they were.
TEST_F(SCPrintPreviewDialogTest, ClosingPutsTheNotesAndTheViewBack) {
    MakePages(3);
    const std::shared_ptr<SVScriptNoteMgr> notes = Text().GetScriptNoteMgr();
    ASSERT_NE(notes, nullptr);
    enum class End { kClose, kPrint, kEscape, kThrow };
    for (const End end : {End::kClose, End::kPrint, End::kEscape, End::kThrow}) {
        notes->SetNotesHidden(false);
        notes->SetHideOmittedScenes(false);
        Text().SetNormalView();
        try {
            const auto preview = Open([end] {
                if (end == End::kThrow)
                    throw std::runtime_error("the printer went away");
            });
            EXPECT_TRUE(notes->AreNotesHidden());
            EXPECT_TRUE(notes->GetHideOmittedScenes());
            EXPECT_TRUE(Text().IsInPrintPreview());
            EXPECT_TRUE(Text().IsPageView());
            EXPECT_FALSE(preview->GetView()->GetPages());
            (void)preview->GetView()->grab();
            EXPECT_TRUE(Text().IsPageView()) << "drawing leaves the page view the preview set";
            switch (end) {
            case End::kClose:
                preview->Close();
                break;
            case End::kEscape:
                preview->show();
                QTest::keyClick(preview.get(), Qt::Key_Escape);
                break;
            case End::kPrint:
            case End::kThrow:
                preview->Print();
                break;
            }
            if (end != End::kThrow) {
                EXPECT_FALSE(notes->AreNotesHidden()) << static_cast<int>(end);
                EXPECT_TRUE(Text().IsNormalView()) << static_cast<int>(end);
            }
        } catch (const std::runtime_error&) {
            EXPECT_EQ(end, End::kThrow);
        }
        EXPECT_FALSE(notes->AreNotesHidden()) << static_cast<int>(end);
        EXPECT_FALSE(notes->GetHideOmittedScenes()) << static_cast<int>(end);
        EXPECT_FALSE(Text().IsInPrintPreview()) << static_cast<int>(end);
        EXPECT_TRUE(Text().IsNormalView()) << static_cast<int>(end);
    }
    // A text already in page view stays there.
    Text().SetPageView();
    Open()->Close();
    EXPECT_TRUE(Text().IsPageView());
}

// The preview's entry runs the window modally through the presenter, titled by the program's
// strings, and Print in it runs the document's print.
TEST_F(SCPrintPreviewDialogTest, TheEntryShowsTheDocumentsPagesAndPrintsFromThem) {
    MakePages(3);
    std::vector<std::string> shownPages;
    presenter.Then([&shownPages](QDialog& dialog) {
        auto& preview = dynamic_cast<SCPrintPreviewDialogWindowController&>(dialog);
        shownPages.push_back(preview.GetPageField()->text().toStdString());
        preview.GetPrintButton()->click();
    });
    int printed = 0;
    sv::ui::ShowPrintPreview(Document(), [&](SVDocument& document) {
        EXPECT_EQ(&document, &Document());
        ++printed;
    });
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(presenter->titles, std::vector<std::string>{"Print Preview"});
    EXPECT_EQ(shownPages, std::vector<std::string>{"1"});
    EXPECT_FALSE(Text().IsInPrintPreview());
    EXPECT_EQ(sv::ui::PreviewPaper(Document()), kLetter) << "no default printer: the document's paper";
}

// The preview shows the current printer's paper, and without a default printer the document's own
// paper (not the print setup's).
TEST_F(SCPrintPreviewDialogTest, WithoutAPrinterThePreviewUsesTheDocumentsPaper) {
    MakePages(1);
    Text().SetPaperSize(8.26, 11.69);
    const SVGenericRect<int> a4{0, 0, 595, 842};
    for (const bool printer : {true, false}) {
        auto factory = std::make_unique<FakePrintFactory>();
        factory->paperRect = kLetter;
        factory->pageRect = {0, 0, 540, 720};
        factory->hasPrinter = printer;
        const PrintFactoryTestScope installed(std::move(factory));
        const SVGenericRect<int> paper = printer ? kLetter : a4;
        EXPECT_EQ(sv::ui::PreviewPaper(Document()), paper) << printer;
        SCPrintPreviewDialogView view;
        view.SetDocument(&Document(), sv::ui::PreviewPaper(Document()));
        EXPECT_EQ(view.PagePicture(0, 1).size(), QSize(paper.width, paper.height)) << printer;
    }
}

// ---- the preview against the export ----

// The pixels of an image darker than half grey (ink), and the same grown by two pixels in every
// direction (a 5 × 5 square: along the rows, then along the columns), one byte a pixel.
struct InkMasks {
    explicit InkMasks(const QImage& image) : width(image.width()), height(image.height()) {
        const std::size_t size = static_cast<std::size_t>(width) * height;
        ink.assign(size, 0);
        grown.assign(size, 0);
        std::vector<std::uint8_t> rows(size, 0);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            std::uint8_t* out = &ink[static_cast<std::size_t>(y) * width];
            for (int x = 0; x < width; ++x)
                out[x] = qGray(line[x]) < 128 ? 1 : 0;
        }
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = &ink[static_cast<std::size_t>(y) * width];
            std::uint8_t* out = &rows[static_cast<std::size_t>(y) * width];
            for (int x = 0; x < width; ++x)
                for (int d = std::max(0, x - 2); d <= std::min(width - 1, x + 2); ++d)
                    out[x] |= in[d];
        }
        for (int y = 0; y < height; ++y) {
            std::uint8_t* out = &grown[static_cast<std::size_t>(y) * width];
            for (int d = std::max(0, y - 2); d <= std::min(height - 1, y + 2); ++d) {
                const std::uint8_t* in = &rows[static_cast<std::size_t>(d) * width];
                for (int x = 0; x < width; ++x)
                    out[x] |= in[x];
            }
        }
    }

    int width;
    int height;
    std::vector<std::uint8_t> ink;
    std::vector<std::uint8_t> grown;
};

// Whether the pixel (at 144 dpi) lies on or around one of the punched holes of the paper.
bool OnAHole(int x, int y, int paperHeight) {
    for (const int top : {72, paperHeight / 2 - 9, paperHeight - 90}) {
        if (x >= 2 * 18 - 6 && x <= 2 * 37 + 6 && y >= 2 * (top - 1) - 6 && y <= 2 * (top + 18) + 6)
            return true;
    }
    return false;
}

// The share of one image's ink, away from the holes, that the other's grown ink does not cover.
double Uncovered(const InkMasks& ink, const InkMasks& cover) {
    long total = 0;
    long missed = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * ink.width + x;
            if (!ink.ink[at] || OnAHole(x, y, 792))
                continue;
            ++total;
            missed += cover.grown[at] ? 0 : 1;
        }
    return total ? static_cast<double>(missed) / total : 1.0;
}

// The first page (its speech ending in (MORE)), the next one (the speech going on with (CONT'D)) and the locked page 5A, drawn
// by the preview at 144 dpi, cover the same pages of the PDF export rasterised by poppler at 144
// dpi, and the other way round, but for 0.5 % of their ink.
TEST_F(SCPrintPreviewDialogTest, ThePreviewsPagesMatchTheExportedPages) {
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    Fill(rows, 22);
    rows.push_back({"C", "JOHN"});
    std::string speech;
    for (int i = 0; i < 72; ++i)
        speech += std::string(i % 3 == 2 ? "words. " : "spoke ");
    rows.push_back({"D", speech + "End."});
    FillPages(rows, 8);
    Make(rows, true);
    const int pages = Document().GetPageCount();
    LockWithOverflowOf(5);
    ASSERT_EQ(Document().GetPageCount(), pages + 1);
    ASSERT_EQ(Text().GetPageLabel(5, 0), "5A");

    const std::string path = folder.File("script.pdf");
    ASSERT_TRUE(SVSPToPDFExportObject(false, false, false).WritePDF(Document(), SVFileSpec(path)));
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    ASSERT_NE(pdf, nullptr);
    ASSERT_EQ(pdf->pages(), pages + 1);

    const auto preview = Open();
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    // Page 1, the page where JOHN's speech goes on with (CONT'D) and the locked page 5A.
    int speechPage = -1;
    for (int page = 0; page < pdf->pages() && speechPage < 0; ++page) {
        const std::unique_ptr<poppler::page> exported(pdf->create_page(page));
        const poppler::byte_array utf8 = exported->text().to_utf8();
        if (std::string(utf8.begin(), utf8.end()).find("(CONT'D)") != std::string::npos)
            speechPage = page;
    }
    ASSERT_GE(speechPage, 1) << "a page with (CONT'D)";
    for (const int page : {0, speechPage, 5}) {
        const std::unique_ptr<poppler::page> exported(pdf->create_page(page));
        const poppler::image rendered = renderer.render_page(exported.get(), 144, 144);
        ASSERT_TRUE(rendered.is_valid());
        const QImage fromPdf = QImage(reinterpret_cast<const uchar*>(rendered.const_data()), rendered.width(),
                                      rendered.height(), rendered.bytes_per_row(), QImage::Format_ARGB32)
                                   .copy();
        QImage fromPreview = preview->GetView()->PagePicture(page, 2).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(fromPreview.isNull()) << page;
        ASSERT_EQ(fromPreview.size(), fromPdf.size()) << page;
        fromPreview.setDevicePixelRatio(1);
        const InkMasks previewInk(fromPreview);
        const InkMasks exportInk(fromPdf);
        EXPECT_LE(Uncovered(previewInk, exportInk), 0.005) << "the preview's ink on page " << page + 1;
        EXPECT_LE(Uncovered(exportInk, previewInk), 0.005) << "the export's ink on page " << page + 1;
    }
}

} // namespace
