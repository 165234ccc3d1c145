#pragma once

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"

// An observer that only counts the notifications it is sent.
class BenchCountingObserver : public SVObserver {
public:
    void Notify(const SVNotification&) override { ++count; }
    long count = 0;
};
