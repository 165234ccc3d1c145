/*
 * Forwards the prompt to a platform part taken from the Format Assistant factory at construction,
 * and falls back to fixed answers without one.
 */
#include "model/pagination/dialogs/SVPreScanDialog.h"

#include "core/services/print/SVFormatAssistantFactory.h"

SVPreScanDialog::SVPreScanDialog() {
    if (const SVFormatAssistantFactory::Holder& factory = SVFormatAssistantFactory::GetInstance())
        mImp = factory->CreatePreScanDialogImp();
}

SVPreScanDialog::~SVPreScanDialog() = default;

// The platform's result is narrowed to two values, so a caller needs to test only for kPrintNow.
int SVPreScanDialog::RunModal() { return mImp && mImp->RunModal() == kPrintNow ? kPrintNow : kScanNow; }

bool SVPreScanDialog::GetDontAskAgain() const { return mImp && mImp->GetDontAskAgain(); }

bool SVPreScanDialog::GetSkipFormatAssistant() const { return mImp && mImp->GetSkipFormatAssistant(); }
