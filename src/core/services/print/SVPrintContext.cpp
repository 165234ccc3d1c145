/*
 * Forwards the calls on a print job handle to the context that its copies share. Without a
 * context, queries answer false or a default value and commands do nothing, while GetGraphics
 * throws. A false from BeginDocument, EndDocument or Finish can therefore mean a missing context
 * as well as a failed operation.
 */
#include "core/services/print/SVPrintContext.h"

#include "core/kernel/SVException.h"
#include "core/services/print/SVPrintContextImp.h"

SVGraphics SVNullPrintContextImp::CreateGraphics() { return SVGraphics(); }

bool SVPrintContext::BeginDocument(const std::string& jobName) { return mImp && mImp->BeginDocument(jobName); }

bool SVPrintContext::EndDocument() { return mImp && mImp->EndDocument(); }

void SVPrintContext::BeginPage() {
    if (mImp)
        mImp->BeginPage();
}

void SVPrintContext::EndPage() {
    if (mImp)
        mImp->EndPage();
}

SVGenericRect<int> SVPrintContext::GetPageBounds() { return mImp ? mImp->GetPageBounds() : SVGenericRect<int>(); }

SVGenericPoint<int> SVPrintContext::GetOrigin() { return mImp ? mImp->GetOrigin() : SVGenericPoint<int>(); }

bool SVPrintContext::IsFileDestination() { return mImp && mImp->IsFileDestination(); }

void SVPrintContext::SetDocumentTitle(const std::string& title) {
    if (mImp)
        mImp->SetDocumentTitle(title);
}

bool SVPrintContext::Finish() { return mImp && mImp->Finish(); }

void SVPrintContext::SetPaperSize(const SVGenericRect<int>& rect) {
    if (mImp)
        mImp->SetPaperSize(rect);
}

SVGenericRect<int> SVPrintContext::GetPaperSize() {
    if (!mImp)
        return {};
    // The paper rectangle may carry an offset, and only its size is passed on: {-18, -18, 612,
    // 792} becomes {0, 0, 612, 792}.
    const SVGenericRect<int> paper = mImp->GetPaperRect();
    return {0, 0, paper.width, paper.height};
}

SVGraphics SVPrintContext::GetGraphics() {
    if (!mImp)
        throw SVException("The print job has no context.", 0);
    SVGraphics graphics = mImp->CreateGraphics();
    graphics.OffsetOrigin(mImp->GetOrigin());
    return graphics;
}
