#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>

// Stand-ins for the platform procedures of the formats, so that engine tests run without fonts.
//
// gal_test_char_info classifies characters with the class bits of the platform's char_info for
// the characters tests use: blank 0x7, letters and digits 0x30 (upper case + 0x100000), hyphen
// 0x32, other ASCII punctuation 0x14, carriage return 0x147 (a paragraph end), line feed 0x247,
// tab 0x447, combining marks (U+0300-U+036F) 0x2000 and low surrogates 0x1000 (continuation
// units); formats of several units per character, or whose class bits have 0x20 or 0x100, answer
// by position within the character.
int64_t gal_test_char_info(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t doc_offset,
    int64_t start, int64_t end, int64_t index, int64_t mask);

// Metrics that follow the point size: ascent 3/4 of it, descent 1/4, leading 1; counts its calls.
void gal_test_style_init(galley_rec* doc, style_info* style, font_rec* font);
int64_t gal_test_style_init_calls();

// Installs both into the globals' default style; documents made afterwards use them.
void gal_install_test_procs(engine_globals* globals);
