/*
 * Keeps the font, texts and switches of the continued marks as one value that can be copied,
 * compared and streamed. The indexed accessors check their index, and the named ones in the header
 * go through them. Read and Write are a pair: both walk the same members in the same order, so a
 * change to one needs the same change in the other.
 */
#include "model/pagination/continueds/SVMoreContinued.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVCase.h"
#include "core/text/fonts/SVFontMappingMgr.h"

#include <utility>

namespace {

SVFontSpec PlainFont(const std::string& name)
{
    return SVFontSpec(name, 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, std::string());
}

bool ValidIndex(int index)
{
    // Checked before the cast to std::size_t, which would turn -1 into a huge array index.
    return index >= 0 && index < SVMoreContinued::kCount;
}

} // namespace

SVMoreContinued::SVMoreContinued() : mFont(PlainFont(SVFontSpec::GetDefaultFontName()))
{
    mFlags.fill(1);
}

SVMoreContinued SVMoreContinued::DocumentDefaults()
{
    SVMoreContinued defaults;
    defaults.mFont = PlainFont(SVFontSpec::kScriptFontName);
    defaults.mTexts = {"(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"};
    defaults.mFlags = {1, 1, 0, 0};
    defaults.mAutomaticCharacterContinueds = 1;
    defaults.mContinuedNumber = 0;
    return defaults;
}

// No call's result is tested here: a failed read has to leave by exception, which skips the final
// assignment and keeps the old values.
void SVMoreContinued::Read(SVIStream& stream)
{
    // Everything is read into a copy and taken only when the whole form has read.
    SVMoreContinued read(*this);
    stream.ReadObject(read.mFont);
    for (std::uint8_t& flag : read.mFlags) {
        // The flags are stored as bytes while the stream fills a bool, so each goes through a
        // local that starts with the present value.
        bool value = flag != 0;
        stream.ReadBool(value);
        flag = value ? 1 : 0;
    }
    for (std::string& text : read.mTexts)
        stream.ReadString(text);
    bool continuedNumber = read.mContinuedNumber != 0;
    bool automatic = read.mAutomaticCharacterContinueds != 0;
    // The number flag comes first in the stream, although the members are declared the other way
    // round. Swapping the two calls would exchange the settings without any error.
    stream.ReadBool(continuedNumber);
    stream.ReadBool(automatic);
    read.SetContinuedNumber(continuedNumber);
    read.SetAutomaticCharacterContinueds(automatic);
    // Mapped on the copy, so the final assignment brings in the mapped name with the rest. Without
    // a manager the name stays as read.
    if (auto& manager = SVFontMappingMgr::GetInstance())
        read.mFont.SetName(manager->GetMappedFontName(read.mFont.GetName()));
    *this = std::move(read);
}

void SVMoreContinued::Write(SVOStream& stream) const
{
    stream.WriteObject(mFont);
    // Neither loop writes a count, so kCount is part of the stored form: a fifth mark would shift
    // whatever follows it for data already written.
    for (const std::uint8_t flag : mFlags)
        stream.WriteBool(flag != 0);
    for (const std::string& text : mTexts)
        stream.WriteString(text);
    stream.WriteBool(mContinuedNumber != 0);
    stream.WriteBool(mAutomaticCharacterContinueds != 0);
}

bool SVMoreContinued::GetFlag(int index) const
{
    return ValidIndex(index) && mFlags[static_cast<std::size_t>(index)] != 0;
}

void SVMoreContinued::SetFlag(int index, bool value)
{
    if (ValidIndex(index))
        mFlags[static_cast<std::size_t>(index)] = value ? 1 : 0;
}

std::string SVMoreContinued::GetText(int index) const
{
    return ValidIndex(index) ? mTexts[static_cast<std::size_t>(index)] : std::string();
}

void SVMoreContinued::SetText(int index, const std::string& text)
{
    if (ValidIndex(index))
        mTexts[static_cast<std::size_t>(index)] = text;
}

std::string SVMoreContinued::GetDisplayText(int index, bool smartQuotes) const
{
    // GetText returns a copy, so the quotes change only in the result and the stored text keeps
    // its own.
    std::string text = GetText(index);
    if (smartQuotes)
        sv::MakeSmartQuotes(text);
    else
        sv::StraightenQuotes(text);
    return text;
}

bool SVMoreContinued::operator==(const SVMoreContinued& other) const
{
    // The typo setting is compared by itself next to the font, so a difference there alone makes
    // two settings unequal.
    return mFont == other.mFont && mFont.GetAutocorrectTypo() == other.mFont.GetAutocorrectTypo()
           && mFlags == other.mFlags && mTexts == other.mTexts
           && mAutomaticCharacterContinueds == other.mAutomaticCharacterContinueds
           && mContinuedNumber == other.mContinuedNumber;
}
