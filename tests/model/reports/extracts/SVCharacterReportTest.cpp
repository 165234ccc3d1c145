#include "model/reports/extracts/SVCharacterReport.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "model/DualDialogueBuilder.h"
#include "model/documents/SVReportKinds.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/extracts/SVExtractReports.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/script/scenes/SVScene.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using report_tests::ReadReport;
using report_tests::ReportParagraph;
using report_tests::SourceScript;
using report_tests::Texts;

class SVCharacterReportTest : public ::testing::Test {
protected:
    SVCharacterReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
        SVExtractReports::Register();
        prefs->SetCharacterName("ANNA");
    }

    std::vector<ReportParagraph> Report(const SourceScript& script) {
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCharacterReport, prefs);
        plain = report_tests::PlainText(*made.document->GetMultiPageText());
        name = made.document->GetName();
        return ReadReport(*made.document->GetMultiPageText());
    }
    // The paragraphs of the detail section, after its heading.
    std::vector<ReportParagraph> Detail(const SourceScript& script) {
        std::vector<ReportParagraph> all = Report(script);
        const auto heading =
            std::find_if(all.begin(), all.end(), [](const ReportParagraph& p) { return p.text == "<208>"; });
        EXPECT_NE(heading, all.end());
        return heading == all.end() ? all : std::vector<ReportParagraph>(heading + 1, all.end());
    }
    std::vector<std::string> DetailTexts(const SourceScript& script) { return Texts(Detail(script)); }

    SVTempHome home;
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    std::shared_ptr<SVCharacterReportPrefs> prefs = std::make_shared<SVCharacterReportPrefs>();
    std::string plain;
    std::string name;
};

std::string Reference(const SVScene& scene) {
    const std::string first = scene.GetPageNumberString();
    const std::string last = scene.GetEndPageNumberString();
    return "P." + (first == last ? first : first + "-" + last);
}

// A speech of two paragraphs: the first continues the name's line and hangs under the text after
// the colon, the second starts at that hanging position; another cue closes the speech with an
// empty line; the scene's heading line is written once for both speeches.
TEST_F(SVCharacterReportTest, ASpeechHangsUnderItsNameAndTheHeadingIsWrittenOnce) {
    const SourceScript script({{"SH", "INT. KITCHEN - DAY"}, {"C", "ANNA"}, {"D", "First."}, {"D", "Second."},
                               {"C", "BEN"}, {"D", "Hi."}, {"C", "ANNA"}, {"D", "Again."}, {"A", "Done."}});
    const auto detail = Detail(script);
    const std::string heading = "<219>: INT. KITCHEN - DAY\t" + Reference(script.Script().GetScene(0));
    EXPECT_EQ(Texts(detail), (std::vector<std::string>{"", heading, "", "", "ANNA: First.", "Second.", "",
                                                       "ANNA: Again.", "", ""}));
    EXPECT_EQ(name, "Pilot - <496> ANNA");
    const ReportParagraph& first = detail[4];
    const ReportParagraph& second = detail[5];
    EXPECT_LT(first.first, 0);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.first, 0);
    const int body = SVReportElementPrefs().GetElement(SVReportElementPrefs::kBody).GetParagraphDesc().GetLeftIndent();
    EXPECT_EQ(first.left + first.first, body + 2 * SVReportImp::IndentStep());
}

// The page reference of a scene over two pages joins both labels; a scene on one page has one.
TEST_F(SVCharacterReportTest, APageReferenceNamesTheFirstAndLastPage) {
    std::vector<ScriptRow> rows{{"SH", "INT. HALL - DAY"}};
    for (int i = 0; i < 120; ++i)
        rows.push_back({"A", "The hall stretches on and on, line after line of it " + std::to_string(i) + "."});
    rows.push_back({"C", "ANNA"});
    rows.push_back({"D", "Long."});
    rows.push_back({"SH", "INT. ROOM - DAY"});
    rows.push_back({"C", "ANNA"});
    rows.push_back({"D", "Short."});
    const SourceScript script(rows);
    const SVScene hall = script.Script().GetScene(0);
    const SVScene room = script.Script().GetScene(1);
    ASSERT_NE(hall.GetPageNumberString(), hall.GetEndPageNumberString());
    ASSERT_EQ(room.GetPageNumberString(), room.GetEndPageNumberString());
    const auto texts = DetailTexts(script);
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "<219>: INT. HALL - DAY\tP." + hall.GetPageNumberString() + "-" + hall.GetEndPageNumberString()),
              1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<219>: INT. ROOM - DAY\tP." + room.GetPageNumberString()), 1);
}

// A scene number that begins with digits stands a blank after the label, one that begins with a
// letter directly after it, and a heading without one puts the colon directly after the label.
TEST_F(SVCharacterReportTest, TheSceneNumberFollowsTheLabel) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"C", "ANNA"}, {"D", "One."}, {"SH", "INT. B - DAY"},
                               {"C", "ANNA"}, {"D", "Two."}, {"SH", "INT. C - DAY"}, {"C", "ANNA"}, {"D", "Three."}});
    script.Script().GetScene(0).SetSceneNumber("12A");
    script.Script().GetScene(1).SetSceneNumber("A12");
    std::vector<std::string> lines;
    for (const std::string& text : DetailTexts(script))
        if (text.rfind("<219>", 0) == 0)
            lines.push_back(text.substr(0, text.find('\t')));
    EXPECT_EQ(lines, (std::vector<std::string>{"<219> 12A: INT. A - DAY", "<219>A12: INT. B - DAY", "<219>: INT. C - DAY"}));
}

// With dialogue off only the headings of the scenes the character speaks or is listed in are
// written; a scene it is listed in without speaking notes it when dialogue is on.
TEST_F(SVCharacterReportTest, ListedScenesAndDialogueOff) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"C", "ANNA"}, {"D", "One."}, {"SH", "INT. B - DAY"},
                               {"C", "BEN"}, {"D", "Two."}, {"SH", "INT. C - DAY"}, {"A", "Quiet."}});
    script.Script().GetScene(2).AddCastMember("ANNA", SVAttributedString(), false);
    const std::string a = "<219>: INT. A - DAY\t" + Reference(script.Script().GetScene(0));
    const std::string c = "<219>: INT. C - DAY\t" + Reference(script.Script().GetScene(2));
    EXPECT_EQ(DetailTexts(script), (std::vector<std::string>{"", a, "", "", "ANNA: One.", "", "", c, "", "",
                                                             "<A149>", ""}));
    prefs->SetIncludeDialogue(false);
    EXPECT_EQ(DetailTexts(script), (std::vector<std::string>{"", a, "", "", "", c, "", "", ""}));
}

// The arc beat of a scene is written once, however often the character speaks there; each cue
// closes the speech before it.
TEST_F(SVCharacterReportTest, AnArcBeatIsWrittenOncePerScene) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"C", "ANNA"}, {"D", "One."}, {"C", "ANNA"}, {"D", "Two."}});
    script.Script().GetScene(0).SetCharacterText("ANNA", SVAttributedString("She wants out."));
    prefs->SetIncludeSceneHeadings(false);
    EXPECT_EQ(DetailTexts(script),
              (std::vector<std::string>{"", "She wants out.", "", "ANNA: One.", "", "ANNA: Two.", "", ""}));
}

// A script that ends inside the character's speech still closes it.
TEST_F(SVCharacterReportTest, AnUnfinishedSpeechIsClosed) {
    const SourceScript script(std::vector<ScriptRow>{{"C", "ANNA"}, {"D", "Last words"}});
    Report(script);
    EXPECT_EQ(plain.substr(plain.size() - std::string("ANNA: Last words\r\r").size()), "ANNA: Last words\r\r");
}

// The character's speech in a dual dialogue's column is quoted, also when the slice of 100
// paragraphs ends at the paragraph that holds the block.
TEST_F(SVCharacterReportTest, ADualDialogueColumnIsQuotedAcrossASliceEnd) {
    for (const int before : {1, 97, 98, 99, 100}) {
        std::vector<ScriptRow> rows{{"SH", "INT. A - DAY"}};
        for (int i = 1; i < before; ++i)
            rows.push_back({"A", "Step."});
        const int holder = static_cast<int>(rows.size());
        rows.push_back({"G", ""});
        rows.push_back({"A", "After."});
        const SourceScript script(rows, [holder](ScriptBuilder& builder) {
            dualtest::Embed(builder, holder, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "ANNA"}, {"D", "Yo."}});
        });
        const auto texts = DetailTexts(script);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "ANNA: Yo."), 1) << before;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "<219>: INT. A - DAY\t" + Reference(script.Script().GetScene(0))),
                  1)
            << before;
    }
}

// The statistics block finds the record whatever the case of the chosen name; the cue's own
// case does not matter either.
TEST_F(SVCharacterReportTest, ALowerCaseNameFindsItsRecord) {
    prefs->SetCharacterName("anna");
    const SourceScript script({{"SH", "INT. A - DAY"}, {"C", "ANNA"}, {"D", "One two."}, {"C", "BEN"}, {"D", "Three."},
                               {"C", "Anna"}, {"D", "Four."}});
    const auto texts = Texts(Report(script));
    const auto figures = std::find_if(texts.begin(), texts.end(),
                                      [](const std::string& text) { return text.rfind("ANNA has 2 speeches", 0) == 0; });
    EXPECT_NE(figures, texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "anna: One two."), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "anna: Four."), 1);
}

} // namespace
