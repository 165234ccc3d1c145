#pragma once

#include <QObject>

#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SCDocumentSheet;
class SVWatermarkDialog;

// The watermark sheet: one field with the document's watermark text (at most 57 UTF-16 units,
// never cut inside a surrogate pair), OK and Cancel. OK applies the field's text through the
// dialog (the watermark changes, "Watermark Changed" is posted, the document is marked modified)
// and ends the sheet with 1; Cancel ends it with 0 and changes nothing. A sheet whose window
// closes under it ends as Cancel. The controller is a child of its dialog, which is deleted once
// the sheet has ended, and keeps the watermark dialog until then.
class SCWatermarkDialogController : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;

    SCWatermarkDialogController(std::shared_ptr<SVWatermarkDialog> dialog, QWidget* window);
    ~SCWatermarkDialogController() override;

    // Opens the sheet window-modal on its window; returns at once.
    void Begin();
    void Ok();
    void Cancel();

    QDialog& GetDialog() const { return *mDialog; }
    QLineEdit* GetEditField() const { return mEditField; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void WindowDidLoad();
    void TextDidChange();
    void CloseSheet(int returnCode);

    QDialog* mDialog;
    std::shared_ptr<SVWatermarkDialog> mWatermark;
    SCDocumentSheet* mSheet = nullptr;
    QLineEdit* mEditField = nullptr;
    QLabel* mEditFieldLabel = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    bool mEnded = false;
};
