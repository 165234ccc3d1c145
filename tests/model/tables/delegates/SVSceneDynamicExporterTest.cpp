/*
 * Exports the scene table to a real CSV file in a temporary folder and reads it back to compare
 * with the rows on view. The fixture points the save panel at that file and gives the document its
 * name, the tests build a table and call its export, and a strict reader then splits the bytes
 * into records. Tables must be built after the script has been changed, since their rows are taken
 * from it.
 */
#include "model/tables/delegates/SVSceneDynamicExporter.h"

#include "model/script/lengths/SVScriptLengths.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/SceneTableFixture.h"
#include "model/tables/TableExportSupport.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Delegate = SVSceneDynamicTableDelegate;
using Strings = std::vector<std::string>;
using tableexport::Records;

class SceneExportTest : public SceneTableFixture {
protected:
    SceneExportTest() : platform(std::make_unique<SVTestDocument>())
    {
        // The proposed file name starts with this name less its extension: "Pilot.svx" and
        // "Scenes" give "Pilot Scenes".
        platform.name = "Pilot.svx";
        front->display->document = platform.GetDocument();
        panel.script.path = folder.File("scenes.csv");
    }
    // The table with its default columns and the character column ANNA; ANNA does not speak in
    // the hall.
    std::unique_ptr<TestDynamicTable> MakeCastTable()
    {
        InstallPicker().answers = {"anna"};
        std::unique_ptr<TestDynamicTable> table = MakeTable();
        table->ToggleColumn(*table->BuildColumnMenu(0).front(), 0);
        // Row 3 is the hall, because the act has row 1 to itself.
        EXPECT_TRUE(table->SetCellNumber(3, "ANNA", Delegate::kNonSpeaking));
        return table;
    }
    Records Exported() const
    {
        // The three leading bytes are the UTF-8 byte order mark, cut off before parsing. The
        // minimum keeps substr from throwing on a file shorter than that, and a failed parse
        // yields no records, so the callers' size checks stop the test.
        const std::string bytes = tableexport::ReadBytes(folder.File("scenes.csv"));
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        return tableexport::ReadRFC4180(bytes.substr(std::min<std::size_t>(3, bytes.size()))).value_or(Records());
    }

    SVFakePlatformDocument platform;
    SVTempFolder folder;
    tableexport::ScopedSavePanel panel;
};

TEST_F(SceneExportTest, TheFileReadsBackToTheShownCellsInExportForm)
{
    // The leading "=" makes the export put an apostrophe before the text, and the quotes inside
    // test the CSV quoting on the way back.
    Script().GetScene(0).SetTitle("=HYPERLINK(\"x\")");
    const std::unique_ptr<TestDynamicTable> table = MakeCastTable();
    const SVDynamicTableExportResult result = table->Export(std::string());
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(panel.script.proposed, Strings{"Pilot Scenes"});

    const Records records = Exported();
    const std::vector<SVTableTypes::Column> columns = table->GetColumns(false);
    // One record more than the rows, for the header. This must be an ASSERT because the loop below
    // indexes the records by row.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(table->GetRowCountShown() + 1));
    Strings header;
    for (const SVTableTypes::Column& column : columns)
        header.push_back(column.mName);
    EXPECT_EQ(records[0], header);
    for (int row = 0; row < table->GetRowCountShown(); ++row) {
        const Strings& fields = records[static_cast<std::size_t>(row + 1)];
        ASSERT_EQ(fields.size(), columns.size());
        for (std::size_t at = 0; at < columns.size(); ++at) {
            const std::string& id = columns[at].mName;
            const std::string shown = table->GetRowRef(row).GetCellText(id).GetText();
            if (id == Delegate::kLength)
                // Decimal pages, never the eighths the view shows.
                EXPECT_EQ(fields[at], Delegate::FormatExportLength(SVScriptUtils::ParseEighths(shown))) << row;
            else if (id == "ANNA")
                EXPECT_EQ(fields[at], (Strings{"Speaking", "", "", "Non-Speaking"})[static_cast<std::size_t>(row)]);
            else if (id == Delegate::kTitle && row == 0)
                EXPECT_EQ(fields[at], "'" + shown);
            else
                EXPECT_EQ(fields[at], shown) << row << " " << id;
        }
    }
    // The export built its rows apart: the view's rows stay in display form.
    table->Update();
    // Speaking is a number in the view and a word in the file; a length with a decimal point here
    // would mean export text had leaked into the view.
    EXPECT_EQ(table->GetRowRef(0).GetCellValue("ANNA"), Delegate::kSpeaking);
    EXPECT_EQ(table->GetRowRef(0).GetCellText(Delegate::kLength).GetText().find('.'), std::string::npos);
}

TEST_F(SceneExportTest, TheFilterAndTheSortOfTheViewHold)
{
    const std::unique_ptr<TestDynamicTable> table = MakeTable();
    table->SetSort(Delegate::kOrderColumn, false);
    // "int" keeps the kitchen and the hall, "Order" 1 and 4, so the file has a header and two
    // records.
    table->SetFilter({sv::tables::EscapeFilterText("int")});
    table->Update();
    ASSERT_TRUE(table->Export("Scene List").ok);
    EXPECT_EQ(panel.script.proposed, Strings{"Pilot Scene List"});
    const Records records = Exported();
    ASSERT_EQ(records.size(), 3u);
    // Stored (ascending) order, though the view shows the rows the other way round.
    EXPECT_EQ(records[1][0], "1");
    EXPECT_EQ(records[2][0], "4");
    table->SetFilter({sv::tables::EscapeFilterText("nowhere")});
    table->Update();
    EXPECT_EQ(table->Export(std::string()).message, "No data to export.");
}

TEST(SceneExportLength, PagesRoundUpToTheNextEighthWithoutTheProcessLocale)
{
    // Lengths go up to whole eighths: 1.2 pages are 9.6 eighths, so 10, or 1.250; 0.13 is 1.04
    // eighths, so 2, or 0.250. An excess as tiny as that of 1.0000001 is dropped, and negative
    // lengths become zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0.000"},   {1.0, "1.000"},   {1.0000001, "1.000"}, {1.2, "1.250"},    {0.1, "0.125"},
        {0.125, "0.125"}, {2.99, "3.000"},  {12.5, "12.500"},     {0.13, "0.250"}, {-0.5, "0.000"},
    };
    for (const auto& [pages, text] : cases)
        EXPECT_EQ(Delegate::FormatExportLength(pages), text) << pages;
}

} // namespace
