#pragma once

#include <QTableView>

#include <functional>

class QMimeData;
class SCRevisionsTableModel;

// The table of the revisions window: whole rows are selected one at a time, the columns stay in
// place, and a row is reordered by dragging it. A drop is taken only from this table itself and
// only when it names a row of the list; anything else dragged over it is refused. A drop onto a
// row lands above that row.
class SCRevisionsTableView : public QTableView {
public:
    // Told the dragged row and the row above which it was dropped (0 to the row count).
    using DropHandler = std::function<void(int sourceRow, int dropRow)>;

    explicit SCRevisionsTableView(QWidget* parent = nullptr);

    void SetRevisionsModel(SCRevisionsTableModel* model);
    void SetDropHandler(DropHandler handler) { mDrop = std::move(handler); }

    // The selected row; -1 without a selection.
    int SelectedRow() const;
    void SelectRow(int row);

    // Takes the drop when the data came from this table and names one of its rows: tells the
    // handler and answers true. The position is in the viewport's coordinates.
    bool Drop(const QMimeData* data, const QObject* source, const QPoint& position);
    // The row above which a drop at the position lands.
    int DropRowAt(const QPoint& position) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QMimeData* data, const QObject* source) const;

    SCRevisionsTableModel* mModel = nullptr;
    DropHandler mDrop;
};
