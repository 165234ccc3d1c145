#pragma once

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <optional>
#include <string>

class SVFontDesc;

// What the font dialog's controls show for a row, and the format they make: the rule between a
// format and the window, apart from the widgets.
//
// A field the format leaves undefined shows blank (no font chosen, an empty size, no colour in
// the well, a mixed style box, "Mixed" capitalisation) and stays undefined in the format made from
// the controls until the writer sets it, so a row the writer only looked at, or changed in one
// control, changes nothing else of its target.
struct SVFontDialogControls {
    enum class Check { Off, On, Mixed };
    // The capitalisation choices in menu order, then the "Mixed" entry.
    enum Caps { kAsTyped = 0, kAllCaps = 1, kAllLowercase = 2, kCapsMixed = 3 };

    static constexpr std::uint64_t kBold = 0x1;
    static constexpr std::uint64_t kItalic = 0x2;
    static constexpr std::uint64_t kUnderline = 0x4;
    static constexpr std::uint64_t kStrikeOut = 0x800;
    static constexpr std::uint64_t kAllCapsBit = 0x8000;
    static constexpr std::uint64_t kAllLowercaseBit = 0x10000;
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 200;
    static constexpr char kSizeAlert[] = "Enter a font size between 1 and 200";

    std::optional<std::string> font;
    // 0: the field is empty (or holds no number).
    int size = 0;
    std::optional<SVColor> textColor;
    std::optional<SVColor> highlight;
    Check bold = Check::Off;
    Check italic = Check::Off;
    Check underline = Check::Off;
    Check strikeOut = Check::Off;
    int caps = kAsTyped;

    // The controls showing the format.
    static SVFontDialogControls Show(const SVFontDesc& desc);
    // The capitalisation entry for the style bits and their defined mask.
    static int CapsFor(std::uint64_t style, std::uint64_t defined);
    // The bit of a capitalisation entry (0 for "As Typed" and "Mixed").
    static std::uint64_t CapsBit(int caps);
    static bool IsValidSize(int size) { return size >= kMinSize && size <= kMaxSize; }

    // The format the controls make over the row's pending one (its style bits the boxes leave
    // alone stay): a size outside 1 to 200 becomes the target's current size, which is also
    // written back into `size`; the no-colour text colour becomes black.
    SVFontDesc Make(const SVFontDesc& pending, std::int32_t currentSize);
};
