#pragma once

#include "model/revisions/dialog/SVRevDlgAnalytics.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QWidget;
class SCRevisionsTableModel;
class SCRevisionsTableView;
class SVRevisionsDialog;
class SVSPText;

// The revisions window: the script's revision sets in a table (the active one checked) with the
// buttons that activate, add, delete, edit and reorder them, and the revision settings (revision
// mode, page colours, which marks show, where the marks stand). Everything happens in the
// working copy of the revisions dialog model; OK writes the controls into the copy and applies
// it to the script in one undo step, Cancel drops it. Shown window-modal on the document window.
// Main thread only.
class SCRevisionsWindowController {
public:
    static constexpr char kTitle[] = "Revisions";
    // What the mark-location box shows after the number: an inch sign.
    static constexpr char kInchSuffix[] = "\u2033";
    static constexpr int kInchDecimals = 3;

    // Builds the window on the parent (not shown) over a new dialog model of the script text.
    SCRevisionsWindowController(SVSPText& text, QWidget* parent);
    virtual ~SCRevisionsWindowController();
    SCRevisionsWindowController(const SCRevisionsWindowController&) = delete;
    SCRevisionsWindowController& operator=(const SCRevisionsWindowController&) = delete;

    // Opens the window window-modal on its parent; returns at once.
    void BeginSheet();
    bool IsClosed() const { return !mRevisionsDialog; }
    // The window is being destroyed (its parent went): the sheet ends without touching it.
    void WindowGone();

    // The window's actions.
    void ToggleRevisionMode();
    void TogglePageColors();
    void DoubleClickOnRow();
    void GotoPreviousRevision();
    void GotoNextRevision();
    void AddRevision();
    void DeleteSelectedRevision();
    void EditRevision();
    void RevisionTypeChanged(int option);
    void SetStepperValue();
    void AcceptChanges();
    void Cancel();
    // Moves the set at the source row above the drop row and selects it where it landed.
    void MoveRow(int sourceRow, int dropRow);

    // Whole points to inches and back; a value shown with three decimals gives back the point it
    // shows, any other is cut to the whole point below.
    static double InchValue(int points);
    static int PointValue(double inches);

    SVRevisionsDialog* GetRevisionsDialog() const { return mRevisionsDialog.get(); }
    const SVRevDlgAnalytics& GetAnalytics() const { return mRevAnalytx; }
    QDialog* GetWindow() const { return mWindow; }
    SCRevisionsTableView* GetRevisionNumberTable() const { return mRevisionNumberTable; }
    SCRevisionsTableModel* GetTableModel() const { return mModel.get(); }
    QCheckBox* GetRevisionModeCheck() const { return mRevisionModeCheck; }
    QCheckBox* GetShowPageColorCheck() const { return mShowPageColorCheck; }
    QComboBox* GetRevisionTypePopUp() const { return mRevisionTypePopUp; }
    QLabel* GetRevisionTypeDescription() const { return mRevisionTypeDescription; }
    QDoubleSpinBox* GetMarkLocationField() const { return mRMarkLocationField; }
    QPushButton* GetAddButton() const { return mAddButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetNextSetButton() const { return mNextSetButton; }
    QPushButton* GetPreviousSetButton() const { return mPreviousSetButton; }
    QPushButton* GetEditRevisionButton() const { return mEditRevisionBtn; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    int GetRevisionShown() const { return mRevisionShown; }

private:
    void BuildWindow();
    void Initialize();
    void RegenerateList();
    void UpdateActiveRevision();
    void UpdateButtons();
    void SelectRevisionRow(int row);
    void SelectActiveRevision();
    void ScrollToActiveRevision();
    void ScrollToSelectedRevision();
    // Records the code and moves the active set one row with the step; when it moved, the new
    // active row is selected and shown.
    void StepActiveRevision(std::int32_t code, bool (SVRevisionsDialog::*step)());
    int SelectedRow() const;
    // Ends the window with the result; the model and its working copy go.
    void CloseSheet(int result);

    SVRevDlgAnalytics mRevAnalytx;
    int mRevisionShown = 0;
    QPointer<QDialog> mWindow;
    QCheckBox* mRevisionModeCheck = nullptr;
    SCRevisionsTableView* mRevisionNumberTable = nullptr;
    QPushButton* mAddButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mNextSetButton = nullptr;
    QPushButton* mPreviousSetButton = nullptr;
    QPushButton* mEditRevisionBtn = nullptr;
    QCheckBox* mShowPageColorCheck = nullptr;
    QComboBox* mRevisionTypePopUp = nullptr;
    QLabel* mRevisionTypeDescription = nullptr;
    QLabel* mRMarkLocationLabel = nullptr;
    QDoubleSpinBox* mRMarkLocationField = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mOkButton = nullptr;
    std::shared_ptr<SVRevisionsDialog> mRevisionsDialog;
    std::unique_ptr<SCRevisionsTableModel> mModel;
};
