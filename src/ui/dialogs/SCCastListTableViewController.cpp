/*
 * Presents a copy of a cast list as a table model and turns drags, single steps and name edits
 * into requests to change it. SetData replaces the copy together with mRows, the pointers to its
 * members. A drag leaves through mimeData and EncodeRows and returns through dropMimeData,
 * MoveDraggedRows and DecodeRows to MoveRow, where MoveRowBy ends too. MoveRow reorders this copy
 * only and then runs mRowMoved when it is set. A rename is handed to mRenamer and leaves the copy
 * alone.
 */
#include "ui/dialogs/SCCastListTableViewController.h"

#include "model/script/castlist/SVCastListRenamer.h"
#include "ui/dialogs/SCDialogImages.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <limits>

SCCastListTableViewController::SCCastListTableViewController(QStringList columnTitles, QObject* parent)
    : SCTableViewController(parent), mColumnTitles(std::move(columnTitles)),
      mSpeakingIcon(sv::ui::LoadDialogImage(QStringLiteral("SpeakingCharIcon.png"))),
      mNonSpeakingIcon(sv::ui::LoadDialogImage(QStringLiteral("NonSpeakingCharIcon.png")))
{
}

SCCastListTableViewController::~SCCastListTableViewController() = default;

void SCCastListTableViewController::SetData(const SVCastList& castList, SVCastListRenamer* renamer)
{
    // While this is set, setData refuses edits, so one that arrives during the reset can't start a
    // rename from half-replaced rows.
    mIsSettingData = true;
    beginResetModel();
    mRenamer = renamer;
    mCastList = castList;
    // The old pointers refer to the list just overwritten, so they are rebuilt before the reset
    // ends and views read the rows again.
    mRows.clear();
    for (const SVCastMember& member : mCastList)
        mRows.push_back(&member);
    endResetModel();
    mIsSettingData = false;
}

std::string SCCastListTableViewController::NameAtRow(int row) const
{
    // at() throws std::out_of_range for a row outside the table, a negative one included.
    return mRows.at(static_cast<std::size_t>(row))->GetName();
}

int SCCastListTableViewController::FindRowWithName(const std::string& name) const
{
    return FindFirstRow(static_cast<int>(mRows.size()), [this](int row) { return NameAtRow(row); }, name);
}

// Writes the number of rows and then each row in ascending order without duplicates, all as
// big-endian 32-bit values. Rows 4, 1, 4 become 2, 1, 4 in 12 bytes.
QByteArray SCCastListTableViewController::EncodeRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << static_cast<quint32>(rows.size());
    for (int row : rows)
        out << static_cast<quint32>(row);
    return bytes;
}

// Accepts only what EncodeRows could have written for a table of this size, apart from order and
// duplicates, which aren't checked. One bad row refuses the whole payload.
std::optional<std::vector<int>> SCCastListTableViewController::DecodeRows(const QByteArray& bytes, int rowCount)
{
    constexpr qsizetype kField = sizeof(quint32);
    if (bytes.size() < kField || bytes.size() % kField != 0)
        return std::nullopt;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 count = 0;
    in >> count;
    // The count must match the length: 12 bytes hold three fields, so the count has to be 2. This
    // also bounds the reserve below by the bytes actually received.
    if (count == 0 || static_cast<qsizetype>(count) != bytes.size() / kField - 1)
        return std::nullopt;
    std::vector<int> rows;
    rows.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 row = 0;
        in >> row;
        // A negative rowCount is taken as 0, because cast to unsigned it would let nearly every
        // row through.
        if (in.status() != QDataStream::Ok || row >= static_cast<quint32>(std::max(rowCount, 0)))
            return std::nullopt;
        rows.push_back(static_cast<int>(row));
    }
    return rows;
}

bool SCCastListTableViewController::MoveDraggedRows(const QMimeData& data, int row)
{
    // The row is a gap between rows, so rowCount() itself is valid and means after the last row.
    if (!SupportsDragAndDrop() || row < 0 || row > rowCount())
        return false;
    const std::optional<std::vector<int>> rows = DecodeRows(data.data(QString::fromLatin1(kRowsMimeType)), rowCount());
    if (!rows)
        return false;
    // Only the first row in the payload moves; EncodeRows sorts, so that is the topmost one
    // dragged.
    MoveRow(rows->front(), row);
    return true;
}

bool SCCastListTableViewController::MoveRowBy(int row, int step)
{
    const int target = row + step;
    if ((step != -1 && step != 1) || row < 0 || row >= rowCount() || target < 0 || target >= rowCount())
        return false;
    // MoveRow takes a gap counted before the move, hence the extra 1 going down. In a table of
    // five, row 2 goes down with MoveRow(2, 4) and up with MoveRow(2, 1); row 4 can't go down.
    MoveRow(row, step < 0 ? target : target + 1);
    return true;
}

void SCCastListTableViewController::MoveRow(int from, int to)
{
    // The move is made on a second copy, since mRows points into mCastList; SetData then replaces
    // both and resets the views. The handler runs last, when the new order can be read.
    SVCastList moved = mCastList;
    moved.Move(from, to);
    SetData(moved, mRenamer);
    if (mRowMoved)
        mRowMoved();
}

int SCCastListTableViewController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int SCCastListTableViewController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mColumnTitles.size());
}

// Columns are told apart by title, not by position, so a table may arrange them as it likes; a
// column with another title shows the speaking icon.
bool SCCastListTableViewController::IsNameColumn(int column) const
{
    if (column < 0 || column >= mColumnTitles.size())
        return false;
    const QString& title = mColumnTitles[column];
    return title == QLatin1String(kCharacterTitle) || title == QLatin1String(kSpeakingTitle) ||
           title == QLatin1String(kNonSpeakingTitle);
}

QVariant SCCastListTableViewController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SVCastMember& member = *mRows[static_cast<std::size_t>(index.row())];
    if (IsNameColumn(index.column())) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(member.GetName());
        return {};
    }
    if (role == Qt::DecorationRole)
        return member.IsSpeaking() ? mSpeakingIcon : mNonSpeakingIcon;
    return {};
}

bool SCCastListTableViewController::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (mIsSettingData || role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !mRenamer)
        return false;
    // The old name is passed as a string of its own. The answer is false even after a rename
    // request, because this method changes no data in the model.
    mRenamer->RenameCharacter(NameAtRow(index.row()), value.toString().toStdString());
    return false;
}

QVariant SCCastListTableViewController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < mColumnTitles.size())
        return mColumnTitles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SCCastListTableViewController::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return SupportsDragAndDrop() ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (mRenamer && IsNameColumn(index.column()))
        result |= Qt::ItemIsEditable;
    if (SupportsDragAndDrop())
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList SCCastListTableViewController::mimeTypes() const
{
    return SupportsDragAndDrop() ? QStringList{QString::fromLatin1(kRowsMimeType)} : QStringList{};
}

QMimeData* SCCastListTableViewController::mimeData(const QModelIndexList& indexes) const
{
    if (!SupportsDragAndDrop())
        return nullptr;
    std::vector<int> rows;
    // A selected row comes with one index per column, so its number is gathered several times;
    // EncodeRows reduces these to one.
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.row() < rowCount())
            rows.push_back(index.row());
    }
    // With a null result Qt starts no drag.
    if (rows.empty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowsMimeType), EncodeRows(std::move(rows)));
    return data;
}

Qt::DropActions SCCastListTableViewController::supportedDropActions() const
{
    return SupportsDragAndDrop() ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions SCCastListTableViewController::supportedDragActions() const
{
    return supportedDropActions();
}

bool SCCastListTableViewController::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                                    const QModelIndex& parent) const
{
    // Only between rows: a drop onto a row names no place in the order.
    return SupportsDragAndDrop() && data && action == Qt::MoveAction && !parent.isValid() &&
           data->hasFormat(QString::fromLatin1(kRowsMimeType)) && row <= rowCount();
}

bool SCCastListTableViewController::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                                 const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Below the last row, Qt names no row: the end.
    return MoveDraggedRows(*data, row < 0 ? rowCount() : row);
}
