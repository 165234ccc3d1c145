#pragma once

#include "core/services/tables/SVTableTypes.h"

#include <string>

class SVDynamicTable;
class SVDynamicTableRows;

// What an export of a table answers: whether it went as the writer wanted (a cancelled save panel
// counts as such) and the message that says what happened.
struct SVDynamicTableExportResult {
    bool ok = false;
    std::string message;
};

// Writes a navigator table to a comma-separated file that the writer chooses: the UTF-8
// byte-order mark, a header line of the shown columns' titles, then one line per row in the
// row set's stored order (ascending under the table's sort, whichever way the view shows it).
// Every field is quoted with inner quotes doubled, lines end with a line feed alone. A field
// that a spreadsheet would take for a formula (it starts with "=", "+", "-", "@", a tab or a
// carriage return, and is not wholly a number) gets a "'" in front, inside the quotes. The file
// is replaced all at once, so a failed write keeps the old one.
//
// The delegate of each kind of table holds its exporter; a kind that wants another default name
// or other cell texts overrides GetTableTitle or the field and header texts. Main thread only.
class SVDynamicTableExporter {
public:
    static constexpr char kNoExportHandler[] = "No export handler.";
    static constexpr char kNoData[] = "No data to export.";
    static constexpr char kNoDocument[] = "No document.";
    static constexpr char kCanceled[] = "Canceled export to CSV";
    static constexpr char kExported[] = "Exported to CSV.";
    static constexpr char kNoSavePanel[] = "No save panel.";
    static constexpr char kExtension[] = "csv";
    static constexpr char kFileTypes[] = "Comma Separated Values (*.csv)|*.csv|";
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

    SVDynamicTableExporter() = default;
    virtual ~SVDynamicTableExporter();
    SVDynamicTableExporter(const SVDynamicTableExporter&) = delete;
    SVDynamicTableExporter& operator=(const SVDynamicTableExporter&) = delete;

    // The name the proposed file ends with when the caller gives none: the table's kind code.
    virtual std::string GetTableTitle(const SVDynamicTable& table) const;
    // The text quoted as one field: inner double quotes doubled, a formula guarded, then wrapped
    // in double quotes (an empty text gives two of them).
    virtual std::string QuoteField(const SVDynamicTable& table, const std::string& text) const;
    // A header field, quoted as every other field.
    virtual std::string QuoteHeader(const SVDynamicTable& table, const std::string& text) const;
    // Asks for the file (the front document's name, a blank and the title, or GetTableTitle when
    // the title is empty, made safe as a file name) and writes the rows there. Answers false with
    // a message without rows, without a front document or when the file cannot be written (the
    // system's reason; the old file stays); true when written or when the writer cancelled.
    virtual SVDynamicTableExportResult Export(SVDynamicTable& table, const SVDynamicTableRows& rows,
                                              const std::string& title);

    // The whole file's bytes for the rows under the table's shown columns.
    std::string BuildCSV(SVDynamicTable& table, const SVDynamicTableRows& rows) const;
    // The proposed file name for the document name and the table name.
    static std::string ProposedFileName(const std::string& documentName, const std::string& tableName);
    // The text with "'" in front when a spreadsheet would read it as a formula.
    static std::string GuardFormula(const std::string& text);
    // Whether the whole text reads as a decimal number: a sign, digits with at most one point,
    // and an exponent ("-12", "1.250", "+3e2"; not "12A", "-", ".").
    static bool IsNumber(const std::string& text);

protected:
    // The header of a shown column: the delegate's title for its id.
    virtual std::string GetHeaderText(const SVDynamicTable& table, const SVTableTypes::Column& column) const;
    // The text of the row's cell for the column (empty when the row has none), as plain text.
    virtual std::string GetFieldText(const SVDynamicTable& table, const SVTableTypes::Row& row,
                                     const SVTableTypes::Column& column) const;
};
