/*
 * Installs print options for a scope and runs the restore action it got back, if there is one, at
 * the scope's end.
 */
#include "core/services/app/SVPrintOptionsInstaller.h"

#include "core/kernel/SVException.h"

#include <exception>

SVPrintOptionsScope::SVPrintOptionsScope(const std::shared_ptr<SVPrintSpecImp>& printSpec) {
    if (const SVPrintOptionsInstaller::Holder& installer = SVPrintOptionsInstaller::GetInstance())
        mRestore = installer->Install(printSpec);
}

SVPrintOptionsScope::~SVPrintOptionsScope() {
    if (!mRestore)
        return;
    // An exception leaving a destructor would end the program, so it is reported here instead.
    try {
        mRestore();
    } catch (...) {
        ReportCurrentException("Restoring the print options failed");
    }
}
