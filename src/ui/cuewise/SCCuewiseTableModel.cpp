/*
 * Serves the list window's rows to a table view as two columns, the numbered icon and the text.
 * Reload swaps rows, icon kind and font together inside one model reset, and data then answers
 * from them; the icons are painted on demand by NumberedIcon.
 */
#include "ui/cuewise/SCCuewiseTableModel.h"

#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "platform/graphics/SCImageFactory.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {

constexpr int kIconBox = 50;
constexpr int kNumberLift = 7;
constexpr int kNumberPoints = 25;

} // namespace

void SCCuewiseTableModel::Reload(QStringList rows, std::int32_t iconKind, const QFont& font)
{
    beginResetModel();
    mRows = std::move(rows);
    mIconKind = iconKind;
    mFont = font;
    endResetModel();
}

int SCCuewiseTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent, which is a cell, gets no rows.
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int SCCuewiseTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant SCCuewiseTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= mRows.size())
        return {};
    if (index.column() == kIconColumn) {
        // Rows count from 0 and the icons from 1, so row 0 shows 1.
        if (role == Qt::DecorationRole && mIconKind < SVCuewiseWindow::kNoIcon)
            return NumberedIcon(mIconKind, index.row() + 1);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return mRows[index.row()];
    case Qt::FontRole:
        return mFont;
    default:
        return {};
    }
}

QPixmap SCCuewiseTableModel::NumberedIcon(std::int32_t iconKind, int number)
{
    QImage image;
    // A negative kind is not looked up; the number is then drawn on the transparent box alone.
    if (iconKind >= 0)
        if (const SCImageFactory::Holder& images = SCImageFactory::GetInstance())
            image = images->GetImage(static_cast<unsigned>(iconKind));
    QPixmap icon(kIconBox, kIconBox);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (!image.isNull())
        painter.drawImage(QRect(0, 0, kIconBox, kIconBox), image);
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSize(kNumberPoints);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Moving the box up by 7 puts its middle at 18 of the 50 points instead of 25.
    painter.drawText(QRect(0, -kNumberLift, kIconBox, kIconBox), Qt::AlignCenter, QString::number(number));
    return icon;
}
