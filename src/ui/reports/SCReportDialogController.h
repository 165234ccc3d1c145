#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class SVReportDialog;

// The window of a report kind's dialog, built in code: a label, the kind's controls, the report
// font popup with its caption and OK and Cancel. It owns the kind's dialog model, which fills
// the controls when the dialog opens (LoadControls); OK generates the report while the dialog is
// still shown, then closes it; Cancel closes it. Opened window-modal on a document window, it
// deletes itself once it has finished, and the model and its preferences with it (which stores
// them). Main thread only.
class SCReportDialogController : public QDialog {
    Q_OBJECT
public:
    ~SCReportDialogController() override;

    // Fills the controls through the model, then opens the dialog window-modal on its parent
    // (returning at once).
    void Open();

    QLabel* GetLabel() const { return mLabel; }
    QComboBox* GetSelectFont() const { return mSelectFont; }
    QLabel* GetSortByLabel() const { return mSortByLabel; }
    QLabel* GetFontLabel() const { return mFontLabel; }
    QPushButton* GetOKButton() const { return mOKButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    SVReportDialog* GetDialog() const { return mDialog.get(); }

    // The actions of the two buttons.
    void Ok();
    void Cancel();

protected:
    // The window titled, with the label's text; the font popup is shown only with the flag.
    SCReportDialogController(QWidget* parent, const QString& title, const QString& label, bool withFont);
    // Where the kind places its controls, above the font popup.
    QFormLayout* GetForm() const { return mForm; }
    // The sort popup with its caption, on a row of the form.
    QComboBox* AddSortPopup(const char* name = "sortBy");
    // A check box of the kind's controls on a row of its own, named for tests and accessibility.
    QCheckBox* AddCheckBox(const QString& title, const char* name);
    void SetDialog(std::unique_ptr<SVReportDialog> dialog);

private:
    QLabel* mLabel = nullptr;
    QFormLayout* mForm = nullptr;
    QLabel* mSortByLabel = nullptr;
    QLabel* mFontLabel = nullptr;
    QComboBox* mSelectFont = nullptr;
    QPushButton* mOKButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    bool mWithFont = false;
    std::unique_ptr<SVReportDialog> mDialog;
};
