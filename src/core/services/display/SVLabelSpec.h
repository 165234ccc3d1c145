#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/formats/SVFontSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVValueBase;

// The text label of a board item: where it sits, how it is edited and drawn, and what it shows.
// A plain record, copied by value.
struct SVLabelSpec {
    // The text of the attribute value a label shows, when the label has one.
    using TextCallback = std::function<std::string(std::weak_ptr<SVValueBase>)>;

    // The kinds that draw: a single-line and a multi-line text.
    static constexpr int kSingleLineKind = 1;
    static constexpr int kMultiLineKind = 2;

    // Copies every argument in field order.
    SVLabelSpec(int kind, const SVGenericRect<int>& rect, std::uint64_t flags, TextCallback callback,
                bool firstSwitch, bool secondSwitch, std::string text, const SVFontSpec& font, int alignment,
                float scale);

    // A positive size and a kind that draws.
    bool IsValid() const;
    std::uint64_t GetFlags() const { return flags; }

    int kind;
    SVGenericRect<int> rect;
    std::uint64_t flags;
    TextCallback callback;
    bool firstSwitch;
    bool secondSwitch;
    std::string text;
    SVFontSpec font;
    int alignment;
    float scale;
};
