#pragma once

#include "core/services/loop/SVPeriodicActionFactory.h"

// The periodic-action factory over QTimer. The rate forms and CreateRepeatingInvoker by period
// repeat; CreateInvoker by period fires once. A rate that is not positive and finite, or a
// negative period, gives an invoker without a timer (written to standard error); a period of 0
// fires at the next turn of the event loop. Invokers are made on the main thread.
class SCPeriodicActionFactory : public SVPeriodicActionFactory {
public:
    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, double rate) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction* action, int milliseconds) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action, double rate) override;
    std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* action,
                                                                   int milliseconds) override;
};

namespace sv::platform {
// Installs the Qt factory in the periodic-action singleton; the application's start-up calls
// it before any periodic action is made. The notification centre, which may already exist,
// takes its idle tick from it.
void InstallPeriodicActionFactory();
} // namespace sv::platform
