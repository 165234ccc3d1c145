#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>

class SVPrintSpecImp;

// Puts a document's print settings into the application's print options and gives back what
// puts the previous options back. The printing layer installs it; without one nothing changes.
class SVPrintOptionsInstaller : public SVAbstractSingleton<SVPrintOptionsInstaller> {
public:
    using Restore = std::function<void()>;

    // Installs the settings (null: the application's own options stay) and answers the action
    // that restores the options from before.
    virtual Restore Install(const std::shared_ptr<SVPrintSpecImp>& printSpec) = 0;
};

// Keeps a document's print settings installed in the application's print options while it
// lives; the previous options come back when it ends, also when an exception ends it.
class SVPrintOptionsScope {
public:
    explicit SVPrintOptionsScope(const std::shared_ptr<SVPrintSpecImp>& printSpec);
    ~SVPrintOptionsScope();
    SVPrintOptionsScope(const SVPrintOptionsScope&) = delete;
    SVPrintOptionsScope& operator=(const SVPrintOptionsScope&) = delete;

private:
    SVPrintOptionsInstaller::Restore mRestore;
};
