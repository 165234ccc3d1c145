/*
 * Measures how much of a text survives truncation to the frame's width. The truncated string is
 * compared with the original regardless of case, then loses its ellipsis before its units are
 * counted.
 */
#include "model/galleytext/textutils/GetFitCount.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <memory>

namespace {

constexpr char16_t kEllipsis = u'\u2026';

std::u16string Upper(std::u16string text)
{
    GalleyTextToUpper(text, 0);
    return text;
}

} // namespace

int GetFitCount(SVGalleyText& text, SVGraphics& graphics, const SVGenericRect<int>& frame, const SVFontSpec& spec)
{
    const std::u16string plain = text.GetText16(SVDocumentRangeSpec(), 0, 0, 0, 0);
    const std::unique_ptr<SVGraphics> offscreen =
        SVGraphics::CreateOffscreen(SVGenericRect<int>(0, 0, frame.width, frame.height));
    SVGraphics& measure = offscreen ? *offscreen : graphics;
    std::u16string kept = StringToGalleyText(measure.TruncateText(GalleyTextToString(plain), frame.width, spec, 0));
    // The truncation works on the case-mapped text: the whole text came back when only case differs.
    if (Upper(kept) == Upper(plain))
        return static_cast<int>(plain.size());
    // The ellipsis stands for the text cut off and is not part of it: nine kept units plus the
    // ellipsis count as 9.
    if (!kept.empty() && kept.back() == kEllipsis)
        kept.pop_back();
    // Case mapping can lengthen a string, so the count is capped at the plain text's length.
    return static_cast<int>(std::min(kept.size(), plain.size()));
}
