/*
 * Stores, loads and compares a complete paragraph format. Write puts out twelve named values in a
 * fixed order and Read takes them back in that order, stopping after nine on older streams.
 * Equality covers every value except the identifier.
 */
#include "core/text/formats/SVParagraphSpec.h"

#include "core/text/formats/SVFormatFields.h"

#include <string>

namespace fields = sv::formatfields;

namespace {

// Streams before this version carry no identifier, outline level or can-hide flag.
constexpr std::int32_t kOutlineFieldsVersion = 13;

} // namespace

SVParagraphSpec::SVParagraphSpec() = default;

// Arguments are stored as given, with no range check. The three members not listed take their
// initial values from the class declaration.
SVParagraphSpec::SVParagraphSpec(const SVStyleSheetID& styleSheetID, std::int32_t firstIndent,
                                 std::int32_t leftIndent, std::int32_t rightIndent, std::int32_t spaceBefore,
                                 std::int32_t spacing, std::int32_t leading, bool newPage, std::int32_t alignment)
    : mStyleSheetID(styleSheetID), mFirstIndent(firstIndent), mLeftIndent(leftIndent), mRightIndent(rightIndent),
      mSpaceBefore(spaceBefore), mSpacing(spacing), mLeading(leading), mNewPage(newPage), mAlignment(alignment) {}

// At stream version 12 the identifier, outline level and can-hide members keep what they held
// before the call; at 13 they are read as well.
void SVParagraphSpec::Read(SVIStream& stream) {
    ReadNamedValue(stream, SVNamedValue(mStyleSheetID, "StyleSheetID"));
    fields::ReadInt(stream, "FirstIndent", mFirstIndent);
    fields::ReadInt(stream, "LeftIndent", mLeftIndent);
    fields::ReadInt(stream, "SpaceAfter", mRightIndent); // the right indent's stored key
    fields::ReadInt(stream, "SpaceBefore", mSpaceBefore);
    fields::ReadInt(stream, "Spacing", mSpacing);
    fields::ReadBool(stream, "NewPage", mNewPage);
    fields::ReadInt(stream, "Alignment", mAlignment);
    fields::ReadInt(stream, "Leading", mLeading);
    // The writer always writes the last three values; a reader at an older stream version leaves
    // them in the stream (a nested record skips them with the rest of its block).
    if (stream.GetVersion() < kOutlineFieldsVersion)
        return;
    // Without this test, a stream that cannot be read would leave the text empty, and the
    // assignment would replace the present identifier with nil.
    if (stream.CanRead()) {
        std::string text;
        fields::ReadString(stream, "Identifier", text);
        mIdentifier = SVUUID(text); // empty or unparsable text gives the nil identifier
    }
    fields::ReadInt(stream, "OutlineLevel", mOutlineLevel);
    fields::ReadBool(stream, "CanHide", mCanHide);
}

void SVParagraphSpec::Write(SVOStream& stream) const {
    WriteNamedValue(stream, SVNamedValue(mStyleSheetID, "StyleSheetID"));
    fields::WriteInt(stream, "FirstIndent", mFirstIndent);
    fields::WriteInt(stream, "LeftIndent", mLeftIndent);
    // The key must stay the same as in Read, or right indents already stored would no longer be
    // found under it.
    fields::WriteInt(stream, "SpaceAfter", mRightIndent);
    fields::WriteInt(stream, "SpaceBefore", mSpaceBefore);
    fields::WriteInt(stream, "Spacing", mSpacing);
    fields::WriteBool(stream, "NewPage", mNewPage);
    fields::WriteInt(stream, "Alignment", mAlignment);
    fields::WriteInt(stream, "Leading", mLeading);
    // The identifier travels as text, which Read turns back into an SVUUID.
    fields::WriteString(stream, "Identifier", mIdentifier.ToString());
    fields::WriteInt(stream, "OutlineLevel", mOutlineLevel);
    fields::WriteBool(stream, "CanHide", mCanHide);
}

// Formats with paragraph styles 3 and -3 and otherwise equal numbers and flags are equal, even if
// their identifiers differ.
bool SVParagraphSpec::operator==(const SVParagraphSpec& other) const {
    return mStyleSheetID.SameParagraphStyle(other.mStyleSheetID) && mFirstIndent == other.mFirstIndent &&
           mLeftIndent == other.mLeftIndent && mRightIndent == other.mRightIndent &&
           mSpaceBefore == other.mSpaceBefore && mSpacing == other.mSpacing && mLeading == other.mLeading &&
           mNewPage == other.mNewPage && mAlignment == other.mAlignment && mOutlineLevel == other.mOutlineLevel &&
           mCanHide == other.mCanHide;
}
