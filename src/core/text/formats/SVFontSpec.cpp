/*
 * Stores, streams and compares complete character formats, and supplies the two default fonts.
 * Read and Write walk the fields in one fixed order, which descriptors build on by adding their
 * flags after it. Styles that arrive as 32-bit values pass through WidenStyle in the constructor,
 * in old streams and in HasStyles, so the same stored number gives the same 64 bits everywhere.
 */
#include "core/text/formats/SVFontSpec.h"

#include "core/kernel/SVAppIdentity.h"
#include "core/text/formats/SVFormatFields.h"

namespace fields = sv::formatfields;

namespace {

// Streams before this version stored the style in 32 bits.
constexpr std::int32_t kWideStyleVersion = 12;

} // namespace

// Values are taken unchecked, so a size of -1 is accepted. A style with bit 31 clear keeps its
// number; with bit 31 set, bits 32 to 63 are set too, so -1 becomes 64 ones.
SVFontSpec::SVFontSpec(const std::string& name, std::int32_t size, std::int32_t style, const SVColor& textColor,
                       const SVColor& backgroundColor, std::int32_t customStyle, std::int32_t adornmentStyle,
                       std::int32_t tagNumber, std::int32_t trackedAdditionNumber, std::int32_t trackedDeletionNumber,
                       std::int32_t trackedAdditionTimestamp, std::int32_t trackedDeletionTimestamp,
                       const std::string& autocorrectTypo)
    : mName(name), mSize(size), mStyle(WidenStyle(style)), mTextColor(textColor), mBackgroundColor(backgroundColor),
      mCustomStyle(customStyle), mAdornmentStyle(adornmentStyle), mTagNumber(tagNumber),
      mTrackedAdditionNumber(trackedAdditionNumber), mTrackedDeletionNumber(trackedDeletionNumber),
      mTrackedAdditionTimestamp(trackedAdditionTimestamp), mTrackedDeletionTimestamp(trackedDeletionTimestamp),
      mAutocorrectTypo(autocorrectTypo) {}

// Built once, on the first call, and shared by all callers through the reference.
const SVFontSpec& SVFontSpec::DefaultGuiFont() {
    static const SVFontSpec spec(kDefaultGuiFontName, -1, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0,
                                 "");
    return spec;
}

// Nothing is cached: each call asks the current application object, so the answer can change once
// one exists.
std::string SVFontSpec::GetDefaultFontName() {
    const SVAppIdentity* app = SVAppIdentity::GetCurrent();
    return app ? app->GetDefaultFontName() : std::string();
}

// Members are assigned directly instead of through the virtual setters, so a descriptor's flags
// are not raised by reading its values.
void SVFontSpec::Read(SVIStream& stream) {
    fields::ReadString(stream, "Name", mName);
    fields::ReadInt(stream, "Size", mSize);
    // Version 11 takes the narrow form, version 12 the wide one. Write has no such branch and
    // always stores the wide form.
    if (stream.GetVersion() < kWideStyleVersion) {
        // The old 32-bit form carries no key of its own.
        std::int32_t narrow = 0;
        // This value bypasses the field helpers, so it needs its own check. Without it, a record
        // that ends here could replace the current style with the 0 in narrow.
        if (stream.CanRead()) {
            stream.ReadInt(narrow);
            mStyle = WidenStyle(narrow);
        }
    } else {
        fields::ReadBits(stream, "Style", mStyle);
    }
    fields::ReadColor(stream, "TextColor", mTextColor);
    fields::ReadColor(stream, "BackgroundColor", mBackgroundColor);
    fields::ReadInt(stream, "CustomStyle", mCustomStyle);
    fields::ReadInt(stream, "AdornmentStyle", mAdornmentStyle);
    fields::ReadInt(stream, "TagNumber", mTagNumber);
    fields::ReadInt(stream, "TrackedAdditionNumber", mTrackedAdditionNumber);
    fields::ReadInt(stream, "TrackedDeletionNumber", mTrackedDeletionNumber);
    fields::ReadInt(stream, "TrackedAdditionTimestamp", mTrackedAdditionTimestamp);
    fields::ReadInt(stream, "TrackedDeletionTimestamp", mTrackedDeletionTimestamp);
    fields::ReadString(stream, "AutocorrectTypo", mAutocorrectTypo);
}

// Order and keys must match Read, and a descriptor's flags follow directly after the last value.
void SVFontSpec::Write(SVOStream& stream) const {
    fields::WriteString(stream, "Name", mName);
    fields::WriteInt(stream, "Size", mSize);
    fields::WriteBits(stream, "Style", mStyle);
    fields::WriteColor(stream, "TextColor", mTextColor);
    fields::WriteColor(stream, "BackgroundColor", mBackgroundColor);
    fields::WriteInt(stream, "CustomStyle", mCustomStyle);
    fields::WriteInt(stream, "AdornmentStyle", mAdornmentStyle);
    fields::WriteInt(stream, "TagNumber", mTagNumber);
    fields::WriteInt(stream, "TrackedAdditionNumber", mTrackedAdditionNumber);
    fields::WriteInt(stream, "TrackedDeletionNumber", mTrackedDeletionNumber);
    fields::WriteInt(stream, "TrackedAdditionTimestamp", mTrackedAdditionTimestamp);
    fields::WriteInt(stream, "TrackedDeletionTimestamp", mTrackedDeletionTimestamp);
    fields::WriteString(stream, "AutocorrectTypo", mAutocorrectTypo);
}

// With style 0x1, asking for kBold | kItalic gives 0x1 & 0x3 = 0x1, not 0x3, so the answer is
// false; with 0x7 it is true. On a descriptor this looks at the value only, not at which bits are
// defined.
bool SVFontSpec::HasStyles(std::int32_t mask) const {
    const std::uint64_t wide = WidenStyle(mask);
    return (mStyle & wide) == wide;
}

// The size comes first, so specs of different sizes are told apart without comparing their names.
bool SVFontSpec::operator==(const SVFontSpec& other) const {
    return mSize == other.mSize && mName == other.mName && mStyle == other.mStyle &&
           mTextColor == other.mTextColor && mBackgroundColor == other.mBackgroundColor &&
           mCustomStyle == other.mCustomStyle && mAdornmentStyle == other.mAdornmentStyle &&
           mTagNumber == other.mTagNumber && mTrackedAdditionNumber == other.mTrackedAdditionNumber &&
           mTrackedDeletionNumber == other.mTrackedDeletionNumber &&
           mTrackedAdditionTimestamp == other.mTrackedAdditionTimestamp &&
           mTrackedDeletionTimestamp == other.mTrackedDeletionTimestamp;
}
