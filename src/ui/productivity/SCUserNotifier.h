#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// The desktop's notices: one notice with a title and a body, shown at once with the default
// sound. The installed notifier speaks to the desktop's notification service over the session
// bus; tests install their own.
class SCUserNotifier : public SVAbstractSingleton<SCUserNotifier> {
public:
    static std::unique_ptr<SCUserNotifier> CreateInstance();

    // Answers whether the notice was handed over; a failure is logged.
    virtual bool Notify(const std::string& title, const std::string& body) = 0;
};
