#pragma once

#include "galley/records/gal_engine.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

// Format steps for the text object's tests, through the engine's public operations.
namespace texttest {

// Turns one character-format slot on over [start, end).
inline void SetSlot(const SVGalleyWrapper& text, int64_t start, int64_t end, int slot)
{
    style_info value;
    style_info mask;
    gal_fill_style_info(&value, 0);
    gal_fill_style_info(&mask, 0);
    value.styles[slot] = -1;
    mask.styles[slot] = -1;
    const gal_select_pair range{start, end};
    gal_set_style_info(text.GetGalleyRef(), &range, &value, &mask, 0);
}

// Gives the paragraphs meeting [start, end) the paragraph style-sheet id.
inline void SetSheet(const SVGalleyWrapper& text, int64_t start, int64_t end, int64_t sheet)
{
    par_info value;
    par_info mask;
    gal_fill_par_info(&value, 0);
    gal_fill_par_info(&mask, 0);
    value.par_sheet_id = sheet;
    mask.par_sheet_id = -1;
    const gal_select_pair range{start, end};
    gal_set_par_info(text.GetGalleyRef(), &range, &value, &mask, 0);
}

// An engine rectangle object ("[]") at the offset.
inline void InsertObject(const SVGalleyWrapper& text, int64_t at)
{
    const rectangle frame{{0, 0}, {10, 10}};
    memory_ref object = gal_new_embed_ref(gal_get_globals(text.GetGalleyRef())->manager, 0, &frame, 0, 0, 0, 0, false);
    gal_insert_embed_ref(text.GetGalleyRef(), object, at, 0, gal_default_embed_callback, 0, 0);
}

} // namespace texttest
