/*
 * Makes print contexts from a shared page setup and forwards changes to that setup, so they show
 * in every copy of the handle. Without a setup, changes are dropped.
 */
#include "core/services/print/SVPrintSpec.h"

#include "core/services/print/SVPrintContextImp.h"
#include "core/services/print/SVPrintSpecImp.h"

std::unique_ptr<SVPrintContextImp> SVNullPrintSpecImp::CreatePrintContext() {
    return std::make_unique<SVNullPrintContextImp>();
}

SVPrintContext SVPrintSpec::CreatePrintContext() const {
    std::unique_ptr<SVPrintContextImp> context = mImp ? mImp->CreatePrintContext() : nullptr;
    // Covers both a missing spec and one that answers null; the returned handle thus has a context
    // in every case, and its GetGraphics does not throw for want of one.
    if (!context)
        context = std::make_unique<SVNullPrintContextImp>();
    return SVPrintContext(std::shared_ptr<SVPrintContextImp>(std::move(context)));
}

std::string SVPrintSpec::GetPageRange() const { return mImp ? mImp->GetPageRange() : std::string(); }

void SVPrintSpec::SetPageRange(const std::string& range) {
    if (mImp)
        mImp->SetPageRange(range);
}

void SVPrintSpec::SetLandscape() {
    if (mImp)
        mImp->SetLandscape();
}

void SVPrintSpec::SetPaperSize(double width, double height) {
    if (mImp)
        mImp->SetPaperSize(width, height);
}
