#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <string>

class SVFontDesc;
class SVFontSpec;
class SVParagraphDesc;
class SVParagraphSpec;

// Conversions between the program's character and paragraph formats and the engine's records.
//
// Character formats: style bit n is style slot n (bits 0 to 27 are the style bits a descriptor
// defines); slot 28 holds the custom style, 29 the adornment, 30 the tag number, 31 and 32 the
// tracked addition and deletion numbers (16-bit slots: values are clamped to their range); the
// record's own fields hold the size (16.16 points), the colours, the tracked times and the
// autocorrect typo (zero-terminated, at most 64 units). The font name lives in the font list and is
// converted on its own (GalleyFontName, GalleyFontRecord).
//
// A style bit turned on writes the amount the engine's style-bit operation writes: 3 for raised
// and lowered text (slots 12 and 13), 75 for small capitals (17), -1 for every other slot. Slots 20
// (relative size) and 21 (overlay sheet) carry amounts that no bit can express: a descriptor never
// writes them.
//
// Paragraph formats: alignment is the justification, the indents and the space before are engine
// lengths (points), spacing is the 16.16 line spacing, the leading step is the paragraph leading
// in points (its values -2 to 1 are exactly the points it adds), the identifier is the paragraph
// identity in par_values8. New page, outline level and can-hide are kept in the carried shorts
// par_value1 (0 or 1), par_value2 (the level minus 1, so that a format the program never set reads
// as level 1) and par_value3 (0 or 1). The right indent is a position from the left on the
// program's side and a distance from the right edge of the layout width on the engine's.
namespace GalleyFormats {

// The slots of the tracked addition and deletion numbers (the writers who added and deleted a run).
inline constexpr int kAddedBySlot = 31;
inline constexpr int kDeletedBySlot = 32;

// Bits of the style value a descriptor can write.
inline constexpr std::uint64_t kWritableStyles = 0xFFFFFFFull & ~((1ull << 20) | (1ull << 21));

// The engine value of style slot n turned on.
std::int16_t StyleSlotOnValue(int slot);

// The value and mask of every field of the descriptor but its font name: mask units are set for the
// defined fields only. The value starts as the given base (the format the change applies to), so
// the units outside the mask are harmless. The size written is the absolute value of the
// descriptor's size. Colours that are no engine colours (the reserved no-colour and invalid values)
// are left out, except a no-colour background, which writes the given default background.
void FontDescToStyle(const SVFontDesc& desc, const color_value& defaultBackground, style_info& value,
                     style_info& mask);
// The whole spec as a format over the base record (the font name aside).
void FontSpecToStyle(const SVFontSpec& spec, const color_value& defaultBackground, style_info& value);
// The descriptor of a format read with its mask of common units (the font name aside: it is left
// undefined). A style bit is defined when its slot's unit is common; the size when the point size
// is; a colour when its three channels are.
SVFontDesc StyleToFontDesc(const style_info& value, const style_info& mask);

// The font name of a record (length-prefixed or zero-terminated) as UTF-8.
std::string GalleyFontName(const font_rec& font);
// A cleared font record holding the name, length-prefixed, at most 63 units.
font_rec GalleyFontRecord(const std::string& name);

// The value and mask of the descriptor's defined fields (the style sheet aside: sheets are applied
// by number). The right indent becomes layoutWidth - position, never below 0.
void ParagraphDescToPar(const SVParagraphDesc& desc, std::int64_t layoutWidth, par_info& value, par_info& mask);
// The whole spec over the base record (its style sheet id left as the base has it).
void ParagraphSpecToPar(const SVParagraphSpec& spec, std::int64_t layoutWidth, par_info& value);
// The descriptor of a paragraph format read with its mask of common units; the style sheet is
// defined when the sheet id is common, its paragraph style being the sheet id's absolute value; the
// identifier is defined when it is common and not nil.
SVParagraphDesc ParToParagraphDesc(const par_info& value, const par_info& mask, std::int64_t layoutWidth);

} // namespace GalleyFormats
