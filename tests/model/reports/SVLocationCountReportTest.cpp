/*
 * Generates the location report from small scripts written as rows and compares its paragraphs
 * with expected text, element numbers, indents and tab stops. The tests go through one helper that
 * sets the sort order on the fixture's preferences, runs the report, checks the title line and
 * drops the title block. The last test is the exception: it generates the report itself, because
 * the title block is part of what it checks. Expected page labels are read from the same script
 * the report was made from, so no page number is written into the tests.
 */
#include "model/reports/SVLocationCountReport.h"

#include "model/documents/SVReportKinds.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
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

class SVLocationCountReportTest : public ::testing::Test {
protected:
    SVLocationCountReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
    }

    // The paragraphs after the title block.
    std::vector<report_tests::ReportParagraph> Body(const SourceScript& script, const std::string& order) {
        prefs->SetSortOrder(order);
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kLocationReport, prefs);
        auto paragraphs = ReadReport(*made.document->GetMultiPageText());
        EXPECT_GE(paragraphs.size(), 2u);
        EXPECT_EQ(paragraphs[0].text, "Pilot -- <93>");
        // The title block is the title line and an empty line. The bound keeps the erase inside
        // the list: with a single paragraph it removes just that one.
        paragraphs.erase(paragraphs.begin(), paragraphs.begin() + std::min<std::size_t>(2, paragraphs.size()));
        return paragraphs;
    }
    std::vector<std::string> BodyTexts(const SourceScript& script, const std::string& order) {
        return Texts(Body(script, order));
    }
    // row counts every row of the script, not only the headings: with a heading, an action and a
    // heading, the second heading is row 2.
    static std::string Page(const SourceScript& script, int row) {
        return "P." + script.Text().GetPageLabelAt(SVPositionSpec(script.Start(row)), 0);
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    std::shared_ptr<SVLocationReportPrefs> prefs = std::make_shared<SVLocationReportPrefs>();
};

// The example: three headings sorted by location, in groups, subgroups and heading lines with
// their counts and pages.
TEST_F(SVLocationCountReportTest, ByLocationTheHeadingsAreGroupedWithTheirCountsAndPages) {
    const SourceScript script({{"SH", "INT. KITCHEN - DAY"}, {"A", "a"}, {"SH", "EXT. GARDEN - NIGHT"}, {"A", "b"},
                               {"SH", "INT. KITCHEN - NIGHT"}, {"A", "c"}});
    const auto body = Body(script, "<95>");
    // GARDEN comes first although it is second in the script. The group line alone carries a label
    // after its count, <105> for one heading and <104> for more; the subgroup and heading lines
    // show the bare number.
    EXPECT_EQ(Texts(body), (std::vector<std::string>{"", "GARDEN (1 <105>)", "", "EXT (1)",
                                                     "EXT. GARDEN - NIGHT (1)\t" + Page(script, 2), "", "KITCHEN (2 <104>)",
                                                     "", "INT (2)", "INT. KITCHEN - DAY (1)\t" + Page(script, 0),
                                                     "INT. KITCHEN - NIGHT (1)\t" + Page(script, 4), ""}));
    // The empty line before a group or subgroup takes the element of the line that follows it, 2
    // or 3. The closing empty paragraph has no entry here.
    const std::vector<int> elements{2, 2, 3, 3, 7, 2, 2, 3, 3, 7, 7};
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(body[i].element, elements[i]) << i;
    // Each level is indented 18 more than the one above: 72 for the group, 90 for the subgroup,
    // 108 for the heading line, whose single tab stop at 539 places the page.
    EXPECT_EQ(body[1].left, 72);
    EXPECT_EQ(body[3].left, 72 + 18);
    EXPECT_EQ(body[4].left, 72 + 36);
    EXPECT_EQ(body[4].tabs, std::vector<int>{540 - 1});
}

TEST_F(SVLocationCountReportTest, EachOrderGroupsByItsParts) {
    const SourceScript script({{"SH", "INT. KITCHEN - DAY"}, {"SH", "EXT. GARDEN - NIGHT"}, {"SH", "INT. KITCHEN - NIGHT"}});
    const std::string p = "\t" + Page(script, 0);
    struct Case {
        const char* order;
        std::vector<std::string> body;
    };
    // <94> lists the headings flat, in script order and without counts. <98> groups by INT or EXT
    // and then by location, <99> by time and then by location: NIGHT counts 2 and splits into
    // GARDEN and KITCHEN with 1 each.
    for (const Case& c :
         {Case{"<94>", {"INT. KITCHEN - DAY" + p, "EXT. GARDEN - NIGHT" + p, "INT. KITCHEN - NIGHT" + p, ""}},
          Case{"<98>", {"", "EXT (1 <105>)", "", "GARDEN (1)", "EXT. GARDEN - NIGHT (1)" + p, "", "INT (2 <104>)", "",
                        "KITCHEN (2)", "INT. KITCHEN - DAY (1)" + p, "INT. KITCHEN - NIGHT (1)" + p, ""}},
          Case{"<99>", {"", "DAY (1 <105>)", "", "KITCHEN (1)", "INT. KITCHEN - DAY (1)" + p, "", "NIGHT (2 <104>)", "",
                        "GARDEN (1)", "EXT. GARDEN - NIGHT (1)" + p, "", "KITCHEN (1)", "INT. KITCHEN - NIGHT (1)" + p,
                        ""}},
          // An order text of another language: no parts, no labels, one group.
          Case{"Nach Ort", {"", " (3 <104>)", "", " (3)", " (3)" + p, ""}}})
        EXPECT_EQ(BodyTexts(script, c.order), c.body) << c.order;
    // A heading line with nothing to show before its count still takes the heading lines' format.
    EXPECT_EQ(Body(script, "Nach Ort")[4].element, 7);
}

// Groups of 3, 1 and 3 headings: by count, equal counts in alphabetical order.
TEST_F(SVLocationCountReportTest, MostAndFewestScenesFirstOrderTheGroupsByCount) {
    std::vector<ScriptRow> rows;
    for (const char* location : {"ALLEY", "BANK", "CAFE", "ALLEY", "CAFE", "ALLEY", "CAFE"})
        rows.push_back({"SH", std::string("EXT. ") + location + " - DAY"});
    const SourceScript script(rows);
    const auto groups = [&](const char* order) {
        std::vector<std::string> lines;
        for (const auto& paragraph : Body(script, order))
            if (paragraph.element == 2 && !paragraph.text.empty())
                lines.push_back(paragraph.text);
        return lines;
    };
    EXPECT_EQ(groups("<96>"), (std::vector<std::string>{"ALLEY (3 <104>)", "CAFE (3 <104>)", "BANK (1 <105>)"}));
    // This is not the first list reversed, which would put CAFE before ALLEY: the count order
    // turns round while ties stay alphabetical.
    EXPECT_EQ(groups("<97>"), (std::vector<std::string>{"BANK (1 <105>)", "ALLEY (3 <104>)", "CAFE (3 <104>)"}));
    EXPECT_EQ(groups("<95>"), (std::vector<std::string>{"ALLEY (3 <104>)", "BANK (1 <105>)", "CAFE (3 <104>)"}));
}

TEST_F(SVLocationCountReportTest, EdgeCases) {
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        const char* order;
        std::vector<std::string> body; // "$" stands for the tab and the page of the first heading
    };
    // Without headings only the closing empty paragraph is left. Empty parts show <100>, <101> and
    // <102> when grouped and nothing when flat. Identical headings share one line with the count 2
    // and the first heading's page, while hall and HALL stay separate groups, capitals first.
    const std::vector<Case> cases{
        {"no headings", {{"A", "Only action."}}, "<95>", {""}},
        {"location alone", {{"SH", "KITCHEN"}}, "<94>", {"KITCHEN$", ""}},
        {"all parts empty, grouped", {{"SH", ""}, {"A", "x"}}, "<95>", {"", "<100> (1 <105>)", "", "<101> (1)", "<102> (1)$", ""}},
        {"all parts empty, flat", {{"SH", ""}, {"A", "x"}}, "<94>", {"$", ""}},
        {"twin headings", {{"SH", "INT. HALL - DAY"}, {"A", "x"}, {"SH", "INT. HALL - DAY"}}, "<95>",
         {"", "HALL (2 <104>)", "", "INT (2)", "INT. HALL - DAY (2)$", ""}},
        {"case groups", {{"SH", "INT. hall - DAY"}, {"SH", "INT. HALL - DAY"}}, "<95>",
         {"", "HALL (1 <105>)", "", "INT (1)", "INT. HALL - DAY (1)$", "", "hall (1 <105>)", "", "INT (1)",
          "INT. hall - DAY (1)$", ""}},
    };
    for (const Case& c : cases) {
        const SourceScript script(c.rows);
        std::vector<std::string> expected;
        for (std::string line : c.body) {
            if (const std::size_t at = line.find('$'); at != std::string::npos)
                line.replace(at, 1, "\t" + Page(script, 0));
            expected.push_back(line);
        }
        EXPECT_EQ(BodyTexts(script, c.order), expected) << c.name;
    }
}

// A long location is cut so that the time, the count and the page still fit on the line.
TEST_F(SVLocationCountReportTest, ALongLocationIsCutToFit) {
    const std::string location(120, 'W');
    const SourceScript script({{"SH", "INT. " + location + " - NIGHT"}});
    // Both forms are tried because the grouped line must also leave room for its count, which the
    // flat line does not have.
    for (const char* order : {"<95>", "<94>"}) {
        const auto body = Body(script, order);
        const auto line = std::find_if(body.begin(), body.end(), [](const auto& paragraph) {
            return paragraph.text.find("NIGHT") != std::string::npos;
        });
        ASSERT_NE(line, body.end()) << order;
        EXPECT_EQ(line->text.rfind("INT. WWW", 0), 0u) << line->text;
        // Uncut, the heading alone would be 133 characters, with 5 before the location and 8 after
        // it; the cut line has to stay below 120 with its count and page included.
        EXPECT_LT(line->text.size(), location.size()) << order;
        const std::string end = std::string(order) == "<95>" ? " - NIGHT (1)\t" : " - NIGHT\t";
        EXPECT_NE(line->text.find("\u2026" + end + Page(script, 0)), std::string::npos) << line->text;
    }
}

// A script whose elements have no scene heading: the title block, the header and footer, and an
// end.
TEST_F(SVLocationCountReportTest, WithoutASceneHeadingElementTheReportEndsAfterItsTitle) {
    const SourceScript script(std::vector<ScriptRow>{{"SH", "INT. HALL - DAY"}, {"A", "x"}});
    // elements is a list of its own, so the removals take effect in the script only when it is
    // handed back to ReplaceElementList.
    SVElementList elements = script.Text().GetElementList();
    // Counting down keeps the indexes still to be visited valid after a removal.
    for (int i = elements.GetCount() - 1; i >= 0; --i)
        if (elements.GetElement(i)->GetClassType() == SVElement::kSceneHeading)
            elements.RemoveAt(i);
    script.Text().ReplaceElementList(elements, false);
    ASSERT_EQ(script.Text().GetElementList().FindElement(SVElement::kSceneHeading), nullptr);
    prefs->SetSortOrder("<95>");
    const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kLocationReport, prefs);
    ASSERT_NE(made.document, nullptr);
    EXPECT_EQ(Texts(ReadReport(*made.document->GetMultiPageText())),
              (std::vector<std::string>{"Pilot -- <93>", "", ""}));
    EXPECT_TRUE(made.document->GetMultiPageText()->GetHeaderMgr().IsHeaderVisible());
}

} // namespace
