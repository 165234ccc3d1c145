#pragma once

#include "platform/windows/SCWindowController.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SCParagraphNumbersDialog;
class SVSceneNumberMgr;
class SVSPDocument;

// The paragraph numbers window: the Numbers panel (renumber or remove the numbers of one element,
// the start, the options, restarting at another element, the scheme) and the Options panel (which
// sides, the offsets in inches, the font).
class SCParagraphNumbersDialogController : public SCWindowController {
public:
    static constexpr char kTitle[] = "Paragraph Numbers";

    SCParagraphNumbersDialogController(SCParagraphNumbersDialog& dialog, SVSPDocument& document, QWidget* parent);

    void UpdateRenumberPanel();
    void UpdateRemovePanel();
    void UpdateRestartPanel();
    void BuildRestartElementsPopup();
    void ShouldDrawNumber();
    void SetLeftStepperValue();
    void SetRightStepperValue();
    void ShowFontSetting();
    void Ok();
    void Cancel();

    QTabWidget* GetMultiPanelView() const { return mMultiPanelView; }
    QCheckBox* GetRenumberCheck() const { return mRenumberCheck; }
    QCheckBox* GetRemoveNumberCheck() const { return mRemoveNumberCheck; }
    QComboBox* GetElementsPopup() const { return mElementsPopup; }
    QComboBox* GetRestartElementsPopup() const { return mRestartElementsPopup; }
    QLineEdit* GetStartingNumberText() const { return mStartingNumberText; }
    QCheckBox* GetCurrentSceneCheck() const { return mCurrentSceneCheck; }
    QCheckBox* GetExistingNumberCheck() const { return mExistingNumberCheck; }
    QCheckBox* GetRestartNumberingCheck() const { return mRestartNumberingCheck; }
    QRadioButton* GetSchemeRadio(int tag) const;
    QCheckBox* GetLeftDrawCheck() const { return mLeftDrawCheck; }
    QCheckBox* GetRightDrawCheck() const { return mRightDrawCheck; }
    QCheckBox* GetAutoHideRightDrawCheck() const { return mAutoHideRightDrawCheck; }
    QDoubleSpinBox* GetLeftOptionStepper() const { return mLeftOptionStepper; }
    QDoubleSpinBox* GetRightOptionStepper() const { return mRightOptionStepper; }
    QLabel* GetLeftOptionLabel() const { return mLeftOptionLabel; }
    QLabel* GetRightOptionLabel() const { return mRightOptionLabel; }
    QLabel* GetFontTypeLabel() const { return mFontTypeLabel; }
    QPushButton* GetFontSettingButton() const { return mFontSettingButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void WindowDidLoad();
    void InitPanel();
    void UpdatePanel();
    void SavePanel();
    void EnableOrDisableNumberFields();
    void FillRestartPopup();

    SCParagraphNumbersDialog& mDialog;
    SVSPDocument& mDocument;
    int mIdxLastElementIndex = -1;
    QTabWidget* mMultiPanelView = nullptr;
    QCheckBox* mRenumberCheck = nullptr;
    QCheckBox* mRemoveNumberCheck = nullptr;
    QComboBox* mElementsPopup = nullptr;
    QComboBox* mRestartElementsPopup = nullptr;
    QLineEdit* mStartingNumberText = nullptr;
    QCheckBox* mCurrentSceneCheck = nullptr;
    QCheckBox* mExistingNumberCheck = nullptr;
    QCheckBox* mRestartNumberingCheck = nullptr;
    QButtonGroup* mNumberScheme = nullptr;
    QCheckBox* mLeftDrawCheck = nullptr;
    QCheckBox* mRightDrawCheck = nullptr;
    QCheckBox* mAutoHideRightDrawCheck = nullptr;
    QDoubleSpinBox* mLeftOptionStepper = nullptr;
    QDoubleSpinBox* mRightOptionStepper = nullptr;
    QLabel* mLeftOptionLabel = nullptr;
    QLabel* mRightOptionLabel = nullptr;
    QLabel* mFontTypeLabel = nullptr;
    QPushButton* mFontSettingButton = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};

// The paragraph numbers dialog of a script document: it edits the script text's number settings
// in place, keeps a clone that Cancel puts back (the font included, which the font dialog sets at
// once), and hands renumbering and removing to the document's command handler. OK marks the
// document modified when the settings differ from the clone.
class SCParagraphNumbersDialog {
public:
    // std::runtime_error "no window" for a document without a script text.
    explicit SCParagraphNumbersDialog(SVSPDocument& document, QWidget* parent = nullptr);
    virtual ~SCParagraphNumbersDialog();

    // Closes the dual dialogues open for editing, then runs the window: 1 after OK, 0 after Cancel.
    virtual int DoModal();

    SVSceneNumberMgr& GetSettings() const { return mSettings; }
    const SVSceneNumberMgr& GetSavedSettings() const { return *mSaved; }
    SCParagraphNumbersDialogController& GetController() const { return *mController; }

private:
    SVSPDocument& mDocument;
    SVSceneNumberMgr& mSettings;
    std::unique_ptr<SVSceneNumberMgr> mSaved;
    std::unique_ptr<SCParagraphNumbersDialogController> mController;
};
