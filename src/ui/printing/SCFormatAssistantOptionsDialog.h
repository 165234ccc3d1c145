#pragma once

#include "core/services/print/SVFormatAssistantFactory.h"

#include <memory>

class QCheckBox;
class QDialog;

// The Format Assistant options over a QDialog: whether the script is checked before it prints
// and whether the writer is asked first. OK ends the dialog with 0, Cancel (and any other end)
// with 1; neither stores anything, the caller reads the boxes.
class SCFormatAssistantOptionsDialog : public SVFormatAssistantOptionsDialogImp {
public:
    SCFormatAssistantOptionsDialog();
    ~SCFormatAssistantOptionsDialog() override;
    SCFormatAssistantOptionsDialog(const SCFormatAssistantOptionsDialog&) = delete;
    SCFormatAssistantOptionsDialog& operator=(const SCFormatAssistantOptionsDialog&) = delete;

    int RunModal() override;
    void SetScanBeforePrinting(bool on) override;
    void SetAlwaysAskBeforePrinting(bool on) override;
    bool GetScanBeforePrinting() const override;
    bool GetAlwaysAskBeforePrinting() const override;

private:
    std::unique_ptr<QDialog> mWindow;
    QCheckBox* mScanBeforePrinting;
    QCheckBox* mAlwaysAskBeforePrinting;
};
