#include "core/text/colors/SVColorMenuMgr.h"

#include <algorithm>
#include <cstddef>

const std::vector<SVColor>& SVColorMenuMgr::GetPaletteColors()
{
    static const std::vector<SVColor> palette = {
        SVColor::NoColor(), SVColor::Pink(),  SVColor::Red(),   SVColor::Orange(), SVColor::Yellow(),
        SVColor::Olive(),   SVColor::Green(), SVColor::Mint(),  SVColor::Blue(),   SVColor::Violet(),
        SVColor::Purple(),  SVColor::Brown(), SVColor::Gray(),
    };
    return palette;
}

SVColor SVColorMenuMgr::GetPaletteColor(int position)
{
    const std::vector<SVColor>& palette = GetPaletteColors();
    if (position < 0 || position >= static_cast<int>(palette.size()))
        return SVColor::InvalidColor();
    return palette[static_cast<std::size_t>(position)];
}

int SVColorMenuMgr::FindPaletteIndex(const SVColor& color)
{
    const std::vector<SVColor>& palette = GetPaletteColors();
    const auto found = std::find(palette.begin(), palette.end(), color);
    return found == palette.end() ? -1 : static_cast<int>(found - palette.begin());
}
