/*
 * Makes each scene text format by copying a base format and overwriting its style word and text
 * colour. The functions share no state, so they can be called in any order, and the base they are
 * given is left as it was.
 */
#include "model/pagination/printing/SVCardTextStyles.h"

#include "core/text/colors/SVColor.h"

namespace {

// Single bits, joined with |: bold and italic give 0x3, bold and all capitals 0x8001.
constexpr std::uint64_t kCardBold = 0x1;
constexpr std::uint64_t kCardItalic = 0x2;
constexpr std::uint64_t kCardAllCaps = 0x8000;

// The name resolves through the project's font configuration (its alias for the family).
constexpr char kSceneItemFontName[] = "Arial";
constexpr std::int32_t kSceneItemFontSize = 11;

SVFontSpec CardStyled(const SVFontSpec& base, std::uint64_t style, const SVColor& color) {
    SVFontSpec spec = base;
    spec.SetStyle(style);
    spec.SetTextColor(color);
    return spec;
}

} // namespace

namespace sv {

SVFontSpec GetDefaultSceneItemFontSpec() {
    return SVFontSpec(kSceneItemFontName, kSceneItemFontSize, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0,
                      0, std::string());
}

SVFontSpec GetSceneHeadingFontSpec(const SVFontSpec& base, bool placeholder) {
    if (placeholder)
        return CardStyled(base, kCardBold | kCardItalic, SVColor::Gray());
    return CardStyled(base, kCardBold | kCardAllCaps, SVColor::DarkBlue());
}

SVFontSpec GetSceneTitleFontSpec(const SVFontSpec& base, bool placeholder) {
    if (placeholder)
        return CardStyled(base, kCardBold | kCardItalic, SVColor::Gray());
    // CardStyled sets a text colour in every case, so the base's own is passed back in to keep it.
    return CardStyled(base, kCardBold, base.GetTextColor());
}

SVFontSpec GetSceneSummaryFontSpec(const SVFontSpec& base, bool placeholder) {
    if (placeholder)
        return CardStyled(base, kCardItalic, SVColor::Gray());
    // Does not go through CardStyled, so the base's style bits survive here.
    return base;
}

SVFontSpec GetSceneNumberFontSpec(const SVFontSpec& base) { return CardStyled(base, kCardBold, SVColor::DarkRed()); }

SVFontSpec GetScenePageNumberFontSpec(const SVFontSpec& base) { return CardStyled(base, kCardBold, SVColor::DarkBlue()); }

} // namespace sv
