#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SCNamesDatabaseDialog;

// The names database window: the first letters of a name (Return or Look Up finds every name
// that begins with them), the count and the names found, title-cased, and Add to Cuewise, which
// adds the selected name as stored to the current script's character list. A missing or damaged
// database is an alert and no names. Escape hides the window.
class SCNamesDatabaseDialogController : public QDialog {
    Q_OBJECT

public:
    explicit SCNamesDatabaseDialogController(SCNamesDatabaseDialog& dialog);
    ~SCNamesDatabaseDialogController() override;

    QLineEdit* GetNameTextField() const { return mName; }
    QPushButton* GetLookUpButton() const { return mLookUp; }
    QPushButton* GetAddToCuewiseButton() const { return mAdd; }
    QLabel* GetNumberOfItemsLabel() const { return mCount; }
    QListWidget* GetLookUpTable() const { return mTable; }
    const std::vector<std::string>& GetNameList() const { return mNameList; }

    void ResetAllFields();
    void DoLookUp();
    void DoAddCharacter();
    // Add is on with names found and a script as the current document.
    void EnableButtons();

private:
    void ShowNames(std::vector<std::string> names);

    SCNamesDatabaseDialog& mDialog;
    std::vector<std::string> mNameList;
    QLineEdit* mName;
    QPushButton* mLookUp;
    QPushButton* mAdd;
    QLabel* mCount;
    QListWidget* mTable;
};
