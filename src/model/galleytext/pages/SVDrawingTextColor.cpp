/*
 * Settles the colour by early returns: no themes, then screen, then the print options in order of
 * precedence.
 */
#include "model/galleytext/pages/SVDrawingTextColor.h"

#include "core/services/print/SVPrintColorOptions.h"
#include "core/text/colors/SVThemes.h"
#include "model/galleytext/text/SVGalleyText.h"

SVColor GetDrawingTextColor(const SVGalleyText& text)
{
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return SVColor::Black();
    if (!text.IsPrintingPage())
        return themes->GetColor(&text, "TextColor");
    const SVPrintColorOptions options = SVPrintColorOptions::Current();
    // Tested before the background option: revisions with background still takes the default
    // theme's colour, while text with background falls through.
    if (options.revisions || (options.text && !options.background))
        return themes->GetDefaultThemeColor(&text, "TextColor");
    if (options.background)
        return themes->GetColor(&text, "TextColor");
    return SVColor::Black();
}
