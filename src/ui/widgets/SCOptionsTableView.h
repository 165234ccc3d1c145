#pragma once

#include <QTableView>

// The table of an options list. A press selects the row under the pointer, replacing the
// selection, and does nothing below the last row; dragging never moves the selection. The keys
// move the selection as in any table.
class SCOptionsTableView : public QTableView {
    Q_OBJECT
public:
    explicit SCOptionsTableView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
