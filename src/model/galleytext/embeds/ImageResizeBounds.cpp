/*
 * Turns mouse locations into the rectangle of a picture being resized. The ratio and the size
 * limits are worked out once, when the calculator is made; the returned function then descales the
 * pointer, reads the paragraph format afresh and holds the result between those limits.
 */
#include "model/galleytext/embeds/ImageResizeBounds.h"

#include "core/geometry/SVGenericDimension.h"
#include "core/services/events/SVEvent.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/embeds/PictureSizing.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <memory>

namespace _internal {

std::function<int(int)> GetDescaler(const SVGalleyText& text)
{
    // At an engine scale of 1500 the factor is 1.5, so a location of 300 becomes 200.
    const int scale = text.GetEngineScale();
    const double factor = scale > 0 ? scale / 1000.0 : 1.0;
    return [factor](int value) { return PictureSizing::Round(value / factor); };
}

std::function<SVGenericRect<int>(const SVMouseEvent&)> GetBoundsCalculator(SVGalleyText& text,
                                                                           const SVGenericRect<int>& rect,
                                                                           int offset)
{
    // A zero height would divide by zero in the ratio, and the sizing functions throw on a ratio
    // that is not positive.
    if (rect.width <= 0 || rect.height <= 0)
        return [rect](const SVMouseEvent&) { return rect; };

    const std::function<int(int)> descale = GetDescaler(text);
    const double ratio = static_cast<double>(rect.width) / rect.height;
    const SVGenericDimension<int> start(rect.width, rect.height);
    const SVGenericDimension<int> maximum = GetMaxPictureSize(text, offset, nullptr, ratio);
    const SVGenericDimension<int> minimum = GetMinPictureSize(start, maximum, ratio);
    // A text object of its own over the record: it reads the current paragraph format of the
    // record's selection without touching the clicked text.
    const auto captured = std::make_shared<SVGalleyText>(text.GetGalleyRef(), false);

    return [=](const SVMouseEvent& event) -> SVGenericRect<int> {
        const int x = rect.x;
        const int y = rect.y;
        int w = descale(event.GetLocation().x) - x;
        int h = descale(event.GetLocation().y) - y;

        par_info format{};
        par_info mask{};
        gal_get_par_info(captured->GetGalleyRef(), nullptr, 0, &format, &mask);
        // This compares the raw pointer distances, before the ratio is applied, so one side
        // reaching its maximum is enough.
        if (format.line_spacing >= 2 && (h >= maximum.height || w >= maximum.width))
            return {x, y, start.width, start.height};

        // The longer side follows the pointer and the other is derived: with ratio 2 and w 300, h
        // becomes 150 wherever the pointer is vertically.
        if (ratio < 1)
            w = PictureSizing::Round(ratio * h);
        else
            h = PictureSizing::Round(w / ratio);
        if (w > maximum.width || h > maximum.height)
            return {x, y, maximum.width, maximum.height};
        if (h < minimum.height || w < minimum.width)
            return {x, y, minimum.width, minimum.height};
        return {x, y, w, h};
    };
}

} // namespace _internal
