/*
 * Presents a tree of column groups as a one-column Qt item model with check boxes and editable
 * names. The tree in mRoot is the data; each named node owns its row object through mPlatformData,
 * and the row points back to its node. A model index carries the node's address, and mParents
 * leads from a node to its parent, so both must be renewed whenever the tree is replaced.
 * SwapColumns starts afresh, UpdateColumns carries the rows over to a changed tree, and setData
 * passes the user's edits to the two handlers.
 */
#include "ui/navigator/panels/SCTabOptionsDataSource.h"

#include <QApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <memory>

namespace {

using SVTableTypes::ColumnGroup;

double SmallFontWidth(const std::string& text)
{
    QFont small = QApplication::font();
    // Two points below the application font, so 13 becomes 11. A font sized in pixels reports -1
    // here, and the floor of 1 keeps the size valid.
    small.setPointSizeF(std::max(1.0, small.pointSizeF() - 2.0));
    return QFontMetricsF(small).horizontalAdvance(QString::fromStdString(text));
}

bool IsGroup(const ColumnGroup& node)
{
    return node.mType == ColumnGroup::kGroupType;
}

template <class Visit>
void VisitDepthFirst(const ColumnGroup& node, const Visit& visit)
{
    visit(node);
    for (const ColumnGroup& child : node.mColumns)
        VisitDepthFirst(child, visit);
}

// Type and name must both match, so a group and a column of the same name are told apart. Among
// several matches the first in depth-first order wins.
ColumnGroup* FindIn(ColumnGroup& node, const ColumnGroup& wanted)
{
    if (node.mType == wanted.mType && node.mName == wanted.mName)
        return &node;
    for (ColumnGroup& child : node.mColumns)
        if (ColumnGroup* found = FindIn(child, wanted))
            return found;
    return nullptr;
}

} // namespace

SCTabOptionsDataSource::SCTabOptionsDataSource(Measure measure, QObject* parent)
    : QAbstractItemModel(parent), mMeasure(measure ? std::move(measure) : Measure(SmallFontWidth))
{
}

SCTabOptionsDataSource::~SCTabOptionsDataSource() = default;

// The row is shared, so a copy of the node refers to the same row, not to a new one. Its column is
// a plain pointer to this node and has to be set again when another node takes the row over, as
// WalkMerge does.
SCTabOptionsItem* SCTabOptionsDataSource::ItemFromColumnGroup(ColumnGroup& node)
{
    if (node.mName.empty())
        return nullptr;
    if (node.mPlatformData)
        return static_cast<SCTabOptionsItem*>(node.mPlatformData.get());
    auto item = std::make_shared<SCTabOptionsItem>();
    item->isGroup = IsGroup(node);
    item->name = node.mName;
    item->column = &node;
    item->isEditable = node.mIsEditable;
    node.mPlatformData = item;
    return item.get();
}

// Top-level names count for both widths, deeper ones just for the greatest: 80 at depth 1 and 130
// at depth 2 give a least width of 80 and a greatest of 130. The values never shrink here;
// SwapColumns is what sets them back.
void SCTabOptionsDataSource::MeasureName(const std::string& name, int depth)
{
    const double width = mMeasure(name);
    mMaxWidth = std::max(mMaxWidth, width);
    if (depth == 1)
        mMinWidth = std::max(mMinWidth, width);
}

int SCTabOptionsDataSource::WalkSwap(ColumnGroup& node, int depth, const std::set<std::string>& required)
{
    // The root is at depth 0 and is not shown, so it gets no row.
    if (depth > 0)
        if (SCTabOptionsItem* item = ItemFromColumnGroup(node)) {
            item->optional = !required.contains(item->name);
            item->value = !item->optional;
            MeasureName(item->name, depth);
        }
    int last = depth;
    for (ColumnGroup& child : node.mColumns)
        last = WalkSwap(child, depth + 1, required);
    return last;
}

void SCTabOptionsDataSource::SwapColumns(ColumnGroup tree, const std::set<std::string>& required)
{
    beginResetModel();
    // Moved in before the walk, so that the rows made there point to the nodes in their final
    // place.
    mRoot = std::move(tree);
    mMaxWidth = 0;
    mMinWidth = 0;
    mDepth = WalkSwap(mRoot, 0, required);
    // The keys are addresses of the old tree's nodes and mean nothing for the new one.
    mParents.clear();
    IndexParents(mRoot);
    endResetModel();
}

ColumnGroup* SCTabOptionsDataSource::FindMatchingColumnGroup(const ColumnGroup& node)
{
    return FindIn(mRoot, node);
}

// Looks up each node of the new tree in mRoot, which must still hold the old tree. If the old tree
// has Notes and the new one Notes and Mood, Notes keeps its row, Mood gets a new one, and first
// becomes Mood. An unnamed node gets no row, but its children are still visited.
int SCTabOptionsDataSource::WalkMerge(ColumnGroup& node, int depth, bool makeEditable, SCTabOptionsItem*& first)
{
    if (depth > 0 && !node.mName.empty()) {
        if (ColumnGroup* old = FindMatchingColumnGroup(node); old && old->mPlatformData) {
            // The row object itself is passed on, so a pointer to it, such as the group a caller
            // holds, stays usable after the old tree is gone.
            node.mPlatformData = old->mPlatformData;
            auto* item = static_cast<SCTabOptionsItem*>(node.mPlatformData.get());
            // Without this the row would point into the old tree, which UpdateColumns is about to
            // replace.
            item->column = &node;
            item->isEditable = node.mIsEditable;
        } else {
            // Any row the node came with is dropped, because ItemFromColumnGroup would otherwise
            // hand that one back.
            node.mPlatformData.reset();
            SCTabOptionsItem* item = ItemFromColumnGroup(node);
            item->optional = true;
            item->value = false;
            item->isEditable = makeEditable;
            MeasureName(item->name, depth);
            if (!first)
                first = item;
        }
    }
    int last = depth;
    for (ColumnGroup& child : node.mColumns)
        last = WalkMerge(child, depth + 1, makeEditable, first);
    return last;
}

SCTabOptionsItem* SCTabOptionsDataSource::UpdateColumns(ColumnGroup tree, bool makeEditable)
{
    SCTabOptionsItem* first = nullptr;
    // Has to run before mRoot is overwritten, since the old rows are found there.
    const int depth = WalkMerge(tree, 0, makeEditable, first);
    beginResetModel();
    mDepth = depth;
    // The children's storage moves with the tree, so the rows' nodes stay where they are.
    mRoot = std::move(tree);
    mParents.clear();
    IndexParents(mRoot);
    endResetModel();
    return first;
}

void SCTabOptionsDataSource::SelectColumns(const std::vector<SVTableTypes::Column>& columns)
{
    std::set<std::string> names;
    for (const SVTableTypes::Column& column : columns)
        names.insert(column.mName);
    VisitDepthFirst(mRoot, [&names](const ColumnGroup& node) {
        if (node.mPlatformData) {
            auto* item = static_cast<SCTabOptionsItem*>(node.mPlatformData.get());
            item->value = names.contains(item->name);
        }
    });
    // The tree itself is unchanged, so the views are told about the checks without a reset, which
    // would collapse and deselect rows.
    AnnounceChecks(QModelIndex());
}

void SCTabOptionsDataSource::AnnounceChecks(const QModelIndex& parent)
{
    const int rows = rowCount(parent);
    // Ends the recursion at leaves and avoids asking for a last row of -1.
    if (rows == 0)
        return;
    Q_EMIT dataChanged(index(0, 0, parent), index(rows - 1, 0, parent), {Qt::CheckStateRole});
    for (int row = 0; row < rows; ++row)
        AnnounceChecks(index(row, 0, parent));
}

// Works by name in three passes: collect the checked names, keep the displayed columns among them,
// append the rest. With Note and Time displayed, and Time, Note and Page checked in that tree
// order, the result is Note, Time, Page.
std::vector<SVTableTypes::Column> SCTabOptionsDataSource::AppliedColumns(
    const ColumnGroup& tree, const std::vector<SVTableTypes::Column>& displayed)
{
    std::set<std::string> checked;
    VisitDepthFirst(tree, [&checked](const ColumnGroup& node) {
        const auto* item = static_cast<const SCTabOptionsItem*>(node.mPlatformData.get());
        if (item && !item->isGroup && item->value)
            checked.insert(node.mName);
    });
    std::vector<SVTableTypes::Column> columns;
    std::set<std::string> taken;
    // Displayed columns are copied as they are, so they keep their own width and alignment instead
    // of the tree's. A displayed column that the tree does not have is dropped.
    for (const SVTableTypes::Column& column : displayed)
        if (checked.contains(column.mName) && taken.insert(column.mName).second)
            columns.push_back(column);
    VisitDepthFirst(tree, [&](const ColumnGroup& node) {
        if (checked.contains(node.mName) && taken.insert(node.mName).second)
            columns.emplace_back(node.mName, node.mAlignment, node.mType, node.mWidth);
    });
    return columns;
}

std::string SCTabOptionsDataSource::SortColumnAfterApply(const std::string& remembered,
                                                         const std::vector<SVTableTypes::Column>& shown,
                                                         const std::string& defaultColumn)
{
    const bool stillShown = std::any_of(shown.begin(), shown.end(),
                                        [&](const SVTableTypes::Column& column) { return column.mName == remembered; });
    return stillShown ? remembered : defaultColumn;
}

void SCTabOptionsDataSource::SetGroupChecks(SCTabOptionsItem& group, bool checked)
{
    if (!group.column)
        return;
    // Direct children are changed, not deeper ones, and required rows keep their check.
    for (ColumnGroup& child : group.column->mColumns)
        if (SCTabOptionsItem* item = ItemFromColumnGroup(child); item && item->optional)
            item->value = checked;
    const QModelIndex parent = IndexOf(group);
    // With three children the range is rows 0 to 2; an empty group has no last row to name.
    if (!group.column->mColumns.empty())
        Q_EMIT dataChanged(index(0, 0, parent), index(static_cast<int>(group.column->mColumns.size()) - 1, 0, parent));
}

void SCTabOptionsDataSource::ReloadGroup(SCTabOptionsItem& group)
{
    if (!group.column)
        return;
    // A nested group gets the flag too, but flags and data test isGroup first, so it does not
    // become editable or lose a check box by it.
    for (ColumnGroup& child : group.column->mColumns)
        if (SCTabOptionsItem* item = ItemFromColumnGroup(child))
            item->isEditable = group.inEditState;
    const QModelIndex parent = IndexOf(group);
    Q_EMIT dataChanged(parent, parent);
    if (!group.column->mColumns.empty())
        Q_EMIT dataChanged(index(0, 0, parent), index(static_cast<int>(group.column->mColumns.size()) - 1, 0, parent));
}

// Stores addresses, so it must run again after each change of the tree; the root gets no entry of
// its own as a child.
void SCTabOptionsDataSource::IndexParents(const ColumnGroup& node)
{
    for (const ColumnGroup& child : node.mColumns) {
        mParents[&child] = const_cast<ColumnGroup*>(&node);
        IndexParents(child);
    }
}

ColumnGroup* SCTabOptionsDataSource::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ColumnGroup*>(index.internalPointer()) : nullptr;
}

SCTabOptionsItem* SCTabOptionsDataSource::ItemAt(const QModelIndex& index) const
{
    ColumnGroup* node = NodeOf(index);
    return node ? ItemFromColumnGroup(*node) : nullptr;
}

// Siblings lie side by side in their parent's vector, so the distance from its start is the row:
// the third child gives 2. A row whose node is not in the current tree gives an invalid index.
QModelIndex SCTabOptionsDataSource::IndexOf(const SCTabOptionsItem& item) const
{
    if (!item.column || !mParents.contains(item.column))
        return {};
    const ColumnGroup* parentNode = mParents.at(item.column);
    const int row = static_cast<int>(item.column - parentNode->mColumns.data());
    return createIndex(row, 0, item.column);
}

SCTabOptionsItem* SCTabOptionsDataSource::ParentGroup(const SCTabOptionsItem& item) const
{
    if (!item.column || !mParents.contains(item.column))
        return nullptr;
    ColumnGroup* parentNode = mParents.at(item.column);
    // The root has no row, so a top-level item has no parent group.
    return parentNode == &mRoot ? nullptr : ItemFromColumnGroup(*parentNode);
}

QModelIndex SCTabOptionsDataSource::index(int row, int column, const QModelIndex& parent) const
{
    const ColumnGroup* parentNode = parent.isValid() ? NodeOf(parent) : &mRoot;
    if (row < 0 || column != 0 || !parentNode || row >= static_cast<int>(parentNode->mColumns.size()))
        return {};
    return createIndex(row, 0, const_cast<ColumnGroup*>(&parentNode->mColumns[static_cast<size_t>(row)]));
}

QModelIndex SCTabOptionsDataSource::parent(const QModelIndex& child) const
{
    const ColumnGroup* node = NodeOf(child);
    const auto found = node ? mParents.find(node) : mParents.end();
    if (found == mParents.end() || found->second == &mRoot)
        return {};
    const ColumnGroup* parentNode = found->second;
    // The parent's own row number has to be counted among its siblings, hence the step to the
    // grandparent. The entry exists because the root was ruled out above and each node below it is
    // a key.
    const ColumnGroup* grand = mParents.at(parentNode);
    return createIndex(static_cast<int>(parentNode - grand->mColumns.data()), 0, const_cast<ColumnGroup*>(parentNode));
}

int SCTabOptionsDataSource::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention children hang below column 0 alone.
    if (parent.column() > 0)
        return 0;
    const ColumnGroup* node = parent.isValid() ? NodeOf(parent) : &mRoot;
    return node ? static_cast<int>(node->mColumns.size()) : 0;
}

int SCTabOptionsDataSource::columnCount(const QModelIndex&) const
{
    return 1;
}

bool SCTabOptionsDataSource::hasChildren(const QModelIndex& parent) const
{
    const ColumnGroup* node = parent.isValid() ? NodeOf(parent) : &mRoot;
    // A group reports children even when it is empty, a plain column never does; the root goes by
    // what it holds.
    return node && (parent.isValid() ? IsGroup(*node) : !node->mColumns.empty());
}

QVariant SCTabOptionsDataSource::data(const QModelIndex& index, int role) const
{
    const SCTabOptionsItem* item = ItemAt(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(item->name);
    case Qt::CheckStateRole:
        // An empty value means that the view draws no check box, so groups and rows being edited
        // show just their name.
        if (item->isGroup || item->isEditable)
            return {};
        return item->value ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool SCTabOptionsDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    SCTabOptionsItem* item = ItemAt(index);
    if (!item)
        return false;
    // A required row is refused here, so its check cannot be taken away through the view.
    if (role == Qt::CheckStateRole && !item->isGroup && item->optional) {
        item->value = value.toInt() == Qt::Checked;
        // The view is told first, then the handler reads the new check from the row.
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
        if (mApply)
            mApply(*item);
        return true;
    }
    if (role == Qt::EditRole && item->isEditable && mRename) {
        // The handler may replace the whole tree, after which item and index are no longer valid,
        // so nothing touches them afterwards.
        mRename(*item, value.toString().toStdString());
        return true;
    }
    return false;
}

Qt::ItemFlags SCTabOptionsDataSource::flags(const QModelIndex& index) const
{
    const SCTabOptionsItem* item = ItemAt(index);
    if (!item)
        return Qt::NoItemFlags;
    if (item->isGroup)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item->isEditable)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // A required row lacks the enabled flag: its check box is visible but greyed out.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (item->optional)
        flags |= Qt::ItemIsEnabled;
    return flags;
}
