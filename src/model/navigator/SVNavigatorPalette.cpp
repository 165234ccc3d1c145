/*
 * Decides from two preferences whether the palette appears at launch: the version flag must select
 * the tabbed navigator, then the stored visibility chooses between showing and hiding. The launch
 * step does nothing but call RestoreAtLaunch.
 */
#include "model/navigator/SVNavigatorPalette.h"

#include "core/services/prefs/SVExperimentalPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVLaunchSteps.h"

bool SVNavigatorPalette::ReadStoredVisibility()
{
    bool visible = false;
    SVPreferences().GetBool(kVisibleKey, visible);
    return visible;
}

bool SVNavigatorPalette::IsTabbedNavigator()
{
    return ResetPreferenceOnce(kVersionFlag, kTabbedNavigator) == kTabbedNavigator;
}

void SVNavigatorPalette::RestoreAtLaunch()
{
    if (!IsTabbedNavigator())
        return;
    // Fetched only after the flag test, because the first GetInstance makes the palette.
    const Holder& palette = GetInstance();
    if (!palette)
        return;
    if (palette->WasVisible())
        palette->Show();
    else
        palette->Hide();
}

void SVNavigatorPalette::AddRestoreStep(SVLaunchSteps& steps, const std::string& after)
{
    steps.InsertAfter(after, {kRestoreStep, false, [] { RestoreAtLaunch(); }});
}
