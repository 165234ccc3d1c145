/*
 * Edits a private copy of a script's character highlights as a three-column table model. SetData
 * fills the copy; after that setData flips a row's tick, Click changes a row's colour and
 * DisplayAll switches all rows, and none of them writes back to the script. Each tells the views
 * by dataChanged or a model reset and runs the mChanged handler when one is set. After a change to
 * a single row, ShowDisplayAll brings the Display All box back in line. Colours come from
 * mChooser, which starts out as PopUpColorMenu.
 */
#include "ui/dialogs/SCCastHighlightingTableViewController.h"

#include "core/text/colors/SVColorMenuMgr.h"
#include "model/script/SVScript.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/dialogs/SCDialogImages.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// The order must match kCheckBoxColumn, kColorColumn and kCharacterColumn, since headerData
// indexes this array by section; its size is the column count.
constexpr std::array kColumnTitles{SCCastHighlightingTableViewController::kCheckBoxTitle,
                                   SCCastHighlightingTableViewController::kColorTitle,
                                   SCCastHighlightingTableViewController::kCharacterTitle};

// A 16-bit channel as Qt's (the no-colour value's 65536 reads as full).
quint16 Channel(int value)
{
    // Without the clamp, 65536 would wrap to 0 in 16 bits and a full channel would come out black.
    return static_cast<quint16>(std::clamp(value, 0, 65535));
}

} // namespace

SCCastHighlightingTableViewController::SCCastHighlightingTableViewController(QObject* parent)
    : SCTableViewController(parent), mPill(sv::ui::LoadDialogImage(QStringLiteral("CharHighlightPill.png"))),
      mMask(sv::ui::LoadDialogImage(QStringLiteral("CharHighlightMask.png"))), mChooser(&PopUpColorMenu)
{
}

SCCastHighlightingTableViewController::~SCCastHighlightingTableViewController() = default;

void SCCastHighlightingTableViewController::SetData(SVScript& script)
{
    beginResetModel();
    mCharacterHighlight = script.GetCharacterHighlights();
    endResetModel();
    // The box is set after the copy is replaced because its state is read from the copy. The
    // changed handler isn't run, as loading is no edit.
    ShowDisplayAll();
}

int SCCastHighlightingTableViewController::FindRowWithName(const std::string& name) const
{
    const std::vector<CharacterHighlightInfo>& entries = mCharacterHighlight.GetEntries();
    return FindFirstRow(static_cast<int>(entries.size()),
                        [&entries](int row) { return entries[static_cast<std::size_t>(row)].name; }, name);
}

// Shows only on or off, never the mixed state. Without a box it does nothing.
void SCCastHighlightingTableViewController::ShowDisplayAll()
{
    if (mDisplayAllCheckBox)
        mDisplayAllCheckBox->setCheckState(mCharacterHighlight.AreAllVisible() ? Qt::Checked : Qt::Unchecked);
}

void SCCastHighlightingTableViewController::Changed()
{
    if (mChanged)
        mChanged();
}

void SCCastHighlightingTableViewController::Click(const QModelIndex& index, const QPoint& at)
{
    if (!index.isValid() || index.column() != kColorColumn || index.row() >= rowCount())
        return;
    const SVColor current = mCharacterHighlight.At(index.row()).colour;
    const SVColor chosen = mChooser(current, at);
    // A cancelled choice comes back as the current colour, so it ends here too; a row that is
    // switched off then stays off.
    if (chosen == current)
        return;
    mCharacterHighlight.SetColor(index.row(), chosen);
    // The whole row is announced, not just the colour cell, because a new colour also switches the
    // row on and so changes its tick.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    ShowDisplayAll();
    Changed();
}

void SCCastHighlightingTableViewController::DisplayAll(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked)
        return;
    Changed();
    // Every row's tick may change, so the model is reset as a whole instead of announcing single
    // cells.
    beginResetModel();
    if (state == Qt::Checked)
        mCharacterHighlight.ShowAll();
    else
        mCharacterHighlight.HideAll();
    endResetModel();
}

QImage SCCastHighlightingTableViewController::MakeSwatch(const SVColor& color, const QImage& pill, const QImage& mask)
{
    // The pill gives the swatch its size, so without it there is nothing to draw on.
    if (pill.isNull())
        return {};
    QImage swatch(pill.size(), QImage::Format_ARGB32_Premultiplied);
    swatch.fill(QColor::fromRgba64(Channel(color.GetRed()), Channel(color.GetGreen()), Channel(color.GetBlue())));
    QPainter painter(&swatch);
    painter.drawImage(0, 0, pill);
    // DestinationIn keeps the pixels already painted and scales them by the mask's alpha: where
    // the mask is transparent the swatch becomes transparent, and where it is opaque the swatch
    // stays as it is.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return swatch;
}

SVColor SCCastHighlightingTableViewController::PopUpColorMenu(const SVColor& current, const QPoint& at)
{
    QMenu menu;
    menu.addAction(QStringLiteral("colour"));
    SCColorMenuMgr::FillColorMenu(&menu);
    const QList<QAction*> items = menu.actions();
    QAction* chosen = menu.exec(at);
    // A dismissed menu answers a null action, which isn't in the list, so the position is -1 and
    // the colour stays as it was.
    const auto position = static_cast<int>(items.indexOf(chosen));
    if (position < 0)
        return current;
    if (position < SVColorMenuMgr::GetPaletteCount())
        return SVColorMenuMgr::GetPaletteColor(position);
    // Positions from the palette count upwards lead to the custom colour dialog. Its result is
    // used only when the dialog reports success; without a factory or a manager the current colour
    // is returned.
    SVColor custom = current;
    const SVColorMenuMgrFactory::Holder& factory = SVColorMenuMgrFactory::GetInstance();
    if (!factory)
        return current;
    const std::unique_ptr<SVColorMenuMgr> manager = factory->CreateColorMenuMgr();
    return manager && manager->GetCustomColorFromDialog(current, custom) ? custom : current;
}

int SCCastHighlightingTableViewController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mCharacterHighlight.GetCount();
}

int SCCastHighlightingTableViewController::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kColumnTitles.size());
}

QVariant SCCastHighlightingTableViewController::data(const QModelIndex& index, int role) const
{
    // Each column answers a single role: the name as display text, the colour as a decoration, the
    // switch as a check state. The swatch is drawn anew on each request, so it needs no refresh
    // when the colour changes.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CharacterHighlightInfo& entry = mCharacterHighlight.GetEntries()[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case kCharacterColumn:
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(entry.name)) : QVariant();
    case kColorColumn:
        return role == Qt::DecorationRole ? QVariant(MakeSwatch(entry.colour, mPill, mMask)) : QVariant();
    default:
        return role == Qt::CheckStateRole ? QVariant(entry.visible ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
}

bool SCCastHighlightingTableViewController::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != kCheckBoxColumn || index.row() >= rowCount())
        return false;
    // Whatever state came in, the box flips.
    mCharacterHighlight.ToggleVisible(index.row());
    Q_EMIT dataChanged(index, index);
    Changed();
    // With three rows on, unticking one turns the Display All box off; ticking it again turns the
    // box back on.
    ShowDisplayAll();
    return true;
}

QVariant SCCastHighlightingTableViewController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        // The columns are known by their titles; the switch column's is no word for the writer:
        // its header stays blank.
        const QString title = QString::fromLatin1(kColumnTitles[static_cast<std::size_t>(section)]);
        if (role == kColumnTitleRole)
            return title;
        if (role == Qt::DisplayRole)
            return section == kCheckBoxColumn ? QString() : title;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SCCastHighlightingTableViewController::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Qt's item delegate passes a click on the box to setData only when this flag is set.
    if (index.column() == kCheckBoxColumn)
        result |= Qt::ItemIsUserCheckable;
    return result;
}
