#pragma once

#include "ui/tags/SCTagStyledString.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class SVTagDisplayMgr;

// The owner of a tagging view (the tag-edit popover, the scene dialog of the tags pane): its
// category table (row 0 "All"), its definition table, its tag field and OK button, and the tag
// display they show.
class SCTaggingDelegate {
public:
    SCTaggingDelegate() = default;
    SCTaggingDelegate(const SCTaggingDelegate&) = delete;
    SCTaggingDelegate& operator=(const SCTaggingDelegate&) = delete;
    virtual ~SCTaggingDelegate() = default;

    // -1 deselects all; a row below -1 does nothing; else selects exactly the row and shows it.
    virtual void SelectRow(int row, QTableWidget* table) = 0;
    virtual void UpdateControls() = 0;
    virtual QLineEdit* GetTagLabelField() const = 0;
    virtual QTableWidget* GetCatTable() const = 0;
    virtual QTableWidget* GetExistingDefsTable() const = 0;
    virtual QPushButton* GetOkBtn() const = 0;
    virtual SVTagDisplayMgr* GetTagDispMgr() const = 0;
};

// The shared logic of a category table and a definition table: their rows from the current tag
// lists (the categories in display order after "All"; the definitions of the selected category,
// all of them under "All"), and keeping the category and definition choices in step. It reads
// the tag display on every call and keeps nothing but its owner.
class SCTaggingViewController {
public:
    struct Cell {
        SCTagStyledString text;
        bool linked = false; // shows the link image
        QString toolTip;
    };

    explicit SCTaggingViewController(SCTaggingDelegate& owner) : mOwner(owner) {}

    int NumberOfRows(const QTableWidget* table) const;
    // What the cell of the row shows; none without a tag display or the row's definition, and
    // an empty cell for a category that went or a table of another owner.
    std::optional<Cell> CellFor(const QTableWidget* table, int row) const;
    // Fills the table's rows (its signals held) and keeps no selection.
    void ReloadTable(QTableWidget* table) const;
    // A choice in the category table narrows the definitions; a choice in the definition table
    // fills the tag field and, under "All", moves the category table to the definition's category.
    void TableSelectionDidChange(QTableWidget* table);
    void ControlTextDidChange() { mOwner.UpdateControls(); }

    // The selected row of a table, -1 without one.
    static int SelectedRow(const QTableWidget* table);

private:
    SCTaggingDelegate& mOwner;
};
