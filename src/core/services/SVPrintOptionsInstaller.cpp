#include "core/services/SVPrintOptionsInstaller.h"

#include <exception>
#include <iostream>

SVPrintOptionsScope::SVPrintOptionsScope(const std::shared_ptr<SVPrintSpecImp>& printSpec) {
    if (const SVPrintOptionsInstaller::Holder& installer = SVPrintOptionsInstaller::GetInstance())
        mRestore = installer->Install(printSpec);
}

SVPrintOptionsScope::~SVPrintOptionsScope() {
    if (!mRestore)
        return;
    try {
        mRestore();
    } catch (const std::exception& e) {
        std::cerr << "Restoring the print options failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Restoring the print options failed\n";
    }
}
