#pragma once

#include <QTableView>

// A cast-list table: it takes drops only of its own rows (the drag's source is this view), so
// that nothing another program or widget drags in is read.
class SCCastListTableView : public QTableView {
    Q_OBJECT
public:
    explicit SCCastListTableView(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
