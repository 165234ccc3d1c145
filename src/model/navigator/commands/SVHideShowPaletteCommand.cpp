/*
 * Toggles whatever palette the subclass supplies, with the subclass's two titles naming the
 * action. Execute and Update both ask GetPalette afresh, so no palette pointer is kept between
 * calls.
 */
#include "model/navigator/commands/SVHideShowPaletteCommand.h"

#include "core/strings/SVStringLookup.h"
#include "model/navigator/SVNavigatorPalette.h"

bool SVHideShowPaletteCommand::Execute()
{
    TogglePalette(GetPalette());
    return true;
}

bool SVHideShowPaletteCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    SetToggleTitle(uiObject, GetPalette(), GetHideTitle(), GetShowTitle());
    return true;
}

SVFloatingPalette* SVShowHideNavigatorCommand::GetPalette() const
{
    return NavigatorPalette();
}

std::string SVShowHideNavigatorCommand::GetHideTitle() const
{
    // The text is looked up on each call, not cached.
    return GetStringResourceText(kHideTitleString);
}

std::string SVShowHideNavigatorCommand::GetShowTitle() const
{
    return GetStringResourceText(kShowTitleString);
}
