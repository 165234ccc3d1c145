/*
 * Translates character and paragraph formats in both directions between descriptors and engine
 * records, where a value record travels with a mask of the same type. On the way out the mask is
 * cleared first, then a defined field that the engine can express has its value overwritten and
 * its mask bytes set, while the rest of the value keeps the caller's base. On the way back the
 * values are copied regardless, and the mask decides which of them are flagged valid. The spec
 * variants run through the descriptor ones and drop the mask, leaving the merged value as their
 * result.
 */
#include "model/galleytext/base/GalleyFormatConversions.h"

#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyTextStrings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int kFirstStyleSlot = 0;
constexpr int kStyleBitCount = 28;
constexpr int kCustomStyleSlot = 28;
constexpr int kAdornmentSlot = 29;
constexpr int kTagSlot = 30;
constexpr int kTrackedAdditionSlot = 31;
constexpr int kTrackedDeletionSlot = 32;
constexpr int kImagesHiddenSlot = 33;
// Leaves the last unit of the array for the terminating zero.
constexpr int kTypoUnits = gal_autocorrect_units - 1;

// Fills the field's bytes with 0xFF, whatever its type, so integers read as -1 and an array has
// all its units set. This is the pattern that Common recognises.
template <class Record, class Field>
void Mark(Record& mask, Field Record::*field) {
    std::memset(&(mask.*field), 0xFF, sizeof(Field));
}

// Tests the field byte by byte, so one zero byte anywhere makes it not common; for an array such
// as the paragraph identifier, that means all the units must be set.
template <class Record, class Field>
bool Common(const Record& mask, Field Record::*field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&(mask.*field));
    return std::all_of(bytes, bytes + sizeof(Field), [](unsigned char b) { return b != 0; });
}

// Looks at the three channels separately instead of using Common, which would let the unused
// fourth value decide whether the colour counts as common.
bool CommonColor(const color_value& mask) {
    return mask.red != 0 && mask.green != 0 && mask.blue != 0;
}

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would turn it into a
// negative number.
std::int16_t ClampShort(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// Value and mask change together, so a slot whose mask is set has been given its amount.
void SetSlot(style_info& value, style_info& mask, int slot, std::int64_t amount) {
    value.styles[slot] = ClampShort(amount);
    mask.styles[slot] = -1;
}

// Whether a colour can be written to the engine, and what it writes.
bool EngineColor(const SVColor& color, const color_value* substituteForNone, color_value& out) {
    // The reserved values are sorted out before the conversion, because ColorToGalleyColor asserts
    // that it gets neither. When the answer is false, out is left untouched and the caller must
    // not use it.
    if (color == SVColor::NoColor()) {
        if (!substituteForNone)
            return false;
        out = *substituteForNone;
        return true;
    }
    if (!color.IsValid())
        return false;
    out = ColorToGalleyColor(color);
    return true;
}

void WriteTypo(const std::string& typo, style_info& value) {
    // Clearing the whole array supplies the terminator and removes the tail of a longer typo that
    // the base value may hold.
    std::memset(value.autocorrect_typo, 0, sizeof(value.autocorrect_typo));
    const std::u16string units = StringToGalleyText(typo);
    const std::size_t count = std::min<std::size_t>(units.size(), kTypoUnits);
    for (std::size_t i = 0; i < count; ++i)
        value.autocorrect_typo[i] = units[i];
}

std::string ReadTypo(const style_info& value) {
    std::u16string units;
    // The bound ends the loop even when the array holds no zero.
    for (int i = 0; i < kTypoUnits && value.autocorrect_typo[i] != 0; ++i)
        units += static_cast<char16_t>(value.autocorrect_typo[i]);
    return GalleyTextToString(units);
}

void WriteStyleFields(const SVFontSpec& spec, std::uint64_t styleMask, bool withSize, bool withText,
                      bool withBackground, const color_value& defaultBackground, style_info& value,
                      style_info& mask) {
    for (int slot = kFirstStyleSlot; slot < kStyleBitCount; ++slot) {
        const std::uint64_t bit = 1ull << slot;
        // Skipped slots keep the base's amount and a clear mask. This covers the styles the
        // descriptor leaves undefined as well as slots 20 and 21, whose amounts an on/off bit
        // would destroy.
        if ((styleMask & bit & GalleyFormats::kWritableStyles) == 0)
            continue;
        SetSlot(value, mask, slot, (spec.GetStyle() & bit) ? GalleyFormats::StyleSlotOnValue(slot) : 0);
    }
    if (withSize) {
        // Whole points move into the upper part of the 16.16 number: 12 and -12 both give 786432.
        // The 64-bit absolute value also copes with the smallest 32-bit size, which has no
        // positive 32-bit counterpart.
        value.point = static_cast<std::int64_t>(std::llabs(spec.GetSize())) << 16;
        Mark(mask, &style_info::point);
    }
    color_value color{};
    // The null substitute makes a no-colour text colour fail here, so the base's colour stays and
    // the mask remains clear. The background below passes a real substitute and is written in that
    // case.
    if (withText && EngineColor(spec.GetTextColor(), nullptr, color)) {
        value.fg_color = color;
        Mark(mask, &style_info::fg_color);
    }
    if (withBackground && EngineColor(spec.GetBackgroundColor(), &defaultBackground, color)) {
        value.bk_color = color;
        Mark(mask, &style_info::bk_color);
    }
}

// Copies the 16 bytes as they stand, mirroring WriteIdentifier, so the round trip is independent
// of the machine's byte order. The assertion stops the build if the two sizes ever differ.
SVUUID IdentifierOf(const par_info& par) {
    boost::uuids::uuid bytes;
    static_assert(sizeof(bytes.data) == sizeof(par.par_values8));
    std::memcpy(bytes.data, par.par_values8, sizeof(bytes.data));
    return SVUUID(bytes);
}

void WriteIdentifier(par_info& par, const SVUUID& id) {
    std::memcpy(par.par_values8, id.data, sizeof(par.par_values8));
}

// With a layout width of 468, position 400 becomes a distance of 68. Position 500 lies beyond the
// edge and becomes 0, so it reads back as 468 and not as 500.
std::int64_t RightIndentToEngine(std::int32_t position, std::int64_t layoutWidth) {
    return std::max<std::int64_t>(0, layoutWidth - position);
}

} // namespace

namespace GalleyFormats {

std::int16_t StyleSlotOnValue(int slot) {
    switch (slot) {
    case 12:
    case 13:
        return 3;
    case 17:
        return 75;
    default:
        return -1;
    }
}

void FontDescToStyle(const SVFontDesc& desc, const color_value& defaultBackground, style_info& value,
                     style_info& mask) {
    // The mask may arrive uninitialised, as it does from FontSpecToStyle, so it is cleared before
    // any field is marked. The value is deliberately not cleared, since it carries the base
    // format.
    gal_fill_style_info(&mask, 0);
    WriteStyleFields(desc, desc.GetValidStyles() & SVFontDesc::kAllStyles, desc.IsSizeValid(),
                     desc.IsTextColorValid(), desc.IsBackgroundColorValid(), defaultBackground, value, mask);
    if (desc.IsCustomStyleValid())
        SetSlot(value, mask, kCustomStyleSlot, desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid())
        SetSlot(value, mask, kAdornmentSlot, desc.GetAdornmentStyle());
    if (desc.IsTagNumberValid())
        SetSlot(value, mask, kTagSlot, desc.GetTagNumber());
    if (desc.IsTrackedAdditionNumberValid())
        SetSlot(value, mask, kTrackedAdditionSlot, desc.GetTrackedAdditionNumber());
    if (desc.IsTrackedDeletionNumberValid())
        SetSlot(value, mask, kTrackedDeletionSlot, desc.GetTrackedDeletionNumber());
    if (desc.IsTrackedAdditionTimestampValid()) {
        value.tracked_addition_timestamp = desc.GetTrackedAdditionTimestamp();
        Mark(mask, &style_info::tracked_addition_timestamp);
    }
    if (desc.IsTrackedDeletionTimestampValid()) {
        value.tracked_deletion_timestamp = desc.GetTrackedDeletionTimestamp();
        Mark(mask, &style_info::tracked_deletion_timestamp);
    }
    if (desc.IsAutocorrectTypoValid()) {
        WriteTypo(desc.GetAutocorrectTypo(), value);
        Mark(mask, &style_info::autocorrect_typo);
    }
}

// The mask is needed just for the call. What counts is the value, in which fields that were not
// written, slots 20 and 21 among them, still hold the base's amounts.
void FontSpecToStyle(const SVFontSpec& spec, const color_value& defaultBackground, style_info& value) {
    style_info mask;
    FontDescToStyle(SVFontDesc(spec), defaultBackground, value, mask);
}

SVFontDesc StyleToFontDesc(const style_info& value, const style_info& mask) {
    SVFontDesc desc;
    std::uint64_t style = 0;
    std::uint64_t common = 0;
    for (int slot = 0; slot < gal_style_slot_count; ++slot) {
        // Slots 28 to 32 hold numbers, not switches, and are read one by one further down. Slot 33
        // is a switch again, so it joins the style bits as bit 33, which is why the bit is built
        // in 64 bits.
        if (slot >= kStyleBitCount && slot != kImagesHiddenSlot)
            continue;
        const std::uint64_t bit = 1ull << slot;
        // Any amount other than 0 counts as on, so the 3, 75 and -1 that StyleSlotOnValue supplies
        // all read back as a set bit.
        if (value.styles[slot] != 0)
            style |= bit;
        if (mask.styles[slot] != 0)
            common |= bit;
    }
    desc.SetStyle(style);
    desc.SetValidStyles(common & SVFontDesc::kAllStyles);

    // Adding half a point before the shift rounds to the nearest whole point: 12.25 (802816) gives
    // 12, and 12.5 (819200) gives 13.
    desc.SetSize(static_cast<std::int32_t>((value.point + 0x8000) >> 16));
    desc.SetSizeValid(Common(mask, &style_info::point));
    desc.SetTextColor(GalleyColorToColor(value.fg_color));
    desc.SetTextColorValid(CommonColor(mask.fg_color));
    desc.SetBackgroundColor(GalleyColorToColor(value.bk_color));
    desc.SetBackgroundColorValid(CommonColor(mask.bk_color));
    desc.SetCustomStyle(value.styles[kCustomStyleSlot]);
    desc.SetCustomStyleValid(mask.styles[kCustomStyleSlot] != 0);
    desc.SetAdornmentStyle(value.styles[kAdornmentSlot]);
    desc.SetAdornmentStyleValid(mask.styles[kAdornmentSlot] != 0);
    desc.SetTagNumber(value.styles[kTagSlot]);
    desc.SetTagNumberValid(mask.styles[kTagSlot] != 0);
    desc.SetTrackedAdditionNumber(value.styles[kTrackedAdditionSlot]);
    desc.SetTrackedAdditionNumberValid(mask.styles[kTrackedAdditionSlot] != 0);
    desc.SetTrackedDeletionNumber(value.styles[kTrackedDeletionSlot]);
    desc.SetTrackedDeletionNumberValid(mask.styles[kTrackedDeletionSlot] != 0);
    desc.SetTrackedAdditionTimestamp(static_cast<std::int32_t>(value.tracked_addition_timestamp));
    desc.SetTrackedAdditionTimestampValid(Common(mask, &style_info::tracked_addition_timestamp));
    desc.SetTrackedDeletionTimestamp(static_cast<std::int32_t>(value.tracked_deletion_timestamp));
    desc.SetTrackedDeletionTimestampValid(Common(mask, &style_info::tracked_deletion_timestamp));
    desc.SetAutocorrectTypo(ReadTypo(value));
    // Only the first three units of the typo take part in the engine's comparison.
    desc.SetAutocorrectTypoValid(mask.autocorrect_typo[0] != 0 && mask.autocorrect_typo[1] != 0 &&
                                 mask.autocorrect_typo[2] != 0);
    desc.SetFontValid(false);
    return desc;
}

std::string GalleyFontName(const font_rec& font) {
    std::u16string name;
    // The lowest flag bit selects the storage form: set, the name starts at unit 0 and runs to a
    // zero; clear, unit 0 holds the length and the name starts at unit 1.
    if (font.font_flags & 0x1) {
        for (int i = 0; i < gal_font_name_units && font.font_name[i] != 0; ++i)
            name += font.font_name[i];
    } else {
        // Takes the length from the low byte and caps it, so that a damaged length cannot carry
        // the read past the end of the array.
        const int length = std::min<int>(font.font_name[0] & 0xFF, gal_font_name_units - 1);
        name.assign(font.font_name + 1, font.font_name + 1 + length);
    }
    return GalleyTextToString(name);
}

font_rec GalleyFontRecord(const std::string& name) {
    font_rec font;
    gal_fill_font_info(&font, 0);
    const std::u16string units = StringToGalleyText(name);
    // Two units are held back, one for the length in front and one that stays zero behind the
    // name. "Arial" is stored as 5 followed by its five letters, and longer names are cut.
    const std::size_t length = std::min<std::size_t>(units.size(), gal_font_name_units - 2);
    font.font_name[0] = static_cast<char16_t>(length);
    std::copy_n(units.begin(), length, font.font_name + 1);
    return font;
}

void ParagraphDescToPar(const SVParagraphDesc& desc, std::int64_t layoutWidth, par_info& value, par_info& mask) {
    // Starts from an empty mask, so fields the descriptor leaves undefined stay unmarked and keep
    // the base's value.
    gal_fill_par_info(&mask, 0);
    if (desc.IsFirstIndentValid()) {
        value.first_indent = desc.GetFirstIndent();
        Mark(mask, &par_info::first_indent);
    }
    if (desc.IsLeftIndentValid()) {
        value.left_indent = desc.GetLeftIndent();
        Mark(mask, &par_info::left_indent);
    }
    if (desc.IsRightIndentValid()) {
        // Needs the layout width of the text the format is applied to, since the engine stores the
        // distance from the far edge.
        value.right_indent = RightIndentToEngine(desc.GetRightIndent(), layoutWidth);
        Mark(mask, &par_info::right_indent);
    }
    if (desc.IsSpaceBeforeValid()) {
        value.spacing_before = desc.GetSpaceBefore();
        Mark(mask, &par_info::spacing_before);
    }
    if (desc.IsSpacingValid()) {
        value.line_spacing = desc.GetSpacing();
        Mark(mask, &par_info::line_spacing);
    }
    if (desc.IsLeadingValid()) {
        value.par_leading = desc.GetLeading();
        Mark(mask, &par_info::par_leading);
    }
    if (desc.IsPageBreakValid()) {
        value.par_value1 = desc.GetNewPage() ? 1 : 0;
        Mark(mask, &par_info::par_value1);
    }
    if (desc.IsAlignmentValid()) {
        value.justification = ClampShort(desc.GetAlignment());
        Mark(mask, &par_info::justification);
    }
    if (desc.IsOutlineLevelValid()) {
        // Level 1 is stored as 0 and level 3 as 2. Widening before the subtraction keeps the
        // smallest 32-bit level from overflowing, and the clamp then fits the result into the
        // short.
        value.par_value2 = ClampShort(static_cast<std::int64_t>(desc.GetOutlineLevel()) - 1);
        Mark(mask, &par_info::par_value2);
    }
    if (desc.IsCanHideValid()) {
        value.par_value3 = desc.GetCanHide() ? 1 : 0;
        Mark(mask, &par_info::par_value3);
    }
    if (desc.IsIdentifierValid()) {
        // A defined nil identifier is written like any other and wipes the base's;
        // ParagraphSpecToPar therefore clears the flag beforehand.
        WriteIdentifier(value, desc.GetIdentifier());
        Mark(mask, &par_info::par_values8);
    }
}

void ParagraphSpecToPar(const SVParagraphSpec& spec, std::int64_t layoutWidth, par_info& value) {
    SVParagraphDesc desc(spec);
    // A spec's nil identifier means "none": it must not overwrite the base's.
    desc.SetIdentifierValid(!spec.GetIdentifier().is_nil());
    par_info mask;
    ParagraphDescToPar(desc, layoutWidth, value, mask);
}

SVParagraphDesc ParToParagraphDesc(const par_info& value, const par_info& mask, std::int64_t layoutWidth) {
    SVParagraphDesc desc;
    // The sign of the sheet id is dropped, so -5 and 5 both give paragraph style 5.
    const auto sheet = static_cast<std::int32_t>(std::llabs(value.par_sheet_id));
    desc.SetStyleSheetID(SVStyleSheetID(0, sheet, true));
    desc.SetStyleSheetIDValid(Common(mask, &par_info::par_sheet_id));
    desc.SetFirstIndent(static_cast<std::int32_t>(value.first_indent));
    desc.SetFirstIndentValid(Common(mask, &par_info::first_indent));
    desc.SetLeftIndent(static_cast<std::int32_t>(value.left_indent));
    desc.SetLeftIndentValid(Common(mask, &par_info::left_indent));
    // Reverses RightIndentToEngine when given the same width: 468 less a distance of 68 is
    // position 400 again.
    desc.SetRightIndent(static_cast<std::int32_t>(layoutWidth - value.right_indent));
    desc.SetRightIndentValid(Common(mask, &par_info::right_indent));
    desc.SetSpaceBefore(static_cast<std::int32_t>(value.spacing_before));
    desc.SetSpaceBeforeValid(Common(mask, &par_info::spacing_before));
    desc.SetSpacing(static_cast<std::int32_t>(value.line_spacing));
    desc.SetSpacingValid(Common(mask, &par_info::line_spacing));
    desc.SetLeading(static_cast<std::int32_t>(value.par_leading));
    desc.SetLeadingValid(Common(mask, &par_info::par_leading));
    desc.SetNewPage(value.par_value1 != 0);
    desc.SetPageBreakValid(Common(mask, &par_info::par_value1));
    desc.SetAlignment(value.justification);
    desc.SetAlignmentValid(Common(mask, &par_info::justification));
    // The stored 0 becomes level 1. The sum is formed as an int, so even 32767 can be raised by 1
    // without wrapping.
    desc.SetOutlineLevel(value.par_value2 + 1);
    desc.SetOutlineLevelValid(Common(mask, &par_info::par_value2));
    desc.SetCanHide(value.par_value3 != 0);
    desc.SetCanHideValid(Common(mask, &par_info::par_value3));
    const SVUUID id = IdentifierOf(value);
    desc.SetIdentifier(id);
    // Paragraphs without an identity can agree on all-zero bytes, which makes the mask common; the
    // nil test keeps that from being reported as a defined identifier.
    desc.SetIdentifierValid(Common(mask, &par_info::par_values8) && !id.is_nil());
    return desc;
}

} // namespace GalleyFormats
