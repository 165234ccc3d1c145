#pragma once

#include <QObject>

#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SCDocumentSheet;
class SVMoreContinuedDialog;

// The MORE and CONT'D sheet over the dialog's working copy: for dialogue breaks the mark at the
// bottom of the page, the automatic character CONT'D and the mark at the top of the next page;
// for scene breaks the two marks and the scene number; the font with its label and button. A box
// left unchecked keeps its field enabled, and its text is saved. The CONT'D field shows its text
// with the document's smart quotes; a field the writer leaves as shown keeps the stored text. The
// font button runs the common font dialog (identifier 5) on the working font.
//
// OK copies the controls into the working copy, applies it (whole re-layout, "Script Changed"),
// ends the sheet with 1 and redraws the document; Cancel ends it with 0 and changes nothing. A
// sheet whose window closes under it ends as Cancel. The controller is a child of its dialog,
// which is deleted once the sheet has ended, and keeps the MORE and CONT'D dialog until then.
class SCMoreContinuedOptions : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;
    // The common font dialog's identifier for the marks' font.
    static constexpr int kFontDialogIdentifier = 5;

    SCMoreContinuedOptions(std::shared_ptr<SVMoreContinuedDialog> dialog, QWidget* window);
    ~SCMoreContinuedOptions() override;

    // Opens the sheet window-modal on its window; returns at once.
    void Begin();
    void Ok();
    void Cancel();
    void PerformSetFont();

    QDialog& GetDialog() const { return *mDialog; }
    QCheckBox* GetDialogueBreakBottomOfPageCheck() const { return mDialogueBottomCheck; }
    QLineEdit* GetDialogueBreakBottomOfPageText() const { return mDialogueBottomText; }
    QCheckBox* GetAutomaticCharacterContinuedsCheck() const { return mAutomaticCheck; }
    QCheckBox* GetDialogueBreakTopOfNextPageCheck() const { return mDialogueTopCheck; }
    QLineEdit* GetDialogueBreakTopOfNextPageText() const { return mDialogueTopText; }
    QCheckBox* GetSceneBreakBottomOfPageCheck() const { return mSceneBottomCheck; }
    QLineEdit* GetSceneBreakBottomOfPageText() const { return mSceneBottomText; }
    QCheckBox* GetSceneBreakTopOfNextPageCheck() const { return mSceneTopCheck; }
    QLineEdit* GetSceneBreakTopOfNextPageText() const { return mSceneTopText; }
    QCheckBox* GetContinuedNumbCheck() const { return mContinuedNumberCheck; }
    QLabel* GetFontLabel() const { return mFontLabel; }
    QPushButton* GetFontButton() const { return mFontButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void WindowDidLoad();
    void UpdateFontLabel();
    void CloseSheet(int returnCode);

    QDialog* mDialog;
    std::shared_ptr<SVMoreContinuedDialog> mDialogController;
    SCDocumentSheet* mSheet = nullptr;
    QCheckBox* mDialogueBottomCheck = nullptr;
    QLineEdit* mDialogueBottomText = nullptr;
    QCheckBox* mAutomaticCheck = nullptr;
    QCheckBox* mDialogueTopCheck = nullptr;
    QLineEdit* mDialogueTopText = nullptr;
    QCheckBox* mSceneBottomCheck = nullptr;
    QLineEdit* mSceneBottomText = nullptr;
    QCheckBox* mSceneTopCheck = nullptr;
    QLineEdit* mSceneTopText = nullptr;
    QCheckBox* mContinuedNumberCheck = nullptr;
    QLabel* mFontLabel = nullptr;
    QPushButton* mFontButton = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    bool mEnded = false;
};
