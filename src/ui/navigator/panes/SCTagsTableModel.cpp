/*
 * Feeds three kinds of table from the pane without keeping rows of its own: calls for rows ask
 * mPane again, and mKind picks the list. Only the header's title, tooltip and picture are stored
 * here. The model does not listen for changes in the pane, so Reload has to be called after one.
 * Without a front script the table has no rows and its cells no data, while the header still
 * answers.
 */
#include "ui/navigator/panes/SCTagsTableModel.h"

#include "model/navigator/tags/SVNavTagsController.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagManager.h"
#include "ui/navigator/panes/SCTagsPaneIcons.h"
#include "ui/tags/SCTagStyledString.h"

#include <QBrush>
#include <QIcon>
#include <QPixmap>

SCTagsTableModel::SCTagsTableModel(SVNavTagsController& pane, Kind kind, QObject* parent)
    : QAbstractTableModel(parent), mPane(pane), mKind(kind)
{
}

int SCTagsTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !SVNavTagsController::GetFrontScript())
        return 0;
    switch (mKind) {
    case Kind::kCategories: {
        const int count = mPane.GetCategoryCount();
        // The extra row is "All" at row 0, so 3 categories give 4 rows, and data takes 1 off the
        // row to find the category.
        return count == 0 ? 0 : count + 1;
    }
    case Kind::kSceneTags:
        return mPane.GetSceneTagCount();
    case Kind::kScriptTags:
        return mPane.GetScriptTagCount();
    }
    return 0;
}

int SCTagsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant SCTagsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !SVNavTagsController::GetFrontScript())
        return {};
    const int row = index.row();
    if (mKind == Kind::kCategories) {
        if (row == 0)
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("All")) : QVariant();
        const SVTagCategory* category = mPane.GetCategoryAt(row - 1);
        if (!category)
            return {};
        const SCTagStyledString styled = MakeTagStyledString(category->GetName(), category);
        if (role == Qt::DisplayRole)
            return styled.text;
        if (role == Qt::ForegroundRole && styled.color.isValid())
            return QBrush(styled.color);
        return {};
    }
    // Any kind but the categories gets here, so a kind added later would be read as script tags
    // unless this choice is extended.
    const SVTagDefinition* definition =
        mKind == Kind::kSceneTags ? mPane.GetSceneTagAt(row) : mPane.GetScriptTagAt(row);
    if (!definition)
        return {};
    const SCTagStyledString styled = MakeTagStyledString(definition->GetText(), mPane.GetTagCategory(definition));
    const bool linked = !definition->GetLinks().empty();
    switch (role) {
    case Qt::DisplayRole:
        return styled.text;
    case Qt::ForegroundRole:
        // An invalid colour gives an empty QVariant, and the view then uses its own text colour.
        return styled.color.isValid() ? QVariant(QBrush(styled.color)) : QVariant();
    case Qt::DecorationRole:
        return linked ? QVariant(QIcon(QPixmap::fromImage(sv::ui::tags::TagLinkImage()))) : QVariant();
    case Qt::ToolTipRole: {
        const SVTagManager* manager = SVNavTagsController::GetFrontTagManager();
        return linked && manager ? QVariant(QString::fromStdString(definition->GetLinksText(*manager))) : QVariant();
    }
    default:
        return {};
    }
}

QVariant SCTagsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0)
        return {};
    if (role == Qt::DisplayRole)
        return mTitle;
    if (role == Qt::ToolTipRole)
        return mHeaderToolTip;
    if (role == Qt::DecorationRole && !mHeaderImage.isNull())
        return QIcon(QPixmap::fromImage(mHeaderImage));
    return {};
}

void SCTagsTableModel::SetTitle(const QString& title)
{
    // An unchanged title sends no signal, which spares the views a header update.
    if (title == mTitle)
        return;
    mTitle = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

void SCTagsTableModel::Reload()
{
    // The model has no record of the former rows, so it can only report a full reset. Views drop
    // their selection and current index on it, and a caller that needs them must set them again.
    beginResetModel();
    endResetModel();
}
