/*
 * Supplies the format, characters and colour decisions for one text run. Values handed in through
 * SetFont and SetUnits win over reading the text again, so they must belong to the writer's own
 * range.
 */
#include "model/xml/paragraphs/SVXMLGalleyTextNodeWriter.h"

#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyText.h"

SVColor SVXMLGalleyTextNodeWriter::DefaultThemeColor(const std::string& role)
{
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    // Without a theme holder a default-constructed theme answers instead, so the colour tests also
    // work before themes are set up.
    if (themes)
        return themes->GetDefaultThemeColor(nullptr, role);
    return SVThemes::SVTheme().GetColor(role);
}

SVFontDesc SVXMLGalleyTextNodeWriter::GetFont() const
{
    if (mFont)
        return *mFont;
    return mText.GetFontDesc(SVRangeSpec(GetRange()));
}

bool SVXMLGalleyTextNodeWriter::ShouldWriteTextColor(const SVFontDesc& format) const
{
    return !(format.GetTextColor() == DefaultThemeColor("TextColor"));
}

bool SVXMLGalleyTextNodeWriter::ShouldWriteBackgroundColor(const SVFontDesc& format) const
{
    return !(format.GetBackgroundColor() == DefaultThemeColor("PageColor"));
}

std::string SVXMLGalleyTextNodeWriter::GetText() const
{
    if (mUnits)
        return GalleyTextToString(*mUnits);
    return mText.ImpGetText(SVRangeSpec(GetRange()), 0, 1, 0, 0);
}
