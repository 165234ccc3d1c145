#pragma once

#include "core/services/notify/SVNotificationCenter.h"

// Holds every notification of the process-wide centre except the allowed names for its
// lifetime. End releases the hold and posts each held name once, without sender; a hold left
// without End (an exception unwound through it) is released and drops what it held, so no later
// notification is swallowed and nothing of the abandoned work is announced.
class SVNotificationHold {
public:
    explicit SVNotificationHold(const SVNotificationCenter::NameSet& allowed);
    ~SVNotificationHold();
    SVNotificationHold(const SVNotificationHold&) = delete;
    SVNotificationHold& operator=(const SVNotificationHold&) = delete;

    // Releases the hold and posts the held names; later calls do nothing.
    void End();
    bool IsHolding() const { return mHolding; }

private:
    bool mHolding = true;
};
