#pragma once

#include <QPointer>
#include <QTableView>

class SCHistoryViewController;

// The chat history's table: Return opens the selected entry, Backspace or Delete deletes it; any
// other key as in any table.
class SCHistoryTableView : public QTableView {
    Q_OBJECT
public:
    explicit SCHistoryTableView(QWidget* parent = nullptr);

    SCHistoryViewController* GetController() const { return mController; }
    void SetController(SCHistoryViewController* controller) { mController = controller; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<SCHistoryViewController> mController;
};

// The dim layer behind the history: black at half opacity, hidden until shown; a click on it
// outside the history's view dismisses the history.
class SCOverlayView : public QWidget {
    Q_OBJECT
public:
    SCOverlayView(QWidget* parent, class SCHistoryHandler* handler, SCHistoryViewController* controller);

    void SetHandler(SCHistoryHandler* handler) { mHandler = handler; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SCHistoryHandler* mHandler;
    QPointer<SCHistoryViewController> mController;
};
