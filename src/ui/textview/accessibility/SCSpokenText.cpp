#include "ui/textview/accessibility/SCSpokenText.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <string_view>

namespace {

// The reading: the case styles applied, the placeholders kept, hidden text as it is shown, and
// each object in the form it is spoken in.
constexpr int kCaseStyles = 1;
constexpr int kRemovePlaceholders = 0;
constexpr int kHiddenMode = 2;
constexpr int kSpokenObjectForm = 3;

} // namespace

SCSpokenText SCSpokenText::Read(const SVGalleyText& text, const SVGenericRange<int>& range)
{
    SCSpokenText spoken;
    spoken.text = text.GetText16(SVRangeSpec(range.start, range.end), kCaseStyles, kRemovePlaceholders, kHiddenMode,
                                 kSpokenObjectForm);
    const std::u16string_view marker(kDualDialogueMarker);
    if (std::u16string_view(spoken.text).substr(0, marker.size()) == marker) {
        spoken.text.erase(0, marker.size());
        spoken.startsDualDialogue = true;
    }
    return spoken;
}
