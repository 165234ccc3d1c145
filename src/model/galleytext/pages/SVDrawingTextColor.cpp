#include "model/galleytext/pages/SVDrawingTextColor.h"

#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

bool DrawingPrintOption(const char* key)
{
    bool value = false;
    SVPreferences().GetBool(key, value);
    return value;
}

} // namespace

SVColor GetDrawingTextColor(const SVGalleyText& text)
{
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return SVColor::Black();
    if (!text.IsPrintingPage())
        return themes->GetColor(&text, "TextColor");
    const bool colouredBackground = DrawingPrintOption("Print Colored Background");
    if (DrawingPrintOption("Print Colored Revisions") || (DrawingPrintOption("Print Colored Text") && !colouredBackground))
        return themes->GetDefaultThemeColor(&text, "TextColor");
    if (colouredBackground)
        return themes->GetColor(&text, "TextColor");
    return SVColor::Black();
}
