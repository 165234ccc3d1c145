/*
 * Rounds measured text widths and shortens text by measuring candidate prefixes with the caller's
 * function.
 */
#include "platform/graphics/SCTextTruncation.h"

#include "core/text/formats/SVFontSpec.h"

#include <cmath>
#include <vector>

namespace sv::platform {

int RoundTextWidth(double width, const SVFontSpec& spec) {
    // The small allowance keeps floating-point noise from adding a unit: 12.0000000001 gives 12,
    // 12.01 gives 13.
    return spec.GetName() == SVFontSpec::kScriptFontName ? static_cast<int>(std::lround(width))
                                                         : static_cast<int>(std::ceil(width - 1e-9));
}

std::string TruncateToWidth(const std::string& text, double width,
                            const std::function<double(const std::string&)>& measure) {
    if (width < 2 || text.empty())
        return {};
    // The byte offsets where characters end.
    std::vector<std::size_t> ends;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so "aé" ends characters at 1 and 3.
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    if (ends.size() <= 1 || measure(text) <= width)
        return text;
    // The full text is already known not to fit, so the search leaves it out.
    const std::string ellipsis = "\xE2\x80\xA6";
    // Widths grow with the prefix, so a binary search finds where the shortening stops.
    std::size_t low = 0, high = ends.size() - 2;
    while (low < high) {
        // Rounding up keeps the loop moving: with low 0 and high 1, a mid of 0 could repeat
        // forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (measure(text.substr(0, ends[mid]) + ellipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return text.substr(0, ends[low]) + ellipsis;
}

} // namespace sv::platform
