/*
 * Each query looks the window up afresh and answers null, false or an empty string when there is
 * none, so no window pointer is kept here that could go stale between calls.
 */
#include "model/navigator/SVNavigator.h"

#include "core/services/notify/SVNotificationScope.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/navigator/SVNavigatorWindowFactory.h"

#include <mutex>

SVNavigator* SVNavigator::GetInstance()
{
    static std::once_flag once;
    static SVNavigator* navigator = nullptr;
    std::call_once(once, [] {
        const SVNotificationScope blockAll;
        navigator = new SVNavigator();
    });
    return navigator;
}

void SVNavigator::Notify(const SVNotification&) {}

SVNavigatorWindow* SVNavigator::GetWindow() const
{
    // The holder can be empty, so it is tested before it is followed; the other queries rely on
    // the null this gives them.
    const SVNavigatorWindowFactory::Holder& factory = SVNavigatorWindowFactory::GetInstance();
    return factory ? factory->GetNavigatorWindow() : nullptr;
}

bool SVNavigator::IsEditSaveEnabled() const
{
    const SVNavigatorWindow* window = GetWindow();
    return window && window->IsEditSaveEnabled();
}

bool SVNavigator::IsShown() const
{
    const SVNavigatorWindow* window = GetWindow();
    return window && window->IsVisible();
}

std::string SVNavigator::GetOpenTab() const
{
    const SVNavigatorWindow* window = GetWindow();
    return window ? window->GetOpenTab() : std::string();
}
