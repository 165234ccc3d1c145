#pragma once

#include <QTableView>

#include <functional>

// The list window's table: whole rows, one at a time, never focused, no editing and no drags in
// or out. A left press selects the row under the mouse and then tells the press listener, so one
// click chooses the entry. With row lines on, a line is drawn under every row.
class SCCuewiseTableView : public QTableView {
    Q_OBJECT
public:
    using PressListener = std::function<void()>;

    explicit SCCuewiseTableView(QWidget* parent);

    void SetPressListener(PressListener listener) { mPressListener = std::move(listener); }
    void SetRowLines(bool on);
    bool HasRowLines() const { return mRowLines; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PressListener mPressListener;
    bool mRowLines = false;
};
