/*
 * Presents an SCDynamicTable to Qt's views as a flat table model and carries edits back to it.
 * Cell contents are not stored here: data reads them from the table, while mItems holds one slot
 * per row, filled when ItemAt is asked for it. Edits are addressed by row key and column id,
 * because rows may move while an editor is open. Between BeginEdit and EndEdit a new row count is
 * held back, since a model reset would close the editor; EndEdit then applies it.
 */
#include "ui/tables/SCDynamicController.h"

#include "core/text/colors/SVColor.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/tables/SCDynamicRowDragData.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QMimeData>
#include <QPixmap>

#include <algorithm>
#include <set>

namespace {

// Gives ColumnIdAt something lasting to refer to when there is no such column.
const std::string kNoId;

// Text is what remains after the three picture and check kinds, so a new kind shows its text until
// it is listed here.
bool IsTextKind(int kind)
{
    return kind != SVDynamicTableDelegate::kIconToggle && kind != SVDynamicTableDelegate::kCheckBox &&
           kind != SVDynamicTableDelegate::kColorMenu;
}

} // namespace

// Keeps a reference to the table, which must outlive the controller.
SCDynamicController::SCDynamicController(SCDynamicTable& table, QObject* parent)
    : QAbstractTableModel(parent), mTable(table)
{
}

SCDynamicController::~SCDynamicController() = default;

int SCDynamicController::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(mItems.size());
}

int SCDynamicController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mColumns.size());
}

// Both bounds are needed, because the model's count can lag behind the table's while an editor is
// open. With 10 slots here and 7 rows now in the table, rows 7 to 9 are refused and show as blank
// instead of reading past the table's rows.
bool SCDynamicController::IsModelRow(int row) const
{
    return row >= 0 && row < static_cast<int>(mItems.size()) && row < mTable.GetRowCountShown();
}

// Null for a row out of range or a row without a cell in that column. The pointer leads into the
// table's own row, so it must be used before the table is changed.
const SVTableTypes::Cell* SCDynamicController::CellAt(int row, const std::string& columnId) const
{
    if (!IsModelRow(row))
        return nullptr;
    const SVTableTypes::Row& cells = mTable.GetRowRef(row);
    const auto found = cells.find(columnId);
    return found == cells.end() ? nullptr : &found->second;
}

QVariant SCDynamicController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= static_cast<int>(mColumns.size()) || !IsModelRow(index.row()))
        return {};
    const Column& column = mColumns[static_cast<std::size_t>(index.column())];
    switch (role) {
    case kColumnIdRole:
        return QString::fromStdString(column.id);
    case kKindRole:
        return column.kind;
    case kRowKeyRole:
        return QString::fromStdString(mTable.GetRowRef(index.row()).GetIdentifier());
    case kEditingRole: {
        const std::shared_ptr<SCDynamicItem>& item = mItems[static_cast<std::size_t>(index.row())];
        return item && item->IsEditing();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((column.alignment == 1 ? Qt::AlignHCenter : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    default:
        // No font per cell: the cells take the view's (zoomed) font, which spares each painted
        // cell a font of its own and its metrics.
        return CellData(index.row(), column, role);
    }
}

// A missing cell is shown as a default one, so display needs no null checks; the tool tip is the
// exception, as the delegate is asked about the real cell.
QVariant SCDynamicController::CellData(int row, const Column& column, int role) const
{
    const SVTableTypes::Cell* cell = CellAt(row, column.id);
    static const SVTableTypes::Cell empty;
    const SVTableTypes::Cell& shown = cell ? *cell : empty;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (!IsTextKind(column.kind))
            return {};
        return QString::fromStdString(shown.mText.GetText());
    case Qt::ToolTipRole:
        if (!cell || !mTable.GetDelegate())
            return {};
        return QString::fromStdString(mTable.GetDelegate()->GetToolTip(mTable, *cell));
    case Qt::DecorationRole:
        if (column.kind == SVDynamicTableDelegate::kColorMenu)
            return ColorPill(shown);
        if (column.kind == SVDynamicTableDelegate::kIconToggle)
            return IconImage(row, shown);
        return {};
    case Qt::CheckStateRole:
        if (column.kind != SVDynamicTableDelegate::kCheckBox)
            return {};
        // A value above 0 is checked, so both 0 and -1 read as unchecked.
        return shown.mValue > 0 ? Qt::Checked : Qt::Unchecked;
    case kNumberRole:
        return static_cast<double>(shown.mValue);
    case kIndentRole:
        return shown.mIndent;
    default:
        return {};
    }
}

// Pixmaps are remembered by the cell's text, with a null pixmap for text that is no colour, so
// that it is not parsed at each paint. The size is not part of the key, which is why SetFont has
// to empty the cache.
QVariant SCDynamicController::ColorPill(const SVTableTypes::Cell& cell) const
{
    const std::string& text = cell.mText.GetText();
    if (text.empty())
        return {};
    const auto found = mPills.find(text);
    if (found != mPills.end())
        return found->second.isNull() ? QVariant() : QVariant(found->second);
    const SVColor color = SVColor::FromHexString(text);
    QPixmap pill;
    if (color.IsValid()) {
        // One pixel more than the font, at least 8: a 13-pixel font gives 14 and a 5-pixel one
        // gives 8. A font sized in points reports -1 pixels and gets 12.
        const int size = std::max(8, mFont.pixelSize() > 0 ? mFont.pixelSize() + 1 : 12);
        pill = QPixmap::fromImage(sv::platform::PillForColor(color, size));
    }
    // Texts of no colour are remembered too; the cells of a table name few colours.
    if (mPills.size() > 256)
        mPills.clear();
    mPills.emplace(text, pill);
    return pill.isNull() ? QVariant() : QVariant(pill);
}

// A value of -1 stands for a cell with no picture number of its own. It gets picture 0, except in
// the selected row, where a cell the delegate does not call empty gets kNonSpeaking. A picture
// that comes out null gives no decoration.
QVariant SCDynamicController::IconImage(int row, const SVTableTypes::Cell& cell) const
{
    int number = 0;
    if (cell.mValue != -1.0f) {
        // Only whole numbers of the images' range name a picture.
        if (cell.mValue < 0.0f || cell.mValue >= static_cast<float>(SCDynamicTableImages::kCount))
            return {};
        number = static_cast<int>(cell.mValue);
    } else if (row == mTable.GetSelectedRow() && mTable.GetDelegate()) {
        number = mTable.GetDelegate()->IsEmptyCell(cell) ? 0 : SCDynamicTableImages::kNonSpeaking;
    }
    const QPixmap& image = mImages.Get(number);
    if (image.isNull())
        return {};
    return image;
}

// The title comes from the delegate; without a delegate, or with an empty title, the column's id
// is shown so that no header is blank. Vertical headers and sections out of range are left to the
// base class.
QVariant SCDynamicController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(mColumns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& column = mColumns[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: {
        const SVDynamicTableDelegate* delegate = mTable.GetDelegate();
        const std::string title = delegate ? delegate->GetColumnTitle(column.id) : column.id;
        return QString::fromStdString(title.empty() ? column.id : title);
    }
    case kColumnIdRole:
        return QString::fromStdString(column.id);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((column.alignment == 1 ? Qt::AlignHCenter : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags SCDynamicController::flags(const QModelIndex& index) const
{
    // The invalid index stands for the area outside the cells and the gaps between rows; without
    // this flag Qt would refuse drops there.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const Column* column = ColumnAt(index.column());
    if (column && IsEditableKind(column->kind) && !mTable.IsReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SCDynamicController::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An invalid index has column -1, for which ColumnAt answers null.
    const Column* column = ColumnAt(index.column());
    if (!column)
        return false;
    // The open editor's row is the row its key names now, wherever the rows moved since.
    const bool ownEdit = mEditedItem && mEditedColumnId == column->id;
    // If the row opened as 4 has moved to 2, the index may still say 4, but the key leads the
    // commit to row 2. The index is used when no edit is open in this column.
    const std::string key = ownEdit ? mEditedItem->GetKey() : KeyAt(index.row());
    if (key.empty())
        return false;
    if (role == Qt::CheckStateRole && column->kind == SVDynamicTableDelegate::kCheckBox)
        return CommitNumber(key, column->id, value.toInt() == Qt::Checked ? 1.0f : 0.0f);
    if (role != Qt::EditRole || !IsEditableKind(column->kind))
        return false;
    // A value coming this way is a plain string and carries no formats.
    return CommitText(key, column->id, SVAttributedString(value.toString().toStdString()));
}

QStringList SCDynamicController::mimeTypes() const { return {SCDynamicRowDragData::MimeType()}; }

// Qt passes one index per selected cell; the set keeps a row once and puts the rows in ascending
// order, whatever order they were selected in. Selecting three cells of row 5 and one of row 2
// gives the keys of rows 2 and 5.
QMimeData* SCDynamicController::mimeData(const QModelIndexList& indexes) const
{
    SCDynamicRowDragData drag;
    drag.token = mTable.GetView().GetDragToken();
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        if (IsModelRow(index.row()))
            rows.insert(index.row());
    for (int row : rows)
        drag.keys.push_back(KeyAt(row));
    if (drag.keys.empty())
        return nullptr;
    return drag.ToMimeData();
}

Qt::DropActions SCDynamicController::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions SCDynamicController::supportedDropActions() const { return Qt::MoveAction; }

// Sets the number of rows and forgets the row items, which ItemAt makes again with current keys. A
// negative count is taken as 0. During an edit the count is kept in mHeldCount and the existing
// rows are just redrawn; a second call before the edit ends replaces the held count.
void SCDynamicController::SetNumberOfRows(int count)
{
    count = std::max(count, 0);
    if (mEditedItem) {
        // The editor stays where it is; its commit finds its row by key.
        mHeldCount = count;
        ReloadAll();
        CheckEditedRow();
        return;
    }
    beginResetModel();
    mItems.assign(static_cast<std::size_t>(count), nullptr);
    endResetModel();
}

// Tells listeners when the edited key no longer leads to a row of this model, so that they can
// close an editor whose commit would find nothing.
void SCDynamicController::CheckEditedRow()
{
    if (mEditedItem && RowOfKey(mEditedItem->GetKey()) < 0)
        Q_EMIT EditedRowGone();
}

void SCDynamicController::TakeHeldCount()
{
    if (mHeldCount < 0)
        return;
    const int count = mHeldCount;
    // Cleared first, so the held count is applied once; -1 means that none is held.
    mHeldCount = -1;
    SetNumberOfRows(count);
}

void SCDynamicController::ReloadRow(int row)
{
    if (row < 0 || row >= static_cast<int>(mItems.size()) || mColumns.empty())
        return;
    std::shared_ptr<SCDynamicItem>& item = mItems[static_cast<std::size_t>(row)];
    // Dropping the item makes ItemAt build a fresh one with the key now at this row. The edited
    // item is spared, as its key is what the open editor commits to.
    if (item != mEditedItem)
        item.reset();
    Q_EMIT dataChanged(index(row, 0), index(row, static_cast<int>(mColumns.size()) - 1));
}

void SCDynamicController::ReloadAll()
{
    if (mItems.empty() || mColumns.empty())
        return;
    for (std::shared_ptr<SCDynamicItem>& item : mItems)
        if (item != mEditedItem)
            item.reset();
    Q_EMIT dataChanged(index(0, 0), index(static_cast<int>(mItems.size()) - 1, static_cast<int>(mColumns.size()) - 1));
}

// Makes the row's item on first use and returns the same one until the slot is reset. The shared
// pointer lets a holder such as mEditedItem keep its item after that.
std::shared_ptr<SCDynamicItem> SCDynamicController::ItemAt(int row)
{
    if (!IsModelRow(row))
        return nullptr;
    std::shared_ptr<SCDynamicItem>& slot = mItems[static_cast<std::size_t>(row)];
    if (!slot)
        slot = std::make_shared<SCDynamicItem>(KeyAt(row), row);
    return slot;
}

std::string SCDynamicController::KeyAt(int row) const
{
    return IsModelRow(row) ? mTable.GetRowRef(row).GetIdentifier() : std::string();
}

// The table turns the key into a display row, which may lie beyond the slots while a new count is
// held: with 5 slots, row 7 gives -1, and a commit to that key is refused.
int SCDynamicController::RowOfKey(const std::string& key) const
{
    if (key.empty())
        return -1;
    const int row = mTable.DisplayIndexOf(mTable.GetRows().FindKey(key));
    return row < static_cast<int>(mItems.size()) ? row : -1;
}

// The first column wins if an id occurs twice. The -1 for an unknown id can go straight into
// ColumnAt, which answers null for it.
int SCDynamicController::FindColumn(const std::string& id) const
{
    for (std::size_t index = 0; index < mColumns.size(); ++index)
        if (mColumns[index].id == id)
            return static_cast<int>(index);
    return -1;
}

// The pointer is good until a column is added, moved or removed.
const SCDynamicController::Column* SCDynamicController::ColumnAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(mColumns.size()))
        return nullptr;
    return &mColumns[static_cast<std::size_t>(index)];
}

const std::string& SCDynamicController::ColumnIdAt(int index) const
{
    const Column* column = ColumnAt(index);
    return column ? column->id : kNoId;
}

void SCDynamicController::AppendColumn(Column column)
{
    // The begin and end calls must enclose the change, so that views see the old columns before it
    // and the new ones after it.
    const int at = static_cast<int>(mColumns.size());
    beginInsertColumns(QModelIndex(), at, at);
    mColumns.push_back(std::move(column));
    endInsertColumns();
}

void SCDynamicController::MoveColumnToEnd(int index)
{
    const int last = static_cast<int>(mColumns.size()) - 1;
    // The last column is turned away too: Qt does not accept a move that leaves a column in its
    // place.
    if (index < 0 || index >= last)
        return;
    // Qt counts the target as the place before which the column goes, measured before the move. Of
    // A B C D, moving index 1 names target 4 and gives A C D B.
    beginMoveColumns(QModelIndex(), index, index, QModelIndex(), last + 1);
    Column moved = std::move(mColumns[static_cast<std::size_t>(index)]);
    mColumns.erase(mColumns.begin() + index);
    mColumns.push_back(std::move(moved));
    endMoveColumns();
}

void SCDynamicController::RemoveColumnAt(int index)
{
    if (!ColumnAt(index))
        return;
    beginRemoveColumns(QModelIndex(), index, index);
    mColumns.erase(mColumns.begin() + index);
    endRemoveColumns();
}

// Cells are looked up by column id, so a new id changes what the whole column shows, and both
// header and cells are announced as changed.
void SCDynamicController::RenameColumnAt(int index, const std::string& id)
{
    if (!ColumnAt(index))
        return;
    mColumns[static_cast<std::size_t>(index)].id = id;
    Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
    // The parameter hides the model's index method, hence this->.
    if (!mItems.empty())
        Q_EMIT dataChanged(this->index(0, index), this->index(static_cast<int>(mItems.size()) - 1, index));
}

void SCDynamicController::RemoveAllColumns()
{
    // Without columns the range would be 0 to -1, which Qt does not accept.
    if (mColumns.empty())
        return;
    beginRemoveColumns(QModelIndex(), 0, static_cast<int>(mColumns.size()) - 1);
    mColumns.clear();
    endRemoveColumns();
}

// Kinds whose cells open a text editor and commit through CommitText. Menus, check boxes and icon
// toggles have commit methods of their own.
bool SCDynamicController::IsEditableKind(int kind)
{
    return kind == SVDynamicTableDelegate::kEditableText || kind == SVDynamicTableDelegate::kComboText ||
           kind == SVDynamicTableDelegate::kRichText;
}

void SCDynamicController::BeginEdit(int row, int column)
{
    // Ending the previous edit may apply a held count and replace all items, so the new item must
    // be fetched after it.
    EndEdit();
    std::shared_ptr<SCDynamicItem> item = ItemAt(row);
    if (!item || !ColumnAt(column))
        return;
    item->SetEditing(true);
    item->SetRowIndex(row);
    mEditedItem = std::move(item);
    mEditedColumnId = ColumnIdAt(column);
}

// Does no commit; it closes the books on the edit. Calling it with no edit open is harmless.
void SCDynamicController::EndEdit()
{
    if (mEditedItem)
        mEditedItem->SetEditing(false);
    mEditedItem.reset();
    mEditedColumnId.clear();
    // Must follow the reset of mEditedItem: while that is set, SetNumberOfRows would hold the
    // count back again.
    TakeHeldCount();
}

// Follows the row by its key, so the answer may differ from the row given to BeginEdit; -1 without
// an edit or when the row is gone.
int SCDynamicController::GetEditedRow() const { return mEditedItem ? RowOfKey(mEditedItem->GetKey()) : -1; }

// Writes edited text to the row the key names now; false when the row or column is gone or the
// column is of another kind. A combo's text goes in as a chosen option, and text equal to the
// cell's is dropped so that closing the editor unchanged sets nothing.
bool SCDynamicController::CommitText(const std::string& key, const std::string& columnId, const SVAttributedString& text)
{
    const int row = RowOfKey(key);
    const Column* column = ColumnAt(FindColumn(columnId));
    if (row < 0 || !column)
        return false;
    switch (column->kind) {
    case SVDynamicTableDelegate::kEditableText:
    case SVDynamicTableDelegate::kRichText:
        return mTable.SetCellText(row, columnId, text);
    case SVDynamicTableDelegate::kComboText: {
        const SVTableTypes::Cell* cell = CellAt(row, columnId);
        if (cell && cell->mText == text)
            return false;
        return mTable.ChooseCellOption(row, columnId, text);
    }
    default:
        return false;
    }
}

// The choice is an index into the list the table gives at this moment, and is checked against it.
// Choosing what the cell already holds changes nothing and answers false.
bool SCDynamicController::CommitChoice(const std::string& key, const std::string& columnId, int choice)
{
    const int row = RowOfKey(key);
    const Column* column = ColumnAt(FindColumn(columnId));
    if (row < 0 || !column ||
        (column->kind != SVDynamicTableDelegate::kColorMenu && column->kind != SVDynamicTableDelegate::kOptionMenu))
        return false;
    const std::vector<SVAttributedString> choices = mTable.GetCellChoices(columnId);
    if (choice < 0 || choice >= static_cast<int>(choices.size()))
        return false;
    SVAttributedString chosen = choices[static_cast<std::size_t>(choice)];
    // The conversion comes before the comparison below, because a colour's name would not match
    // the hex text in the cell.
    if (column->kind == SVDynamicTableDelegate::kColorMenu) {
        // A colour cell holds its colour as hex text; its choices may name the colours.
        const SVColor color = SVColor::FromName(chosen.GetText());
        if (!color.IsValid())
            return false;
        chosen = SVAttributedString(color.ToHexString());
    }
    const SVTableTypes::Cell* cell = CellAt(row, columnId);
    if (cell && cell->mText.GetText() == chosen.GetText())
        return false;
    return mTable.ChooseCellOption(row, columnId, chosen);
}

bool SCDynamicController::CommitNumber(const std::string& key, const std::string& columnId, float number)
{
    const int row = RowOfKey(key);
    const Column* column = ColumnAt(FindColumn(columnId));
    if (row < 0 || !column || column->kind != SVDynamicTableDelegate::kCheckBox)
        return false;
    return mTable.SetCellNumber(row, columnId, number);
}

// Switches an icon cell between 0 and kNonSpeaking. A cell that is missing counts as -1, so its
// first toggle sets kNonSpeaking, as it does for a cell at 0. A cell at kSpeaking is not changed
// by a toggle.
bool SCDynamicController::CommitToggle(const std::string& key, const std::string& columnId)
{
    const int row = RowOfKey(key);
    const Column* column = ColumnAt(FindColumn(columnId));
    if (row < 0 || !column || column->kind != SVDynamicTableDelegate::kIconToggle)
        return false;
    const SVTableTypes::Cell* cell = CellAt(row, columnId);
    const float number = cell ? cell->mValue : -1.0f;
    if (number == static_cast<float>(SCDynamicTableImages::kSpeaking))
        return false;
    return mTable.SetCellNumber(row, columnId, number > 0 ? 0.0f : static_cast<float>(SCDynamicTableImages::kNonSpeaking));
}

// The pills were drawn to the old font's size, so they go before the cells are announced as
// changed and painted again.
void SCDynamicController::SetFont(const QFont& font)
{
    mFont = font;
    mPills.clear();
    if (!mColumns.empty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(mColumns.size()) - 1);
    ReloadAll();
}
