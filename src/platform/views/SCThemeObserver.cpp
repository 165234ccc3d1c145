/*
 * Carries a theme change from the notification centre through Notify to a handler, and for the
 * bridge on through RefreshTheme to an observer that gets the theme as a number.
 */
#include "platform/views/SCThemeObserver.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"

SCThemeObserver::SCThemeObserver(Handler refreshTheme) : mRefreshTheme(std::move(refreshTheme)) {
    SVNotificationCenter::GetInstance().AddObserver(this, kThemeChanged);
}

SCThemeObserver::~SCThemeObserver() {
    // An exception leaving a destructor would end the program.
    try {
        SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    } catch (...) {
        // Nothing is left to undo when the centre is gone.
    }
}

void SCThemeObserver::Notify(const SVNotification& notification) {
    if (notification.GetName() == kThemeChanged && mRefreshTheme)
        mRefreshTheme();
}

// The handler captures this, which stays valid because the bridge cannot be copied. mThemeObserver
// is declared after mObserver, so it is destroyed first, while mObserver still exists.
SCNSThemeObserverDelegate::SCNSThemeObserverDelegate(Observer observer)
    : mObserver(std::move(observer)), mThemeObserver([this] { RefreshTheme(); }) {
    RefreshTheme();
}

void SCNSThemeObserverDelegate::RefreshTheme() {
    if (mObserver)
        mObserver(GetCurrentTheme());
}

int SCNSThemeObserverDelegate::GetCurrentTheme() {
    const auto& themes = SVThemes::GetInstance();
    const std::string name = themes ? themes->GetCurrentThemeName() : std::string();
    if (name == "Night Mode")
        return kNightTheme;
    if (name == "Midnight Mode")
        return kMidnightTheme;
    return kOtherTheme;
}
