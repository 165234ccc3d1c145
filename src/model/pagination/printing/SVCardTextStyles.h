#pragma once

#include "core/text/formats/SVFontSpec.h"

// The character formats of a scene's texts on index cards, outline rows and the fields that
// edit a scene's heading, title and summary, each made from one base format. Every style sets
// the whole style word (the base format's style bits are dropped) and keeps the base format's
// font, size, background and other fields. The colours are the same in every colour theme.
namespace sv {

// "Arial" 11 points, no style, black on white: the base of scene items made without one.
SVFontSpec GetDefaultSceneItemFontSpec();
// Bold and all capitals in dark blue; the placeholder form ("Add Scene Heading") bold italic grey.
SVFontSpec GetSceneHeadingFontSpec(const SVFontSpec& base, bool placeholder);
// Bold in the base's colour; the placeholder form ("Add Scene Title") bold italic grey.
SVFontSpec GetSceneTitleFontSpec(const SVFontSpec& base, bool placeholder);
// The base unchanged; the placeholder form ("Add Scene Summary") italic grey.
SVFontSpec GetSceneSummaryFontSpec(const SVFontSpec& base, bool placeholder);
// Bold dark red: the scene number and its two blanks at the left of the heading line.
SVFontSpec GetSceneNumberFontSpec(const SVFontSpec& base);
// Bold dark blue: "p." and the page number at the right of the heading line.
SVFontSpec GetScenePageNumberFontSpec(const SVFontSpec& base);

} // namespace sv
