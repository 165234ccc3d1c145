/*
 * Backs dynamic-table tests with rows held in a plain vector, so a test can change data and
 * switches between calls and read back what the table asked for. Rows are built from that vector
 * on each GetRow, so a title that ApplyCellEdit writes into it shows in the next row built.
 * Nothing here resets the counters or the recorded lists, so a test compares them around a step or
 * clears them itself.
 */
#pragma once

#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableDelegate.h"

#include <string>
#include <vector>

// A delegate over rows a test lists: each with a key, an "Order", a "Title" and a "Note". It
// sorts by the column's text, breaking ties on "Order" unless told not to; it can filter rows
// itself (on "Title"), and it records the edits it is handed, accepting them all.
class TestTableDelegate : public SVDynamicTableDelegate {
public:
    struct Source {
        std::string key;
        std::string title;
        std::string note;
        int uniqueId = 0;
    };

    explicit TestTableDelegate(std::vector<Source> sources) : rows(std::move(sources)) {}

    // Reads `stored`, while ColumnsChanged writes `saved`, so a layout the table saves is not
    // loaded back unless the test copies it over.
    std::vector<SVTableTypes::Column> GetStoredColumns(SVDynamicTable&, SVScript*) override { return stored; }
    void ColumnsChanged(SVDynamicTable&, SVScript*, const std::vector<SVTableTypes::Column>& columns) override
    {
        saved = columns;
    }
    std::vector<SVTableTypes::Column> GetAvailableColumns(SVDynamicTable&) override { return Defaults(); }
    std::vector<SVTableTypes::Column> GetColumnMenuColumns(SVDynamicTable&) override
    {
        std::vector<SVTableTypes::Column> menu = Defaults();
        // The separator goes after the first default column, giving Order, separator, Title, Note.
        menu.insert(menu.begin() + 1, MakeColumn(kSeparatorName, 0));
        return menu;
    }
    std::vector<SVTableTypes::Column> GetDefaultColumns(SVScript*) override { return Defaults(); }
    bool IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b, const std::string& column) override
    {
        const std::string& textA = a.GetCellText(column).GetText();
        const std::string& textB = b.GetCellText(column).GetText();
        // Equal texts fall to the tie break, which compares Order as numbers: 10 is greater than
        // 2. Sorting on Order itself stays textual, where "10" is less than "2".
        if (textA != textB || !tieBreak || column == kOrderColumn)
            return textA > textB;
        return std::stoi(a.GetCellText(kOrderColumn).GetText()) > std::stoi(b.GetCellText(kOrderColumn).GetText());
    }
    int GetRowCount(SVScript*) override { return static_cast<int>(rows.size()); }
    SVTableTypes::Row GetRow(int index, SVScript*, SVDynamicTable& table, bool) override
    {
        // Counted before the filter check, so refused rows count as built too.
        ++built;
        const Source& source = rows[static_cast<std::size_t>(index)];
        SVTableTypes::Row row;
        // A refused row goes back with neither identifier nor cells.
        if (!table.GetFilter().empty() && !MatchesAllWords(table.GetFilter(), source.title))
            return row;
        row.SetIdentifier(source.key);
        const auto add = [&](const char* id, const std::string& text) {
            row.emplace(id, SVTableTypes::Cell(id, text, -1.0f));
        };
        // The one-based position in `rows`: index 0 gives "1".
        add(kOrderColumn, std::to_string(index + 1));
        add("Title", source.title);
        add("Note", source.note);
        add(kUniqueIdColumn, std::to_string(source.uniqueId));
        return row;
    }
    bool ApplyCellEdit(SVDynamicTable&, SVScript*, const SVTableTypes::Cell& cell) override
    {
        edits.push_back(cell);
        // Title is the only column written back, and it is written whatever acceptEdits says; that
        // switch sets just the return value.
        for (Source& source : rows)
            if (source.key == cell.mRowIdentifier && cell.mColumnIdentifier == "Title")
                source.title = cell.mText.GetText();
        return acceptEdits;
    }
    bool FiltersRows(SVScript*) override { return filtersItself; }
    SVDynamicTableRows GetFilteredRows(SVDynamicTable& table, SVScript* script) override
    {
        ++filteredCalls;
        return BuildRows(table, script);
    }
    void CellClicked(SVDynamicTable&, const SVTableTypes::Row& row, const SVTableTypes::Column& column) override
    {
        clicks.push_back(row.GetIdentifier() + "/" + column.mName);
    }

    std::vector<SVTableTypes::Column> Defaults()
    {
        return {MakeColumn(kOrderColumn, 0), MakeColumn("Title", 0), MakeColumn("Note", 0)};
    }

    std::vector<Source> rows;
    std::vector<SVTableTypes::Column> stored;
    std::vector<SVTableTypes::Column> saved;
    std::vector<SVTableTypes::Cell> edits;
    std::vector<std::string> clicks;
    bool tieBreak = true;
    bool filtersItself = false;
    bool acceptEdits = true;
    int built = 0;
    int filteredCalls = 0;
};
