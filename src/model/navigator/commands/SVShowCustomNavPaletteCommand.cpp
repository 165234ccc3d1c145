/*
 * Toggles the navigator palette in its tabbed form, on top of the shared toggle and title helpers.
 * Execute depends on the tabbed-navigator flag, while Update enables the item by the active
 * script.
 */
#include "model/navigator/commands/SVShowCustomNavPaletteCommand.h"

#include "core/strings/SVStringLookup.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"

bool SVShowCustomNavPaletteCommand::Execute()
{
    // Leaving here reports no change, so the display modes keep their hold on the palette object.
    if (!SVNavigatorPalette::IsTabbedNavigator())
        return false;
    TogglePalette(GetPalette());
    return true;
}

bool SVShowCustomNavPaletteCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(sv::navigator::v2::SVNavigator::GetActiveScript() != nullptr);
    SetToggleTitle(uiObject, GetPalette(), GetHideTitle(), GetShowTitle());
    return true;
}

SVNavigatorPalette* SVShowCustomNavPaletteCommand::GetPalette() const
{
    return NavigatorPalette();
}

std::string SVShowCustomNavigatorCommand::GetHideTitle() const
{
    // Both titles reuse the string ids of the plain navigator command, so the two items read
    // alike.
    return GetStringResourceText(SVShowHideNavigatorCommand::kHideTitleString);
}

std::string SVShowCustomNavigatorCommand::GetShowTitle() const
{
    return GetStringResourceText(SVShowHideNavigatorCommand::kShowTitleString);
}
