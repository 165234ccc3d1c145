#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <optional>

class QMimeData;
class SVRevisionObject;
class SVRevisionsDialog;

// The rows of the revisions window: one per revision set of the dialog's working copy, in list
// order, read-only. The columns by identifier: "NumberColumn" (a check mark on the active set),
// "ColorColumn" (a pill of the page colour), "RevisionColumn" (the name, in the set's own colour
// and style when it has them), "MarkColumn" and "ShowingColumn" (full draft or revised pages
// only). A row is dragged as its index under a type of this program's own. Main thread only.
class SCRevisionsTableModel : public QAbstractTableModel {
public:
    enum Column { kNumberColumn, kColorColumn, kRevisionColumn, kMarkColumn, kShowingColumn, kColumnCount };
    static constexpr const char* kColumnIdentifiers[kColumnCount] = {"NumberColumn", "ColorColumn", "RevisionColumn",
                                                                     "MarkColumn", "ShowingColumn"};
    // The drag type of a row: the row index as decimal text.
    static constexpr char kRowMimeType[] = "application/x-scrivora-revision-row";
    static constexpr char kActiveMark[] = "\u2713";
    static constexpr char kFullDraft[] = "Full draft";
    static constexpr char kRevisedPagesOnly[] = "Revised pages only";
    // The style bits that make a name show styled: underline (plain, dotted, by word),
    // strike-through and bold.
    static constexpr std::int32_t kShownStyles = 0x4 | 0x200 | 0x100 | 0x800 | 0x1;

    explicit SCRevisionsTableModel(SVRevisionsDialog* dialog = nullptr);
    ~SCRevisionsTableModel() override;

    // Shows the rows of the dialog (none without one), rebuilt from its list.
    void SetDialog(SVRevisionsDialog* dialog);
    // Rebuilds every row from the working copy's list (after the list changed).
    void Regenerate();
    // Refreshes the shown values of every row (the list itself is unchanged).
    void ReloadCells();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The first index's row under the row type.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    // The dragged row the data holds: present only for the row type holding a whole decimal
    // number that names a row of the list.
    std::optional<int> DraggedRow(const QMimeData* data) const;

    static bool HasShownStyle(const SVRevisionObject& set);

private:
    SVRevisionsDialog* mDialog;
};
