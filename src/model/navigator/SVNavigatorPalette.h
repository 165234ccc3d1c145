#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/navigator/SVFloatingPalette.h"

#include <string>

class SVLaunchSteps;
class SVNavigatorBase;

// The one navigator palette of the process: the live navigator window, made on first use by the
// creator the navigator's window installs (SetCreator); null while none is installed and after a
// reset. Its visibility is kept in the preference "Navigator Visible".
class SVNavigatorPalette : public SVAbstractSingleton<SVNavigatorPalette>, public SVFloatingPalette {
public:
    static constexpr char kVisibleKey[] = "Navigator Visible";

    std::string GetVisibilityKey() const override { return kVisibleKey; }
    // The navigator the window belongs to.
    virtual SVNavigatorBase* GetNavigator() = 0;

    // The feature flag that chooses the navigator, and its value for the tabbed navigator (the
    // only one this program has; a missing or reset flag reads as it).
    static constexpr char kVersionFlag[] = "navigator.version";
    static constexpr char kTabbedNavigator[] = "2";

    // The stored visibility, read without a palette: false when none is stored.
    static bool ReadStoredVisibility();
    // Whether the feature flag selects the tabbed navigator.
    static bool IsTabbedNavigator();
    // At launch: the palette is shown when it was open at the last quit, else hidden.
    static void RestoreAtLaunch();
    // The launch step that restores the palette, after the named step (interactive launches
    // only).
    static constexpr char kRestoreStep[] = "navigator";
    static void AddRestoreStep(SVLaunchSteps& steps, const std::string& after);
};
