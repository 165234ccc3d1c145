// The reports of the shipped sample script, generated headless, saved as documents and read back
// the same.

#include "core/files/SVFileSpec.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/SVStatisticsGetter.h"
#include "model/reports/extracts/SVExtractReports.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "model/tags/SVTagManager.h"
#include "support/SVBuildTreePaths.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using report_tests::PlainText;
using report_tests::ReadReport;

// Each test runs on its own instance, so the sample is loaded afresh every time, and the notes and
// tags that two of the tests add to it never reach another test.
class ReportsOfTheSampleScriptTest : public ::testing::Test {
protected:
    ReportsOfTheSampleScriptTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
        const std::string bytes = ReadDocumentBytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx");
        const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
        EXPECT_NE(xml, nullptr);
        source.SetName("Sample Script.svx");
        Document().LoadXMLDocument(*xml, "Sample Script");
        Document().GetScriptText()->SetPageView();
    }
    SVSPDocument& Document() { return static_cast<SVSPDocument&>(*source.GetDocument()); }

    // Generates the report, saves it, reads it back into a document of the same kind and checks
    // the two texts alike; answers the document read back.
    std::unique_ptr<SVFakePlatformDocument> RoundTrip(int kind, const std::shared_ptr<SVReportPrefs>& prefs,
                                                      bool script) {
        const SVReportDocument made = installed.factory->GenerateReport(&Document(), kind, prefs);
        EXPECT_NE(made.document, nullptr);
        // ASSERT macros work only in functions that return void, so a failed expectation is
        // followed by an explicit null return. A caller that uses the result has to check it, as
        // the tags test does.
        if (!made.document)
            return nullptr;
        const auto written = ReadReport(*made.document->GetMultiPageText());
        // At least five paragraphs are required, so a report that came out as little more than a
        // title cannot pass by comparing next to nothing.
        EXPECT_GT(written.size(), 4u) << kind;
        // The name depends on the kind alone. Two calls for one kind in a test, such as the two
        // script reports, use the same path, so each call has to finish reading before the next
        // one writes.
        const std::string file = folder.File("report" + std::to_string(kind) + ".svx");
        made.document->WriteXMLToFile(SVFileSpec(file));
        const std::unique_ptr<SVXMLDocument> saved = SVXMLDocumentFactory::GetInstance()->CreateFromFile(file);
        EXPECT_NE(saved, nullptr) << kind;
        if (!saved)
            return nullptr;
        // The script flag has to match what the report was generated as: true builds an
        // SVSPDocument and false an SVRTDocument, and the unchecked casts below rely on the same
        // flag.
        std::unique_ptr<SVGalleyDocument> document;
        if (script)
            document = std::make_unique<SVSPDocument>();
        else
            document = std::make_unique<SVRTDocument>();
        auto reopened = std::make_unique<SVFakePlatformDocument>(std::move(document));
        auto& read = static_cast<SVGalleyDocument&>(*reopened->GetDocument());
        if (script)
            static_cast<SVSPDocument&>(read).LoadXMLDocument(*saved, "report");
        else
            static_cast<SVRTDocument&>(read).LoadXMLDocument(*saved, "report");
        const auto back = ReadReport(*read.GetMultiPageText());
        EXPECT_EQ(back.size(), written.size()) << kind;
        // A differing paragraph count is recorded without stopping the test, so the loop runs to
        // the shorter length. With 12 paragraphs written and 10 read back it compares indexes 0 to
        // 9.
        for (std::size_t i = 0; i < std::min(back.size(), written.size()); ++i) {
            EXPECT_EQ(back[i].text, written[i].text) << kind << " " << i;
            // Size and style are compared only where there is text to carry them; an empty
            // paragraph still has its alignment, indents and tab stops checked.
            if (!back[i].text.empty()) {
                EXPECT_EQ(back[i].size, written[i].size) << kind << " " << i;
                EXPECT_EQ(back[i].style, written[i].style) << kind << " " << i;
            }
            EXPECT_EQ(back[i].alignment, written[i].alignment) << kind << " " << i;
            EXPECT_EQ(back[i].left, written[i].left) << kind << " " << i;
            EXPECT_EQ(back[i].first, written[i].first) << kind << " " << i;
            EXPECT_EQ(back[i].tabs, written[i].tabs) << kind << " " << i;
        }
        EXPECT_EQ(PlainText(read.GetMultiPageText()->GetHeaderMgr().GetHeaderTextRef()),
                  PlainText(made.document->GetMultiPageText()->GetHeaderMgr().GetHeaderTextRef()))
            << kind;
        return reopened;
    }

    // Members are destroyed in reverse order, so source, declared last, goes while the graphics,
    // factory, folder, preferences and home still exist. A new member that source depends on
    // belongs above it.
    SVTempHome home;
    SVScopedPreferences preferences;
    SVTempFolder folder;
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    SVFakePlatformDocument source{std::make_unique<SVSPDocument>()};
};

TEST_F(ReportsOfTheSampleScriptTest, TheCastLocationAndSceneReportsSaveAndReadBackEqual) {
    auto cast = std::make_shared<SVCastReportPrefs>();
    cast->SetSortOrder("<123>");
    RoundTrip(sv::reports::kCastReport, cast, false);
    auto location = std::make_shared<SVLocationReportPrefs>();
    location->SetSortOrder("<95>");
    RoundTrip(sv::reports::kLocationReport, location, false);
    auto scene = std::make_shared<SVSceneReportPrefs>();
    scene->SetSortOrder("<112>");
    scene->SetIncludeTags(true);
    RoundTrip(sv::reports::kSceneReport, scene, false);
}

// The character report of the sample's busiest speaker, its script notes and both forms of the
// script report save and read back equal.
TEST_F(ReportsOfTheSampleScriptTest, TheCharacterScriptNoteAndScriptReportsSaveAndReadBackEqual) {
    SVExtractReports::Register();
    SVStatisticsGetter getter(Document().GetScriptText().get());
    // The body is empty because DoStep does the work; the loop ends at its first false, and the
    // statistics are read only then.
    for (int position = 0; getter.DoStep(position);) {
    }
    const SVScriptStatistics statistics = getter.GetStatistics();
    ASSERT_FALSE(statistics.characters.empty());
    auto character = std::make_shared<SVCharacterReportPrefs>();
    character->SetCharacterName(statistics.characters.front().name);
    RoundTrip(sv::reports::kCharacterReport, character, false);
    // The sample has no notes: two go on, one of them without an anchor.
    SVScriptNoteMgr& notes = *Document().GetScriptText()->GetScriptNoteMgr();
    // The first pass gives the range 40 to 43, the second -1 to -1, which is the note without an
    // anchor.
    for (const int at : {40, -1}) {
        auto note = std::make_shared<SVScriptNote>();
        notes.RegisterScriptNote(note, SVGenericRange<int>(at, at < 0 ? -1 : at + 3), note->GetRefID(), "Check", SVColor(),
                                 "Idea", SVWriter("Kim", SVColor(), "k"), SVScriptNote::Now(), SVScriptNote::Now(), false,
                                 SVUUID::Nil());
        if (note->GetBody())
            note->GetBody()->InsertText("Tighten this.", SVRangeSpec(0), false, false);
    }
    notes.RenumberNotes();
    ASSERT_EQ(notes.GetNoteCount(), 2);
    RoundTrip(sv::reports::kScriptNoteReport, std::make_shared<SVScriptNoteReportPrefs>(), false);
    // Both forms use the same kind; only the format in the preferences differs. The text form is
    // read back as an SVRTDocument and the script form as an SVSPDocument, hence the different
    // last arguments.
    auto text = std::make_shared<SVScriptReportPrefs>();
    text->SetReportFormat(SVScriptReportPrefs::kTextFormat);
    RoundTrip(sv::reports::kScriptReport, text, false);
    auto script = std::make_shared<SVScriptReportPrefs>();
    script->SetReportFormat(SVScriptReportPrefs::kScriptFormat);
    RoundTrip(sv::reports::kScriptReport, script, true);
}

// The tags report is a script document: read back, it keeps its four elements and each
// paragraph its element.
TEST_F(ReportsOfTheSampleScriptTest, TheTagsReportsSaveAndReadBackAsScripts) {
    // The sample has the built-in categories and no tags: the first words of its scenes are
    // tagged, under two categories.
    SVScript& sample = *Document().GetScript();
    SVTagManager& tags = *sample.GetTagManager();
    // Two categories are needed because the second key is read through std::next, which must not
    // reach the end of the container.
    ASSERT_GE(tags.GetTagCategoryCount(), 2);
    const SVUUID first = tags.GetTagCategories().begin()->first;
    const SVUUID second = std::next(tags.GetTagCategories().begin())->first;
    const SVUUID props = tags.CreateTagDefinition("Lantern", first);
    const SVUUID extras = tags.CreateTagDefinition("Crowd", second);
    // Three scenes are enough for both tags to appear and one to repeat: scenes 0 and 2 get Crowd,
    // scene 1 gets Lantern.
    ASSERT_GE(sample.GetSceneCount(), 3);
    for (int i = 0; i < sample.GetSceneCount(); ++i) {
        const int start = sample.GetSceneRange(i).start;
        tags.AddTag(i % 2 ? props : extras, SVGenericRange<int>(start, start + 3), false);
    }
    auto prefs = std::make_shared<SVTagsReportPrefs>();
    RoundTrip(sv::reports::kTagsReport, prefs, true);
    prefs->SetReportFormat(SVTagsReportPrefs::kByTag);
    prefs->SetIncludeSceneHeadings(true);
    // RoundTrip keeps the report it generates to itself, so another is made here from the same
    // script and preferences to compare elements with. Nothing may change the script or prefs
    // between the two calls.
    const SVReportDocument made = installed.factory->GenerateReport(&Document(), sv::reports::kTagsReport, prefs);
    const auto reopened = RoundTrip(sv::reports::kTagsReport, prefs, true);
    ASSERT_NE(reopened, nullptr);
    auto& script = static_cast<SVSPDocument&>(*reopened->GetDocument());
    const SVSPText& text = *script.GetScriptText();
    for (const char* name : {"Title", "Category", "Tag", "In Scene"})
        EXPECT_NE(text.GetElementList().FindElement(name), nullptr) << name;
    // Unlike the static casts, this one gives null when the report is not a script text, so it
    // also checks the kind of text generated.
    const auto* original = dynamic_cast<SVSPText*>(made.document->GetMultiPageText());
    ASSERT_NE(original, nullptr);
    // Equal sizes let one position be used in both texts, so a mismatch ends the test before the
    // walk.
    ASSERT_EQ(text.GetTextSize(), original->GetTextSize());
    const std::string all = PlainText(text);
    int names = 0;
    for (int at = 0; at < text.GetTextSize(); ++at) {
        // Only paragraph starts are compared: position 0 and any position after a carriage return.
        // For "AB\rC" these are 0 and 3.
        if (at > 0 && all[static_cast<std::size_t>(at - 1)] != '\r')
            continue;
        EXPECT_EQ(text.GetElementAt(SVRangeSpec(at)).GetName(), original->GetElementAt(SVRangeSpec(at)).GetName()) << at;
        ++names;
    }
    EXPECT_GT(names, 1);
    EXPECT_EQ(text.GetElementAt(SVRangeSpec(0)).GetName(), "Title");
}

} // namespace
