#pragma once

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"

#include <array>
#include <cstdint>
#include <string>

// One record of the built-in tag categories: a fixed name, a fixed identifier (its text form), a
// text colour and the style bits of the category's display style.
struct SVBuiltInTagCategory {
    std::string name;
    std::string identifier;
    SVColor textColor;
    std::int32_t textStyle = 0;

    // The display style: the record's style bits turned on (only those defined) and its colour.
    SVFontDesc MakeDisplayStyle() const;
};

// The 29 breakdown categories every script is offered before any is made by hand, in their
// order. A built-in category carries the same identifier in every document filled from it.
using SVBuiltInTagCategories = std::array<SVBuiltInTagCategory, 29>;

const SVBuiltInTagCategories& GetBuiltInTagCategories();

// The name by which a script's cast category is found.
inline constexpr char kCastMembersCategoryName[] = "Cast Members";
