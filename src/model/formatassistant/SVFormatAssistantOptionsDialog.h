#pragma once

#include "core/services/print/SVFormatAssistantFactory.h"

#include <memory>

// The Format Assistant options dialog over its platform part, which the Format Assistant factory
// makes and the dialog owns.
class SVFormatAssistantOptionsDialog {
public:
    // Without a factory, or when it makes no part, the dialog is cancelled at once.
    SVFormatAssistantOptionsDialog();
    ~SVFormatAssistantOptionsDialog();
    SVFormatAssistantOptionsDialog(const SVFormatAssistantOptionsDialog&) = delete;
    SVFormatAssistantOptionsDialog& operator=(const SVFormatAssistantOptionsDialog&) = delete;

    // 0 for OK, 1 for Cancel.
    int RunModal();
    void SetScanBeforePrinting(bool on);
    void SetAlwaysAskBeforePrinting(bool on);
    bool GetScanBeforePrinting() const;
    bool GetAlwaysAskBeforePrinting() const;

private:
    std::unique_ptr<SVFormatAssistantOptionsDialogImp> mImp;
};
