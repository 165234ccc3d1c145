#pragma once

#include <cstdint>
#include <string>

// One line of a title page as the PDF import found it: the paragraph it goes into (0 the first;
// the lines of later front-matter pages are 54 paragraphs further per page), its font size, its
// alignment (0 left, 1 centre, 2 right, 3 full) and its UTF-8 text.
struct SVTitlePageLine {
    std::int32_t line = 0;
    std::int32_t size = 12;
    std::int32_t alignment = 0;
    std::string text;
    bool operator==(const SVTitlePageLine& other) const = default;
};
