/*
 * Sets just the font; the other members start from their declarations in the class.
 */
#include "model/boards/base/SVLabelSpec.h"

#include "core/text/colors/SVColor.h"

SVLabelSpec::SVLabelSpec()
    : font(SVFontSpec::GetDefaultFontName(), 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "")
{
}
