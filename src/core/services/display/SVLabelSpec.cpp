/*
 * Builds the label record and tells whether it can be drawn.
 */
#include "core/services/display/SVLabelSpec.h"

#include <utility>

// Callback and text are taken by value and moved into their fields.
SVLabelSpec::SVLabelSpec(int kind, const SVGenericRect<int>& rect, std::uint64_t flags, TextCallback callback,
                         bool firstSwitch, bool secondSwitch, std::string text, const SVFontSpec& font,
                         int alignment, float scale)
    : kind(kind), rect(rect), flags(flags), callback(std::move(callback)), firstSwitch(firstSwitch),
      secondSwitch(secondSwitch), text(std::move(text)), font(font), alignment(alignment), scale(scale) {}

bool SVLabelSpec::IsValid() const {
    // A 0 by 20 rectangle fails, as does kind 3 at any size.
    return rect.width > 0 && rect.height > 0 && (kind == kSingleLineKind || kind == kMultiLineKind);
}
