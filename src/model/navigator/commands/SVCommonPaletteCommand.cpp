/*
 * Shared plumbing for the palette commands: a toggle flips the palette between shown and hidden,
 * then releases this object from the display modes. The title helper reads the same visibility, so
 * the text matches what the next toggle does.
 */
#include "model/navigator/commands/SVCommonPaletteCommand.h"

#include "model/navigator/SVNavigatorPalette.h"

// Overrides that don't call this version must report the change themselves.
bool SVCommonPaletteCommand::Execute()
{
    ReportChange();
    return true;
}

SVNavigatorPalette* SVCommonPaletteCommand::NavigatorPalette()
{
    return SVNavigatorPalette::GetInstance().get();
}

void SVCommonPaletteCommand::TogglePalette(SVFloatingPalette* palette)
{
    // With no palette nothing is toggled, yet the change is still reported.
    if (palette) {
        if (palette->IsVisible())
            palette->Hide();
        else
            palette->Show();
    }
    ReportChange();
}

void SVCommonPaletteCommand::SetToggleTitle(SVCommandUIObject& uiObject, const SVFloatingPalette* palette,
                                            const std::string& hideTitle, const std::string& showTitle)
{
    // A null palette counts as hidden and gets the show title.
    uiObject.SetTitle(palette && palette->IsVisible() ? hideTitle : showTitle);
}
