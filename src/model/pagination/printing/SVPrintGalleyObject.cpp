/*
 * Prints a text one page per PrintPage call, with a navigator built at construction deciding which
 * page comes next. BeginPrint and EndPrint bracket the job and hold the band copies between them.
 */
#include "model/pagination/printing/SVPrintGalleyObject.h"

#include "core/strings/SVStringLookup.h"
#include "model/galleytext/wrapper/GalleyPageTable.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/printing/SVPageLabelLookup.h"
#include "model/pagination/printing/SVPrintTextPage.h"

namespace {

constexpr int kTextJobNameString = 65037;

} // namespace

SVPrintGalleyObject::SVPrintGalleyObject(const SVPrintContext& context, const std::string& jobName,
                                         SVGalleyText& text, const std::string& pageRange)
    : SVPrintObject(context, jobName), mText(text),
      mNavigator(text.CountPages(0), false, pageRange, sv::PageLabelLookupOf(text)) {}

std::string SVPrintGalleyObject::GetName() const { return GetStringResourceText(kTextJobNameString); }

// Defined here because destroying the unique_ptr needs the complete SVBandCopyScope, which the
// header only declares.
SVPrintGalleyObject::~SVPrintGalleyObject() = default;

void SVPrintGalleyObject::BeginPrint() {
    if (auto* pages = dynamic_cast<SVMultiPageText*>(&mText))
        mBandCopies = std::make_unique<SVBandCopyScope>(pages->GetHeaderMgr());
}

void SVPrintGalleyObject::EndPrint() { mBandCopies.reset(); }

bool SVPrintGalleyObject::PrintPage(int) {
    if (!mNavigator.HasMore())
        return true;
    if (auto* pages = dynamic_cast<SVMultiPageText*>(&mText)) {
        sv::PrintPageWithBackdrop(*pages, GetContext(), mNavigator.GetCurrentPage(), &mBackdrop);
    } else {
        int64_t start = 0;
        int64_t end = 0;
        // A page without a range draws nothing, yet the navigator still moves on below, so the job
        // cannot stick on it.
        if (mText.GetPageTable().Range(mNavigator.GetCurrentPage(), mText.GetTextSize(), &start, &end))
            sv::PrintTextPage(mText, GetContext(), static_cast<int>(start));
    }
    mNavigator.Next();
    // With two pages chosen, the first call answers false and the second true.
    return !mNavigator.HasMore();
}
