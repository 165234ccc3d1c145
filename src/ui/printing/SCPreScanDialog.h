#pragma once

#include "core/services/print/SVFormatAssistantFactory.h"

#include <functional>
#include <memory>

class QCheckBox;
class QDialog;

// The pre-scan prompt over a QDialog: "Scan Now" (the default) or "Print Now", a box not to be
// asked again and a box not to run the Format Assistant before printing.
class SCPreScanDialog : public SVPreScanDialogImp {
public:
    SCPreScanDialog();
    ~SCPreScanDialog() override;
    SCPreScanDialog(const SCPreScanDialog&) = delete;
    SCPreScanDialog& operator=(const SCPreScanDialog&) = delete;

    // 1 when Print Now ended the prompt, 0 for Scan Now and any other end.
    int RunModal() override;
    bool GetDontAskAgain() const override;
    bool GetSkipFormatAssistant() const override;

private:
    std::unique_ptr<QDialog> mWindow;
    QCheckBox* mDontAskAgain;
    QCheckBox* mFormatAssistant;
    bool mControl = false; // Print Now was pressed
};

// The platform's Format Assistant factory: the pre-scan prompt, the options dialog and the panel,
// which the window that holds it installs (SetPanelShower; nothing shows before).
class SCFormatAssistantFactory : public SVFormatAssistantFactory {
public:
    void ShowFormatAssistant() override;
    std::unique_ptr<SVFormatAssistantOptionsDialogImp> CreateOptionsDialogImp() override;
    std::unique_ptr<SVPreScanDialogImp> CreatePreScanDialogImp() override;

    void SetPanelShower(std::function<void()> shower) { mPanelShower = std::move(shower); }

private:
    std::function<void()> mPanelShower;
};
