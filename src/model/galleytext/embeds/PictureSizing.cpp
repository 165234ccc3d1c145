/*
 * Works out the largest and smallest size a picture may take from the page area, the paragraph's
 * indents and its line spacing. The functions that take a text lock its mutex, settle which
 * paragraph format applies and leave the arithmetic to MaxSize, which takes no lock of its own.
 */
#include "model/galleytext/embeds/PictureSizing.h"

#include "core/text/formats/SVParagraphDesc.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace {

void CheckRatio(double ratio)
{
    // The ratio is used as a divisor later, so zero, infinity and NaN must stop here.
    if (!std::isfinite(ratio) || ratio <= 0)
        throw std::invalid_argument("Picture ratio must be a positive number");
}

// Width of the page area: the origin of the engine's right indent.
std::int64_t LayoutWidth(memory_ref doc)
{
    rectangle bounds{};
    gal_shape_bounds(gal_get_page_area(doc), &bounds);
    return bounds.bot_right.h - bounds.top_left.h;
}

par_info ParagraphAt(memory_ref doc, int offset)
{
    // An empty selection at the offset asks for the paragraph there, whatever the user has
    // selected.
    const gal_select_pair pair{offset, offset};
    par_info value{};
    par_info mask{};
    gal_get_par_info(doc, &pair, 0, &value, &mask);
    return value;
}

int ClampOffset(const SVGalleyText& text, int offset)
{
    const int size = text.GetTextSize();
    return offset < 0 ? 0 : (offset > size ? size : offset);
}

SVGenericDimension<int> MaxSize(SVGalleyText& text, const par_info& format, double ratio)
{
    memory_ref doc = text.GetGalleyRef();
    const std::int64_t width64 = LayoutWidth(doc) - format.right_indent - format.left_indent;
    // Indents that cross leave no room, never a negative size.
    const int width = width64 > 0 ? PictureSizing::Round(static_cast<double>(width64)) : 0;
    const bool spaced = format.line_spacing >= 2;
    // A page not laid out yet (no usable height) limits nothing, as a text without pages.
    const int usable = text.GetUsablePageHeight();
    if (usable > 0 && (ratio < 1 || spaced)) {
        // With 800 usable the limit is 400 in a spaced paragraph and 700 otherwise; at ratio 0.5
        // the latter gives a width of 350, taken if the paragraph has that room.
        const int limit = PictureSizing::Round(spaced ? 0.5 * usable : 7 * 0.125 * usable);
        const int widthForLimit = PictureSizing::Round(limit * ratio);
        if (widthForLimit <= width)
            return {widthForLimit, limit};
    }
    // Reached when the width is the tighter bound, or when an unspaced picture is at least as wide
    // as high, whose height is not limited by the page.
    return {width, PictureSizing::Round(width / ratio)};
}

} // namespace

int PictureSizing::Round(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    // The limits are tested as doubles because casting a value outside the int range is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

SVGenericDimension<int> GetMaxPictureSize(SVGalleyText& text, int offset, const par_info* format, double ratio)
{
    CheckRatio(ratio);
    // Held from reading the paragraph to the end of MaxSize, so format and page area belong to the
    // same state of the text.
    std::scoped_lock lock(text.GetMutex());
    if (format)
        return MaxSize(text, *format, ratio);
    return MaxSize(text, ParagraphAt(text.GetGalleyRef(), ClampOffset(text, offset)), ratio);
}

SVGenericDimension<int> GetMinPictureSize(const SVGenericDimension<int>& start,
                                          const SVGenericDimension<int>& maximum, double ratio)
{
    if (maximum.width < 10 || maximum.height < 10)
        return start;
    CheckRatio(ratio);
    // Ratio 2 gives 20 x 10 and ratio 0.5 gives 10 x 20.
    if (ratio >= 1)
        return {PictureSizing::Round(10 * ratio), 10};
    return {10, PictureSizing::Round(10 / ratio)};
}

SVGenericDimension<int> FitImageSizeAtPosition(SVGalleyText& text, const SVPositionSpec& position,
                                               const SVParagraphDesc& desc, double ratio)
{
    CheckRatio(ratio);
    std::scoped_lock lock(text.GetMutex());
    const int offset = text.ResolvePosition(position);
    // Unlike GetMaxPictureSize, which clamps its offset, a position outside the text is refused.
    if (offset < 0 || offset > text.GetTextSize())
        throw std::invalid_argument("Picture position is not in the text");
    memory_ref doc = text.GetGalleyRef();
    par_info format = ParagraphAt(doc, offset);
    par_info mask{};
    GalleyFormats::ParagraphDescToPar(desc, LayoutWidth(doc), format, mask);
    return MaxSize(text, format, ratio);
}

int SVGalleyText::GetUsablePageHeight() const
{
    // MaxSize applies its height limit only to values above zero, so -1 leaves the width as the
    // only bound.
    return -1;
}
