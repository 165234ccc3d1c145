#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include <cstdint>

class QPixmap;

// The list window's rows as a table: the icon column (column 0, "Image") and the entry column.
// While an icon kind is set the icon column shows that kind's icon with the row number (from 1)
// drawn on it in white, "Helvetica" 25 points; with no icon (kind 10) it shows nothing.
class SCCuewiseTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kIconColumn = 0;
    static constexpr int kEntryColumn = 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The rows and how they show; the views reload.
    void Reload(QStringList rows, std::int32_t iconKind, const QFont& font);
    const QStringList& GetRows() const { return mRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The icon of the kind with the number on it: 50 by 50 points, the number centred in the box
    // lifted by 7 points. A kind without an image gives the number alone.
    static QPixmap NumberedIcon(std::int32_t iconKind, int number);

private:
    QStringList mRows;
    std::int32_t mIconKind = 10;
    QFont mFont;
};
