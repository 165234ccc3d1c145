#pragma once

#include "core/services/print/SVPrintSpec.h"

#include <functional>
#include <memory>
#include <string>

class SVPrintSpecImp;

// Sets the writer's last print choices aside while it lives, for an export that prints every
// page plainly: the script print options are reset to their defaults and the print spec's page
// range is emptied (every page). Both come back when it ends, also when an exception ends it.
class SVDefaultPrintOptionsScope {
public:
    explicit SVDefaultPrintOptionsScope(const std::shared_ptr<SVPrintSpecImp>& printSpec);
    ~SVDefaultPrintOptionsScope();
    SVDefaultPrintOptionsScope(const SVDefaultPrintOptionsScope&) = delete;
    SVDefaultPrintOptionsScope& operator=(const SVDefaultPrintOptionsScope&) = delete;

private:
    SVPrintSpec mPrintSpec;
    std::string mPageRange;
    std::function<void()> mRestoreOptions;
};
