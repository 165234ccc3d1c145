#pragma once

#include <memory>

class SVPreScanDialogImp;

// The prompt before a script's Format Assistant check: Scan Now or Print Now, with a box not to
// be asked again and a box to stop checking before printing. It only collects the answers; the
// print job acts on them. Its platform part comes from the Format Assistant factory; without one
// (or without a factory) the prompt shows nothing and answers Scan Now with both boxes clear.
class SVPreScanDialog {
public:
    static constexpr int kScanNow = 0;
    static constexpr int kPrintNow = 1;

    SVPreScanDialog();
    ~SVPreScanDialog();
    SVPreScanDialog(const SVPreScanDialog&) = delete;
    SVPreScanDialog& operator=(const SVPreScanDialog&) = delete;

    // kPrintNow only when Print Now ended the prompt; kScanNow for any other end.
    int RunModal();
    bool GetDontAskAgain() const;
    bool GetSkipFormatAssistant() const;

private:
    std::unique_ptr<SVPreScanDialogImp> mImp;
};
