#pragma once

#include <QTableView>

#include <functional>

class QEvent;
class QMouseEvent;
class QWheelEvent;

// A table that follows the cell under the mouse: every change of that cell is told as
// hoverChanged (-1 stands for no cell), and a click on the hovered cell may be taken by the
// owner before the table sees it. A horizontal wheel scrolls the table and also reaches the
// widget that holds it.
class SCHoverTableView : public QTableView {
    Q_OBJECT
public:
    // Answers true when it took the click on the cell (row, column).
    using ClickHandler = std::function<bool(int row, int column)>;

    explicit SCHoverTableView(QWidget* parent = nullptr);

    void SetClickHandler(ClickHandler handler) { mClickHandler = std::move(handler); }
    int HoverRow() const { return mHoverRow; }
    int HoverColumn() const { return mHoverColumn; }

Q_SIGNALS:
    void hoverChanged(int row, int column, int fromRow, int fromColumn);

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void HoverTo(int row, int column);

    ClickHandler mClickHandler;
    int mHoverRow = -1;
    int mHoverColumn = -1;
};
