/*
 * Turns a table's rows into CSV text and writes it to a file picked in a save panel. Export checks
 * that there are rows, a front document and a panel before it asks for a path, then BuildCSV makes
 * the whole text in memory and one atomic write stores it. Header and field texts come from
 * overridable methods, and both pass through QuoteField by default, which guards formulas before
 * it quotes. No state is kept between exports.
 */
#include "model/tables/SVDynamicTableExporter.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFileSpec.h"
#include "core/files/SVPathUtilities.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVDynamicTableRows.h"

#include <cctype>
#include <exception>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Why the file could not be written, in the system's words where it gave an error number.
std::string WriteFailure(const std::string& path, const std::exception& error)
{
    std::string reason = error.what();
    // A code of 0 carries no system reason, so the exception's own text stays.
    if (const auto* file = dynamic_cast<const SVFileException*>(&error); file && file->GetCode() != 0)
        reason = std::generic_category().message(file->GetCode());
    return "The file \"" + path + "\" could not be written: " + reason + ".";
}

// Compares characters directly because std::isdigit depends on the locale and is undefined for
// negative char values, which bytes of UTF-8 text can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

SVDynamicTableExporter::~SVDynamicTableExporter() = default;

std::string SVDynamicTableExporter::GetTableTitle(const SVDynamicTable& table) const { return table.GetKind(); }

std::string SVDynamicTableExporter::QuoteField(const SVDynamicTable&, const std::string& text) const
{
    // The guard must see the raw text, since after quoting the first character would be a quote.
    // The text =A"B becomes '=A"B and then "'=A""B".
    const std::string guarded = GuardFormula(text);
    std::string quoted;
    quoted.reserve(guarded.size() + 2);
    quoted += '"';
    for (const char c : guarded) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string SVDynamicTableExporter::QuoteHeader(const SVDynamicTable& table, const std::string& text) const
{
    return QuoteField(table, text);
}

// Scans once from left to right: sign, digits, point, digits, exponent. Each part only moves the
// position on, and the text counts as a number if the scan ends exactly at its end.
bool SVDynamicTableExporter::IsNumber(const std::string& text)
{
    std::size_t at = 0;
    const std::size_t size = text.size();
    if (at < size && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool digits = false;
    while (at < size && IsDigit(text[at])) {
        ++at;
        digits = true;
    }
    if (at < size && text[at] == '.') {
        ++at;
        while (at < size && IsDigit(text[at])) {
            ++at;
            digits = true;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "." and "+" fail.
    if (!digits)
        return false;
    if (at < size && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < size && (text[at] == '+' || text[at] == '-'))
            ++at;
        bool exponent = false;
        while (at < size && IsDigit(text[at])) {
            ++at;
            exponent = true;
        }
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are not numbers.
        if (!exponent)
            return false;
    }
    // Anything left over rejects the text: "1.2.3" stops at the second point, position 3 of 5.
    return at == size;
}

std::string SVDynamicTableExporter::GuardFormula(const std::string& text)
{
    if (text.empty())
        return text;
    const char first = text.front();
    const bool formula = first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
    // Signed numbers stay bare so that they remain numbers in a spreadsheet: "-12" is unchanged,
    // while "-12A" becomes "'-12A".
    if (!formula || IsNumber(text))
        return text;
    return "'" + text;
}

std::string SVDynamicTableExporter::ProposedFileName(const std::string& documentName, const std::string& tableName)
{
    return sv::fs::MakeSafeFileName(documentName + " " + tableName);
}

std::string SVDynamicTableExporter::GetHeaderText(const SVDynamicTable& table, const SVTableTypes::Column& column) const
{
    const SVDynamicTableDelegate* delegate = table.GetDelegate();
    return delegate ? delegate->GetColumnTitle(column.mName) : column.mName;
}

std::string SVDynamicTableExporter::GetFieldText(const SVDynamicTable&, const SVTableTypes::Row& row,
                                                 const SVTableTypes::Column& column) const
{
    return row.GetCellText(column.mName).GetText();
}

// Header and rows run over the same column list, so every line has the same number of fields; a
// row without a cell for a column still gives an empty quoted field there.
std::string SVDynamicTableExporter::BuildCSV(SVDynamicTable& table, const SVDynamicTableRows& rows) const
{
    const std::vector<SVTableTypes::Column> columns = table.GetColumns(false);
    std::string bytes = kByteOrderMark;
    bool first = true;
    for (const SVTableTypes::Column& column : columns) {
        if (!first)
            bytes += ',';
        first = false;
        bytes += QuoteHeader(table, GetHeaderText(table, column));
    }
    bytes += '\n';
    for (const SVDynamicTableRowEntry& entry : rows.GetEntries()) {
        first = true;
        for (const SVTableTypes::Column& column : columns) {
            if (!first)
                bytes += ',';
            first = false;
            bytes += QuoteField(table, GetFieldText(table, *entry.row, column));
        }
        bytes += '\n';
    }
    return bytes;
}

SVDynamicTableExportResult SVDynamicTableExporter::Export(SVDynamicTable& table, const SVDynamicTableRows& rows,
                                                          const std::string& title)
{
    // Checked first, so the writer is not asked for a file when there is nothing to put in it.
    if (rows.IsEmpty())
        return {false, kNoData};
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    // A missing display manager is answered like a missing document.
    const SVDocument* document = display ? display->GetFrontDocument() : nullptr;
    if (!document)
        return {false, kNoDocument};
    const std::string name = title.empty() ? GetTableTitle(table) : title;
    const std::string proposed = ProposedFileName(document->GetName(1), name);
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    const std::unique_ptr<SVGenericSaveAsDialog> panel =
        factory ? factory->NewGenericSaveAsDialog(proposed, kExtension) : nullptr;
    if (!panel)
        return {false, kNoSavePanel};
    panel->SetFileTypes(kFileTypes);
    // Canceling is a choice and not a failure, so the result is ok with its own message; an empty
    // path is treated the same way.
    if (!panel->Run())
        return {true, kCanceled};
    const std::string path = panel->GetFileSpec(kExtension).GetPath();
    if (path.empty())
        return {true, kCanceled};
    // The text is built inside the try as well, so a standard exception from either step comes
    // back as a failed result and does not leave Export.
    try {
        sv::WriteFileAtomically(path, BuildCSV(table, rows), 0644);
    } catch (const std::exception& error) {
        return {false, WriteFailure(path, error)};
    }
    return {true, kExported};
}
