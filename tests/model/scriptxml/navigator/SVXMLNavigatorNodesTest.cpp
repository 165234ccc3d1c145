/*
 * Checks how table settings travel between a script and the navigator elements of file versions 4,
 * 5 and 6. Each table is a record with its own id, key, sort order and columns; the older forms
 * also fill preferences stored once per table key. In version 6 one node carries the records and
 * the navigator node carries their tab order and selection by id, so the records have to be read
 * first. The tests read fragments, or write one script and read the tree into another, then
 * compare records in visiting order.
 */
#include "model/scriptxml/navigator/SVXMLNavigatorNode.h"
#include "model/scriptxml/navigator/SVXMLScenesNavigatorNode.h"
#include "model/scriptxml/navigator/SVXMLTableColumnSettingsNode.h"
#include "model/scriptxml/navigator/SVXMLTagsNavigatorTabSettingsNode.h"

#include "core/services/tables/SVDefaultTableColumns.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;

// The test framework builds a new fixture for every test, so each one starts with a script free of
// the records of the others.
class SVXMLNavigatorNodesTest : public GalleyEngineFixture {
protected:
    SVScript& Script() { return script.Script(); }
    // Returns copies in the script's visiting order, which the tests compare by position. The list
    // does not follow later changes, so it is taken again after each one.
    std::vector<SVTableSettings> Records() {
        std::vector<SVTableSettings> records;
        Script().VisitTableSettings([&](const SVTableSettings& record) { records.push_back(record); });
        return records;
    }
    ScriptBuilder script;
};

// A bare braced list cannot be a macro argument, as its commas would split it; inside the
// parentheses of this call it can.
SCTableColumnList Columns(std::initializer_list<SCTableColumnInfo> columns) { return columns; }

TEST_F(SVXMLNavigatorNodesTest, Version5ColumnSettingsFillThePerKeyPreferencesAndARecord) {
    // In the second element "NAME" repeats "Name" in other letters and is dropped, as is the empty
    // column. "Name" with a user type counts as a different column and stays. The missing width
    // and the width "x" both become -1.
    auto xml = ReadSnippet("5", "<Owner>"
                                "<TableColumnSettings SortColumn=\"Lost\"><Column Width=\"9\">Lost</Column></TableColumnSettings>"
                                "<TableColumnSettings TableIdentifier=\"NavDynCharacters\" IsSortAscending=\"No\" "
                                "SortColumn=\"Name\"><Column Width=\"80\">Name</Column><Column Width=\"5\">NAME</Column>"
                                "<Column/><Column UserType=\"TraitColumnType\">Name</Column><Column Width=\"x\">Age</Column>"
                                "</TableColumnSettings>"
                                "<TableColumnSettings Label=\"Second\" Filter=\"f\"><Column Width=\"3\">Height</Column>"
                                "</TableColumnSettings></Owner>");
    // ReadAll looks among the children of the current node, so the cursor has to stand on the
    // owner first.
    xml->MoveToChild("Owner");
    // The empty string is the starting key and "Characters" the label for an element without one.
    // That is why the second element's record is labelled "Characters" while the third keeps
    // "Second".
    EXPECT_TRUE(sv::xml::v5::SVXMLTableColumnSettingsNode(*xml, Script(), "", "Characters").ReadAll());
    EXPECT_EQ(xml->GetNodeName(), "Owner");
    // The first element has no key yet and is skipped; the third takes the second's.
    const std::vector<SVTableSettings> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mTableKey, "NavDynCharacters");
    EXPECT_FALSE(records[0].mSortAscending);
    EXPECT_EQ(records[0].mLabel, "Characters");
    EXPECT_EQ(records[0].mColumns,
              Columns({{"Name", 80, ""}, {"Name", -1, "TraitColumnType"}, {"Age", -1, ""}}));
    EXPECT_EQ(records[1].mTableKey, "NavDynCharacters");
    EXPECT_EQ(records[1].mLabel, "Second");
    EXPECT_EQ(records[1].mFilter, "f");
    // The third element names no sort column or direction, so the key's sorting remains that of
    // the second. Its columns do replace the earlier ones, leaving "Height" alone.
    EXPECT_EQ(Script().GetTableSortColumn("NavDynCharacters"), "Name");
    EXPECT_FALSE(Script().IsTableSortAscending("NavDynCharacters"));
    EXPECT_EQ(Script().GetTableColumns("NavDynCharacters"), Columns({{"Height", 3, ""}}));
    // Under the root there is only "Owner", so a search from here finds no settings and returns
    // false.
    xml->MoveToParent();
    EXPECT_FALSE(sv::xml::v5::SVXMLTableColumnSettingsNode(*xml, Script()).ReadAll()) << "none under the root";
}

TEST_F(SVXMLNavigatorNodesTest, Version6RecordsAndTabsComeBackInTabOrder) {
    const SVUUID a = SVUUID::Generate();
    const SVUUID b = SVUUID::Generate();
    Script().SetTableSettings(a, {a, "NavDynScenes", "Page", false, "Scenes", "INT", false, false,
                                  Columns({{"Order", 65, ""}, {"Page", 60, ""}})});
    Script().SetTableSettings(b, {b, "NavDynTags", "Order", true, "", "", true, false, Columns({{"Order", 66, ""}})});
    // Puts the tags record before the scenes record. The scenes node by itself writes scenes
    // first, so this order can come back only through the navigator's tabs.
    std::vector<SVTableSettings> reordered = {Records()[1], Records()[0]};
    Script().SwapTableSettings(reordered);
    const std::vector<SVTableSettings> written = Records();
    std::string saved;
    auto xml = RoundTrip(
        [&](SVXML& tree) {
            // The first call writes the settings themselves, the second only a list of ids with
            // the selected mark.
            sv::xml::v6::navigator::ScenesNode(tree, Script()).Write();
            SVXMLNavigatorNode(tree, &Script()).WriteNode();
        },
        &saved);
    EXPECT_NE(saved.find("<Tab id=\"" + b.ToString() + "\" Selected=\"Yes\" />"), std::string::npos) << saved;

    ScriptBuilder other;
    sv::xml::v6::navigator::ScenesNode scenes(*xml, other.Script());
    // Records come before tabs: the navigator drops a tab whose id has no record yet, so the
    // reverse order would lose them.
    EXPECT_TRUE(scenes.Read());
    SVXMLNavigatorNode(*xml, &other.Script()).ReadNode();
    std::vector<SVTableSettings> read;
    other.Script().VisitTableSettings([&](const SVTableSettings& record) { read.push_back(record); });
    // Whole records are compared, ids included, so the ids must survive the file and not be
    // generated again on reading.
    EXPECT_EQ(read, written);
    EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
}

// A record of a key with no element of its own (read from a file under the navigator or the
// notes) is written with the scenes and tags records and read back; the notes' own record is not.
TEST_F(SVXMLNavigatorNodesTest, Version6WritesRecordsOfEveryKeyButTheNotes) {
    // The keys are mixed on purpose to show the order of writing: scenes, then tags, then the
    // remaining keys in the order they were added. "Other=Key" shows that a key containing an
    // equals sign stays whole.
    const std::vector<std::string> keys = {"Elsewhere", "NavDynTags", sv::tables::kScriptNotesTableKey, "NavDynScenes",
                                           "Other=Key"};
    for (const std::string& key : keys) {
        const SVUUID id = SVUUID::Generate();
        Script().SetTableSettings(id, {id, key, "Page", true, "", "", false, false, Columns({{"Page", 2, ""}})});
    }
    // No navigator is written here, so the order read back is that of the elements and not of any
    // tabs.
    auto xml = RoundTrip([&](SVXML& tree) { sv::xml::v6::navigator::ScenesNode(tree, Script()).Write(); });
    ScriptBuilder other;
    EXPECT_TRUE(sv::xml::v6::navigator::ScenesNode(*xml, other.Script()).Read());
    std::vector<std::string> read;
    other.Script().VisitTableSettings([&](const SVTableSettings& record) { read.push_back(record.mTableKey); });
    EXPECT_EQ(read, (std::vector<std::string>{"NavDynScenes", "NavDynTags", "Elsewhere", "Other=Key"}));
}

// The tab list decides which records survive, but only when a "Navigator" element exists.
TEST_F(SVXMLNavigatorNodesTest, TheNavigatorKeepsOnlyListedRecords) {
    const SVUUID a = SVUUID::Generate();
    Script().SetTableSettings(a, {a, "NavDynScenes", "", true, "", "", false, false, {}});
    // The tree is a temporary that lives to the end of the full statement, long enough for
    // ReadNode to use it.
    SVXMLNavigatorNode(*ReadSnippet("6", "<Other/>"), &Script()).ReadNode();
    EXPECT_EQ(Records().size(), 1u) << "no Navigator keeps the records";
    // The one tab has a newly generated id that matches no record, so the existing record is not
    // listed and is removed, and the tab creates none in its place.
    SVXMLNavigatorNode(*ReadSnippet("6", "<Navigator><Tabs><Tab id=\"" + SVUUID::Generate().ToString() +
                                             "\"/></Tabs></Navigator>"),
                       &Script())
        .ReadNode();
    EXPECT_TRUE(Records().empty()) << "a tab of no record is dropped, an unlisted record goes";
    std::string saved;
    RoundTrip([&](SVXML& tree) { SVXMLNavigatorNode(tree, &Script()).WriteNode(); }, &saved);
    // With no records left the element is still written, with an empty tab list.
    EXPECT_NE(saved.find("<Tabs />"), std::string::npos) << saved;
}

TEST_F(SVXMLNavigatorNodesTest, TheScenesTableInTheFormOfEachVersion) {
    struct Case {
        const char* what;
        const char* version;
        std::string fragment;
        bool read;
        // Expected records carry the nil id, because the ids given on reading cannot be known
        // beforehand.
        std::vector<SVTableSettings> records;
        // The columns kept for the key "NavDynScenes", whatever key the record has.
        SCTableColumnList perKeyColumns;
    };
    const SCTableColumnList all = sv::tables::SceneTableAllColumns();
    // In the first case only the exact repeat goes: the second "Page", of width 9, is dropped and
    // the first keeps width 7, while "PAGE" stays. In the second, the record gets the full list of
    // columns but the preferences of the key stay empty.
    const std::vector<Case> cases = {
        {"v4 columns differing in case are both kept", "4",
         "<CharacterNavigatorPreferences SortColumn=\"Page\" IsSortAscending=\"No\"><Column Width=\"7\">Page</Column>"
         "<Column Width=\"8\">PAGE</Column><Column Width=\"9\">Page</Column></CharacterNavigatorPreferences>",
         true,
         {{SVUUID::Nil(), "NavDynScenes", "Page", false, "Scenes", "", false, false,
           Columns({{"Page", 7, ""}, {"PAGE", 8, ""}})}},
         Columns({{"Page", 7, ""}, {"PAGE", 8, ""}})},
        {"v4 without columns: every scenes column, sorted by the first", "-1",
         "<CharacterNavigatorPreferences/>", true,
         {{SVUUID::Nil(), "NavDynScenes", "Order", true, "Scenes", "", false, false, all}}, {}},
        {"v5 without key or label reads as the scenes table", "5",
         "<SceneNavigatorPreferences><TableColumnSettings SortColumn=\"Time\"><Column Width=\"1\">Time</Column>"
         "</TableColumnSettings></SceneNavigatorPreferences>",
         true, {{SVUUID::Nil(), "NavDynScenes", "Time", true, "Scenes", "", false, false, Columns({{"Time", 1, ""}})}},
         Columns({{"Time", 1, ""}})},
        {"v6 reads tables of any key", "6",
         "<ScriptNavigatorPreferences><TableColumnSettings TableIdentifier=\"Elsewhere\" SortColumn=\"X\" Label=\"\">"
         "<Column Width=\"2\">X</Column></TableColumnSettings></ScriptNavigatorPreferences>",
         true, {{SVUUID::Nil(), "Elsewhere", "X", true, "", "", false, false, Columns({{"X", 2, ""}})}}, {}},
        {"v6 without the element makes nothing", "6", "<Other/>", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptBuilder fresh;
        auto xml = ReadSnippet(c.version, c.fragment);
        // The version number picks the form to read. -1 is handled like version 4, taking the same
        // element name.
        const auto node = sv::xml::navigator::ScenesNode::Create(*xml, fresh.Script(), std::stoi(c.version));
        EXPECT_EQ(node->Read(), c.read);
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
        std::vector<SVTableSettings> read;
        fresh.Script().VisitTableSettings([&](const SVTableSettings& record) {
            read.push_back(record);
            // Overwrites the id in the copy only, to match the expected records; the script's own
            // record is untouched.
            read.back().mID = SVUUID::Nil();
        });
        EXPECT_EQ(read, c.records);
        EXPECT_EQ(fresh.Script().GetTableColumns("NavDynScenes"), c.perKeyColumns);
    }
    // The defaults a version-5 file without the element gets: the tags table's columns.
    sv::xml::navigator::ScenesNode::Create(*ReadSnippet("5", ""), Script(), 5)->SetDefaults();
    // The script had no records before, so the single one comes from SetDefaults. It is labelled
    // "Scenes" even though its columns are those of the tags table.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].mColumns, sv::tables::TagsTableDefaultColumns());
    EXPECT_EQ(Records()[0].mLabel, "Scenes");
    EXPECT_EQ(Records()[0].mSortColumn, "Order");
}

// Reading and falling back are separate steps: Read reports whether columns were found, and the
// caller then decides to call SetDefaults.
TEST_F(SVXMLNavigatorNodesTest, TheOlderTagsSettings) {
    auto xml = ReadSnippet("5", "<TagsNavigatorPreferences SortColumn=\"Script\" IsSortAscending=\"No\"/>");
    SVXMLTagsNavigatorTabSettingsNode node(*xml, Script());
    EXPECT_FALSE(node.Read()) << "no Column: the loader takes the defaults";
    node.SetDefaults();
    // The element asked for "Script" in descending order; the defaults win over both attributes
    // once they are set.
    EXPECT_EQ(Script().GetTagsTableSortColumn(), "Order");
    EXPECT_TRUE(Script().IsTagsTableSortAscending());
    EXPECT_EQ(Script().GetTagsTableColumns(), sv::tables::TagsTableDefaultColumns());
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].mTableKey, "NavDynTags");
    EXPECT_EQ(Records()[0].mColumns, sv::tables::TagsTableDefaultColumns());

    ScriptBuilder other;
    // "Page" and "PAGE" both stay, unlike in the version-5 column settings, and the column without
    // text is skipped.
    auto columns = ReadSnippet("5", "<TagsNavigatorPreferences><Column Width=\"4\">Page</Column>"
                                    "<Column Width=\"5\">PAGE</Column><Column/></TagsNavigatorPreferences>");
    EXPECT_TRUE(SVXMLTagsNavigatorTabSettingsNode(*columns, other.Script()).Read());
    EXPECT_EQ(other.Script().GetTagsTableColumns(), Columns({{"Page", 4, ""}, {"PAGE", 5, ""}}))
        << "letter case counts here";
    std::vector<SVTableSettings> read;
    other.Script().VisitTableSettings([&](const SVTableSettings& record) { read.push_back(record); });
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].mSortColumn, "Page") << "an empty sort column takes the first column";
    std::string saved;
    // Although read from the older element, the settings are written as a "TableColumnSettings"
    // that names its key.
    RoundTrip([&](SVXML& tree) { SVXMLTagsNavigatorTabSettingsNode(tree, other.Script()).Write(); }, &saved);
    EXPECT_NE(saved.find("<TableColumnSettings TableIdentifier=\"NavDynTags\""), std::string::npos) << saved;
}

} // namespace
