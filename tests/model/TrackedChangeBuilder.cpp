/*
 * Puts tracked additions, deletions and revision marks straight into the character formats of a
 * text, and reads them back as a string. The marking methods all go through SetSlot, which writes
 * one style slot over a range; Dump reads the slots character by character. No text is inserted or
 * removed by any of them. The builder is itself the change tracker that Attach gives to a text.
 */
#include "model/TrackedChangeBuilder.h"

#include "core/services/documents/SVWriter.h"
#include "core/text/colors/SVColor.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"

#include <string>

namespace {

constexpr int kRevisionSlot = 28;
constexpr int kAddedBySlot = 31;
constexpr int kDeletedBySlot = 32;

void SetSlot(SVGalleyText& text, int start, int end, int slot, std::int16_t value, std::int64_t time)
{
    style_info format{};
    style_info mask{};
    // The mask picks what is to be set: only this slot, and for additions and deletions the
    // timestamp that belongs to it. A revision has no timestamp, so its time goes unused.
    format.styles[slot] = value;
    mask.styles[slot] = -1;
    if (slot == kAddedBySlot) {
        format.tracked_addition_timestamp = time;
        mask.tracked_addition_timestamp = -1;
    } else if (slot == kDeletedBySlot) {
        format.tracked_deletion_timestamp = time;
        mask.tracked_deletion_timestamp = -1;
    }
    const gal_select_pair pair{start, end};
    gal_set_style_info(text.GetGalleyRef(), &pair, &format, &mask, gal_draw_none);
}

style_info FormatAt(const SVGalleyText& text, int offset)
{
    style_info format{};
    style_info mask{};
    const gal_select_pair pair{offset, offset + 1};
    gal_get_style_info(text.GetGalleyRef(), &pair, 0, &format, &mask);
    return format;
}

// The order is fixed, so equal marks give equal strings, which Dump relies on. Added by 2 and
// deleted by 1 gives "+2-1"; no marks give the empty string.
std::string MarkOf(const style_info& format)
{
    std::string mark;
    if (format.styles[kAddedBySlot] != 0)
        mark += "+" + std::to_string(format.styles[kAddedBySlot]);
    if (format.styles[kDeletedBySlot] != 0)
        mark += "-" + std::to_string(format.styles[kDeletedBySlot]);
    // Read as unsigned: a stored -1 shows as r65535.
    if (format.styles[kRevisionSlot] != 0)
        mark += "r" + std::to_string(static_cast<std::uint16_t>(format.styles[kRevisionSlot]));
    return mark;
}

} // namespace

TrackedChangeBuilder::TrackedChangeBuilder()
{
    mWriters.SetWriters({SVWriter("Ann", SVColor(), "ann-id"), SVWriter::GetCurrentWriter()});
    SetState(kTrackingOn);
}

TrackedChangeBuilder::~TrackedChangeBuilder() = default;

void TrackedChangeBuilder::Attach(SVGalleyText& text)
{
    text.SetChangeTracker(this);
}

void TrackedChangeBuilder::Insert(SVGalleyText& text, int start, int end, std::int16_t writer)
{
    SetSlot(text, start, end, kAddedBySlot, writer, kTime);
}

void TrackedChangeBuilder::Delete(SVGalleyText& text, int start, int end, std::int16_t writer)
{
    // The characters stay in the text and are only marked as deleted.
    SetSlot(text, start, end, kDeletedBySlot, writer, kTime);
}

void TrackedChangeBuilder::Revise(SVGalleyText& text, int start, int end, std::int16_t revision)
{
    SetSlot(text, start, end, kRevisionSlot, revision, 0);
}

void TrackedChangeBuilder::ActivateSecondRevisionSet(SVRevisionMgr& revisions)
{
    // Drops whatever sets were there, so that Blue is sure to stand at index 1, counted from 0.
    revisions.GetRevisions() = {SVRevisionObject::MakeDefault()};
    SVRevisionObject blue;
    blue.SetName("Blue");
    blue.SetID(7);
    blue.SetMark("#");
    blue.SetColor(SVColor(0, 0, 65535));
    revisions.GetRevisions().push_back(blue);
    revisions.SetActiveRevisionIndex(1);
}

void TrackedChangeBuilder::Clear(SVGalleyText& text)
{
    // Writing 0 to the first two slots also sets their timestamps to 0.
    for (const int slot : {kAddedBySlot, kDeletedBySlot, kRevisionSlot})
        SetSlot(text, 0, text.GetTextSize(), slot, 0, 0);
}

std::string TrackedChangeBuilder::Dump(const SVGalleyText& text)
{
    std::string out;
    std::string open;
    const int size = text.GetTextSize();
    for (int i = 0; i < size; ++i) {
        const std::string mark = MarkOf(FormatAt(text, i));
        // A brace closes and opens only where the mark changes, and groups never nest. "abcd" with
        // "bc" added by 2 gives "a{+2:bc}d"; a neighbour with another mark starts a group of its
        // own.
        if (mark != open) {
            if (!open.empty())
                out += "}";
            if (!mark.empty())
                out += "{" + mark + ":";
            open = mark;
        }
        const char16_t unit = text.GetCharacterAt(i);
        if (unit == u'\r' || unit == u'\n')
            out += "/";
        else if (unit < 0x20 || unit > 0x7e)
            out += "#";
        else
            out += static_cast<char>(unit);
    }
    // Marks that reach the end of the text meet no change that would close them.
    if (!open.empty())
        out += "}";
    return out;
}
