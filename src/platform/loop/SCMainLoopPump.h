#pragma once

#include "core/services/loop/SVMainLoopPump.h"

// The pump over a nested Qt event loop of the calling thread: a timer tests the condition at
// every pass of the loop (or every millisecond when the loop may idle, events waking it
// sooner) and ends the nested loop once it holds.
class SCMainLoopPump : public SVMainLoopPump {
public:
    // How long the idle form of the loop may sleep between two tests.
    static constexpr int kIdleTestMs = 1;

    void RunUntil(const std::function<bool()>& done, bool allowIdle) override;
};

namespace sv::platform {
// Installs the Qt pump behind sv::async::RunMainLoopWhile; called by the application's
// start-up after the QCoreApplication exists.
void InstallMainLoopPump();
} // namespace sv::platform
