#pragma once

#include "core/services/tables/SVTableTypes.h"
#include "ui/navigator/panels/SCTabOptionsItem.h"

#include <QAbstractItemModel>

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The tab options of a navigator table: every column its delegate offers, in groups, each with
// a check box (checked columns are shown). The model of a QTreeView over the column tree; the
// rows live in the tree's nodes. Checking or unchecking a row hands it to the apply callback,
// renaming an editable row to the rename callback. Widths are measured in the small system font
// unless a measure is given. Main thread only.
class SCTabOptionsDataSource : public QAbstractItemModel {
    Q_OBJECT
public:
    using Measure = std::function<double(const std::string&)>;
    using ItemHandler = std::function<void(SCTabOptionsItem&)>;
    using RenameHandler = std::function<void(SCTabOptionsItem&, const std::string&)>;

    static constexpr double kStartMinWidth = 200;

    explicit SCTabOptionsDataSource(Measure measure = {}, QObject* parent = nullptr);
    ~SCTabOptionsDataSource() override;

    // The node's row, made and kept in the node when it has none; null for an unnamed node.
    static SCTabOptionsItem* ItemFromColumnGroup(SVTableTypes::ColumnGroup& node);

    // Takes the tree over: every row is checked exactly when it is required (and then not
    // optional); the widths start again at 0.
    void SwapColumns(SVTableTypes::ColumnGroup tree, const std::set<std::string>& required);
    // Takes a changed tree over: a node of the type and name of one in the tree shown keeps that
    // node's row (its check and optional state), any other node gets a new unchecked optional row
    // whose isEditable is the flag. Answers the first new row (null when none).
    SCTabOptionsItem* UpdateColumns(SVTableTypes::ColumnGroup tree, bool makeEditable);
    // The first node of the tree shown, a node before its children, of the node's type and name.
    SVTableTypes::ColumnGroup* FindMatchingColumnGroup(const SVTableTypes::ColumnGroup& node);
    // Checks exactly the rows whose names are among the columns.
    void SelectColumns(const std::vector<SVTableTypes::Column>& columns);

    // The columns to show after the checks changed: the displayed columns still checked, in
    // their order, then every other checked column of the tree, a node before its children, none
    // twice.
    static std::vector<SVTableTypes::Column> AppliedColumns(const SVTableTypes::ColumnGroup& tree,
                                                            const std::vector<SVTableTypes::Column>& displayed);
    // The sort to keep after the columns changed: the remembered column while it is still shown,
    // else the default sort column.
    static std::string SortColumnAfterApply(const std::string& remembered,
                                            const std::vector<SVTableTypes::Column>& shown,
                                            const std::string& defaultColumn);

    const SVTableTypes::ColumnGroup& GetRootColumnGroup() const { return mRoot; }
    double GetMaxWidth() const { return mMaxWidth; }
    double GetMinWidth() const { return mMinWidth; }
    int GetDepth() const { return mDepth; }

    void SetApplyHandler(ItemHandler handler) { mApply = std::move(handler); }
    void SetRenameHandler(RenameHandler handler) { mRename = std::move(handler); }

    // Sets the check of every row of the group (without applying).
    void SetGroupChecks(SCTabOptionsItem& group, bool checked);
    // The group's rows become editable exactly while the group is in edit.
    void ReloadGroup(SCTabOptionsItem& group);
    SCTabOptionsItem* ItemAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const SCTabOptionsItem& item) const;
    SCTabOptionsItem* ParentGroup(const SCTabOptionsItem& item) const;

    // ---- QAbstractItemModel ----
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;

private:
    void MeasureName(const std::string& name, int depth);
    int WalkSwap(SVTableTypes::ColumnGroup& node, int depth, const std::set<std::string>& required);
    int WalkMerge(SVTableTypes::ColumnGroup& node, int depth, bool makeEditable, SCTabOptionsItem*& first);
    void IndexParents(const SVTableTypes::ColumnGroup& node);
    // Tells the views that the checks of the parent's rows, and of theirs, may have changed.
    void AnnounceChecks(const QModelIndex& parent);
    SVTableTypes::ColumnGroup* NodeOf(const QModelIndex& index) const;

    Measure mMeasure;
    ItemHandler mApply;
    RenameHandler mRename;
    SVTableTypes::ColumnGroup mRoot;
    std::unordered_map<const SVTableTypes::ColumnGroup*, SVTableTypes::ColumnGroup*> mParents;
    double mMaxWidth = 0;
    double mMinWidth = kStartMinWidth;
    int mDepth = 1;
};
