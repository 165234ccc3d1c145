/*
 * Takes margins and paper from the page's controls, tests them together and writes them into the
 * text. Save runs in a fixed order: room check, values, notification, scroll, relayout, and last
 * the printer check, which cannot undo the save.
 */
#include "model/pagination/dialogs/SVDocumentMarginsPage.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/print/SVPrintFactory.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/pagination/dialogs/SVHeaderFooterMargins.h"

SVPageMargins SVDocumentMarginsPage::GetMargins() const {
    return SVPageMargins{GetTopMargin(), GetBottomMargin(), GetHeaderMargin(), GetFooterMargin()};
}

const SVPaper* SVDocumentMarginsPage::FindChosenPaper() const {
    const std::string name = GetPaperTypeName();
    // Names must match exactly. An empty name never matches, even if a row of the table had one.
    for (const SVPaper& paper : SVPaper::GetTable())
        if (!name.empty() && paper.name == name)
            return &paper;
    return nullptr;
}

double SVDocumentMarginsPage::GetChosenPaperHeight() const {
    const SVPaper* paper = FindChosenPaper();
    // Both heights are in inches and 72 points make an inch: 11 gives 792.
    return paper ? paper->height * 72.0 : static_cast<double>(mText.GetPageHeight()) * 72.0;
}

bool SVDocumentMarginsPage::Save() {
    // Tested before the first setter, so a refusal leaves no margin half changed.
    if (FindRoomFault() != SVPageMargins::Fault::kNone)
        return false;
    mText.SetTopMargin(GetTopMargin());
    mText.SetBottomMargin(GetBottomMargin());
    mText.SetHeaderMargin(GetHeaderMargin());
    mText.SetFooterMargin(GetFooterMargin());
    if (const SVPaper* paper = FindChosenPaper())
        mText.SetPaperName(paper->name);
    // Posted after the setters, so the text already holds the new margins and paper, though it has
    // not been laid out again yet.
    SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kPageSizeChanged, &mText);
    mText.ScrollToPosition(sv::textinterface::range::SELECTION_END_POSITION);
    mText.Relayout(SVRangeSpec(0, mText.GetTextSize()));
    CheckPrintableArea();
    return true;
}

void SVDocumentMarginsPage::CheckPrintableArea() {
    const SVPrintFactory::Holder& factory = SVPrintFactory::GetInstance();
    if (!factory)
        return;
    // The size itself is dropped; the call is made for its exception. Catching that here lets Save
    // still answer true without a printer, since the values are already written.
    try {
        // Only a default printer has print settings to check against.
        (void)factory->GetCurrentPrinterPaperSize();
    } catch (const SVNoDefaultPrinterException&) {
        return;
    }
    const SVPrintSpec spec(factory->CreatePrintSpec());
    if (!spec.GetImp())
        return;
    sv::CheckHeaderFooterMargins(mText, spec.CreatePrintContext());
}
