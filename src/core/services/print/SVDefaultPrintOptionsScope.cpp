/*
 * Saves the page range and sets the script options aside on construction, then puts both back on
 * destruction; the function SetAside returns carries the options' way back.
 */
#include "core/services/print/SVDefaultPrintOptionsScope.h"

#include "core/kernel/SVException.h"
#include "core/services/print/SVScriptPrintOptions.h"

SVDefaultPrintOptionsScope::SVDefaultPrintOptionsScope(const std::shared_ptr<SVPrintSpecImp>& printSpec)
    : mPrintSpec(printSpec), mPageRange(mPrintSpec.GetPageRange()) {
    if (const SVScriptPrintOptionsSource::Holder& source = SVScriptPrintOptionsSource::GetInstance())
        mRestoreOptions = source->SetAside();
    // The destructor does not run for an object whose constructor throws, so options already set
    // aside are restored here.
    try {
        mPrintSpec.SetPageRange(std::string());
    } catch (...) {
        if (mRestoreOptions)
            mRestoreOptions();
        throw;
    }
}

SVDefaultPrintOptionsScope::~SVDefaultPrintOptionsScope() {
    // Each restore has its own try: no exception may leave the destructor, and a failed page range
    // must not keep the options from coming back.
    try {
        mPrintSpec.SetPageRange(mPageRange);
    } catch (...) {
        ReportCurrentException("Restoring the page range failed");
    }
    try {
        if (mRestoreOptions)
            mRestoreOptions();
    } catch (...) {
        ReportCurrentException("Restoring the print options failed");
    }
}
