#pragma once

#include "core/services/notify/SVNotificationCenter.h"

// Opens a notification scope for its lifetime and closes the innermost scope of the same centre
// when it goes away, so scopes close in the reverse order of opening.
class SVNotificationScope {
public:
    // Blocks every name on the process-wide centre.
    SVNotificationScope();
    // A scope with no names: true blocks every name, false lets every name through.
    SVNotificationScope(SVNotificationCenter& centre, bool blockUnlisted);
    // On the process-wide centre: false blocks the names, true blocks every other name.
    SVNotificationScope(bool blockUnlisted, const SVNotificationCenter::NameSet& names);
    ~SVNotificationScope();

    SVNotificationScope(const SVNotificationScope&) = delete;
    SVNotificationScope& operator=(const SVNotificationScope&) = delete;

private:
    SVNotificationCenter& mCentre;
};
