#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class SCReformatDialog;
class SVElementList;

// The reformat palette's window: a tool window above the document windows with the elements of
// the front script as a column of buttons (each row its shortcut and display name), Next, Back,
// Delete and the current paragraph's element. A click on a row or the row's shortcut key applies
// the element and moves on; the arrow keys press Back (up, left) and Next (down, right). While it
// shows, tag mode is off; its controls are enabled only while it is active over a script pane.
class SCReformatDialogController : public QWidget {
    Q_OBJECT

public:
    explicit SCReformatDialogController(SCReformatDialog& dialog);
    ~SCReformatDialogController() override;

    QPushButton* GetNextButton() const { return mNext; }
    QPushButton* GetBackButton() const { return mBack; }
    QPushButton* GetDeleteButton() const { return mDelete; }
    QListWidget* GetElementsTable() const { return mElements; }
    QLabel* GetSelectedElementLabel() const { return mLabel; }

    // The element rows of the front script again, the label updated.
    void SetupElementsButtons();
    // The label: the element of the paragraph at the front script's selection.
    void UpdateSelectedElementLabel();
    // Follows the front window: the rows, then the controls enabled over a script pane (stepping
    // from its selection) and disabled otherwise.
    void UpdateWindow();
    void EnableWindow(bool enabled);
    void InactiveWindowUpdate();
    void SplitViewInactiveWindowUpdate(bool deactivated);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ElementClicked(int row);
    // Applies the element whose shortcut the key is; false when none has it.
    bool ChooseByShortcut(const QKeyEvent& event);

    SCReformatDialog& mDialog;
    SVElementList* mElementsList = nullptr;
    QListWidget* mElements;
    QPushButton* mNext;
    QPushButton* mBack;
    QPushButton* mDelete;
    QLabel* mLabel;
};
