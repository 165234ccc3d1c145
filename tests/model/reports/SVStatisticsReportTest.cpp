/*
 * Builds small scripts in fake platform documents, runs them through the report factory and reads
 * the new document back paragraph by paragraph to pin down the statistics report's text, layout
 * and side effects. The fixture holds the scoped environment, the installed factory and one shared
 * preferences object; a test sets up options and source first and then calls Generate, which hands
 * both to the factory. Other cases watch a run from outside, through notifications, a text
 * processor or a font detector, or drive SVReportImp's step loop with no document. The last case
 * takes a report through saving, reloading and PDF export.
 */
#include "model/reports/SVStatisticsReport.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/languages/SVScriptFontDetector.h"
#include "model/elements/SVTextProcessor.h"
#include "model/exchange/SVTextToPDFExportObject.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/reports/ReportTestSupport.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/print/SCPDFFactory.h"
#include "support/SVBuildTreePaths.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedLocale.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTimeZone.h"
#include "support/scoped/SVTempHome.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using report_tests::PlainText;
using report_tests::ReadReport;
using report_tests::Texts;

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class SVStatisticsReportTest : public ::testing::Test {
protected:
    SVStatisticsReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
    }

    // A script document of the rows, named as given.
    std::unique_ptr<SVFakePlatformDocument> Source(const std::vector<ScriptRow>& rows, const std::string& name) {
        auto platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
        platform->SetName(name);
        auto& document = static_cast<SVSPDocument&>(*platform->GetDocument());
        document.SetScript(ScriptBuilder(rows).ReleaseScript());
        document.GetScriptText()->SetPageView();
        return platform;
    }
    // The cast is unchecked: it fits documents made by Source or built around an SVSPDocument by
    // hand, as in the sample script test, and must not be used on one that holds another document
    // type.
    static SVSPDocument& Document(SVFakePlatformDocument& platform) {
        return static_cast<SVSPDocument&>(*platform.GetDocument());
    }
    // The prefs are the fixture's own object, so options have to be set before this call; a second
    // call in the same test runs with the same options unless they are changed in between.
    SVReportDocument Generate(SVFakePlatformDocument& source, int kind = sv::reports::kStatisticsReport) {
        return installed.factory->GenerateReport(&Document(source), kind, prefs);
    }

    // Members are built in this order and torn down in reverse, so the factory and the preferences
    // go away while the temporary home still exists.
    SVTempHome home;
    SVScopedTimeZone utc{"UTC"};
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    std::shared_ptr<SVStatisticsReportPrefs> prefs = std::make_shared<SVStatisticsReportPrefs>();
    // The figures expected below come from these rows. The dash of a heading counts as a word: 4 +
    // 1 + 2 + 1 + 1 + 4 + 1 = 14 words in 7 paragraphs, of which 3 words are dialogue and 9 belong
    // to the first scene.
    const std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"},  {"D", "Hello there."},
                                      {"C", "MARY"},              {"D", "Damn."}, {"SH", "EXT. HOUSE - NIGHT"},
                                      {"A", "Rain."}};
};

// The title block, then the totals and the element table; the sections follow as asked.
TEST_F(SVStatisticsReportTest, TheReportWritesItsTitleTotalsAndElementTable) {
    prefs->SetIncludeCharacters(false);
    prefs->SetIncludeScenes(false);
    const auto source = Source(rows, "Pilot.svx");
    const SVReportDocument made = Generate(*source);
    ASSERT_NE(made.document, nullptr);
    EXPECT_EQ(made.document->GetName(), "Pilot - <384>");
    const auto paragraphs = ReadReport(*made.document->GetMultiPageText());
    const std::vector<std::string> texts = Texts(paragraphs);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Pilot<292>");
    EXPECT_EQ(paragraphs[0].size, 18);
    EXPECT_EQ(paragraphs[0].style & 0x8005u, 0x8005u);
    EXPECT_EQ(paragraphs[0].alignment, 1);
    EXPECT_EQ(paragraphs[0].font, "Courier Scrivora");
    EXPECT_EQ(paragraphs[0].element, 1);
    // A failed find gives end(), whose distance equals texts.size(); the assertion after it turns
    // that into a failure before the value is used as an index.
    const auto heading = std::find(texts.begin(), texts.end(), "<294>") - texts.begin();
    ASSERT_LT(static_cast<std::size_t>(heading), texts.size());
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(heading)].element, 2);
    const auto columns = std::find(texts.begin(), texts.end(), "<298>\t<299>") - texts.begin();
    ASSERT_LT(static_cast<std::size_t>(columns), texts.size());
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(columns)].element, 3);
    std::string all;
    for (const std::string& text : texts)
        all += "[" + text + "]";
    EXPECT_TRUE(Contains(texts, "<295> 14")) << all;
    EXPECT_TRUE(Contains(texts, "<296> 7"));
    EXPECT_TRUE(Contains(texts, "<298>\t<299>"));
    // Every element has its row, also with no paragraph.
    const SVElementList& elements = Document(*source).GetScript()->GetElementList();
    // The names come from the script's own element list, so the check follows the elements the
    // script has and not a fixed list. Looking for the name plus a tab at position 0 keeps a name
    // from matching a longer one that starts the same way.
    for (int i = 0; i < elements.GetCount(); ++i) {
        const std::string name = elements.GetElement(i)->GetDisplayName();
        const bool found = std::any_of(texts.begin(), texts.end(),
                                       [&](const std::string& text) { return text.rfind(name + "\t", 0) == 0; });
        EXPECT_TRUE(found) << name;
    }
    EXPECT_TRUE(Contains(texts, "Transition\t0\t0%"));
    // Two dialogue paragraphs hold 3 of the 14 words, and 3 / 14 is 21.4%, shown as 21%. The row
    // gives a paragraph count and then a share of words; a share of paragraphs, 2 of 7, would be
    // 28% and fail.
    EXPECT_TRUE(Contains(texts, "Dialogue\t2\t21%"));
    const auto row = std::find(texts.begin(), texts.end(), "Dialogue\t2\t21%") - texts.begin();
    ASSERT_LT(static_cast<std::size_t>(row), texts.size());
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(row)].tabs, (std::vector<int>{252, 324}));
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(row)].left, 72 + 18);
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(row)].element, 7);
    // Options off: the body ends with the element table.
    EXPECT_FALSE(Contains(texts, "<300>"));
    EXPECT_FALSE(Contains(texts, "<305>"));
    EXPECT_FALSE(Contains(texts, "<308>"));
    // Header and footer.
    SVHeaderMgr& headers = made.document->GetMultiPageText()->GetHeaderMgr();
    EXPECT_TRUE(headers.IsHeaderVisible());
    EXPECT_FALSE(headers.GetHeaderFirstPage());
    EXPECT_TRUE(headers.GetFooterFirstPage());
    const SVGalleyText& header = headers.GetHeaderTextRef();
    EXPECT_EQ(PlainText(header).rfind("Pilot<292>\t", 0), 0u);
    const auto band = ReadReport(header);
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(band[0].tabs, (std::vector<int>{540 - 1}));
    EXPECT_EQ(band[0].size, 10);
    EXPECT_EQ(band[0].alignment, 0);
    const auto footer = ReadReport(headers.GetFooterTextRef());
    ASSERT_FALSE(footer.empty());
    EXPECT_EQ(footer[0].alignment, 2);
    // The new document shows its start.
    EXPECT_EQ(made.document->GetMultiPageText()->GetRange(SVSelectionRangeSpec()).start, 0);
}

TEST_F(SVStatisticsReportTest, TheSectionsFollowTheOptions) {
    // Profanity is switched on here while characters and scenes keep their defaults, so this also
    // shows that those two sections are on without being asked for.
    prefs->SetIncludeProfanity(true);
    const auto source = Source(rows, "Pilot.svx");
    const SVReportDocument made = Generate(*source);
    const std::vector<std::string> texts = Texts(ReadReport(*made.document->GetMultiPageText()));
    EXPECT_TRUE(Contains(texts, "<300>"));
    EXPECT_TRUE(Contains(texts, "JOHN"));
    // JOHN has 1 of 2 speeches, 50%, and 2 of the 3 dialogue words. 2 / 3 is 66.67%, so the
    // expected 66 shows that shares are cut off and not rounded.
    EXPECT_TRUE(Contains(texts, "1 speeches (50%), 2 words of dialogue (66%)"));
    // One speech in a scene takes the singular entry.
    EXPECT_TRUE(Contains(texts, "INT. HOUSE - DAY - page 1: 1 speech"));
    EXPECT_TRUE(Contains(texts, "<305>"));
    // The first scene runs from its heading to MARY's line: 4 + 1 + 2 + 1 + 1 = 9 words, and 9 /
    // 14 is 64.3%, cut to 64.
    EXPECT_TRUE(Contains(texts, "<18> #1   9<306>64%)"));
    EXPECT_TRUE(Contains(texts, "JOHN, MARY"));
    EXPECT_TRUE(Contains(texts, "<308>"));
    EXPECT_TRUE(Contains(texts, "\"Damn\" 1 occurrences"));
    EXPECT_TRUE(Contains(texts, "MARY"));
}

TEST_F(SVStatisticsReportTest, TheNewDocumentIsNamedAfterTheSourceUpToItsLastDot) {
    struct Case {
        const char* name;
        const char* title;
        const char* document;
    };
    // The cut is at the last dot: my.script.svx keeps my.script, Draft has no dot and stays whole,
    // and .svx leaves an empty name, so its title and document name consist of the fixed part
    // alone.
    for (const Case& c : {Case{"Pilot.svx", "Pilot<292>", "Pilot - <384>"},
                          Case{"my.script.svx", "my.script<292>", "my.script - <384>"},
                          Case{"Draft", "Draft<292>", "Draft - <384>"}, Case{".svx", "<292>", " - <384>"}}) {
        const auto source = Source(rows, c.name);
        const SVReportDocument made = Generate(*source);
        ASSERT_NE(made.document, nullptr) << c.name;
        EXPECT_EQ(Texts(ReadReport(*made.document->GetMultiPageText()))[0], c.title) << c.name;
        EXPECT_EQ(made.document->GetName(), c.document) << c.name;
    }
}

TEST_F(SVStatisticsReportTest, KindsGetTheirDocumentsAndAnUnknownKindAStatisticsReport) {
    EXPECT_NE(dynamic_cast<SVStatisticsReport*>(installed.factory->CreateReport(2606, nullptr, nullptr, nullptr, "x").get()),
              nullptr);
    SVScriptReportPrefs script;
    // Tells a script document by its dynamic type. A null document would also give false, so the
    // false answers below rule out a script document and say no more than that.
    const auto isScript = [&](int kind, SVReportPrefs* with) {
        return dynamic_cast<SVSPDocument*>(installed.factory->CreateReportDocument(kind, with).document) != nullptr;
    };
    EXPECT_TRUE(isScript(sv::reports::kScriptReport, &script));
    // One prefs object serves both checks, so the change of format alone decides the document
    // type. Without prefs a script report gets no script document either, while a tags report
    // does.
    script.SetReportFormat(SVScriptReportPrefs::kTextFormat);
    EXPECT_FALSE(isScript(sv::reports::kScriptReport, &script));
    EXPECT_FALSE(isScript(sv::reports::kScriptReport, nullptr));
    EXPECT_TRUE(isScript(sv::reports::kTagsReport, nullptr));
    EXPECT_FALSE(isScript(sv::reports::kStatisticsReport, prefs.get()));
}

TEST_F(SVStatisticsReportTest, TheSourceKeepsItsSelectionAndScrollPosition) {
    const auto source = Source(rows, "Pilot.svx");
    SVSPText& text = *Document(*source).GetScriptText();
    // The range starts at the N of JOHN (16 characters of heading and a break put JOHN at 17) and
    // ends inside Hello, so it crosses a paragraph end and differs from any default selection.
    text.SetSelection(SVRangeSpec(20, 25), false);
    const SVGenericPoint<int> scroll = text.GetScrollPosition();
    const std::string before = PlainText(text);
    Generate(*source);
    EXPECT_EQ(text.GetRange(SVSelectionRangeSpec()).start, 20);
    EXPECT_EQ(text.GetRange(SVSelectionRangeSpec()).end, 25);
    EXPECT_EQ(text.GetScrollPosition().x, scroll.x);
    EXPECT_EQ(text.GetScrollPosition().y, scroll.y);
    EXPECT_EQ(PlainText(text), before);
    EXPECT_FALSE(text.IsUpdating());
}

// The source's background processors are off while the report runs (the progress dialog's event
// loop must not edit the script) and on again afterwards.
TEST_F(SVStatisticsReportTest, TheSourcesProcessorsAreHeldWhileTheReportRuns) {
    class Processor : public SVTextProcessor {
    public:
        explicit Processor(SVTextInterface* text) : SVTextProcessor(text, true) { SetEnabled(true); }
        void ProcessRange(const SVGenericRange<int>&, std::vector<SVGenericRange<int>>*) override {}
    };
    const auto source = Source(rows, "Pilot.svx");
    Processor processor(Document(*source).GetScriptText().get());
    ASSERT_TRUE(processor.IsEnabled());
    std::vector<bool> enabledDuringRun;
    SVRecordingObserver observer;
    // The notification is sent during the run, so the reaction samples the processor at a moment
    // the test could not reach otherwise. The lambda holds references to the processor and the
    // vector, so the observer must be removed while both still exist.
    observer.SetReaction([&](const SVNotification&) { enabledDuringRun.push_back(processor.IsEnabled()); });
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&observer, SVGalleyDocument::kDocumentIsBeingOpened, nullptr);
    Generate(*source);
    centre.RemoveObserver(&observer, SVGalleyDocument::kDocumentIsBeingOpened);
    // One entry, and that one false: an empty list, meaning the notification did not arrive, fails
    // just as a processor left on does.
    EXPECT_EQ(enabledDuringRun, std::vector<bool>{false});
    EXPECT_TRUE(processor.IsEnabled());
}

// Writing the report records no undo, and the writer's edits afterwards do.
TEST_F(SVStatisticsReportTest, TheNewDocumentOpensWithNothingToUndo) {
    const auto source = Source(rows, "Pilot.svx");
    const SVReportDocument made = Generate(*source);
    SVMultiPageText& text = *made.document->GetMultiPageText();
    EXPECT_FALSE(made.document->CanUndo());
    // The cast picks the document's SVUndoMgr base, so both sides are compared as the same pointer
    // type. The text must end up with its own document as undo manager; the insertion below then
    // shows that an edit is recorded there.
    EXPECT_EQ(text.GetUndoMgr(), static_cast<SVUndoMgr*>(made.document));
    text.InsertText("x", SVRangeSpec(0), false, false);
    EXPECT_TRUE(made.document->CanUndo());
}

// The report's run is announced as a document being opened, with no sender.
TEST_F(SVStatisticsReportTest, TheRunIsAnnouncedAsADocumentOpening) {
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("report", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&observer, SVGalleyDocument::kDocumentIsBeingOpened, nullptr);
    centre.AddObserver(&observer, SVGalleyDocument::kDocumentHasFinishedOpening, nullptr);
    // The source is made while the observer is already listening, so messages from that step could
    // land in the log too. The loop below keeps the deliveries without a sender, and the final
    // comparison checks their number and order.
    const auto source = Source(rows, "Pilot.svx");
    Generate(*source);
    centre.RemoveObserver(&observer, SVGalleyDocument::kDocumentIsBeingOpened);
    centre.RemoveObserver(&observer, SVGalleyDocument::kDocumentHasFinishedOpening);
    std::vector<std::string> heard;
    for (const SVDelivery& delivery : log) {
        if (delivery.sender == nullptr)
            heard.push_back(delivery.name);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{SVGalleyDocument::kDocumentIsBeingOpened,
                                               SVGalleyDocument::kDocumentHasFinishedOpening}));
}

// With a detector installed, each writing system's stretch takes the format of its run (here a
// style, as the test process's font table maps every family to the script font).
TEST_F(SVStatisticsReportTest, ConvertedTextTakesTheDetectorsRuns) {
    class Detector : public SVScriptFontDetector {
    public:
        SVFontDesc GetFirstRunFont(const std::string&, std::uint32_t) const override { return SVFontDesc(); }
        SVAttributedString GetFontRuns(const std::string& text, std::uint32_t mask) const override {
            EXPECT_EQ(mask, SVReportImp::kConverterClassMask);
            SVFontDesc marked;
            marked.SetStyle(SVFontSpec::kStrikeout);
            marked.SetValidStyles(SVFontSpec::kStrikeout);
            // The single run covers [0, 2) of whatever text is passed in. For the title that is
            // Pi, so the l at offset 2 is the first character expected without the style.
            return SVAttributedString(text, {SVAttributeRun{SVGenericRange<int>(0, 2), marked}});
        }
    };
    SVScriptFontDetector::GetInstance(std::make_unique<Detector>());
    const auto source = Source(rows, "Pilot.svx");
    const SVReportDocument made = Generate(*source);
    // The detector is shared by the whole process, so it is removed as soon as the report exists;
    // later tests would otherwise get its strikeout runs.
    SVScriptFontDetector::Reset();
    const SVMultiPageText& text = *made.document->GetMultiPageText();
    EXPECT_TRUE(text.GetFontSpec(SVRangeSpec(0, 1)).GetStyle() & SVFontSpec::kStrikeout);
    EXPECT_FALSE(text.GetFontSpec(SVRangeSpec(2, 3)).GetStyle() & SVFontSpec::kStrikeout);
    EXPECT_EQ(Texts(ReadReport(text))[0], "Pilot<292>");
}

// A report whose step answers true without moving on ends, where it would loop for ever.
TEST_F(SVStatisticsReportTest, AStepThatDoesNotMoveEndsTheRun) {
    class Stuck : public SVReportImp {
    public:
        using SVReportImp::SVReportImp;
        // The first call moves from 0 to 1, the second returns true at 1 without moving. That
        // second call is where Run has to stop, hence the 2 calls expected below.
        bool DoStep(int& position) override {
            ++calls;
            if (position == 0)
                ++position;
            return true;
        }
        int calls = 0;
    };
    class Counting : public SVReportImp {
    public:
        using SVReportImp::SVReportImp;
        // Goes to 1, 2 and 3 and answers false at 3, so a full run takes 3 calls.
        bool DoStep(int& position) override {
            ++calls;
            return ++position < 3;
        }
        int GetTotal() override { return 0; }
        int calls = 0;
    };
    Stuck stuck(nullptr, nullptr, nullptr, "x");
    testing::internal::CaptureStderr();
    stuck.Run();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did not move"), std::string::npos);
    EXPECT_EQ(stuck.calls, 2);
    Counting counting(nullptr, nullptr, nullptr, "x");
    counting.Run(); // a total of 0 still steps to the end
    EXPECT_EQ(counting.calls, 3);
}

// Thousands by the locale: none in C, the locale's own elsewhere.
TEST_F(SVStatisticsReportTest, BigTotalsCarryTheLocalesThousandsSeparator) {
    // 12345 one-letter words in a single paragraph, a number long enough to need a separator. The
    // blank after the last word adds no word.
    std::string words;
    for (int i = 0; i < 12345; ++i)
        words += "w ";
    const auto source = Source({{"A", words}}, "Long.svx");
    prefs->SetIncludeCharacters(false);
    prefs->SetIncludeScenes(false);
    {
        // No separator is expected here, so this run has to come before the German locale is set.
        // Both reports use the same source and options, which leaves the locale as the one
        // difference.
        const SVReportDocument made = Generate(*source);
        EXPECT_TRUE(Contains(Texts(ReadReport(*made.document->GetMultiPageText())), "<295> 12345"));
    }
    const SVScopedLocale german("de_DE.utf8");
    ASSERT_TRUE(german.IsSet());
    const SVReportDocument made = Generate(*source);
    EXPECT_TRUE(Contains(Texts(ReadReport(*made.document->GetMultiPageText())), "<295> 12.345"));
}

// The sample script's report saved as a document, read back the same, and exported to PDF with
// its title on the first page.
TEST_F(SVStatisticsReportTest, TheSampleScriptsReportSavesReopensAndExportsToPDF) {
    ASSERT_TRUE(GalleyTestFonts::Load());
    SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    const std::string bytes = ReadDocumentBytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx");
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
    ASSERT_NE(xml, nullptr);
    SVFakePlatformDocument source(std::make_unique<SVSPDocument>());
    source.SetName("Sample Script.svx");
    Document(source).LoadXMLDocument(*xml, "Sample Script");
    Document(source).GetScriptText()->SetPageView();
    prefs->SetIncludeProfanity(true);
    const SVReportDocument made = Generate(source);
    ASSERT_NE(made.document, nullptr);
    const auto written = ReadReport(*made.document->GetMultiPageText());
    ASSERT_EQ(written[0].text, "Sample Script<292>");

    SVTempFolder folder;
    made.document->WriteXMLToFile(SVFileSpec(folder.File("report.svx")));

    const std::unique_ptr<SVXMLDocument> saved = SVXMLDocumentFactory::GetInstance()->CreateFromFile(folder.File("report.svx"));
    ASSERT_NE(saved, nullptr);
    SVFakePlatformDocument reopened(std::make_unique<SVRTDocument>());
    auto& document = static_cast<SVRTDocument&>(*reopened.GetDocument());
    document.LoadXMLDocument(*saved, "report");
    const auto read = ReadReport(*document.GetMultiPageText());
    // Fatal, because the loop indexes both lists by i and would run past the end of the shorter
    // one.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].text, written[i].text) << i;
        // The file keeps the formats of text; an empty paragraph has none to keep.
        if (!read[i].text.empty()) {
            EXPECT_EQ(read[i].size, written[i].size) << i;
            EXPECT_EQ(read[i].style, written[i].style) << i;
        }
        EXPECT_EQ(read[i].alignment, written[i].alignment) << i;
        EXPECT_EQ(read[i].left, written[i].left) << i;
        EXPECT_EQ(read[i].first, written[i].first) << i;
        EXPECT_EQ(read[i].right, written[i].right) << i;
        EXPECT_EQ(read[i].tabs, written[i].tabs) << i;
    }
    EXPECT_EQ(PlainText(document.GetMultiPageText()->GetHeaderMgr().GetHeaderTextRef()),
              PlainText(made.document->GetMultiPageText()->GetHeaderMgr().GetHeaderTextRef()));

    const std::string pdf = folder.File("report.pdf");
    ASSERT_TRUE(SVTextToPDFExportObject().WritePDF(document, SVFileSpec(pdf)));
    // load_from_file and create_page hand over new objects, or null on failure, so both results go
    // into a unique_ptr. The page is declared after its document and is therefore destroyed first.
    const std::unique_ptr<poppler::document> file(poppler::document::load_from_file(pdf));
    ASSERT_NE(file, nullptr);
    ASSERT_GE(file->pages(), 1);
    const std::unique_ptr<poppler::page> page(file->create_page(0));
    const poppler::byte_array utf8 = page->text().to_utf8();
    std::string text;
    // Text extracted from a PDF is rebuilt from glyph positions, so blanks and line ends may
    // differ from the report's. Dropping them leaves the characters alone to compare: Sample
    // Script in capitals becomes SAMPLESCRIPT.
    for (const char c : utf8) {
        if (c != ' ' && c != '\n' && c != '\r')
            text += c;
    }
    // The title, in capitals, before anything else on the page.
    EXPECT_EQ(text.rfind("SAMPLESCRIPT<292>", 0), 0u) << text.substr(0, 200);
}

} // namespace
