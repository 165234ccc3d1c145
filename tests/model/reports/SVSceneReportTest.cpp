/*
 * Generates scene reports from small scripts and compares the paragraphs read back from the report
 * document. A script is built from rows of element and text, the fixture's preferences choose sort
 * order and tags, and Report runs the installed factory and returns text, element, tab stops and
 * style of each paragraph. The expected layout is a title, the column headings, one entry per
 * scene and a summary that repeats the longest and the shortest entry before the last page. Since
 * the summary repeats entry lines, the tests either cut it off or take the first match.
 */
#include "model/reports/SVSceneReport.h"

#include "model/documents/SVReportKinds.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/DualDialogueBuilder.h"
#include "model/reports/ReportSourceScript.h"
#include "model/cast/SVCastList.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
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

class SVSceneReportTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the preferences object already exists when its
    // sort order is set. "<108>" keeps the scenes in script order, which the tests rely on unless
    // they set another order.
    SVSceneReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
        prefs->SetSortOrder("<108>");
    }

    // The report is made anew on each call from the current state of the script and of prefs, so a
    // test can change either and call again. The local document has to outlive ReadReport, which
    // reads its text.
    std::vector<report_tests::ReportParagraph> Report(const SourceScript& script) {
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kSceneReport, prefs);
        return ReadReport(*made.document->GetMultiPageText());
    }

    // Members are built in this order and destroyed in reverse, so the temporary home and the
    // scoped preferences are in place before prefs is created and outlast it.
    SVTempHome home;
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    std::shared_ptr<SVSceneReportPrefs> prefs = std::make_shared<SVSceneReportPrefs>();
};

// The entry of a scene: its number, heading, page and length, the characters with their
// speeches (a silent listed one with 0, a cue with an extension counted for its name), and its
// tags by category; the text before the first scene is the first entry.
TEST_F(SVSceneReportTest, EachSceneHasItsEntryWithCastAndTags) {
    // The first two rows stand before any heading and so belong to no scene: GetScene(0) is the
    // kitchen and GetScene(1) the beach. In the kitchen ANNA, ANNA (CONT'D) and Anna add up to
    // three speeches for one name.
    SourceScript script({{"C", "ANNA"}, {"D", "Before."}, {"SH", "INT. KITCHEN - DAY"}, {"C", "ANNA"}, {"D", "Hi."},
                         {"C", "ANNA (CONT'D)"}, {"D", "Again."}, {"C", "Anna"}, {"D", "x"}, {"SH", "EXT. BEACH - NIGHT"},
                         {"C", "CARL"}, {"D", "Yo."}});
    SVScene kitchen = script.Script().GetScene(0);
    kitchen.SetSceneNumber("12");
    kitchen.AddCastMember("BEN", SVAttributedString("BEN"), false);
    // Props is created before Cast and spoon before knife, yet the report lists Cast first and
    // knife before spoon, so the order of creation is not what shows.
    const SVUUID props = script.AddCategory("Props", 2);
    const SVUUID cast = script.AddCategory("Cast", 1, SVFontSpec::kUnderline);
    script.Tag(script.AddTag("spoon", props), 6, 2);
    script.Tag(script.AddTag("knife", props), 4, 2);
    script.Tag(script.AddTag("Ben", cast), 3, 2);
    prefs->SetIncludeTags(true);
    const auto paragraphs = Report(script);
    const std::vector<std::string> texts = Texts(paragraphs);
    const SVScene beach = script.Script().GetScene(1);
    // The kitchen's number gives the report a number column, so each entry line has four cells.
    // The beach has no number and starts with an empty cell, and the text before the first scene
    // gets number 0 and an empty heading.
    const std::string kitchenLine = "12\tINT. KITCHEN - DAY\t" + kitchen.GetPageNumberString() + "\t" + kitchen.GetLengthText();
    const std::string beachLine = "\tEXT. BEACH - NIGHT\t" + beach.GetPageNumberString() + "\t" + beach.GetLengthText();
    const std::string before = "0\t\t" + script.Text().GetPageLabelAt(SVPositionSpec(0), 0) + "\t" +
                               script.Script().GetLengthTextBeforeFirstScene();
    // Each entry is an empty paragraph, the entry line, the characters and the tags, the last
    // being empty when there are none. The text before the first scene takes part in the summary
    // and is the shortest entry here.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Pilot -- <107>", "", "", "<113>\t<114>\t<115>\t<116>",
                         "", before, "ANNA (1)", "",
                         "", kitchenLine, "ANNA (3), BEN (0)", "", "Cast: Ben", "Props: knife, spoon",
                         "", beachLine, "CARL (1)", "",
                         "", "<117>", "", kitchenLine, "ANNA (3), BEN (0)",
                         "", "<118>", "", before, "ANNA (1)",
                         "", "<119>" + beach.GetEndPageNumberString()}));
    // texts was taken from paragraphs one for one, so an index found in the first is valid in the
    // second. The kitchen line occurs twice, and the search stops at the entry, before the
    // summary.
    const auto at = [&](const std::string& text) {
        return paragraphs[static_cast<std::size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin())];
    };
    EXPECT_EQ(at(kitchenLine).element, 5);
    EXPECT_EQ(at(kitchenLine).tabs.size(), 3u);
    EXPECT_EQ(at("ANNA (3), BEN (0)").size, 10);
    EXPECT_EQ(at("ANNA (3), BEN (0)").style & (SVFontSpec::kBold | SVFontSpec::kItalic),
              std::uint64_t{SVFontSpec::kBold | SVFontSpec::kItalic});
    EXPECT_GT(at("ANNA (3), BEN (0)").left, 72 + 18);
    EXPECT_EQ(at("<117>").style & SVFontSpec::kUnderline, std::uint64_t{SVFontSpec::kUnderline});
    EXPECT_EQ(at("Cast: Ben").style & SVFontSpec::kUnderline, std::uint64_t{SVFontSpec::kUnderline});
    EXPECT_EQ(at("Props: knife, spoon").style, 0u);
    EXPECT_EQ(at("Props: knife, spoon").size, 12);

    // The page header repeats the column headings.
    const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kSceneReport, prefs);
    const std::vector<std::string> header = Texts(ReadReport(made.document->GetMultiPageText()->GetHeaderMgr().GetHeaderTextRef()));
    ASSERT_GE(header.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the title must be followed by a tab, and what comes after it is left open.
    EXPECT_EQ(header[0].rfind("Pilot -- <107>\t", 0), 0u);
    EXPECT_EQ(header[2], "<113>\t<114>\t<115>\t<116>");
}

TEST_F(SVSceneReportTest, EdgeCases) {
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        bool numbers;
        // The entry lines (those of the scene-line format), without the summary's.
        std::vector<std::string> entries;
        std::string longest;  // "?": not checked
        std::string shortest; // empty: as the longest
    };
    // In the last case the scenes A and B are equally long and C has three action paragraphs
    // instead of one, so C is the longest and A, the earlier of the equal two, is the shortest.
    const std::vector<Case> cases{
        {"heading at 0", {{"SH", "INT. A - DAY"}, {"A", "x"}}, false, {"INT. A - DAY"}, "INT. A - DAY", ""},
        {"pre-scene, no numbers", {{"A", "x"}, {"SH", "INT. A - DAY"}}, false, {"", "INT. A - DAY"}, "?", ""},
        {"pre-scene, numbers", {{"A", "x"}, {"SH", "INT. A - DAY"}}, true, {"0\t", "1\tINT. A - DAY"}, "?", ""},
        {"no scenes", {{"A", "x"}, {"C", "ANNA"}, {"D", "y"}}, false, {""}, "", ""},
        {"equal lengths", {{"SH", "INT. A - DAY"}, {"A", "x"}, {"SH", "INT. B - DAY"}, {"A", "y"}, {"SH", "INT. C - DAY"},
                           {"A", "z"}, {"A", "z"}, {"A", "z"}}, false,
         {"INT. A - DAY", "INT. B - DAY", "INT. C - DAY"}, "INT. C - DAY", "INT. A - DAY"},
    };
    for (const Case& c : cases) {
        const SourceScript script(c.rows);
        // The numbers are set before the report is made, as their presence decides whether there
        // is a number column.
        if (c.numbers)
            for (int i = 0; i < script.Script().GetSceneCount(); ++i)
                script.Script().GetScene(i).SetSceneNumber(std::to_string(i + 1));
        const auto paragraphs = Report(script);
        // The entry lines (they carry the columns' tab stops), up to their page and length cells.
        std::vector<std::string> entries;
        std::vector<std::string> lengths;
        // The start at 4 passes over the title and the column headings; the headings in paragraph
        // 3 have the same tab stops as the entries and would be taken for one.
        for (std::size_t i = 4; i < paragraphs.size(); ++i) {
            const std::string& text = paragraphs[i].text;
            if (paragraphs[i].tabs.size() < 2 || text.empty())
                continue;
            // The last two cells are split off from the end, because the number of cells before
            // them varies. "1\tINT. A - DAY\tP\tL" gives the entry "1\tINT. A - DAY" and the
            // length "L", and "\tP\tL", text before the first scene without numbers, gives an
            // empty entry.
            const std::size_t last = text.rfind('\t');
            entries.push_back(text.substr(0, text.rfind('\t', last - 1)));
            lengths.push_back(text.substr(last + 1));
        }
        // The two extra lines are the summary's longest and shortest. The test must stop on a
        // wrong count, since the checks below step back two places from the end.
        ASSERT_EQ(entries.size(), c.entries.size() + 2) << c.name;
        EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.end() - 2), c.entries) << c.name;
        if (c.longest != "?") {
            // Of equal lengths the earlier scene is the one shown.
            EXPECT_EQ(entries[entries.size() - 2], c.longest) << c.name;
            EXPECT_EQ(entries.back(), c.shortest.empty() ? c.longest : c.shortest) << c.name;
        }
        if (std::string(c.name) == "no scenes") {
            // Without scenes the whole script forms the single entry, which is both longest and
            // shortest. Its length shows as 0, and the last page is taken from the label at the
            // end of the text.
            EXPECT_EQ(lengths.front(), "0");
            EXPECT_EQ(paragraphs.back().text,
                      "<119>" + script.Text().GetPageLabelAt(SVPositionSpec(script.Text().GetTextSize()), 0));
        }
        // The column headings have a tab stop for each cell after the first: three with the number
        // column, two without it.
        EXPECT_EQ(paragraphs[3].tabs.size(), c.numbers ? 3u : 2u) << c.name;
    }
}

// Each sort order text; the INT/EXT order puts night before day before other times, the
// intros in the order EXT, I/E, INT, then the others; equal keys by location, then script
// order. The heading order ignores case (the heading shows in capitals, as its format has it).
TEST_F(SVSceneReportTest, TheSortOrders) {
    // The single action row makes INT. ZOO clearly the longest scene for the orders by length. The
    // lower-case "ext. alley" heading shows in capitals in the report but is still sorted by the
    // text as typed.
    const std::vector<ScriptRow> rows{{"SH", "INT. ZOO - DAY"},       {"A", "a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a"},
                                      {"SH", "EXT. BEACH - DUSK"},    {"SH", "EST. TOWER - DAY"},
                                      {"SH", "ext. alley - DAY"},     {"SH", "EXT. BEACH - DAY"},
                                      {"SH", "EXT. ALLEY - DAY"},     {"SH", "EXT. BEACH - NIGHT"},
                                      {"SH", "I/E. CAR - DAY"},       {"SH", "INT. ATTIC - NIGHT"}};
    const SourceScript script(rows);
    struct Case {
        const char* order;
        std::vector<std::string> headings;
    };
    // For "<112>" the night beach has key 1010, the day scenes at the alley and the beach 1020 and
    // the dusk beach 1090, then come I/E and INT. The lower-case alley and the EST tower share
    // 10090, so the location puts the alley first.
    for (const Case& c :
         {Case{"<108>", {"INT. ZOO - DAY", "EXT. BEACH - DUSK", "EST. TOWER - DAY", "EXT. ALLEY - DAY", "EXT. BEACH - DAY",
                         "EXT. ALLEY - DAY", "EXT. BEACH - NIGHT", "I/E. CAR - DAY", "INT. ATTIC - NIGHT"}},
          Case{"<109>", {"EST. TOWER - DAY", "EXT. ALLEY - DAY", "EXT. ALLEY - DAY", "EXT. BEACH - DAY", "EXT. BEACH - DUSK",
                         "EXT. BEACH - NIGHT", "I/E. CAR - DAY", "INT. ATTIC - NIGHT", "INT. ZOO - DAY"}},
          Case{"<112>", {"EXT. BEACH - NIGHT", "EXT. ALLEY - DAY", "EXT. BEACH - DAY", "EXT. BEACH - DUSK", "I/E. CAR - DAY",
                         "INT. ATTIC - NIGHT", "INT. ZOO - DAY", "EXT. ALLEY - DAY", "EST. TOWER - DAY"}},
          Case{"Szenen", {"INT. ZOO - DAY", "EXT. BEACH - DUSK", "EST. TOWER - DAY", "EXT. ALLEY - DAY", "EXT. BEACH - DAY",
                          "EXT. ALLEY - DAY", "EXT. BEACH - NIGHT", "I/E. CAR - DAY", "INT. ATTIC - NIGHT"}}}) {
        // "Szenen" is none of the known order texts, and the expected headings are those of script
        // order: an unknown stored order does not fail but leaves the scenes as they are.
        prefs->SetSortOrder(c.order);
        std::vector<std::string> headings;
        const auto paragraphs = Report(script);
        for (const auto& paragraph : paragraphs) {
            // Element 5 marks the entry lines, but empty paragraphs can carry it too and are
            // passed over.
            if (paragraph.element != 5 || paragraph.text.empty())
                continue;
            // No scene has a number here, so there is no number column and the heading is the
            // first cell.
            headings.push_back(paragraph.text.substr(0, paragraph.text.find('\t')));
        }
        // Ten rows hold nine headings and one action, so this keeps the nine entries and drops the
        // two that the summary repeats.
        headings.resize(rows.size() - 1);
        EXPECT_EQ(headings, c.headings) << c.order;
    }
    // By length: the long scene last, then first.
    for (const auto& [order, position] : {std::pair{"<110>", 8}, std::pair{"<111>", 0}}) {
        prefs->SetSortOrder(order);
        std::vector<std::string> headings;
        for (const auto& paragraph : Report(script))
            if (paragraph.element == 5 && !paragraph.text.empty())
                headings.push_back(paragraph.text.substr(0, paragraph.text.find('\t')));
        EXPECT_EQ(headings.at(static_cast<std::size_t>(position)), "INT. ZOO - DAY") << order;
    }
}

TEST_F(SVSceneReportTest, SortKeysOfIntrosAndTimes) {
    struct Case {
        const char* intro;
        const char* time;
        int key;
    };
    // The key is a sum: EXT 1000, I/E 2000, INT 3000, plus NIGHT 10, DAY 20 or 90 for other times.
    // An intro outside those three gives 10090 whatever the time, and case matters, so "ext" with
    // NIGHT is 10090 and not 1010.
    for (const Case& c : {Case{"EXT", "NIGHT", 1010}, Case{"EXT", "DAY", 1020}, Case{"EXT", "DUSK", 1090},
                          Case{"I/E", "NIGHT", 2010}, Case{"INT", "DAY", 3020}, Case{"INT", "", 3090},
                          Case{"ext", "NIGHT", 10090}, Case{"EST", "DAY", 10090}, Case{"", "", 10090}})
        EXPECT_EQ(SVSceneReport::SortKey(c.intro, c.time), c.key) << c.intro << " " << c.time;
}

// The script's custom cast order orders a scene's characters.
TEST_F(SVSceneReportTest, TheCustomCastOrderOrdersTheCharacters) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"C", "ANNA"}, {"D", "a"}, {"C", "ZED"}, {"D", "b"}});
    // Each call generates a new report, so the second one sees the cast order set in between. If
    // no paragraph matches, the empty string makes the comparison fail.
    const auto characters = [&] {
        for (const auto& paragraph : Report(script))
            if (paragraph.text.find(" (1)") != std::string::npos)
                return paragraph.text;
        return std::string();
    };
    EXPECT_EQ(characters(), "ANNA (1), ZED (1)");
    script.Script().SetCastListSortOption(SVCastList::kCustomOrder);
    // ZED comes first here although ANNA speaks first and also precedes it alphabetically, so the
    // result can only come from this list.
    script.Script().SetCustomCastOrder({"ZED", "ANNA"});
    EXPECT_EQ(characters(), "ZED (1), ANNA (1)");
}

// A heading wider than its column is cut; the page and the length keep their places.
TEST_F(SVSceneReportTest, ALongHeadingIsCutToItsColumn) {
    // The heading has 5 + 100 + 6 = 111 characters.
    const std::string heading = "INT. " + std::string(100, 'H') + " - DAY";
    const SourceScript script({{"SH", heading}, {"A", "x"}});
    const SVScene scene = script.Script().GetScene(0);
    for (const auto& paragraph : Report(script)) {
        // The summary's copies of the line pass this filter as well, so they must be cut in the
        // same way.
        if (paragraph.element != 5 || paragraph.text.empty())
            continue;
        EXPECT_EQ(paragraph.text.rfind("INT. HHH", 0), 0u) << paragraph.text;
        EXPECT_LT(paragraph.text.size(), heading.size());
        // The ellipsis directly before the tab shows that the cut is marked and that the page and
        // length cells follow it whole.
        const std::string tail = "\u2026\t" + scene.GetPageNumberString() + "\t" + scene.GetLengthText();
        EXPECT_EQ(paragraph.text.substr(paragraph.text.size() - tail.size()), tail) << paragraph.text;
    }
}

// With tags on, a scene without tags has one empty tags paragraph; each category starts a line.
TEST_F(SVSceneReportTest, TagLinesPerCategory) {
    const SourceScript script({{"SH", "INT. A - DAY"}, {"A", "knife spoon Ben"}, {"SH", "INT. B - DAY"}, {"A", "y"}});
    const SVUUID props = script.AddCategory("Props", 1);
    const SVUUID cast = script.AddCategory("Cast", 2);
    // The ranges are offsets from the start of the action paragraph with the end excluded: knife
    // is 0 to 5, spoon 6 to 11 and Ben 12 to 15.
    script.Tags().AddTag(script.AddTag("knife", props), {script.Start(1), script.Start(1) + 5}, false);
    script.Tags().AddTag(script.AddTag("spoon", props), {script.Start(1) + 6, script.Start(1) + 11}, false);
    script.Tags().AddTag(script.AddTag("Ben", cast), {script.Start(1) + 12, script.Start(1) + 15}, false);
    prefs->SetIncludeTags(true);
    const std::vector<std::string> texts = Texts(Report(script));
    // The first match is the scene's entry. The summary repeats the line later, but without tag
    // paragraphs after it.
    const auto a = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("INT. A") != std::string::npos; });
    ASSERT_NE(a, texts.end());
    // Nobody speaks in the scene, so the characters paragraph after the entry line is empty; the
    // category lines follow it.
    EXPECT_EQ(std::vector<std::string>(a + 1, a + 4), (std::vector<std::string>{"", "Props: knife, spoon", "Cast: Ben"}));
    const auto b = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("INT. B") != std::string::npos; });
    ASSERT_NE(b, texts.end());
    // The first empty paragraph is that of the characters, the second the single one for the
    // missing tags.
    EXPECT_EQ(std::vector<std::string>(b + 1, b + 3), (std::vector<std::string>{"", ""}));
    // Without tags asked for, none.
    prefs->SetIncludeTags(false);
    const std::vector<std::string> plain = Texts(Report(script));
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Props: knife, spoon"), 0);
}

} // namespace

namespace {

// The speakers of a dual dialogue count their speeches as every other cue does.
TEST_F(SVSceneReportTest, TheCuesOfADualDialogueCount) {
    // Row 3 is the place where the callback embeds the dual dialogue. JOHN has one cue in the
    // script itself and one on the left side, which makes two, and MARY has one on the right.
    const SourceScript script({{"SH", "INT. A - DAY"}, {"C", "JOHN"}, {"D", "One."}, {"G", ""}, {"A", "After."}},
                              [](ScriptBuilder& builder) {
                                  dualtest::Embed(builder, 3, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
                              });
    // The loop keeps the last match, which is the summary's copy of the characters paragraph.
    std::string characters;
    for (const auto& paragraph : Report(script))
        if (paragraph.text.find("JOHN (") != std::string::npos)
            characters = paragraph.text;
    EXPECT_EQ(characters, "JOHN (2), MARY (1)");
}

} // namespace
