#include "model/navigator/commands/SVHideShowPaletteCommand.h"

#include "core/strings/SVStringLookup.h"
#include "model/navigator/SVNavigatorPalette.h"

bool SVHideShowPaletteCommand::Execute()
{
    if (SVFloatingPalette* palette = GetPalette()) {
        if (palette->IsVisible())
            palette->Hide();
        else
            palette->Show();
    }
    ReportChange();
    return true;
}

bool SVHideShowPaletteCommand::Update(SVCommandUIObject& uiObject)
{
    const SVFloatingPalette* palette = GetPalette();
    uiObject.SetEnabled(true);
    uiObject.SetTitle(palette && palette->IsVisible() ? GetHideTitle() : GetShowTitle());
    return true;
}

SVFloatingPalette* SVShowHideNavigatorCommand::GetPalette() const
{
    return NavigatorPalette();
}

std::string SVShowHideNavigatorCommand::GetHideTitle() const
{
    return GetStringResourceText(kHideTitleString);
}

std::string SVShowHideNavigatorCommand::GetShowTitle() const
{
    return GetStringResourceText(kShowTitleString);
}
