/*
 * Presents the revision sets of an SVRevisionsDialog as table rows and carries a row number
 * through drag and drop. Cells are read from the dialog on each request and nothing is cached, so
 * after the sets change the views have to be told: Regenerate when rows come, go or move,
 * ReloadCells when only their contents differ. Without a dialog the table has no rows. A dragged
 * row travels as decimal text under a private MIME type, and DraggedRow checks it before giving it
 * back.
 */
#include "ui/revisions/SCRevisionsTableModel.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevisionsDialog.h"
#include "platform/convert/SCColorConversion.h"

#include <QApplication>
#include <QFont>
#include <QMimeData>

#include <algorithm>

namespace {

constexpr const char* kColumnTitles[SCRevisionsTableModel::kColumnCount] = {"", "", "Revision Set", "Mark",
                                                                            "Showing"};

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name's font: the table's font with the set's bold, underline (of any kind) and
// strike-through.
QFont NameFont(const SVRevisionObject& set)
{
    const std::int32_t style = set.GetStyle();
    QFont font = QApplication::font();
    font.setBold((style & SVFontSpec::kBold) != 0);
    // Dotted and word underlines appear as a plain one, as the font has a single underline flag: a
    // set with only kDottedUnderline still gets an underlined name.
    font.setUnderline((style & (SVFontSpec::kUnderline | SVFontSpec::kDottedUnderline | SVFontSpec::kWordUnderline)) != 0);
    font.setStrikeOut((style & SVFontSpec::kStrikeout) != 0);
    return font;
}

} // namespace

SCRevisionsTableModel::SCRevisionsTableModel(SVRevisionsDialog* dialog) : mDialog(dialog) {}

SCRevisionsTableModel::~SCRevisionsTableModel() = default;

void SCRevisionsTableModel::SetDialog(SVRevisionsDialog* dialog)
{
    // The pointer changes between the two calls, so views drop their old indexes before the row
    // count can differ. The dialog is not owned here.
    beginResetModel();
    mDialog = dialog;
    endResetModel();
}

void SCRevisionsTableModel::Regenerate()
{
    // A reset makes views forget their selection and current row, so callers who need these have
    // to restore them.
    beginResetModel();
    endResetModel();
}

void SCRevisionsTableModel::ReloadCells()
{
    // Keeps the selection, unlike a reset. An empty table is skipped because its last row would be
    // -1, which gives no valid index.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

int SCRevisionsTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, as the table is flat.
    return parent.isValid() || !mDialog ? 0 : mDialog->GetRevisionCount();
}

int SCRevisionsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

bool SCRevisionsTableModel::HasShownStyle(const SVRevisionObject& set)
{
    // Tests only the bits in kShownStyles; other style bits leave the name plain.
    return (set.GetStyle() & kShownStyles) != 0;
}

QVariant SCRevisionsTableModel::data(const QModelIndex& index, int role) const
{
    // The row check also covers a missing dialog, since rowCount is then 0 and mDialog is not
    // dereferenced below.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SVRevisionObject& set = mDialog->GetRevisions()[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case kNumberColumn:
        if (role == Qt::DisplayRole)
            return index.row() == mDialog->GetActiveRevisionIndex() ? QString::fromUtf8(kActiveMark) : QString();
        break;
    case kColorColumn:
        if (role == Qt::DecorationRole)
            return sv::platform::PillForColor(set.GetPageColor());
        break;
    case kRevisionColumn: {
        if (role == Qt::DisplayRole)
            return FromUtf8(set.GetName());
        // A set with neither a colour nor a shown style gives no font or foreground, so the view
        // uses its own. With a colour but no style, the font is still returned, with bold,
        // underline and strike-through off.
        const bool plain = set.GetColor() == SVColor::NoColor() && !HasShownStyle(set);
        if (plain)
            break;
        if (role == Qt::FontRole)
            return NameFont(set);
        if (role == Qt::ForegroundRole && set.GetColor() != SVColor::NoColor())
            return sv::platform::ToQColor(set.GetColor());
        break;
    }
    case kMarkColumn:
        if (role == Qt::DisplayRole)
            return FromUtf8(set.GetMark());
        break;
    case kShowingColumn:
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(set.IsFullRevision() ? kFullDraft : kRevisedPagesOnly);
        break;
    default:
        break;
    }
    return {};
}

QVariant SCRevisionsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kColumnTitles[section]);
    // Gives the column's fixed identifier, which unlike the title is not meant for display.
    if (role == Qt::UserRole)
        return QString::fromLatin1(kColumnIdentifiers[section]);
    return {};
}

Qt::ItemFlags SCRevisionsTableModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space outside the cells; allowing drops there lets a row be
    // dropped between or below the others.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList SCRevisionsTableModel::mimeTypes() const
{
    return {QString::fromLatin1(kRowMimeType)};
}

QMimeData* SCRevisionsTableModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !indexes.front().isValid())
        return nullptr;
    auto* data = new QMimeData;
    // Only the first index counts, so a selection spanning the cells of row 3 is stored once, as
    // the text "3".
    data->setData(QString::fromLatin1(kRowMimeType), QByteArray::number(indexes.front().row()));
    return data;
}

std::optional<int> SCRevisionsTableModel::DraggedRow(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(kRowMimeType)))
        return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(kRowMimeType));
    // Digits only: no sign, space or other text around the number.
    if (bytes.isEmpty() || bytes.size() > 9 ||
        !std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int row = bytes.toInt();
    // The number may be well formed and still too large: with 5 rows "4" is accepted and "5" is
    // not.
    if (row >= rowCount())
        return std::nullopt;
    return row;
}
