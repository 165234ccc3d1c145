/*
 * Supplies the shared defaults for preference stores: window frames kept as plain rectangles, and
 * colours read from hex text.
 */
#include "core/services/prefs/SVPreferenceImp.h"

#include "core/text/colors/SVColor.h"

SVPreferenceImp::~SVPreferenceImp() = default;

void SVPreferenceImp::GetWindowFrame(const std::string& key, Rect& value) const { GetRect(key, value); }

void SVPreferenceImp::SetWindowFrame(const std::string& key, const Rect& value) { SetRect(key, value); }

void SVPreferenceImp::ApplyStoredColor(const std::string& text, SVColor& value) {
    const SVColor color = SVColor::FromHexString(text);
    // Only the three colour parts are copied, so the caller's alpha survives.
    if (color.IsValid())
        value.SetRGB(color.GetRed(), color.GetGreen(), color.GetBlue());
}
