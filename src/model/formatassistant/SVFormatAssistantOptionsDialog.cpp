/*
 * Forwards the options dialog's calls to a platform part made once in the constructor. The part
 * may be null, so each forwarding method tests it first: setters then do nothing, getters answer
 * false and RunModal answers 1, which callers take as Cancel.
 */
#include "model/formatassistant/SVFormatAssistantOptionsDialog.h"

SVFormatAssistantOptionsDialog::SVFormatAssistantOptionsDialog()
{
    if (const SVFormatAssistantFactory::Holder& factory = SVFormatAssistantFactory::GetInstance())
        mImp = factory->CreateOptionsDialogImp();
}

SVFormatAssistantOptionsDialog::~SVFormatAssistantOptionsDialog() = default;

int SVFormatAssistantOptionsDialog::RunModal() { return mImp ? mImp->RunModal() : 1; }

void SVFormatAssistantOptionsDialog::SetScanBeforePrinting(bool on)
{
    if (mImp)
        mImp->SetScanBeforePrinting(on);
}

void SVFormatAssistantOptionsDialog::SetAlwaysAskBeforePrinting(bool on)
{
    if (mImp)
        mImp->SetAlwaysAskBeforePrinting(on);
}

bool SVFormatAssistantOptionsDialog::GetScanBeforePrinting() const { return mImp && mImp->GetScanBeforePrinting(); }

bool SVFormatAssistantOptionsDialog::GetAlwaysAskBeforePrinting() const
{
    return mImp && mImp->GetAlwaysAskBeforePrinting();
}
