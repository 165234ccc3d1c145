#pragma once

#include "core/services/notify/SVObserver.h"

#include <functional>

// Turns the core's "Theme changed" into a refresh of its handler (a window or view controller,
// which owns the observer). Registered from construction until destruction.
class SCThemeObserver : public SVObserver {
public:
    using Handler = std::function<void()>;

    static constexpr char kThemeChanged[] = "Theme changed";

    explicit SCThemeObserver(Handler refreshTheme);
    // Removes every registration; a failure to do so is swallowed.
    ~SCThemeObserver() override;
    SCThemeObserver(const SCThemeObserver&) = delete;
    SCThemeObserver& operator=(const SCThemeObserver&) = delete;

    void Notify(const SVNotification& notification) override;

private:
    Handler mRefreshTheme;
};

// The bridge for observers that want the theme's number: 1 while "Night Mode" is current, 2 while
// "Midnight Mode" is, 0 for any other theme. The observer gets the number once when the bridge is
// made, again on every "Theme changed" and on ForceRefresh; an empty observer is never called.
class SCNSThemeObserverDelegate {
public:
    using Observer = std::function<void(int theme)>;

    static constexpr int kOtherTheme = 0;
    static constexpr int kNightTheme = 1;
    static constexpr int kMidnightTheme = 2;

    explicit SCNSThemeObserverDelegate(Observer observer);
    SCNSThemeObserverDelegate(const SCNSThemeObserverDelegate&) = delete;
    SCNSThemeObserverDelegate& operator=(const SCNSThemeObserverDelegate&) = delete;

    void ForceRefresh() { RefreshTheme(); }
    void RefreshTheme();
    // The number of the current theme.
    static int GetCurrentTheme();

    const Observer& GetObserver() const { return mObserver; }
    void SetObserver(Observer observer) { mObserver = std::move(observer); }

private:
    Observer mObserver;
    SCThemeObserver mThemeObserver;
};
