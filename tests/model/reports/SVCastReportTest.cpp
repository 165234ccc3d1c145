#include "model/reports/SVCastReport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVReportKinds.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using report_tests::ReadReport;
using report_tests::SourceScript;
using report_tests::Texts;

std::vector<int> Sorted(std::vector<int> tabs) {
    std::sort(tabs.begin(), tabs.end());
    return tabs;
}

class SVCastReportTest : public ::testing::Test {
protected:
    SVCastReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
        prefs->SetSortOrder("<123>");
    }

    // JOHN speaks in both scenes, MARY in the first; BOB is listed in the second and silent.
    static SourceScript Script() {
        SourceScript script({{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"},
                             {"D", "Hey."}, {"C", "JOHN (CONT'D)"}, {"D", "Well."}, {"SH", "EXT. YARD - NIGHT"},
                             {"C", "JOHN"}, {"D", "Bye."}});
        script.Script().GetScene(1).AddCastMember("Bob", SVAttributedString("Bob"), false);
        return script;
    }

    // The rows after the two heading lines and the empty line.
    std::vector<std::string> Rows(const SVReportDocument& made) const {
        const std::vector<std::string> texts = Texts(ReadReport(*made.document->GetMultiPageText()));
        const auto heading = std::find_if(texts.begin(), texts.end(),
                                          [](const std::string& text) { return text.rfind("<136>", 0) == 0; });
        std::vector<std::string> rows(heading == texts.end() ? texts.end() : heading + 2, texts.end());
        while (!rows.empty() && rows.back().empty())
            rows.pop_back();
        return rows;
    }

    std::vector<std::string> Names(const SVReportDocument& made) const {
        std::vector<std::string> names;
        for (const std::string& row : Rows(made))
            names.push_back(row.substr(0, row.find('\t')));
        return names;
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    std::shared_ptr<SVCastReportPrefs> prefs = std::make_shared<SVCastReportPrefs>();
};

// The columns: two heading lines, one row per character with its four counts at tab stops that
// end one point left of the page header's right indent; a silent listed character has only
// non-speaking scenes. The header repeats the column headings.
TEST_F(SVCastReportTest, TheTableHoldsEveryCharacterWithItsFourCounts) {
    const SourceScript script = Script();
    const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCastReport, prefs);
    ASSERT_NE(made.document, nullptr);
    EXPECT_EQ(made.document->GetName(), "Pilot - <121>");
    const auto paragraphs = ReadReport(*made.document->GetMultiPageText());
    const std::vector<std::string> texts = Texts(paragraphs);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Pilot -- <121>");
    EXPECT_EQ(texts[2], "\t\t<128>\t<132>\t<134>\t<130>");
    EXPECT_EQ(texts[3], "<136>\t\t<129>\t<133>\t<135>\t<131>");
    EXPECT_EQ(paragraphs[2].element, 4);
    EXPECT_EQ(paragraphs[3].element, 3);
    EXPECT_EQ(Rows(made), (std::vector<std::string>{"BOB\t\t0\t0\t1\t1", "JOHN\t\t3\t2\t0\t2", "MARY\t\t1\t1\t0\t1"}));
    const auto row = std::find(texts.begin(), texts.end(), "JOHN\t\t3\t2\t0\t2") - texts.begin();
    const std::vector<int> tabs = Sorted(paragraphs[static_cast<std::size_t>(row)].tabs);
    ASSERT_EQ(tabs.size(), 5u);
    EXPECT_EQ(tabs.back(), 540 - 1);
    for (std::size_t i = 1; i < tabs.size(); ++i)
        EXPECT_GT(tabs[i] - tabs[i - 1], 14) << "a column is its heading's width and 0.2 inch";
    EXPECT_GT(tabs.front(), 72) << "the name column keeps a width";
    EXPECT_EQ(paragraphs[static_cast<std::size_t>(row)].element, 6);

    SVHeaderMgr& headers = made.document->GetMultiPageText()->GetHeaderMgr();
    const std::vector<std::string> header = Texts(ReadReport(headers.GetHeaderTextRef()));
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[0].rfind("Pilot -- <121>\t", 0), 0u);
    EXPECT_EQ(header[1], texts[2]);
    EXPECT_EQ(header[2], texts[3]);
    EXPECT_EQ(Sorted(ReadReport(headers.GetHeaderTextRef())[2].tabs), tabs);
    EXPECT_FALSE(headers.GetHeaderFirstPage());
    EXPECT_TRUE(headers.GetFooterFirstPage());
}

TEST_F(SVCastReportTest, TheSwitchesLeaveOutTheirColumns) {
    struct Case {
        bool dialogues, speaking, nonSpeaking, present;
        const char* line1;
        const char* john;
    };
    for (const Case& c : {Case{false, false, false, false, "\t", "JOHN\t"},
                          Case{true, false, false, true, "\t\t<128>\t<130>", "JOHN\t\t3\t2"},
                          Case{false, true, true, false, "\t\t<132>\t<134>", "JOHN\t\t2\t0"}}) {
        prefs->SetShowTotalDialogues(c.dialogues);
        prefs->SetShowSpeakingScenes(c.speaking);
        prefs->SetShowNonSpeakingScenes(c.nonSpeaking);
        prefs->SetShowTotalAppearances(c.present);
        const SourceScript script = Script();
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCastReport, prefs);
        const auto paragraphs = ReadReport(*made.document->GetMultiPageText());
        EXPECT_EQ(paragraphs[2].text, c.line1) << c.john;
        EXPECT_EQ(Rows(made)[1], c.john);
        const auto john = std::find_if(paragraphs.begin(), paragraphs.end(),
                                       [&](const auto& paragraph) { return paragraph.text == c.john; });
        ASSERT_NE(john, paragraphs.end());
        // One stop at the right edge, one at each column's left edge.
        const std::size_t columns = std::size_t{c.dialogues} + c.speaking + c.nonSpeaking + c.present;
        EXPECT_EQ(john->tabs.size(), columns + 1) << c.john;
    }
}

// Each stored order text gives its order; an unknown one (the dialog's first choice among them)
// keeps the order of first appearance; equal dialogue counts keep name order.
TEST_F(SVCastReportTest, TheStoredSortTextChoosesTheOrder) {
    // CARL: 4 dialogues, 3 speaking scenes of 3; ZED: 3 dialogues, 2 of 2; ANNA: listed in all
    // four scenes, silent. CARL speaks first, before the first scene; ANNA is listed next.
    const std::vector<ScriptRow> rows{{"C", "CARL"}, {"D", "p"},    {"SH", "INT. A - DAY"}, {"C", "CARL"},
                                      {"D", "a"},    {"C", "ZED"},  {"D", "b"},             {"C", "ZED"},
                                      {"D", "c"},    {"SH", "INT. B - DAY"}, {"C", "CARL"}, {"D", "d"},
                                      {"C", "ZED"},  {"D", "e"},    {"SH", "INT. C - DAY"}, {"C", "CARL"},
                                      {"D", "f"},    {"SH", "INT. D - DAY"}, {"A", "x"}};
    struct Case {
        const char* order;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"<123>", {"ANNA", "CARL", "ZED"}}, Case{"<124>", {"ANNA", "CARL", "ZED"}},
                          Case{"<125>", {"ZED", "CARL", "ANNA"}}, Case{"<126>", {"CARL", "ZED", "ANNA"}},
                          Case{"<127>", {"ANNA", "ZED", "CARL"}}, Case{"<122>", {"CARL", "ANNA", "ZED"}},
                          Case{"Dialogue Frequency Sort", {"CARL", "ZED", "ANNA"}},
                          Case{"Alphabetisch", {"CARL", "ANNA", "ZED"}}}) {
        prefs->SetSortOrder(c.order);
        SourceScript script(rows);
        for (int scene = 0; scene < 4; ++scene)
            script.Script().GetScene(scene).AddCastMember("ANNA", SVAttributedString("ANNA"), false);
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCastReport, prefs);
        EXPECT_EQ(Names(made), c.names) << c.order;
    }
    // Equal dialogue counts: by name.
    prefs->SetSortOrder(SVCastReport::kDialogueFrequencySort);
    const SourceScript ties({{"SH", "INT. A - DAY"}, {"C", "ZOE"}, {"D", "a"}, {"C", "BEN"}, {"D", "b"},
                             {"C", "ZOE"}, {"D", "c"}, {"C", "AL"}, {"D", "d"}, {"C", "BEN"}, {"D", "e"}});
    EXPECT_EQ(Names(ties.Generate(*installed.factory, sv::reports::kCastReport, prefs)),
              (std::vector<std::string>{"BEN", "ZOE", "AL"}));
}

// A name wider than its column is cut; the counts stay in their columns.
TEST_F(SVCastReportTest, ALongNameIsCutToItsColumn) {
    const std::string name = "BARTHOLOMEW MAXIMILIAN FITZGERALD-WORTHINGTON THE THIRD";
    const SourceScript script({{"SH", "INT. HOUSE - DAY"}, {"C", name}, {"D", "Hi."}});
    const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCastReport, prefs);
    const std::vector<std::string> rows = Rows(made);
    ASSERT_EQ(rows.size(), 1u);
    const std::string cut = rows[0].substr(0, rows[0].find('\t'));
    EXPECT_EQ(rows[0].substr(cut.size()), "\t\t1\t1\t0\t1");
    // What is left of the name, with the mark of the cut.
    const std::string ellipsis = "\u2026";
    ASSERT_GT(cut.size(), ellipsis.size());
    ASSERT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis);
    const std::string kept = cut.substr(0, cut.size() - ellipsis.size());
    EXPECT_LT(kept.size(), name.size());
    EXPECT_EQ(name.rfind(kept, 0), 0u) << cut;
}

// A heading whose second line is the longer sets its column's width by that line.
TEST_F(SVCastReportTest, TheLongerHeadingLineSetsTheColumnWidth) {
    const auto firstColumnWidth = [&](const std::string& line1, const std::string& line2) {
        installed.factory->table["128"] = line1;
        installed.factory->table["129"] = line2;
        const SourceScript script = Script();
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCastReport, prefs);
        const auto paragraphs = ReadReport(*made.document->GetMultiPageText());
        const std::vector<int> tabs = Sorted(paragraphs[3].tabs);
        return tabs.size() < 2 ? 0 : tabs[1] - tabs[0];
    };
    const int shortLines = firstColumnWidth("N", "D");
    const int longFirst = firstColumnWidth("A MUCH LONGER LINE", "D");
    const int longSecond = firstColumnWidth("N", "A MUCH LONGER LINE");
    EXPECT_GT(longSecond, shortLines);
    EXPECT_EQ(longSecond, longFirst);
}

// The report gathers when it is made, for the characters tables that read it then; the tally's
// message refers to a list it does not keep.
TEST_F(SVCastReportTest, TheTallyIsThereOnceTheReportIsMadeAndItsMessageDoesNotOwnIt) {
    const SourceScript script = Script();
    const SVCastReport report("Pilot", &script.Text(), nullptr, nullptr);
    std::vector<SVCharacterData> data = report.GetCharacterData();
    SVCastReport::SortByName(data);
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[1].name, "JOHN");
    EXPECT_EQ(data[1].dialogues, 3);
    auto shared = std::make_shared<std::vector<SVCharacterData>>(data);
    const SVCastReportDataGathered message(shared);
    EXPECT_EQ(message.GetName(), "Cast Report Data Gathered");
    EXPECT_TRUE(message.GetInfo().empty());
    ASSERT_NE(message.GetData().lock(), nullptr);
    EXPECT_EQ(message.GetData().lock()->size(), 3u);
    shared.reset();
    EXPECT_EQ(message.GetData().lock(), nullptr);
}

} // namespace

namespace {

// Columns wider than the heading's line leave the names no room: they are cut to nothing,
// never to a negative width.
TEST_F(SVCastReportTest, ColumnsWiderThanTheLineLeaveTheNamesEmpty) {
    for (const char* id : {"128", "129", "130", "131", "132", "133", "134", "135"})
        installed.factory->table[id] = "A HEADING FAR TOO LONG FOR ITS COLUMN";
    const SourceScript script = Script();
    const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kCastReport, prefs);
    EXPECT_EQ(Rows(made), (std::vector<std::string>{"\t\t0\t0\t1\t1", "\t\t3\t2\t0\t2", "\t\t1\t1\t0\t1"}));
}

} // namespace

namespace {

// A script text that no owner shares cannot be gathered: the run ends at once and writes
// nothing, where it would step for ever.
TEST_F(SVCastReportTest, ATextWithoutAnOwnerEndsTheRunWithoutAReport) {
    SVScript maker;
    SVSPText loose(&maker, 0);
    loose.AppendTextAtEnd("JOHN\rHello.");
    ASSERT_GT(loose.GetTextSize(), 0);
    SVRTDocument document;
    const auto report =
        std::make_shared<SVCastReport>("Loose", &loose, document.GetMultiPageText(), prefs.get());
    EXPECT_TRUE(report->GetCharacterData().empty());
    SVReportFactory::RunReport(report);
    EXPECT_EQ(document.GetMultiPageText()->GetTextSize(), 0);
}

} // namespace
