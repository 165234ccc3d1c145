#pragma once

#include "core/services/tables/SVTableTypes.h"
#include "ui/tables/SCDynamicItem.h"
#include "ui/tables/SCDynamicTableImages.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>

#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

class SCDynamicTable;
class SVAttributedString;

// The Qt model of one navigator table view: a flat list of the table model's rows (no tree, no
// proxy: the model sorts and filters) and the columns the view shows. Cells are read through the
// table model's row reference, never copied. The number of rows is the number of item slots the
// model last set (SetNumberOfRows, a reset); a reloaded row is a change of its cells. While a cell
// editor is open the row count holds, so that the editor stays, and the count the model set is
// taken once the editor closes. Edits are written back by the key of their row, so a rebuild
// never lets an edit land on another row. Main thread only.
class SCDynamicController : public QAbstractTableModel {
    Q_OBJECT
public:
    // The roles beyond Qt's that the view and its cell delegate read.
    enum Role : int {
        kColumnIdRole = Qt::UserRole + 1, // the column's identifier (QString)
        kKindRole,                        // the column's kind, 0 to 8 (int)
        kRowKeyRole,                      // the key of the row shown there now (QString)
        kNumberRole,                      // the cell's number (double; -1 when none)
        kIndentRole,                      // the cell's indent level (int)
        kEditingRole,                     // whether the row's item is editing (bool)
    };
    // A column the view shows, in view order.
    struct Column {
        std::string id;
        int kind = 0;
        int alignment = 0;
    };

    SCDynamicController(SCDynamicTable& table, QObject* parent = nullptr);
    ~SCDynamicController() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of the default cell editor (text for kinds 0, 4 and 8, a check state for kind 2),
    // written by the key of the open editor's row, else of the row shown at the index.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    // The drag data of the rows of the indexes (their keys and the view's token); null when no
    // index names a row.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

    // ---- rows ----
    // Drops every item and leaves count empty slots (a reset); held while an editor is open.
    void SetNumberOfRows(int count);
    // The row's cells changed; rows outside the slots are ignored.
    void ReloadRow(int row);
    // Every cell may have changed (the row count stays).
    void ReloadAll();
    // The item of the slot, made on first use; null outside the slots or the model's rows.
    std::shared_ptr<SCDynamicItem> ItemAt(int row);
    // The key of the model's row shown at the row now; empty outside the rows.
    std::string KeyAt(int row) const;
    // The view row showing the key now; -1 when no row has it.
    int RowOfKey(const std::string& key) const;
    // The model's cell without a copy; null outside the rows or when the row has no such cell.
    const SVTableTypes::Cell* CellAt(int row, const std::string& columnId) const;
    // Whether the row is one of the model's rows now.
    bool IsModelRow(int row) const;

    // ---- columns ----
    const std::vector<Column>& GetColumns() const { return mColumns; }
    // The view index of the column; -1 when none.
    int FindColumn(const std::string& id) const;
    // The column at the index; null out of range.
    const Column* ColumnAt(int index) const;
    const std::string& ColumnIdAt(int index) const;
    void AppendColumn(Column column);
    void MoveColumnToEnd(int index);
    void RemoveColumnAt(int index);
    void RenameColumnAt(int index, const std::string& id);
    void RemoveAllColumns();
    // Whether the column of the kind starts an editor (0, 4 and 8).
    static bool IsEditableKind(int kind);

    // ---- cell editing ----
    // An editor opened on the cell: its item is marked editing and its key kept until EndEdit.
    void BeginEdit(int row, int column);
    // The editor closed: the item stops editing and a row count held back is taken.
    void EndEdit();
    bool HasOpenEdit() const { return static_cast<bool>(mEditedItem); }
    // The item of the open editor (the row it started on); null when none is open.
    const std::shared_ptr<SCDynamicItem>& GetEditedItem() const { return mEditedItem; }
    const std::string& GetEditedColumnId() const { return mEditedColumnId; }
    // The row that shows the open editor's key now; -1 when none is open or its row is gone.
    int GetEditedRow() const;
    // Writes an edit into the row of the key, by the column's kind: text for 0 and 8 (and 4 when
    // it differs), a choice's index for 3 and 7 (nothing when it is the current choice or out of
    // range), a number for 2, a toggle for 1 (never for the speaking icon, 9). False when the
    // key's row is gone, the column is not shown or the model refused it.
    bool CommitText(const std::string& key, const std::string& columnId, const SVAttributedString& text);
    bool CommitChoice(const std::string& key, const std::string& columnId, int choice);
    bool CommitNumber(const std::string& key, const std::string& columnId, float number);
    bool CommitToggle(const std::string& key, const std::string& columnId);

    // ---- display ----
    // The font of the cells and the header (the view's, scaled by the zoom), for a cell delegate;
    // the cells themselves carry no font.
    void SetFont(const QFont& font);
    const QFont& GetFont() const { return mFont; }
    const SCDynamicTableImages& GetImages() const { return mImages; }

    // The row and column of the last click the table handled; -1 after construction.
    int GetClickedRow() const { return mClickedRow; }
    void SetClickedRow(int row) { mClickedRow = row; }
    int GetClickedColumn() const { return mClickedColumn; }
    void SetClickedColumn(int column) { mClickedColumn = column; }

Q_SIGNALS:
    // The row of the open editor is gone from the model's rows: the editor is to close unwritten.
    void EditedRowGone();

private:
    void CheckEditedRow();
    QVariant CellData(int row, const Column& column, int role) const;
    QVariant ColorPill(const SVTableTypes::Cell& cell) const;
    QVariant IconImage(int row, const SVTableTypes::Cell& cell) const;
    void TakeHeldCount();

    SCDynamicTable& mTable;
    std::vector<Column> mColumns;
    std::vector<std::shared_ptr<SCDynamicItem>> mItems;
    SCDynamicTableImages mImages;
    QFont mFont;
    // The colour pills drawn so far, by the cell's colour text (a few colours recur in a table).
    mutable std::unordered_map<std::string, QPixmap> mPills;
    std::shared_ptr<SCDynamicItem> mEditedItem;
    std::string mEditedColumnId;
    int mHeldCount = -1;
    int mClickedRow = -1;
    int mClickedColumn = -1;
};
