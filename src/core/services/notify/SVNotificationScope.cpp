/*
 * Pairs the PushScope of each constructor with one PopScope on the same centre.
 */
#include "core/services/notify/SVNotificationScope.h"

// With no names listed, every name counts as unlisted and is blocked.
SVNotificationScope::SVNotificationScope() : SVNotificationScope(true, {}) {}

SVNotificationScope::SVNotificationScope(SVNotificationCenter& centre, bool blockUnlisted) : mCentre(centre) {
    mCentre.PushScope(blockUnlisted, {});
}

SVNotificationScope::SVNotificationScope(bool blockUnlisted, const SVNotificationCenter::NameSet& names)
    : mCentre(SVNotificationCenter::GetInstance()) {
    mCentre.PushScope(blockUnlisted, names);
}

SVNotificationScope::~SVNotificationScope() { mCentre.PopScope(); }
