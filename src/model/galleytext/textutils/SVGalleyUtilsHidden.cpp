#include "model/galleytext/base/SVGalleyUtils.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

// The style bit of characters hidden from view.
constexpr std::uint64_t kHiddenStyle = 0x400;

bool IsHiddenAt(const SVGalleyText& text, int offset)
{
    return (text.GetFontDesc(SVRangeSpec(offset, offset + 1)).GetStyle() & kHiddenStyle) != 0;
}

} // namespace

bool SVGalleyUtils::JumpBackToNonHiddenPosition(SVGalleyText& text)
{
    if (text.ShouldDisplayHiddenText())
        return false;
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    if (!selection.IsEmpty() || selection.start <= 0 || selection.start >= text.GetTextSize())
        return false;
    // The caret is inside hidden text when the characters on both sides of it are hidden.
    int caret = selection.start;
    if (!IsHiddenAt(text, caret) || !IsHiddenAt(text, caret - 1))
        return false;
    while (caret > 0 && IsHiddenAt(text, caret - 1))
        --caret;
    text.SetSelection(SVRangeSpec(caret, caret), true);
    return true;
}
