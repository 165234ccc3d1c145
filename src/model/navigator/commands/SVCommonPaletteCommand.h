#pragma once

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayModeControlled.h"

#include <string>

class SVFloatingPalette;
class SVNavigatorPalette;

// The base of the commands that show and hide the floating palettes: display modes know them as
// "Floating Palette", and every execution releases that object from every display mode, since the
// writer chose the palette's state by hand.
class SVCommonPaletteCommand : public SVDisplayModeControlled, public SVCommandImp {
public:
    static constexpr char kKey[] = "Floating Palette";

    std::string GetKey() const override { return kKey; }
    // Tells the display modes that the palette changed.
    void ReportChange() { ReleaseFromModes(-1); }
    bool Execute() override;

protected:
    // Hides the palette when it is visible, else shows it; then reports the change.
    void TogglePalette(SVFloatingPalette* palette);
    // The hide title while the palette is visible, else the show title.
    static void SetToggleTitle(SVCommandUIObject& uiObject, const SVFloatingPalette* palette,
                               const std::string& hideTitle, const std::string& showTitle);
    // The navigator palette (the only floating palette with a window in this program); null
    // without one.
    static SVNavigatorPalette* NavigatorPalette();
};
