/*
 * Holds a script's scene-numbering settings and moves them between objects, font descriptions and
 * streams. Values for the scheme pass through one check, so the stored scheme is 0 or 1 whatever a
 * caller or a stream supplies. The font starts as the 12-point script font and is then changed
 * field by field by the descriptions applied to it.
 */
#include "model/elements/SVSceneNumberMgr.h"

#include "core/streams/objects/SVNamedValue.h"
#include "core/text/fonts/SVFontTable.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFormatFields.h"

namespace fields = sv::formatfields;

namespace {

bool IsScheme(std::int32_t scheme) {
    return scheme == SVSceneNumberMgr::kNumberThenLetter || scheme == SVSceneNumberMgr::kLetterThenNumber;
}

} // namespace

// An unknown scheme falls back here, while the setter keeps what it has: constructing with 5 gives
// 0, but SetNumberScheme(5) on an object at 1 leaves 1.
SVSceneNumberMgr::SVSceneNumberMgr(std::int32_t scheme)
    : mScheme(IsScheme(scheme) ? scheme : kNumberThenLetter),
      mFont(SVFontSpec::kScriptFontName, 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "") {}

std::unique_ptr<SVSceneNumberMgr> SVSceneNumberMgr::Clone() const { return std::make_unique<SVSceneNumberMgr>(*this); }

void SVSceneNumberMgr::CopySettings(const SVSceneNumberMgr& other) {
    if (this == &other)
        return;
    // Goes through the virtual getter and setter, so a subclass that overrides either takes part
    // in the copy.
    SetNumberScheme(other.GetNumberScheme());
    mFont = other.mFont;
    mShowLeft = other.mShowLeft;
    mShowRight = other.mShowRight;
    mAutoHideRight = other.mAutoHideRight;
    mLeftOffset = other.mLeftOffset;
    mRightOffset = other.mRightOffset;
}

void SVSceneNumberMgr::SetNumberScheme(std::int32_t scheme) {
    if (IsScheme(scheme))
        mScheme = scheme;
}

void SVSceneNumberMgr::SetFontSpec(const SVFontDesc& desc) { SetFontSpec(desc, SVFontTable::GetInstance()); }

void SVSceneNumberMgr::SetFontSpec(const SVFontDesc& desc, const SVFontTable& fonts) {
    if (desc.IsFontValid())
        mFont.SetName(desc.GetName());
    if (desc.IsSizeValid())
        mFont.SetSize(desc.GetSize());
    // Only the bits in the mask change: style 0101 with mask 0011 and described style 0010 keeps
    // 0100 and becomes 0110.
    if (const std::uint64_t defined = desc.GetValidStyles())
        mFont.SetStyle((mFont.GetStyle() & ~defined) | (desc.GetStyle() & defined));
    if (desc.IsTextColorValid())
        mFont.SetTextColor(desc.GetTextColor());
    if (desc.IsBackgroundColorValid())
        mFont.SetBackgroundColor(desc.GetBackgroundColor());
    if (desc.IsCustomStyleValid())
        mFont.SetCustomStyle(desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid())
        mFont.SetAdornmentStyle(desc.GetAdornmentStyle());
    if (desc.IsTagNumberValid())
        mFont.SetTagNumber(desc.GetTagNumber());
    // Tested last and on the resulting name, so a name set earlier is also replaced when the table
    // lacks it, even if the description defines no name.
    if (!fonts.Contains(mFont.GetName()))
        mFont.SetName(SVFontSpec::kScriptFontName);
}

void SVSceneNumberMgr::Read(SVIStream& stream) {
    // Read into a local so that SetNumberScheme can turn down a bad value; a stored 7 leaves the
    // present scheme.
    std::int32_t scheme = mScheme;
    fields::ReadInt(stream, "Scheme", scheme);
    SetNumberScheme(scheme);
    ReadNamedValue(stream, SVNamedValue(mFont, "Font"));
    fields::ReadBool(stream, "ShowLeft", mShowLeft);
    fields::ReadBool(stream, "ShowRight", mShowRight);
    fields::ReadInt(stream, "LeftOffset", mLeftOffset);
    fields::ReadInt(stream, "RightOffset", mRightOffset);
}

// Names and order mirror Read; a field added to one must be added to the other.
void SVSceneNumberMgr::Write(SVOStream& stream) const {
    fields::WriteInt(stream, "Scheme", GetNumberScheme());
    WriteNamedValue(stream, SVNamedValue(mFont, "Font"));
    fields::WriteBool(stream, "ShowLeft", mShowLeft);
    fields::WriteBool(stream, "ShowRight", mShowRight);
    fields::WriteInt(stream, "LeftOffset", mLeftOffset);
    fields::WriteInt(stream, "RightOffset", mRightOffset);
}
