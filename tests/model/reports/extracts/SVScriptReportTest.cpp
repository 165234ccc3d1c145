/*
 * Checks the script report by building small scripts in memory, generating the report through an
 * installed test factory, and comparing its text, elements and fonts with the source. The fixture
 * holds one preferences object, so a test changes a setting there and generates again to see its
 * effect. Text checks go through a helper that verifies and strips the title block, while checks
 * on elements, fonts or saved files use the generated document itself. The last test also saves a
 * report, loads it into a second document and saves that one again.
 */
#include "model/reports/extracts/SVScriptReport.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/extracts/SVExtractReports.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using report_tests::SourceScript;

// Each test gets a fresh fixture, so preferences set in one test never reach another. Within a
// test they persist from one generation to the next until they are set again.
class SVScriptReportTest : public ::testing::Test {
protected:
    SVScriptReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
        SVExtractReports::Register();
    }

    SVReportDocument Generate(const SourceScript& script) {
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kScriptReport, prefs);
        EXPECT_EQ(made.document->GetName(), "Pilot - <153>");
        return made;
    }
    // The report's text after its title block.
    std::string Body(const SourceScript& script) {
        const std::string text = report_tests::PlainText(*Generate(script).document->GetMultiPageText());
        const std::string title = "Pilot<210>\r\r";
        // A mismatch is recorded without stopping, because the fatal assertions of the test
        // library need a function that returns void.
        EXPECT_EQ(text.substr(0, title.size()), title);
        // Clamping the start keeps substr from throwing when the report is shorter than the title
        // block; the result is then empty.
        return text.substr(std::min(title.size(), text.size()));
    }
    // Puts a new list in the preferences, built from the script's own elements. Every name must
    // exist in that script, since the lookup result is dereferenced unchecked.
    void Exclude(const SourceScript& script, const std::vector<std::string>& names) {
        SVElementList list;
        for (const std::string& name : names)
            list.Append(*script.Text().GetElementList().FindElement(name));
        prefs->SetElementList(list);
    }
    // Gives the row's paragraph the alternates (an empty word for an empty text, "-" for an id
    // without a text).
    static void Alternates(const SourceScript& script, int row, const std::vector<std::string>& words) {
        SVSPParagraphDataMgr& runs = *script.Text().GetScriptParagraphDataMgr();
        SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(script.Start(row)));
        // A paragraph without a run gets an empty one at its start, so that there is something to
        // hold the ids.
        if (!run)
            run = &runs.SetRunData(SVSPParagraphRun(), script.Start(row));
        std::vector<std::int32_t> ids;
        for (const std::string& word : words) {
            if (word == "-") {
                // This must stay an id that the script's alternates manager has not handed out, or
                // the case of an id without a text would find one.
                ids.push_back(9999);
                continue;
            }
            auto text = std::make_shared<SVGalleyText>();
            // An empty word still registers a text object and gets a real id, which is what sets
            // an empty alternate apart from a missing one.
            text->InsertString(word, SVRangeSpec(0, 0));
            ids.push_back(script.Text().GetAltManager().AddAlt(text));
        }
        run->SwapAltIds(ids);
    }

    // Members are constructed in this order, before the constructor's body runs, and destroyed in
    // reverse. The temporary home therefore exists before the scoped preferences and the factory
    // and outlives both.
    SVTempHome home;
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    std::shared_ptr<SVScriptReportPrefs> prefs = std::make_shared<SVScriptReportPrefs>();
};

// Tests address these rows by index: 0 and 4 are the scene headings, 1 the action, 3 the dialogue.
// Inserting or reordering rows means adjusting those indexes.
const std::vector<ScriptRow> kRows{{"SH", "INT. KITCHEN - DAY"}, {"A", "Anna cooks."}, {"C", "ANNA"},
                                   {"D", "Hungry?"},           {"SH", "EXT. YARD - NIGHT"}, {"T", "CUT TO:"}};

// Where each paragraph of the text starts.
std::vector<int> ParagraphStarts(const SVGalleyText& text) {
    // Works on UTF-16 units because the results serve as positions in the galley text, where byte
    // offsets would drift after a non-ASCII character.
    const std::u16string units = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    std::vector<int> starts{0};
    // Stopping one unit early means that a final return opens no paragraph: "AB\rC\r" gives 0 and
    // 3, not 5. An empty text still gives the single start 0.
    for (std::size_t at = 0; at + 1 < units.size(); ++at)
        if (units[at] == u'\r')
            starts.push_back(static_cast<int>(at) + 1);
    return starts;
}

// The script's paragraphs as a saved document holds them, with the identities that every save
// makes anew blanked.
std::string SavedContent(const std::string& path) {
    const std::string text = ReadDocumentBytes(path);
    const std::size_t start = text.find("<Content>");
    const std::size_t end = text.find("</Content>");
    // Without both tags the result is empty, so a caller has to check for that before comparing
    // two results, as two empty strings would match.
    if (start == std::string::npos || end == std::string::npos)
        return {};
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    // Each identity becomes the same word rather than being removed, so a comparison still notices
    // one that is added, lost or moved.
    return std::regex_replace(text.substr(start, end - start), uuid, "UUID");
}

// With nothing excluded the script form is the whole script after the title block, each
// paragraph in its element and with its scene number.
TEST_F(SVScriptReportTest, TheScriptFormCopiesTheWholeScript) {
    const SourceScript script(kRows);
    script.Script().GetScene(0).SetSceneNumber("12");
    const SVReportDocument made = Generate(script);
    // The cast to a reference throws if the report is not a script text, which fails the test here
    // instead of at a later use.
    auto& report = dynamic_cast<SVSPText&>(*made.document->GetMultiPageText());
    const std::string source = report_tests::PlainText(script.Text());
    const std::string text = report_tests::PlainText(report);
    // Guards the unsigned subtraction below, which would wrap around for a report shorter than its
    // source.
    ASSERT_GE(text.size(), source.size());
    EXPECT_EQ(text.substr(text.size() - source.size()), source);
    // The source forms the tail of the report, so the difference in size is the length of the
    // title block. Adding it to a position in the script gives the same place in the report.
    const int offset = report.GetTextSize() - script.Text().GetTextSize();
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const int start = script.Start(static_cast<int>(row));
        EXPECT_EQ(report.GetElementAt(SVRangeSpec(offset + start)).GetName(),
                  script.Text().GetElementAt(SVRangeSpec(start)).GetName())
            << row;
    }
    SVSPParagraphDataMgr& data = *report.GetScriptParagraphDataMgr();
    // The offset alone is the start of row 0, whose scene was numbered above. Row 4 is a heading
    // too but was given no number, so its string must be empty.
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(data, SVParDataInfo::kNumber, offset), "12");
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(data, SVParDataInfo::kNumber, offset + script.Start(4)), "");
}

// Excluding elements by name leaves their paragraphs out; excluding all leaves the title.
TEST_F(SVScriptReportTest, ExcludedElementsAreLeftOut) {
    const SourceScript script(kRows);
    Exclude(script, {"Scene Heading", "Transition"});
    // Rows 0, 4 and 5 drop out. The last remaining line keeps its return.
    EXPECT_EQ(Body(script), "Anna cooks.\rANNA\rHungry?\r");
    std::vector<std::string> all;
    for (int i = 0; i < script.Text().GetElementList().GetCount(); ++i)
        all.push_back(script.Text().GetElementList().GetElement(i)->GetName());
    Exclude(script, all);
    EXPECT_EQ(Body(script), "");
    // Only the format changes here; the list that excludes every element is still in force, so
    // both forms are tested with it.
    prefs->SetReportFormat(SVScriptReportPrefs::kTextFormat);
    EXPECT_EQ(Body(script), "");
}

// The text form writes the space before as empty paragraphs and the letters in the case their
// element shows; never alternates or scene numbers.
TEST_F(SVScriptReportTest, TheTextFormWritesSpaceAndCase) {
    // The cue and the heading are typed in lower case so that the capitals expected below can only
    // come from the report.
    const SourceScript script(std::vector<ScriptRow>{
        {"A", "Anna cooks."}, {"C", "anna"}, {"D", "Hungry?"}, {"SH", "int. yard - night"}, {"A", "Dark."}});
    script.Script().GetScene(0).SetSceneNumber("7");
    Alternates(script, 2, {"Starving?"});
    prefs->SetReportFormat(SVScriptReportPrefs::kTextFormat);
    std::string expected;
    bool twoLines = false;
    const std::vector<std::string> shown{"Anna cooks.", "ANNA", "Hungry?", "INT. YARD - NIGHT", "Dark."};
    for (int row = 0; row < 5; ++row) {
        // The spacing is asked of the script instead of being written down here. A cue with one
        // line of space before it adds "\rANNA\r" to the expected text: one empty paragraph, then
        // the line and its own return.
        const int lines = script.Text().GetSpacingInLines(SVPositionSpec(script.Start(row)));
        twoLines = twoLines || lines == 2;
        expected += std::string(static_cast<std::size_t>(lines), '\r') + shown[static_cast<std::size_t>(row)] +
                    (row < 4 ? "\r" : "");
    }
    // Makes sure that some row really has two lines of space before it; otherwise the loop could
    // pass without trying more than single spacing.
    ASSERT_TRUE(twoLines);
    const std::string body = Body(script);
    // Compares only the beginning, so whatever the report writes after the last row's text is left
    // open.
    EXPECT_EQ(body.substr(0, expected.size()), expected);
    EXPECT_EQ(body.find("ALT"), std::string::npos);
    // No row contains this digit and the title block is already stripped, so a hit could only be
    // the scene number.
    EXPECT_EQ(body.find('7'), std::string::npos);
}

// The alternates of a dialogue line follow it under speaker lines: the cue before it (taken
// whole, past parentheticals), else CHARACTER; an id without a text is skipped and uses no
// number; an empty text stands as "This ALT is empty"; a line that is no dialogue has no speaker.
TEST_F(SVScriptReportTest, AlternatesFollowTheirLineUnderSpeakerLines) {
    // The row given alternates is the last one in every case, which lets the expected text be
    // compared with the end of the body; a new case has to keep to that. Numbering starts at 2, so
    // "Hi." and "Hey." become ALT 2 and ALT 3.
    struct Case {
        std::vector<ScriptRow> rows;
        int row;
        std::vector<std::string> alternates;
        std::string after;
    } cases[] = {
        {{{"C", "JOHN (V.O.)"}, {"P", "(quietly)"}, {"D", "Hello."}}, 2, {"Hi.", "Hey."},
         "Hello.\rJOHN (V.O.) ALT 2\rHi.\rJOHN (V.O.) ALT 3\rHey.\r"},
        {{{"A", "A door."}, {"D", "Hello."}}, 1, {"Hi."}, "Hello.\rCHARACTER ALT 2\rHi.\r"},
        {{{"P", "(quietly)"}, {"D", "Hello."}}, 1, {"Hi."}, "Hello.\rCHARACTER ALT 2\rHi.\r"},
        {{{"C", "ANNA"}, {"D", "Hello."}}, 1, {"-", "", "Hey."},
         "Hello.\rANNA ALT 2\rThis ALT is empty\rANNA ALT 3\rHey.\r"},
        {{{"A", "A door."}, {"A", "It opens."}}, 1, {"It shuts."}, "It opens.\r ALT 2\rIt shuts.\r"},
    };
    for (const Case& c : cases) {
        const SourceScript script(c.rows);
        Alternates(script, c.row, c.alternates);
        // Has to be set again on each pass, because the preferences are shared by all cases and
        // the end of the pass turns the option off.
        prefs->SetIncludeDialogueAlternates(true);
        const std::string body = Body(script);
        ASSERT_GE(body.size(), c.after.size()) << c.after;
        EXPECT_EQ(body.substr(body.size() - c.after.size()), c.after);
        prefs->SetIncludeDialogueAlternates(false);
        // The script still has its alternates here, so their absence is due to the preference
        // alone.
        EXPECT_EQ(Body(script).find("ALT"), std::string::npos) << c.after;
    }
}

// A speaker line is in the Character element, in italics.
TEST_F(SVScriptReportTest, ASpeakerLineIsAnItalicCue) {
    const SourceScript script(std::vector<ScriptRow>{{"C", "ANNA"}, {"D", "Hello."}});
    Alternates(script, 1, {"Hi."});
    prefs->SetIncludeDialogueAlternates(true);
    const SVReportDocument made = Generate(script);
    auto& report = dynamic_cast<SVSPText&>(*made.document->GetMultiPageText());
    const std::string text = report_tests::PlainText(report);
    const int line = static_cast<int>(text.find("ANNA ALT 2"));
    // Also catches a missing line, since the failed search turns into a negative number in the
    // cast.
    ASSERT_GT(line, 0);
    EXPECT_EQ(report.GetElementAt(SVRangeSpec(line)).GetClassType(), SVElement::kCharacter);
    // Tests the italic bit alone, so other style bits on the cue do not matter.
    EXPECT_NE(report.GetFontSpec(SVRangeSpec(line, line + 1)).GetStyle() & SVFontSpec::kItalic, 0u);
    const int alternate = static_cast<int>(text.find("Hi."));
    EXPECT_EQ(report.GetElementAt(SVRangeSpec(alternate)).GetClassType(), SVElement::kDialogue);
}

// The copy holds no tag instance of the source's tag manager and no tracked change of its
// writers and no note anchor, so the report document refers to nothing it lacks (a tags report
// on it is clean).
TEST_F(SVScriptReportTest, TheCopyCarriesNoTagsOrTrackedChanges) {
    const SourceScript script(kRows);
    script.Tag(script.AddTag("stove", script.AddCategory("Props", 1)), 1, 4);
    const int tagged = script.Start(1);
    // Shows that the source really carries a tag, so a zero in the copy means it was dropped and
    // not that it was never set.
    ASSERT_NE(script.Text().GetFontSpec(SVRangeSpec(tagged, tagged + 1)).GetTagNumber(), 0);
    SVFontDesc tracked;
    tracked.SetTrackedAdditionNumber(3);
    tracked.SetTrackedAdditionTimestamp(1700000000);
    script.Text().SetFontDesc(tracked, SVRangeSpec(script.Start(3), script.Start(3) + 3), false);
    auto note = std::make_shared<SVScriptNote>(1);
    script.Text().GetScriptNoteMgr()->RegisterScriptNote(
        note, SVGenericRange<int>(script.Start(2), script.Start(2) + 2), note->GetRefID(), "Cue", SVColor(), "",
        SVWriter(), SVScriptNote::Now(), SVScriptNote::Now(), true, SVUUID::Nil());
    ASSERT_EQ(script.Text().GetScriptNoteMgr()->GetNoteCount(), 1);
    const SVReportDocument made = Generate(script);
    const SVMultiPageText& report = *made.document->GetMultiPageText();
    // Goes one character at a time through the whole report, title block included, so a leftover
    // on a single character cannot hide in a longer range.
    for (int at = 0; at < report.GetTextSize(); ++at) {
        const SVFontSpec font = report.GetFontSpec(SVRangeSpec(at, at + 1));
        EXPECT_EQ(font.GetTagNumber(), 0) << at;
        EXPECT_EQ(font.GetTrackedAdditionNumber(), 0) << at;
        EXPECT_EQ(font.GetTrackedAdditionTimestamp(), 0) << at;
    }
    auto& copy = dynamic_cast<const SVSPText&>(report);
    EXPECT_EQ(copy.GetScriptNoteMgr()->GetNoteCount(), 0);
    // A tags report on the copy finds no tag.
    auto* document = dynamic_cast<SVSPDocument*>(made.document);
    ASSERT_NE(document, nullptr);
    const SVReportDocument tags = installed.factory->GenerateReport(document, sv::reports::kTagsReport,
                                                                    std::make_shared<SVTagsReportPrefs>());
    ASSERT_NE(tags.document, nullptr);
    // The word is the tag's name and occurs in no row of the script, so finding it would mean that
    // the tag itself came along.
    EXPECT_EQ(report_tests::PlainText(*tags.document->GetMultiPageText()).find("stove"), std::string::npos);
}

// A script-form report saved as a file and opened again keeps each paragraph in its element and
// at its outline level, the title block and the alternates' lines too; saving the opened report
// writes the same paragraphs.
TEST_F(SVScriptReportTest, TheScriptFormReadsBackFromItsFileAsWritten) {
    const SourceScript script(kRows);
    Alternates(script, 3, {"Starving?"});
    prefs->SetIncludeDialogueAlternates(true);
    const SVReportDocument made = Generate(script);
    auto* document = dynamic_cast<SVSPDocument*>(made.document);
    ASSERT_NE(document, nullptr);
    const SVTempFolder folder;
    const std::string path = folder.File("Report.svx");
    SVSPXMLDocument(*document).SaveToFile(path);
    // Taken now because the second save at the end writes to the same path.
    const std::string written = SavedContent(path);
    ASSERT_FALSE(written.empty());

    SVFakePlatformDocument reopened(std::make_unique<SVSPDocument>());
    // The static cast is sound because the wrapper was just given a script document; the reference
    // is valid only as long as that wrapper lives.
    auto& opened = static_cast<SVSPDocument&>(*reopened.GetDocument());
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(path);
    ASSERT_NE(dynamic_cast<SVSPXMLDocument*>(xml.get()), nullptr);
    opened.LoadXMLDocument(*xml, "test");

    const SVSPText& before = *document->GetScriptText();
    const SVSPText& after = *opened.GetScriptText();
    // Equal texts are required before going on, because the paragraph starts computed from one
    // document are used as positions in both.
    ASSERT_EQ(report_tests::PlainText(after), report_tests::PlainText(before));
    const std::vector<int> starts = ParagraphStarts(before);
    // Having more paragraphs than the script has rows confirms that the added lines are part of
    // the comparison below.
    ASSERT_GT(starts.size(), kRows.size());
    for (const int start : starts) {
        EXPECT_EQ(after.GetElementAt(SVRangeSpec(start)).GetName(), before.GetElementAt(SVRangeSpec(start)).GetName())
            << start;
        const SVParagraphDesc was = before.GetParagraphDesc(SVRangeSpec(start, start));
        const SVParagraphDesc is = after.GetParagraphDesc(SVRangeSpec(start, start));
        EXPECT_EQ(is.GetOutlineLevel(), was.GetOutlineLevel()) << start;
        EXPECT_EQ(is.GetAlignment(), was.GetAlignment()) << start;
        EXPECT_EQ(is.GetLeftIndent(), was.GetLeftIndent()) << start;
    }
    SVSPXMLDocument(opened).SaveToFile(path);
    EXPECT_EQ(SavedContent(path), written);
}

} // namespace
