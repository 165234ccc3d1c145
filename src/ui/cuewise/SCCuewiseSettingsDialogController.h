#pragma once

#include "core/text/colors/SVColor.h"

#include <QObject>
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class SCCuewiseListWidget;
class SCCuewiseSettingsDialog;

// Drives the Cuewise settings dialog's controls over its model: the "Lists" tab (the list pop-up,
// the entries with their edit field, New, Rebuild, Alphabetize and Delete, rows reordered by
// dragging, the separator of the scene intros and the times of day) and the options tab (the
// check boxes with their enabling rules, the match colour, the sort order). OK keeps the lists as
// the table shows them and saves the options; Cancel puts every list back.
class SCCuewiseSettingsDialogController : public QObject {
    Q_OBJECT
public:
    // Room kept between the dialog and the edges of its script window.
    static constexpr int kWindowInset = 15;
    static constexpr int kListsTab = 0;
    static constexpr int kOptionsTab = 1;

    // The dialog's widgets, on the window, not yet open.
    SCCuewiseSettingsDialogController(SCCuewiseSettingsDialog& model, QWidget& window);
    ~SCCuewiseSettingsDialogController() override;

    // Opens the dialog window-modal on the script window; returns at once.
    void Begin();
    // OK and Cancel as their buttons run them.
    void Confirm();
    void CancelDialog();

    // ---- what the buttons and fields do ----
    void ChooseList(int item);
    void EditTyped(const QString& text);
    void SeparatorTyped(const QString& text);
    void AddEntry();
    void DeleteEntry();
    void RebuildList();
    void AlphabetizeList();
    // The match colour chosen in the colour dialog.
    void SetMatchColor(const QColor& color);

    QDialog* GetDialog() const;
    QTabWidget* GetTabs() const { return mTabs; }
    QComboBox* GetListPopUp() const { return mListPopUp; }
    SCCuewiseListWidget* GetTable() const { return mTable; }
    QLineEdit* GetEditField() const { return mEditField; }
    QWidget* GetSeparatorBox() const { return mSeparatorBox; }
    QLineEdit* GetSeparatorField() const { return mSeparatorField; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QCheckBox* GetCharacterBox() const { return mCharacter; }
    QCheckBox* GetGuessBox() const { return mGuess; }
    QCheckBox* GetUseWindowBox() const { return mUseWindow; }
    QCheckBox* GetAutoPositionBox() const { return mAutoPosition; }
    QPushButton* GetColorButton() const { return mColorButton; }
    QComboBox* GetSortOrderPopUp() const { return mSortOrder; }

private:
    QWidget* BuildListsTab();
    QWidget* BuildOptionsTab();
    // The rows of the current list into the table, row 0 selected and focused.
    void ShowTable();
    void RefreshEditControls();
    void RefreshEnabling();
    void ShowOptions();
    void SaveOptions();
    void ShowColor();
    void TableRowsMoved(int from, int to);
    // Closes the dialog with the code: a redraw of the front script when anything changed.
    void Finish(int code);
    int SelectedRow() const;

    SCCuewiseSettingsDialog& mModel;
    // A child of the script window: gone with it.
    QPointer<QDialog> mDialog;
    QTabWidget* mTabs = nullptr;
    QComboBox* mListPopUp = nullptr;
    SCCuewiseListWidget* mTable = nullptr;
    QLineEdit* mEditField = nullptr;
    QPushButton* mNewButton = nullptr;
    QPushButton* mRebuildButton = nullptr;
    QPushButton* mAlphabetizeButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QWidget* mSeparatorBox = nullptr;
    QLineEdit* mSeparatorField = nullptr;
    QCheckBox* mCharacter = nullptr;
    QCheckBox* mGuess = nullptr;
    QCheckBox* mTabToExtension = nullptr;
    QCheckBox* mSceneHeading = nullptr;
    QCheckBox* mTransition = nullptr;
    QCheckBox* mUseWindow = nullptr;
    QCheckBox* mAutoPosition = nullptr;
    QPushButton* mColorButton = nullptr;
    QLabel* mColorLabel = nullptr;
    QComboBox* mSortOrder = nullptr;
    QCheckBox* mSortByDialogues = nullptr;
    SVColor mMatchColor;
    // While the table is filled from the model, its signals change nothing.
    bool mFilling = false;
    bool mFinished = false;
};
