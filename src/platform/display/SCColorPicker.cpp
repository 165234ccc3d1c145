/*
 * Picks a colour through the manager's custom-colour dialog, starting from SVColor::NoColor() when
 * there is no start colour and answering SVColor::InvalidColor() when no pick was confirmed.
 */
#include "platform/display/SCColorPicker.h"

SVColor SCColorPicker::PickColor(const SVColor* start) {
    const SVColor initial = start ? *start : SVColor::NoColor();
    SVColor chosen = initial;
    if (!mManager.GetCustomColorFromDialog(initial, chosen))
        return SVColor::InvalidColor();
    return chosen;
}

void sv::platform::InstallColorPickerFactory() {
    SVColorPickerFactory::SetCreator([] { return std::make_unique<SCColorPickerFactory>(); });
    SVColorPickerFactory::GetInstance(std::make_unique<SCColorPickerFactory>());
}
