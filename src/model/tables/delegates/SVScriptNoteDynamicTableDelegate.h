#pragma once

#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVDynamicTableDelegatePrefs.h"

#include <memory>
#include <string>
#include <vector>

class SVScriptNote;
class SVScriptNoteMgr;

namespace sv::tables {
class SVFilterWords;
}

// The delegate of the navigator's script-notes table: one row per note of the front script (keyed
// by the note's ID), with its order number, page, scene number, title, body, colour, type, dates
// and last writer. Rows are compared by the chosen column with ties broken by order number and
// then ID, dates as dates (a note without a date first). Title, type, body and colour edits go
// back into the note as the current writer, through the note's own undoable edits; rows are
// inserted and deleted through the script's note manager. A read-only script takes no edit.
//
// Built rows are kept in a process-wide cache apart for each script and delegate, by note ID,
// each with the note's modification time and numbering it was built from: a refilter takes them
// from there as long as every note has a current one, and a rebuilt row replaces its cached row.
// Main thread only.
class SVScriptNoteDynamicTableDelegate : public SVDynamicTableDelegate {
public:
    static constexpr char kDateCreated[] = "Date Created";
    static constexpr char kDateModified[] = "Date Modified";
    static constexpr char kNote[] = "Note";
    static constexpr char kPage[] = "Page";
    static constexpr char kSceneNumber[] = "Scene #";
    static constexpr char kTitle[] = "Title";
    static constexpr char kType[] = "Type";
    static constexpr char kWriter[] = "Writer";
    // The cells that hold the two times in their stored form, for sorting and filtering.
    static constexpr char kDateData[] = "Date Data";
    static constexpr char kModifiedDateData[] = "Modified Date Data";
    // The code with which the table announces a note about to be inserted (its undo hint).
    static constexpr int kWillInsertNoteCode = 1033;

    // The document-kept sort: the table's record, and the script's "NavDynScriptNotes" settings.
    class DynamicTablePrefs : public SVDynamicTableDelegateXMLPrefs {
    public:
        void SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending) override;
        std::string GetStoredSortColumn(SVDynamicTable& table, SVScript* script) override;
        bool GetStoredSortAscending(SVDynamicTable& table, SVScript* script) override;
    };

    SVScriptNoteDynamicTableDelegate();
    ~SVScriptNoteDynamicTableDelegate() override;

    // ---- columns ----
    // "Script Note Data Updated", "Select ScriptNote", "Did Show ScriptNote Dialog", "All Script
    // Note Data Updated", "Will Insert Script Note".
    std::vector<std::string> GetObservedNotifications() const override;
    int GetPresetColumnWidth(const std::string& id) const override;
    int GetColumnAlignment(const std::string& id) const override;
    int GetColumnKind(const std::string& id) const override;
    std::vector<SVTableTypes::Column> GetStoredColumns(SVDynamicTable& table, SVScript* script) override;
    void ColumnsChanged(SVDynamicTable& table, SVScript* script,
                        const std::vector<SVTableTypes::Column>& columns) override;
    // The ten columns: "Order", "Color", then the others alphabetically.
    std::vector<SVTableTypes::Column> GetAvailableColumns(SVDynamicTable& table) override;
    std::vector<SVTableTypes::Column> GetColumnMenuColumns(SVDynamicTable& table) override;
    // "Order", "Page", "Title", "Note", "Color", "Type".
    std::vector<SVTableTypes::Column> GetDefaultColumns(SVScript* script) override;
    // For "Type" the script's note type names in their order; the base's for the others.
    std::vector<SVAttributedString> GetCellChoices(SVScript* script, const std::string& id) override;

    // ---- rows ----
    void InvalidateCache() override;
    // Whether the cache holds a current row for every note of the script (and there is one).
    bool FiltersRows(SVScript* script) override;
    SVDynamicTableRows GetFilteredRows(SVDynamicTable& table, SVScript* script) override;
    int GetRowCount(SVScript* script) override;
    // The row of the note at the index in ID order; empty out of range or when the table's
    // filter leaves it out. Display rows are taken from and kept in the cache.
    SVTableTypes::Row GetRow(int index, SVScript* script, SVDynamicTable& table, bool forExport) override;
    SVDynamicTableRows::RowPtr GetSharedRow(int index, SVScript* script, SVDynamicTable& table) override;
    bool IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b, const std::string& column) override;
    // IsRowGreater's order with each row's keys read (and dates parsed) once.
    void SortRows(SVDynamicTableRows& rows, const std::string& column) override;
    // "Script Note Data Updated" (info: the note ID): the note's row built again and put in its
    // place; its stored index, -1 when the rows cannot take it, -3 when the table shows no row of
    // the note.
    int UpdateRowsForNotification(const std::string& name, SVDynamicTableRows& rows, const std::string& info,
                                  SVScript* script, SVDynamicTable& table) override;
    // The note's title, type ("None" clears it), body or colour (a colour text that does not
    // parse is refused), as the current writer; whether the note changed.
    bool ApplyCellEdit(SVDynamicTable& table, SVScript* script, const SVTableTypes::Cell& cell) override;
    // Double click: "Navigate ScriptNote"; click: "Select ScriptNote", each with the row's note.
    void CellDoubleClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                           const SVTableTypes::Column& column) override;
    void CellClicked(SVDynamicTable& table, const SVTableTypes::Row& row, const SVTableTypes::Column& column) override;
    // The row of the note of "Select ScriptNote", or of the note of the current note dialog;
    // else the selected row; -2 to leave the selection.
    int GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                           SVScriptPaneInterface* pane) override;
    // Code 1033: hands the selected row's note ID (-1 none) to the insertion's undo step.
    void WillInsertScriptNote(SVDynamicTable& table, SVScript* script, int code) override;
    // Row -1 only: a new note at the script's selection; its row is edited in "Note", else in
    // "Title", else selected. The row and the column edited ({-1, -1} when nothing was done).
    std::pair<int, int> InsertNewRow(SVDynamicTable& table, int row) override;
    // Deletes the note of the row (first: a display row; last: non-zero to move backwards) and
    // selects the row to show next, which it answers; -1 when nothing was deleted.
    int DeleteRows(SVDynamicTable& table, int first, int last) override;

    // Whether the note passes the filter words on the texts of the table's shown columns.
    bool MatchesFilter(const std::vector<std::string>& words, int flag, const SVScriptNote& note,
                       SVDynamicTable& table);
    // The note's row with every cell, unfiltered.
    static SVTableTypes::Row BuildRow(const SVScriptNote& note);

private:
    // The text the filter words are matched against: the shown columns' filter texts of the row,
    // each followed by 0x1B.
    std::string FilterText(const SVTableTypes::Row& row, SVDynamicTable& table) const;
    bool PassesFilter(const SVTableTypes::Row& row, SVDynamicTable& table);
    // The cached row of the note when it is still current, else a new one, cached.
    SVDynamicTableRows::RowPtr CurrentRow(const SVScript& script, const SVScriptNote& note);
    void ForgetCachedRow(const SVScript& script, int id);

    std::shared_ptr<SVDynamicTableExporter> mExporter;
    std::vector<std::string> mMatcherWords;
    std::unique_ptr<sv::tables::SVFilterWords> mMatcher;
};
