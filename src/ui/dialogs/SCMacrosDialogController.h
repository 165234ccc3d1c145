#pragma once

#include "model/dialogs/SVMacrosEditor.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class SVSPText;

// The macros window of a script, window-modal on the script's window: one row per macro labelled
// by its keys and name (always one selected; Up on the first row goes to the last, Down on the
// last to the first), the selected macro's name, text, element and following element. It edits a
// copy of the script's macros: every row's edits are kept when another row is selected, and OK
// writes the copy back whole (with the Alt+digit codes when there are twenty); Cancel leaves the
// script's macros as they were.
class SCMacrosDialogController : public QDialog {
    Q_OBJECT

public:
    SCMacrosDialogController(SVSPText& text, QWidget* parent);
    ~SCMacrosDialogController() override;

    // The edit-macros command: the window opened on the parent without blocking; it deletes
    // itself when it closes.
    static SCMacrosDialogController* Show(SVSPText& text, QWidget* parent);

    QListWidget* GetMacroTable() const { return mTable; }
    QLineEdit* GetMacroTitle() const { return mTitle; }
    QLineEdit* GetMacroText() const { return mText; }
    QComboBox* GetMacroElementPopUp() const { return mElement; }
    QComboBox* GetTransitionElementPopUp() const { return mTransition; }
    QPushButton* GetOkButton() const { return mOk; }
    QPushButton* GetCancelButton() const { return mCancel; }
    const SVMacrosEditor& GetEditor() const { return mEditor; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTable();
    void BuildElementsMenu(QComboBox& menu);
    void DataToControls(int row);
    void ControlsToData(int row);
    void SelectElementItem(QComboBox& menu, const std::string& stored);
    std::string StoredElementOf(const QComboBox& menu) const;
    void TitleEdited(const QString& title);

    SVSPText& mScript;
    SVMacrosEditor mEditor;
    int mShownRow = -1;
    QListWidget* mTable;
    QLineEdit* mTitle;
    QLineEdit* mText;
    QComboBox* mElement;
    QComboBox* mTransition;
    QPushButton* mOk;
    QPushButton* mCancel;
};
