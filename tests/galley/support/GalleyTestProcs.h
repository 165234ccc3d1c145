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

// A measurer that gives every character the same advance (the zero-width character none) and every
// style the same ascent, descent and leading, so that layout is tested without fonts. The advance is
// a binary fraction, as font advances in 1/64 units are, so sums of positions are exact.
inline constexpr float gal_test_advance = 7.25f;
inline constexpr int16_t gal_test_ascent = 9;
inline constexpr int16_t gal_test_descent = 2;
inline constexpr int16_t gal_test_leading = 1;
int64_t gal_test_fixed_measure(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length,
    int64_t extra_width, float* positions, uint16_t* types, int64_t verb, int64_t offset, int64_t scale_verb,
    int64_t call_order);
int64_t gal_test_fixed_measure_calls();
void gal_test_fixed_init(galley_rec* doc, style_info* style, font_rec* font);
// Installs the test procedures and the fixed measurer into the globals' default style.
void gal_install_fixed_measurer(engine_globals* globals);
