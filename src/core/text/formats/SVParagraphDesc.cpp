/*
 * Carries a paragraph format in which each of the twelve values has its own validity flag, so one
 * object says both what a value is and whether it counts. The factories start from a default
 * object with every flag clear and turn on just what they are given. The setters keep value and
 * flag in step, while Read and Write move the base values first and the flags after them. The
 * field tests, apart from the identifier's, need both sides defined, whereas equality also accepts
 * a field that both sides leave undefined.
 */
#include "core/text/formats/SVParagraphDesc.h"

#include "core/text/formats/SVFormatFields.h"

namespace fields = sv::formatfields;
using sv::formatfields::SameField;

// The base copy brings in the values but knows nothing of flags, which start out false, so they
// are all raised here.
SVParagraphDesc::SVParagraphDesc(const SVParagraphSpec& spec) : SVParagraphSpec(spec) { SetAllValid(true); }

// The local object begins with all flags clear, and the overriding setter raises the one flag that
// belongs to the value. The single-value factories below work the same way.
SVParagraphDesc SVParagraphDesc::OnlyStyleSheetID(const SVStyleSheetID& id) {
    SVParagraphDesc desc;
    desc.SetStyleSheetID(id);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlyFirstIndent(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetFirstIndent(value);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlyLeftIndent(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetLeftIndent(value);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlyRightIndent(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetRightIndent(value);
    return desc;
}

// OnlyIndents(-18, 36, 540) gives a hanging first line, 18 points left of the left indent, with
// three flags set and the other nine clear.
SVParagraphDesc SVParagraphDesc::OnlyIndents(std::int32_t first, std::int32_t left, std::int32_t right) {
    SVParagraphDesc desc;
    // The qualified calls go straight to the base setters, which store the value without touching
    // a flag. The three assignments after them are therefore needed, or the indents would count as
    // undefined.
    desc.SVParagraphSpec::SetFirstIndent(first);
    desc.SVParagraphSpec::SetLeftIndent(left);
    desc.SVParagraphSpec::SetRightIndent(right);
    desc.mFirstIndentValid = true;
    desc.mLeftIndentValid = true;
    desc.mRightIndentValid = true;
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlySpaceBefore(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetSpaceBefore(value);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlySpacing(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetSpacing(value);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlyLeading(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetLeading(value);
    return desc;
}

// The flag raised here is the page-break one, which guards the new-page value.
SVParagraphDesc SVParagraphDesc::OnlyNewPage(bool value) {
    SVParagraphDesc desc;
    desc.SetNewPage(value);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlyAlignment(std::int32_t value) {
    SVParagraphDesc desc;
    desc.SetAlignment(value);
    return desc;
}

SVParagraphDesc SVParagraphDesc::OnlyIdentifier(const SVUUID& id) {
    SVParagraphDesc desc;
    desc.SetIdentifier(id);
    return desc;
}

// The values are loaded through the base class, not through this class's setters, so loading a
// value leaves its flag alone. The flags come solely from the reads below.
void SVParagraphDesc::Read(SVIStream& stream) {
    // The flags follow the spec's values as the writer wrote them: data this writer made is read
    // at the current stream version, where the spec part takes all of its twelve values.
    SVParagraphSpec::Read(stream);
    fields::ReadBool(stream, "StyleSheetIDValid", mStyleSheetIDValid);
    fields::ReadBool(stream, "LeftIndentValid", mLeftIndentValid);
    fields::ReadBool(stream, "RightIndentValid", mRightIndentValid);
    fields::ReadBool(stream, "FirstIndentValid", mFirstIndentValid);
    fields::ReadBool(stream, "SpaceBeforeValid", mSpaceBeforeValid);
    fields::ReadBool(stream, "SpacingValid", mSpacingValid);
    // This flag belongs to the value that the base part stores under "NewPage"; the two keys
    // differ in name.
    fields::ReadBool(stream, "PageBreakValid", mPageBreakValid);
    fields::ReadBool(stream, "AlignmentValid", mAlignmentValid);
    // Leading comes last among the first nine flags, although the member is declared before the
    // page-break flag. The stream order is set by Read and Write together, not by the
    // declarations.
    fields::ReadBool(stream, "LeadingValid", mLeadingValid);
    // Appended after the nine flags of the older form, so that a change of these fields survives
    // a round trip through a stream (edit tokens, undo, the clipboard).
    fields::ReadBool(stream, "OutlineLevelValid", mOutlineLevelValid);
    fields::ReadBool(stream, "CanHideValid", mCanHideValid);
    fields::ReadBool(stream, "IdentifierValid", mIdentifierValid);
}

// Values are written even where their flag is clear, so the record has the same shape for a
// partial and a full format. The order here must match Read, and a new flag belongs at the end of
// both.
void SVParagraphDesc::Write(SVOStream& stream) const {
    SVParagraphSpec::Write(stream);
    fields::WriteBool(stream, "StyleSheetIDValid", mStyleSheetIDValid);
    fields::WriteBool(stream, "LeftIndentValid", mLeftIndentValid);
    fields::WriteBool(stream, "RightIndentValid", mRightIndentValid);
    fields::WriteBool(stream, "FirstIndentValid", mFirstIndentValid);
    fields::WriteBool(stream, "SpaceBeforeValid", mSpaceBeforeValid);
    fields::WriteBool(stream, "SpacingValid", mSpacingValid);
    fields::WriteBool(stream, "PageBreakValid", mPageBreakValid);
    fields::WriteBool(stream, "AlignmentValid", mAlignmentValid);
    fields::WriteBool(stream, "LeadingValid", mLeadingValid);
    fields::WriteBool(stream, "OutlineLevelValid", mOutlineLevelValid);
    fields::WriteBool(stream, "CanHideValid", mCanHideValid);
    fields::WriteBool(stream, "IdentifierValid", mIdentifierValid);
}

// The base call is qualified because an unqualified one would call this override again without
// end. As the setter is virtual, code that holds a descriptor as a plain spec also marks the field
// defined.
void SVParagraphDesc::SetStyleSheetID(const SVStyleSheetID& id) {
    mStyleSheetIDValid = true;
    SVParagraphSpec::SetStyleSheetID(id);
}

void SVParagraphDesc::SetFirstIndent(std::int32_t value) {
    mFirstIndentValid = true;
    SVParagraphSpec::SetFirstIndent(value);
}

void SVParagraphDesc::SetLeftIndent(std::int32_t value) {
    mLeftIndentValid = true;
    SVParagraphSpec::SetLeftIndent(value);
}

void SVParagraphDesc::SetRightIndent(std::int32_t value) {
    mRightIndentValid = true;
    SVParagraphSpec::SetRightIndent(value);
}

void SVParagraphDesc::SetSpaceBefore(std::int32_t value) {
    mSpaceBeforeValid = true;
    SVParagraphSpec::SetSpaceBefore(value);
}

void SVParagraphDesc::SetSpacing(std::int32_t value) {
    mSpacingValid = true;
    SVParagraphSpec::SetSpacing(value);
}

void SVParagraphDesc::SetLeading(std::int32_t value) {
    mLeadingValid = true;
    SVParagraphSpec::SetLeading(value);
}

// Passing false still defines the field: it states that there is no page break, which differs from
// saying nothing about one.
void SVParagraphDesc::SetNewPage(bool value) {
    mPageBreakValid = true;
    SVParagraphSpec::SetNewPage(value);
}

void SVParagraphDesc::SetAlignment(std::int32_t value) {
    mAlignmentValid = true;
    SVParagraphSpec::SetAlignment(value);
}

void SVParagraphDesc::SetOutlineLevel(std::int32_t value) {
    mOutlineLevelValid = true;
    SVParagraphSpec::SetOutlineLevel(value);
}

void SVParagraphDesc::SetCanHide(bool value) {
    mCanHideValid = true;
    SVParagraphSpec::SetCanHide(value);
}

void SVParagraphDesc::SetIdentifier(const SVUUID& id) {
    mIdentifierValid = true;
    SVParagraphSpec::SetIdentifier(id);
}

// Changes flags alone, so clearing them keeps the stored values, and raising them again brings
// those values back into force. A newly added field needs a line here, or the constructor from a
// spec would leave it undefined.
void SVParagraphDesc::SetAllValid(bool valid) {
    mStyleSheetIDValid = valid;
    mLeftIndentValid = valid;
    mRightIndentValid = valid;
    mFirstIndentValid = valid;
    mSpaceBeforeValid = valid;
    mSpacingValid = valid;
    mLeadingValid = valid;
    mPageBreakValid = valid;
    mAlignmentValid = valid;
    mOutlineLevelValid = valid;
    mCanHideValid = valid;
    mIdentifierValid = valid;
}

// Style sheets match by the magnitude of the paragraph style ID, so IDs 5 and -5 are the same here
// if both flags are set.
bool SVParagraphDesc::SameStyleSheetID(const SVParagraphDesc& other) const {
    return mStyleSheetIDValid && other.mStyleSheetIDValid && mStyleSheetID.SameParagraphStyle(other.mStyleSheetID);
}

// With both sides defined as 18 the answer is true; with 18 against 36, or with either flag clear,
// it is false. False therefore does not prove that the values differ. The numeric and bool tests
// below follow this pattern.
bool SVParagraphDesc::SameFirstIndent(const SVParagraphDesc& other) const {
    return mFirstIndentValid && other.mFirstIndentValid && mFirstIndent == other.mFirstIndent;
}

bool SVParagraphDesc::SameLeftIndent(const SVParagraphDesc& other) const {
    return mLeftIndentValid && other.mLeftIndentValid && mLeftIndent == other.mLeftIndent;
}

bool SVParagraphDesc::SameRightIndent(const SVParagraphDesc& other) const {
    return mRightIndentValid && other.mRightIndentValid && mRightIndent == other.mRightIndent;
}

bool SVParagraphDesc::SameSpaceBefore(const SVParagraphDesc& other) const {
    return mSpaceBeforeValid && other.mSpaceBeforeValid && mSpaceBefore == other.mSpaceBefore;
}

bool SVParagraphDesc::SameSpacing(const SVParagraphDesc& other) const {
    return mSpacingValid && other.mSpacingValid && mSpacing == other.mSpacing;
}

bool SVParagraphDesc::SameLeading(const SVParagraphDesc& other) const {
    return mLeadingValid && other.mLeadingValid && mLeading == other.mLeading;
}

// Compares the new-page values under the page-break flags.
bool SVParagraphDesc::SamePageBreak(const SVParagraphDesc& other) const {
    return mPageBreakValid && other.mPageBreakValid && mNewPage == other.mNewPage;
}

bool SVParagraphDesc::SameAlignment(const SVParagraphDesc& other) const {
    return mAlignmentValid && other.mAlignmentValid && mAlignment == other.mAlignment;
}

bool SVParagraphDesc::SameOutlineLevel(const SVParagraphDesc& other) const {
    return mOutlineLevelValid && other.mOutlineLevelValid && mOutlineLevel == other.mOutlineLevel;
}

bool SVParagraphDesc::SameCanHide(const SVParagraphDesc& other) const {
    return mCanHideValid && other.mCanHideValid && mCanHide == other.mCanHide;
}

// Two default descriptors match here, since both hold the nil identifier, while the other field
// tests answer false for that pair. A caller that cares whether the identifier is defined must
// look at the flags itself.
bool SVParagraphDesc::SameIdentifier(const SVParagraphDesc& other) const { return mIdentifier == other.mIdentifier; }

// Two descriptors with no field defined are equal here, although the test for a single field would
// deny it. If one side defines a left indent of 0 and the other leaves it undefined at 0, they are
// unequal because the flags differ. Descriptors that differ in nothing but the identifier compare
// equal, so this operator cannot detect a change of identifier.
bool SVParagraphDesc::operator==(const SVParagraphDesc& other) const {
    return SameField(mStyleSheetIDValid, other.mStyleSheetIDValid, mStyleSheetID, other.mStyleSheetID) &&
           SameField(mFirstIndentValid, other.mFirstIndentValid, mFirstIndent, other.mFirstIndent) &&
           SameField(mLeftIndentValid, other.mLeftIndentValid, mLeftIndent, other.mLeftIndent) &&
           SameField(mRightIndentValid, other.mRightIndentValid, mRightIndent, other.mRightIndent) &&
           SameField(mSpaceBeforeValid, other.mSpaceBeforeValid, mSpaceBefore, other.mSpaceBefore) &&
           SameField(mSpacingValid, other.mSpacingValid, mSpacing, other.mSpacing) &&
           SameField(mLeadingValid, other.mLeadingValid, mLeading, other.mLeading) &&
           SameField(mPageBreakValid, other.mPageBreakValid, mNewPage, other.mNewPage) &&
           SameField(mAlignmentValid, other.mAlignmentValid, mAlignment, other.mAlignment) &&
           SameField(mOutlineLevelValid, other.mOutlineLevelValid, mOutlineLevel, other.mOutlineLevel) &&
           SameField(mCanHideValid, other.mCanHideValid, mCanHide, other.mCanHide);
}
