#pragma once

#include "galley/records/gal_engine.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <string>
#include <string_view>

// Small engine steps for the wrapper's tests, through the engine's public operations.
namespace wrappertest {

inline void Insert(const SVGalleyWrapper& text, std::u16string_view chars, int64_t at = 0)
{
    gal_insert(text.GetGalleyRef(), chars.data(), int64_t(chars.size()), at, gal_insert_data, 0, 0);
}

inline std::u16string TextOf(const SVGalleyWrapper& text)
{
    std::u16string chars;
    for (int i = 0; i < text.GetTextSize(); ++i)
        chars += text.GetCharacter(i);
    return chars;
}

inline void Select(const SVGalleyWrapper& text, int64_t start, int64_t end)
{
    gal_set_selection(text.GetGalleyRef(), start, end, 0, 0);
}

// A page of the size, and pages repeating downward with a gap when paginated.
inline void SetPage(const SVGalleyWrapper& text, int64_t width, int64_t height, bool paginated)
{
    const rectangle page{{0, 0}, {height, width}};
    gal_set_area_rects(text.GetGalleyRef(), &page, &page);
    if (paginated) {
        gal_doc_info info{};
        gal_get_doc_info(text.GetGalleyRef(), &info);
        info.info_flags |= gal_info_repeat_down | gal_info_keep_last_page;
        info.page_gap_v = 24;
        gal_set_doc_info(text.GetGalleyRef(), &info, true, 0);
    }
}

} // namespace wrappertest
