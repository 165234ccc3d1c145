#pragma once

#include "galley/records/gal_engine.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <cstdint>

// Sets style slots and tracked-change times of text ranges through the engine, for the tests of
// tracked changes and style walks.
namespace styleslots {

inline constexpr int kRevisionSet = 28;
inline constexpr int kTag = 30;
inline constexpr int kAddedBy = 31;
inline constexpr int kDeletedBy = 32;

inline void SetSlot(const SVGalleyWrapper& text, int64_t start, int64_t end, int slot, int16_t value)
{
    style_info format{};
    style_info mask{};
    format.styles[slot] = value;
    mask.styles[slot] = -1;
    const gal_select_pair pair{start, end};
    gal_set_style_info(text.GetGalleyRef(), &pair, &format, &mask, gal_draw_none);
}

// Marks [start, end) inserted (added) or deleted by the writer at the time.
inline void Track(const SVGalleyWrapper& text, int64_t start, int64_t end, bool deleted, int16_t writer, int64_t time)
{
    style_info format{};
    style_info mask{};
    format.styles[deleted ? kDeletedBy : kAddedBy] = writer;
    mask.styles[deleted ? kDeletedBy : kAddedBy] = -1;
    (deleted ? format.tracked_deletion_timestamp : format.tracked_addition_timestamp) = time;
    (deleted ? mask.tracked_deletion_timestamp : mask.tracked_addition_timestamp) = -1;
    const gal_select_pair pair{start, end};
    gal_set_style_info(text.GetGalleyRef(), &pair, &format, &mask, gal_draw_none);
}

inline style_info FormatAt(const SVGalleyWrapper& text, int64_t offset)
{
    style_info format{};
    style_info mask{};
    const gal_select_pair pair{offset, offset + 1};
    gal_get_style_info(text.GetGalleyRef(), &pair, 0, &format, &mask);
    return format;
}

} // namespace styleslots
