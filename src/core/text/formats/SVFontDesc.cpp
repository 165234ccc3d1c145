/*
 * Keeps every value inherited from SVFontSpec paired with a validity flag, or for the styles with
 * a bit mask. Most factories start from a descriptor with nothing defined and call one setter,
 * which raises the flag and hands the value to the base class. The three style factories write
 * value and mask separately, because SetStyle derives the mask from the value. Streaming puts the
 * base values ahead of the flags, and comparison ignores a value whose flag is clear on both
 * sides.
 */
#include "core/text/formats/SVFontDesc.h"

#include "core/text/formats/SVFormatFields.h"

#include <array>
#include <string_view>

namespace fields = sv::formatfields;
using sv::formatfields::SameField;

// The default font name is looked up at each construction, so it is empty while there is no
// application object. The flags get their clear state from the initialisers in the class.
SVFontDesc::SVFontDesc()
    : SVFontSpec(GetDefaultFontName(), 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "") {}

// The base copy brings values only and the flags start clear, so without SetAllValid the result
// would define nothing. Style bits above 27 are copied into the value but stay outside the mask.
SVFontDesc::SVFontDesc(const SVFontSpec& spec) : SVFontSpec(spec) { SetAllValid(true); }

SVFontDesc SVFontDesc::OnlyName(const std::string& name) {
    SVFontDesc desc;
    desc.SetName(name);
    return desc;
}

// OnlySize(14) still stores the default font name and colours beside the 14. Their flags are
// clear, so check the flag before using a value.
SVFontDesc SVFontDesc::OnlySize(std::int32_t size) {
    SVFontDesc desc;
    desc.SetSize(size);
    return desc;
}

SVFontDesc SVFontDesc::OnlyStyles(std::int32_t styles) {
    SVFontDesc desc;
    desc.SVFontSpec::SetStyle(WidenStyle(styles));
    // The mask is set apart from the value. With SetStyle's rule, kBold would define bit 0x1
    // alone; here the mask 0xFFFFFFF also defines italic and the rest as off.
    desc.mValidStyles = kAllStyles;
    return desc;
}

SVFontDesc SVFontDesc::StylesOn(std::int32_t styles) {
    SVFontDesc desc;
    desc.SVFontSpec::SetStyle(WidenStyle(styles));
    // Value and mask hold the same bits: kBold | kItalic gives 0x3 in both, and underline (0x4)
    // stays undefined. Passing 0 defines no style at all.
    desc.mValidStyles = WidenStyle(styles);
    return desc;
}

SVFontDesc SVFontDesc::StylesOff(std::int32_t styles) {
    SVFontDesc desc;
    desc.SVFontSpec::SetStyle(0);
    // For kBold the value is 0 and the mask 0x1. An undefined bit also reads 0 in the value, so
    // only the mask tells "off" from "undefined".
    desc.mValidStyles = WidenStyle(styles);
    return desc;
}

SVFontDesc SVFontDesc::OnlyTextColor(const SVColor& color) {
    SVFontDesc desc;
    desc.SetTextColor(color);
    return desc;
}

SVFontDesc SVFontDesc::OnlyBackgroundColor(const SVColor& color) {
    SVFontDesc desc;
    desc.SetBackgroundColor(color);
    return desc;
}

SVFontDesc SVFontDesc::OnlyCustomStyle(std::int32_t value) {
    SVFontDesc desc;
    desc.SetCustomStyle(value);
    return desc;
}

SVFontDesc SVFontDesc::OnlyAdornmentStyle(std::int32_t value) {
    SVFontDesc desc;
    desc.SetAdornmentStyle(value);
    return desc;
}

// A value of 0 is still defined here: the flag is set, yet HasTagNumber returns false because it
// also wants a number other than 0.
SVFontDesc SVFontDesc::OnlyTagNumber(std::int32_t value) {
    SVFontDesc desc;
    desc.SetTagNumber(value);
    return desc;
}

SVFontDesc SVFontDesc::OnlyTrackedAdditionNumber(std::int32_t value) {
    SVFontDesc desc;
    desc.SetTrackedAdditionNumber(value);
    return desc;
}

SVFontDesc SVFontDesc::OnlyTrackedDeletionNumber(std::int32_t value) {
    SVFontDesc desc;
    desc.SetTrackedDeletionNumber(value);
    return desc;
}

SVFontDesc SVFontDesc::OnlyTrackedAdditionTimestamp(std::int32_t value) {
    SVFontDesc desc;
    desc.SetTrackedAdditionTimestamp(value);
    return desc;
}

SVFontDesc SVFontDesc::OnlyTrackedDeletionTimestamp(std::int32_t value) {
    SVFontDesc desc;
    desc.SetTrackedDeletionTimestamp(value);
    return desc;
}

// An empty typo also sets the flag, so "defined as none" differs from "not defined".
SVFontDesc SVFontDesc::OnlyAutocorrectTypo(const std::string& typo) {
    SVFontDesc desc;
    desc.SetAutocorrectTypo(typo);
    return desc;
}

// Values and flags go straight into the members, not through the setters, so reading a value never
// raises its flag. Flags the data does not hold keep their earlier state; read into a fresh
// descriptor if they should end up clear.
void SVFontDesc::Read(SVIStream& stream) {
    SVFontSpec::Read(stream);
    fields::ReadBool(stream, "FontValid", mFontValid);
    fields::ReadBool(stream, "SizeValid", mSizeValid);
    // The mask is eight bytes at every stream version.
    fields::ReadBits(stream, "ValidStyles", mValidStyles);
    fields::ReadBool(stream, "TextColorValid", mTextColorValid);
    fields::ReadBool(stream, "BackgroundColorValid", mBackgroundColorValid);
    fields::ReadBool(stream, "CustomStyleValid", mCustomStyleValid);
    // The stream order differs from the order of the members in the class, where this flag stands
    // near the end. Keep this sequence in step with Write.
    fields::ReadBool(stream, "AdornmentStyleValid", mAdornmentStyleValid);
    fields::ReadBool(stream, "TagNumberValid", mTagNumberValid);
    fields::ReadBool(stream, "TrackedAdditionNumberValid", mTrackedAdditionNumberValid);
    fields::ReadBool(stream, "TrackedDeletionNumberValid", mTrackedDeletionNumberValid);
    fields::ReadBool(stream, "TrackedAdditionTimestampValid", mTrackedAdditionTimestampValid);
    fields::ReadBool(stream, "TrackedDeletionTimestampValid", mTrackedDeletionTimestampValid);
    fields::ReadBool(stream, "AutocorrectTypoValid", mAutocorrectTypoValid);
}

// Values of undefined fields are written as well, so the sequence of fields is the same whatever
// the flags say.
void SVFontDesc::Write(SVOStream& stream) const {
    SVFontSpec::Write(stream);
    fields::WriteBool(stream, "FontValid", mFontValid);
    fields::WriteBool(stream, "SizeValid", mSizeValid);
    fields::WriteBits(stream, "ValidStyles", mValidStyles);
    fields::WriteBool(stream, "TextColorValid", mTextColorValid);
    fields::WriteBool(stream, "BackgroundColorValid", mBackgroundColorValid);
    fields::WriteBool(stream, "CustomStyleValid", mCustomStyleValid);
    fields::WriteBool(stream, "AdornmentStyleValid", mAdornmentStyleValid);
    fields::WriteBool(stream, "TagNumberValid", mTagNumberValid);
    fields::WriteBool(stream, "TrackedAdditionNumberValid", mTrackedAdditionNumberValid);
    fields::WriteBool(stream, "TrackedDeletionNumberValid", mTrackedDeletionNumberValid);
    fields::WriteBool(stream, "TrackedAdditionTimestampValid", mTrackedAdditionTimestampValid);
    fields::WriteBool(stream, "TrackedDeletionTimestampValid", mTrackedDeletionTimestampValid);
    fields::WriteBool(stream, "AutocorrectTypoValid", mAutocorrectTypoValid);
}

// The base call must stay qualified, here and in the setters below: the function is virtual, and a
// plain SetName would call this override again without end.
void SVFontDesc::SetName(const std::string& name) {
    mFontValid = true;
    SVFontSpec::SetName(name);
}

void SVFontDesc::SetSize(std::int32_t size) {
    mSizeValid = true;
    SVFontSpec::SetSize(size);
}

// Each call replaces the mask instead of adding to it. After SetStyle(0x5) bold and underline are
// defined; a following SetStyle(0x2) leaves only italic defined, and SetStyle(0) leaves no style
// defined.
void SVFontDesc::SetStyle(std::uint64_t style) {
    mValidStyles = style;
    SVFontSpec::SetStyle(style);
}

void SVFontDesc::SetTextColor(const SVColor& color) {
    mTextColorValid = true;
    SVFontSpec::SetTextColor(color);
}

void SVFontDesc::SetBackgroundColor(const SVColor& color) {
    mBackgroundColorValid = true;
    SVFontSpec::SetBackgroundColor(color);
}

void SVFontDesc::SetCustomStyle(std::int32_t value) {
    mCustomStyleValid = true;
    SVFontSpec::SetCustomStyle(value);
}

void SVFontDesc::SetAdornmentStyle(std::int32_t value) {
    mAdornmentStyleValid = true;
    SVFontSpec::SetAdornmentStyle(value);
}

void SVFontDesc::SetTagNumber(std::int32_t value) {
    mTagNumberValid = true;
    SVFontSpec::SetTagNumber(value);
}

void SVFontDesc::SetTrackedAdditionNumber(std::int32_t value) {
    mTrackedAdditionNumberValid = true;
    SVFontSpec::SetTrackedAdditionNumber(value);
}

void SVFontDesc::SetTrackedDeletionNumber(std::int32_t value) {
    mTrackedDeletionNumberValid = true;
    SVFontSpec::SetTrackedDeletionNumber(value);
}

void SVFontDesc::SetTrackedAdditionTimestamp(std::int32_t value) {
    mTrackedAdditionTimestampValid = true;
    SVFontSpec::SetTrackedAdditionTimestamp(value);
}

void SVFontDesc::SetTrackedDeletionTimestamp(std::int32_t value) {
    mTrackedDeletionTimestampValid = true;
    SVFontSpec::SetTrackedDeletionTimestamp(value);
}

void SVFontDesc::SetAutocorrectTypo(const std::string& typo) {
    mAutocorrectTypoValid = true;
    SVFontSpec::SetAutocorrectTypo(typo);
}

// The numbers and times stay stored, but the HasTracked queries return false from here on because
// they test the flag first. Setting a flag again brings the old value back into force.
void SVFontDesc::ClearTrackedChangeValidity() {
    mTrackedAdditionNumberValid = false;
    mTrackedDeletionNumberValid = false;
    mTrackedAdditionTimestampValid = false;
    mTrackedDeletionTimestampValid = false;
}

// Only flags change. After SetAllValid(false) the old values are still there, and setting a flag
// directly exposes them again.
void SVFontDesc::SetAllValid(bool valid) {
    mFontValid = valid;
    mSizeValid = valid;
    mValidStyles = valid ? kAllStyles : 0;
    mTextColorValid = valid;
    mBackgroundColorValid = valid;
    mCustomStyleValid = valid;
    mTagNumberValid = valid;
    mTrackedAdditionNumberValid = valid;
    mTrackedDeletionNumberValid = valid;
    mTrackedAdditionTimestampValid = valid;
    mTrackedDeletionTimestampValid = valid;
    mAdornmentStyleValid = valid;
    mAutocorrectTypoValid = valid;
}

// The mask counts by being nonzero, not by the style value, so StylesOff(kBold) has something
// defined although its style is 0.
bool SVFontDesc::HasAnyValid() const {
    return mFontValid || mSizeValid || mValidStyles != 0 || mTextColorValid || mBackgroundColorValid ||
           mCustomStyleValid || mTagNumberValid || mTrackedAdditionNumberValid || mTrackedDeletionNumberValid ||
           mTrackedAdditionTimestampValid || mTrackedDeletionTimestampValid || mAdornmentStyleValid ||
           mAutocorrectTypoValid;
}

// Not virtual: comparing through SVFontSpec references picks the base operator, which knows
// nothing of flags. With this one, StylesOn(kBold) and StylesOff(kBold) share the mask 0x1 but
// differ in value, 0x1 against 0, so they are unequal.
bool SVFontDesc::operator==(const SVFontDesc& other) const {
    // The styles and the size first: descriptions of one font most often differ there, and the
    // name's characters are compared only where they do not.
    if (mValidStyles != other.mValidStyles || (mValidStyles != 0 && mStyle != other.mStyle))
        return false;
    if (!SameField(mSizeValid, other.mSizeValid, mSize, other.mSize))
        return false;
    // Names that differ do not matter while both font flags are clear; a flag set on one side only
    // makes the two unequal.
    if (!SameField(mFontValid, other.mFontValid, mName, other.mName))
        return false;
    return SameField(mTextColorValid, other.mTextColorValid, mTextColor, other.mTextColor) &&
           SameField(mBackgroundColorValid, other.mBackgroundColorValid, mBackgroundColor, other.mBackgroundColor) &&
           SameField(mCustomStyleValid, other.mCustomStyleValid, mCustomStyle, other.mCustomStyle) &&
           SameField(mAdornmentStyleValid, other.mAdornmentStyleValid, mAdornmentStyle, other.mAdornmentStyle) &&
           SameField(mTagNumberValid, other.mTagNumberValid, mTagNumber, other.mTagNumber) &&
           SameField(mTrackedAdditionNumberValid, other.mTrackedAdditionNumberValid, mTrackedAdditionNumber,
                     other.mTrackedAdditionNumber) &&
           SameField(mTrackedDeletionNumberValid, other.mTrackedDeletionNumberValid, mTrackedDeletionNumber,
                     other.mTrackedDeletionNumber) &&
           SameField(mTrackedAdditionTimestampValid, other.mTrackedAdditionTimestampValid, mTrackedAdditionTimestamp,
                     other.mTrackedAdditionTimestamp) &&
           SameField(mTrackedDeletionTimestampValid, other.mTrackedDeletionTimestampValid, mTrackedDeletionTimestamp,
                     other.mTrackedDeletionTimestamp);
}

// The stored name is tested whether or not the font is defined. A match replaces the whole name:
// "Arial Black" contains "Arial" and becomes the script font. The script font's own name contains
// "Courier", so a second call matches again and changes nothing.
void SVFontDesc::ConvertToScriptFont() {
    static constexpr std::array<std::string_view, 6> kConverted = {
        "Courier", "Arial", "Helvetica", "Times New Roman", "Times-Roman", "Highland Sans"};
    for (std::string_view family : kConverted) {
        if (mName.find(family) != std::string::npos) {
            // SetName also marks the font as defined. One replacement is enough, since every
            // family leads to the same name.
            SetName(kScriptFontName);
            return;
        }
    }
}

// The base constructor leaves all flags clear, so they are raised here, once the default values
// are in place.
SVFontDescMask::SVFontDescMask() { SetAllValid(true); }
