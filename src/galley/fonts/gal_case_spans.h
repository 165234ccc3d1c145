#pragma once

#include <cstdint>
#include <vector>

struct galley_rec;
struct style_info;
struct style_walk;

// A piece of a run measured and drawn in one style: with small capitals a run is cut into the
// longest pieces whose characters are all upper-case letters or all not (the upper-case class
// of char_info); the others are set in the style's small-capitals companion.
struct gal_case_span {
    int64_t start;
    int64_t length;
    bool lowered; // set in the small-capitals style
};

// The pieces of text[0, length) at document offset `offset`: the whole run as one piece unless
// small capitals are asked for and the style has a char_info procedure.
std::vector<gal_case_span> gal_case_spans(galley_rec* doc, style_walk* walk, const style_info* style,
    const char16_t* text, int64_t length, int64_t offset, bool small_caps);
// The style a piece is set in: the style's small-capitals companion for a lowered piece when the
// document's style list has it, else the style itself.
style_info* gal_span_style(galley_rec* doc, style_info* style, const gal_case_span& piece);
// Installs the style's font with its own install procedure (the default one when it has none).
void gal_install_style(galley_rec* doc, style_info* style);
