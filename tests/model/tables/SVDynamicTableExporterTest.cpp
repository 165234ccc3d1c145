/*
 * Drives a CSV export from table to file and checks the bytes, the message and what the save panel
 * was asked. Each export test builds a table over a titled delegate, calls Export, and then reads
 * table.csv back from a temporary folder. The panel's script works both ways: its path and confirm
 * steer the export, while its proposed names, extensions and types record what the exporter asked
 * for. The front display's document supplies the first part of the proposed name, so it must be
 * set before Export. The last test calls the exporter's quoting and naming directly, without a
 * file.
 */
#include "model/tables/SVDynamicTableExporter.h"

#include "core/services/documents/SVPlatformDocument.h"
#include "model/tables/SceneTableFixture.h"
#include "model/tables/TableExportSupport.h"
#include "model/tables/TestTableDelegate.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tableexport::ReadBytes;
using tableexport::ReadRFC4180;
using tableexport::Records;

// A delegate whose column titles differ from their ids, as trait columns' do (their ids end in
// blanks); the plain exporter is its table's.
class TitledDelegate : public TestTableDelegate {
public:
    using TestTableDelegate::TestTableDelegate;
    TitledDelegate(std::vector<Source> sources, bool withExporter) : TestTableDelegate(std::move(sources))
    {
        // The exporter member is initialised before this body runs, so a real object is handed
        // over. Without this call the table answers "No export handler."
        if (withExporter)
            SetExporter(exporter);
    }
    // The title starts with an equals sign and ends in a blank, so one header cell shows three
    // things: titles are written instead of ids, headers are guarded like cells, and the trailing
    // blank survives.
    std::string GetColumnTitle(const std::string& id) const override { return id == "Note" ? "=Note " : id; }

    std::shared_ptr<SVDynamicTableExporter> exporter = std::make_shared<SVDynamicTableExporter>();
};

// A table of listed rows over the fixture's script, in a document named "Pilot.svx", exported
// through a scripted save panel into a temporary folder.
class TableExporterTest : public SceneTableFixture {
protected:
    TableExporterTest() : platform(std::make_unique<SVTestDocument>())
    {
        platform.name = "Pilot.svx";
        front->display->document = platform.GetDocument();
        // The path has no extension, yet the tests read table.csv: the extension is added on the
        // way to the file.
        panel.script.path = folder.File("table");
    }

    std::unique_ptr<TestDynamicTable> MakeListTable(std::vector<TestTableDelegate::Source> sources,
                                                    bool withExporter = true, const std::string& kind = "SN")
    {
        auto* made = new TitledDelegate(std::move(sources), withExporter);
        delegate = made;
        auto table = std::make_unique<TestDynamicTable>(kind, made);
        table->ApplyColumns();
        table->Update();
        return table;
    }
    // The file's records after its byte-order mark.
    Records Exported() const
    {
        const std::string bytes = ReadBytes(folder.File("table.csv"));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
        const std::optional<Records> records = ReadRFC4180(bytes.substr(3));
        EXPECT_TRUE(records.has_value());
        // Unreadable records become an empty list, so a caller that checks the size first never
        // indexes into nothing.
        return records.value_or(Records());
    }

    SVFakePlatformDocument platform;
    SVTempFolder folder;
    tableexport::ScopedSavePanel panel;
    TitledDelegate* delegate = nullptr;
};

TEST_F(TableExporterTest, WritesTheShownColumnsAndRowsWithTheByteOrderMarkQuotedAndOnLineFeeds)
{
    // The 7 and 8 given with the rows do not reach the file: the Order column holds the written
    // position, 1 and 2.
    const std::unique_ptr<TestDynamicTable> table =
        MakeListTable({{"k1", "He said \"go\"", "a, b\nc", 7}, {"k2", "", "tab\there", 8}});
    const SVDynamicTableExportResult result = table->Export(std::string());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.message, "Exported to CSV.");
    // The proposal: the document's name without its extension, a blank and the table's kind.
    EXPECT_EQ(panel.script.proposed, std::vector<std::string>{"Pilot SN"});
    EXPECT_EQ(panel.script.extensions, std::vector<std::string>{"csv"});
    EXPECT_EQ(panel.script.types, std::vector<std::string>{"Comma Separated Values (*.csv)|*.csv|"});

    const std::string bytes = ReadBytes(folder.File("table.csv"));
    ASSERT_GE(bytes.size(), 3u);
    // The cast matters where char is signed: there the byte 239 would compare as -17.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 239);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 187);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 191);
    // Every field quoted, inner quotes doubled, the header from the columns' titles; line feeds
    // end the records and the one inside a cell stays there.
    EXPECT_EQ(bytes.substr(3), "\"Order\",\"Title\",\"'=Note \"\n"
                               "\"1\",\"He said \"\"go\"\"\",\"a, b\nc\"\n"
                               "\"2\",\"\",\"tab\there\"\n");
    EXPECT_EQ(Exported(), (Records{{"Order", "Title", "'=Note "}, {"1", "He said \"go\"", "a, b\nc"},
                                   {"2", "", "tab\there"}}));
}

TEST_F(TableExporterTest, ADescendingViewStillWritesTheStoredAscendingOrder)
{
    // Stored as Beta, Alpha, Gamma, so neither the source order nor the descending view matches
    // the expected Alpha, Beta, Gamma. The export keeps the sort column and drops only the
    // direction.
    const std::unique_ptr<TestDynamicTable> table = MakeListTable({{"k1", "Beta", "", 1}, {"k2", "Alpha", "", 2},
                                                                    {"k3", "Gamma", "", 3}});
    table->SetSort("Title", false);
    ASSERT_EQ(table->Column("Title"), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
    // A name passed in takes the place of the table's kind in the proposal.
    ASSERT_TRUE(table->Export("Notes").ok);
    EXPECT_EQ(panel.script.proposed, std::vector<std::string>{"Pilot Notes"});
    const Records records = Exported();
    // One header and three rows; the assertion stops the test before the indexing below could run
    // past the end.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1][1], "Alpha");
    EXPECT_EQ(records[2][1], "Beta");
    EXPECT_EQ(records[3][1], "Gamma");
}

TEST_F(TableExporterTest, WhatCannotBeExportedIsSaidAndWritesNothing)
{
    {
        const std::unique_ptr<TestDynamicTable> table = MakeListTable({{"k1", "One", "", 1}}, false);
        const SVDynamicTableExportResult result = table->Export(std::string());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "No export handler.");
    }
    {
        // Columns but no rows.
        const std::unique_ptr<TestDynamicTable> table = MakeListTable({});
        const SVDynamicTableExportResult result = table->Export(std::string());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "No data to export.");
    }
    const std::unique_ptr<TestDynamicTable> table = MakeListTable({{"k1", "One", "", 1}});
    panel.script.confirm = false;
    SVDynamicTableExportResult result = table->Export(std::string());
    // Cancelling counts as success with its own message, unlike the refusals around it.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.message, "Canceled export to CSV");
    // The panel would still cancel, so the different message shows that the missing document is
    // noticed before the panel is asked.
    front->display->document = nullptr;
    result = table->Export(std::string());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "No document.");
    EXPECT_TRUE(SVFolderEntryNames(folder.GetPath()).empty());
    // Of the four exports only the cancelled one got as far as the panel.
    EXPECT_EQ(panel.script.proposed.size(), 1u);
}

TEST_F(TableExporterTest, AFileThatCannotBeWrittenAnswersTheReasonAndKeepsTheOldFile)
{
    const std::unique_ptr<TestDynamicTable> table = MakeListTable({{"k1", "One", "", 1}});
    const std::string target = folder.File("table.csv");
    tableexport::WriteBytes(target, "old bytes");
    // This blocks creating or renaming entries in the folder but leaves the mode of table.csv
    // itself alone.
    ASSERT_EQ(chmod(folder.GetPath().c_str(), 0555), 0);
    // The superuser writes into any folder: a limit on file sizes makes the write fail instead.
    const bool privileged = access(folder.GetPath().c_str(), W_OK) == 0;
    rlimit saved{};
    void (*savedHandler)(int) = SIG_DFL;
    if (privileged) {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default this signal ends the process; ignored, it lets the oversized write fail with
        // an error that the exporter can report.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Four bytes hold the byte-order mark and one more, so the first record cannot fit. The
        // hard limit is kept so that the soft one can be raised again.
        const rlimit tiny{4, saved.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    }
    const SVDynamicTableExportResult result = table->Export(std::string());
    // The limit holds for the whole process, so it is lifted before any expectation can write
    // output of its own.
    if (privileged) {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    // The folder must be writable again before its contents can be removed.
    chmod(folder.GetPath().c_str(), 0755);
    EXPECT_FALSE(result.ok);
    // Only the start is compared, because the reason differs between a denied folder and a size
    // limit.
    EXPECT_EQ(result.message.rfind("The file \"" + target + "\" could not be written: ", 0), 0u) << result.message;
    EXPECT_EQ(result.message.back(), '.');
    EXPECT_EQ(ReadBytes(target), "old bytes");
    // A failed export leaves no partial or temporary file beside the old one.
    EXPECT_EQ(SVFolderEntryNames(folder.GetPath()), std::vector<std::string>{"table.csv"});
}

TEST_F(TableExporterTest, FormulasAreGuardedInsideTheQuotesButNumbersAreNot)
{
    struct Case {
        std::string text;
        std::string field;
    };
    // A leading =, +, -, @, tab or carriage return gets an apostrophe unless the whole text is a
    // number: -12 stays bare, while -12A and a lone - are guarded. The apostrophe goes inside the
    // quotes, and inner quotes are still doubled. In x=1 the sign is not first, so nothing is
    // added.
    const std::vector<Case> cases = {
        {"=SUM(A1:A3)", "\"'=SUM(A1:A3)\""}, {"+1 555", "\"'+1 555\""},   {"-", "\"'-\""},
        {"@cmd", "\"'@cmd\""},               {"\tx", "\"'\tx\""},         {"\rx", "\"'\rx\""},
        {"-12", "\"-12\""},                  {"+3.5e2", "\"+3.5e2\""},    {"-0.125", "\"-0.125\""},
        {"12A", "\"12A\""},                  {"-12A", "\"'-12A\""},       {"=\"q\"", "\"'=\"\"q\"\"\""},
        {"a\"b", "\"a\"\"b\""},              {"", "\"\""},                {"x=1", "\"x=1\""},
    };
    const std::unique_ptr<TestDynamicTable> table = MakeListTable({});
    const SVDynamicTableExporter exporter;
    for (const Case& c : cases) {
        EXPECT_EQ(exporter.QuoteField(*table, c.text), c.field) << c.text;
        EXPECT_EQ(exporter.QuoteHeader(*table, c.text), c.field) << c.text;
    }
    // The proposed name comes from document text: no folder separators or control characters.
    EXPECT_EQ(SVDynamicTableExporter::ProposedFileName("../a/b\x01", "Scenes"), ".._a_b_ Scenes");
}

} // namespace
