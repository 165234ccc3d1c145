/*
 * Translates between a font description and plain control values in both directions. Show reads a
 * description into controls, and Make builds a new description from them on top of a pending one.
 * Both treat style bits as a pair of masks, the value and whether it is defined, so that an
 * undefined bit shows as mixed and is written back as undefined.
 */
#include "model/dialogs/styles/SVFontDialogControls.h"

#include "core/text/formats/SVFontDesc.h"

#include <array>
#include <utility>

namespace {

using Check = SVFontDialogControls::Check;

// The defined mask decides first: a bit that is set in style but not defined still shows as Mixed.
Check CheckFor(std::uint64_t bit, std::uint64_t style, std::uint64_t defined)
{
    if ((defined & bit) == 0)
        return Check::Mixed;
    return (style & bit) != 0 ? Check::On : Check::Off;
}

void ApplyCheck(Check check, std::uint64_t bit, std::uint64_t& style, std::uint64_t& defined)
{
    if (check == Check::Mixed) {
        // Mixed only withdraws the definition; the bit in style keeps its old value, which means
        // nothing while it is undefined.
        defined &= ~bit;
        return;
    }
    style = check == Check::On ? (style | bit) : (style & ~bit);
    defined |= bit;
}

// Indexed by the Caps entries, so the order must follow that enum. The zero stands for "as typed",
// which has no bit of its own.
constexpr std::array<std::uint64_t, 3> kCapsBits{0, SVFontDialogControls::kAllCapsBit,
                                                 SVFontDialogControls::kAllLowercaseBit};

} // namespace

// Gives a definite entry only when both capitalisation bits are defined and at most one is set.
// Style 0x8000 with defined 0x18000 is all caps; with defined 0x8000 alone it is mixed, because
// the lowercase bit is unknown.
int SVFontDialogControls::CapsFor(std::uint64_t style, std::uint64_t defined)
{
    int chosen = kAsTyped;
    bool chosenByBit = false;
    bool mixed = false;
    for (int entry = 0; entry < static_cast<int>(kCapsBits.size()); ++entry) {
        const std::uint64_t bit = kCapsBits[static_cast<std::size_t>(entry)];
        if (bit == 0) {
            if ((style & (kAllCapsBit | kAllLowercaseBit)) == 0)
                chosen = entry;
            continue;
        }
        if ((defined & bit) == 0) {
            mixed = true;
        } else if ((style & bit) != 0) {
            // Both bits set contradict each other, so neither entry is chosen.
            if (chosenByBit)
                return kCapsMixed;
            chosen = entry;
            chosenByBit = true;
        }
    }
    return mixed ? kCapsMixed : chosen;
}

std::uint64_t SVFontDialogControls::CapsBit(int caps)
{
    // kCapsMixed is 3, one past the table's last index, and so falls to 0 along with other values
    // out of range.
    return caps >= 0 && caps < static_cast<int>(kCapsBits.size()) ? kCapsBits[static_cast<std::size_t>(caps)] : 0;
}

SVFontDialogControls SVFontDialogControls::Show(const SVFontDesc& desc)
{
    SVFontDialogControls shown;
    if (desc.IsFontValid())
        shown.font = desc.GetName();
    shown.size = desc.IsSizeValid() ? desc.GetSize() : 0;
    if (desc.IsTextColorValid())
        shown.textColor = desc.GetTextColor();
    if (desc.IsBackgroundColorValid())
        shown.highlight = desc.GetBackgroundColor();
    const std::uint64_t style = desc.GetStyle();
    const std::uint64_t defined = desc.GetValidStyles();
    shown.bold = CheckFor(kBold, style, defined);
    shown.italic = CheckFor(kItalic, style, defined);
    shown.underline = CheckFor(kUnderline, style, defined);
    shown.strikeOut = CheckFor(kStrikeOut, style, defined);
    shown.caps = CapsFor(style, defined);
    return shown;
}

SVFontDesc SVFontDialogControls::Make(const SVFontDesc& pending, std::int32_t currentSize)
{
    std::uint64_t style = pending.GetStyle();
    std::uint64_t defined = pending.GetValidStyles();
    ApplyCheck(bold, kBold, style, defined);
    ApplyCheck(italic, kItalic, style, defined);
    ApplyCheck(underline, kUnderline, style, defined);
    ApplyCheck(strikeOut, kStrikeOut, style, defined);
    if (caps != kCapsMixed) {
        // Both bits are cleared before the chosen one is set, since the entries exclude each
        // other. Going from all caps to lowercase would otherwise leave both set, which CapsFor
        // reads as mixed.
        style &= ~(kAllCapsBit | kAllLowercaseBit);
        defined |= kAllCapsBit | kAllLowercaseBit;
        style |= CapsBit(caps);
    } else {
        defined &= ~(kAllCapsBit | kAllLowercaseBit);
    }
    SVFontDesc made;
    made.SVFontSpec::SetStyle(style);
    // The mask is set explicitly from the boxes, so bits that were left mixed stay undefined in
    // the result.
    made.SetValidStyles(defined);
    if (font)
        made.SetName(*font);
    if (size != 0) {
        if (!IsValidSize(size))
            size = currentSize;
        made.SetSize(size);
    }
    if (textColor) {
        const SVColor& color = *textColor;
        const bool none = color.GetRed() == SVColor::kNoColorChannel && color.GetGreen() == SVColor::kNoColorChannel &&
                          color.GetBlue() == SVColor::kNoColorChannel;
        made.SetTextColor(none ? SVColor::Black() : color);
    }
    if (highlight)
        made.SetBackgroundColor(*highlight);
    return made;
}
