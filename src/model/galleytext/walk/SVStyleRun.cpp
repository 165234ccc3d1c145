/*
 * Answers from the format copied when the run was made, and goes back to the text only for its
 * characters, its font record and tag changes. A tag change is written to the engine and to the
 * copy, so both agree afterwards. The merge test at the end works on two bare formats and needs no
 * run.
 */
#include "model/galleytext/walk/SVStyleRun.h"

#include "core/text/formats/SVFontDesc.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

constexpr int kRevisionSetSlot = 28;
constexpr int kAdornmentSlot = 29;
constexpr int kTagSlot = 30;

constexpr std::int64_t kMergeSeconds = 60;

} // namespace

SVStyleRun::SVStyleRun(SVGalleyText& text, const SVGenericRange<int>& range, const style_info& format,
                       std::string fontName)
    : mText(&text), mRange(range), mFormat(format), mFontName(std::move(fontName))
{
}

SVFontDesc SVStyleRun::GetFontDesc() const
{
    // One run's format is common throughout its range.
    style_info mask;
    gal_fill_style_info(&mask, 0xFF);
    SVFontDesc desc = GalleyFormats::StyleToFontDesc(mFormat, mask);
    font_rec font;
    gal_get_font_record(mText->GetGalleyRef(), mFormat.font_index, &font);
    desc.SetName(GalleyFormats::GalleyFontName(font));
    desc.SetFontValid(true);
    return desc;
}

memory_ref SVStyleRun::GetEmbedRecord() const
{
    return gal_format_embed(&mFormat);
}

std::u16string SVStyleRun::GetUnits() const
{
    std::u16string units;
    units.reserve(static_cast<std::size_t>(GetLength()));
    // Block by block, as the text reads its characters.
    for (int64_t at = mRange.start; at < mRange.end;) {
        memory_ref block = nullptr;
        int64_t remaining = 0;
        const char16_t* chars = gal_get_text_ptr(mText->GetGalleyRef(), at, &block, &remaining);
        // A null pointer counts as no units and ends the loop with what was read so far. Otherwise
        // the smaller rest wins: with 100 units left in the block and 30 in the run, 30 are taken.
        const int64_t count = chars ? std::min<int64_t>(remaining, mRange.end - at) : 0;
        if (count > 0)
            units.append(chars, static_cast<std::size_t>(count));
        // Released only after the append, which still reads from the block, and before the break,
        // so that an empty answer releases it too.
        if (block)
            gal_unlock_memory(block);
        if (count <= 0)
            break;
        at += count;
    }
    return units;
}

int SVStyleRun::GetPointSize() const
{
    // The whole points lie above the low 16 bits and the fraction is dropped: 0x000C8000 gives 12.
    return mFormat.point == 0 ? 12 : static_cast<int>(mFormat.point >> 16);
}

std::int64_t SVStyleRun::GetStyleBits() const
{
    return gal_styles_to_bits(&mFormat);
}

SVColor SVStyleRun::GetColor() const
{
    return GalleyColorToColor(mFormat.fg_color);
}

SVColor SVStyleRun::GetBackgroundColor() const
{
    return GalleyColorToColor(mFormat.bk_color);
}

std::uint16_t SVStyleRun::GetUserField() const
{
    // The slot is signed; the cast brings back numbers above 32767, so a stored -1 reads as 65535.
    return static_cast<std::uint16_t>(mFormat.styles[kRevisionSetSlot]);
}

std::int16_t SVStyleRun::GetAdornmentStyle() const
{
    return mFormat.styles[kAdornmentSlot];
}

std::uint16_t SVStyleRun::GetTagValue() const
{
    return static_cast<std::uint16_t>(mFormat.styles[kTagSlot]);
}

void SVStyleRun::SetTagValue(std::uint16_t tag)
{
    style_info value{};
    style_info mask{};
    value.styles[kTagSlot] = static_cast<std::int16_t>(tag);
    // All bits of this one slot are set and the rest of the mask stays zero, which limits the
    // change to the tag.
    mask.styles[kTagSlot] = -1;
    // The mutex is recursive, so a walker holding it on the same thread does not block this call.
    std::scoped_lock lock(mText->GetMutex());
    const gal_select_pair pair{mRange.start, mRange.end};
    gal_set_style_info(mText->GetGalleyRef(), &pair, &value, &mask,
                       mText->ShouldLock(true) ? gal_draw_choose : gal_draw_none);
    // The copy would otherwise keep answering the old tag until another walk reads the run.
    mFormat.styles[kTagSlot] = static_cast<std::int16_t>(tag);
}

std::int16_t SVStyleRun::GetChangeKind() const
{
    return mFormat.styles[GalleyFormats::kAddedBySlot];
}

std::int16_t SVStyleRun::GetRevisionNumber() const
{
    return mFormat.styles[GalleyFormats::kDeletedBySlot];
}

bool CanMergeTrackedRuns(const style_info& a, const style_info& b)
{
    // The limit is exclusive and holds for both pairs of times: additions at 100 and 159 can
    // merge, at 100 and 160 they cannot.
    if (std::llabs(a.tracked_addition_timestamp - b.tracked_addition_timestamp) >= kMergeSeconds ||
        std::llabs(a.tracked_deletion_timestamp - b.tracked_deletion_timestamp) >= kMergeSeconds)
        return false;
    // Everything else of the format part must be equal, the writer numbers among it.
    style_info left = a;
    style_info right = b;
    // Cleared in the local copies so that the byte comparison below does not see times that differ
    // within the limit.
    left.tracked_addition_timestamp = right.tracked_addition_timestamp = 0;
    left.tracked_deletion_timestamp = right.tracked_deletion_timestamp = 0;
    return std::memcmp(&left, &right, gal_style_format_bytes) == 0;
}
