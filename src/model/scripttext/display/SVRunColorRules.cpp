/*
 * Picks a run's text, background and no-fill colours purely from the inputs it is given.
 * DecideRunColors passes them to one of three rule sets: texts that are not multi-page first, then
 * printed or on-screen multi-page text. Each starts from the run format's own colours and replaces
 * them where its conditions hold.
 */
#include "model/scripttext/display/SVRunColorRules.h"

namespace {

// A chosen text colour equal to the chosen background is not applied, as it could not be read on
// it; the format's colour stays.
SVRunColors OnScreenMultiPage(const SVRunColorInputs& in)
{
    SVRunColors out{in.formatText, in.formatBackground, in.dayPage};
    if (in.tagged && in.chosenBackground != in.themePage)
        out.background = in.chosenBackground;
    // Text in the Day Mode colour follows the theme (or what the run was given).
    if ((in.tagged || in.formatText == in.dayText) && in.chosenText != in.chosenBackground)
        out.text = in.chosenText;
    return out;
}

SVRunColors PrintedMultiPage(const SVRunColorInputs& in)
{
    // Background and noFill start equal, so a run gets no fill when background colours are not
    // allowed.
    SVRunColors out{in.formatText, in.formatBackground, in.formatBackground};
    // L: the colour that plain text turns back into the Day Mode colour from.
    SVColor plain = in.dayText;
    if (in.allowed.background) {
        out.noFill = in.dayPage;
        if (in.tagged && in.chosenBackground != in.themePage)
            out.background = in.chosenBackground;
        plain = in.allowed.revisions ? in.dayText : in.themeText;
    }
    const SVColor& f = in.formatText;
    if (in.allowed.text) {
        if (in.tagged) {
            out.text = in.chosenText;
        } else if (in.runColor && in.allowed.textRevisions) {
            if (f == in.dayText)
                out.text = *in.runColor;
        } else if (f == in.dayText) {
            out.text = in.chosenText != in.themeText ? in.chosenText : plain;
        } else if (f == plain) {
            // Reached only when plain is the theme's text colour; if plain equals dayText, the
            // branch above has already matched.
            out.text = in.dayText;
        }
        return out;
    }
    if (in.runColor && in.allowed.textRevisions)
        out.text = *in.runColor;
    else
        out.text = out.noFill == SVColor::Black() ? SVColor::White() : SVColor::Black();
    return out;
}

SVRunColors OtherText(const SVRunColorInputs& in)
{
    SVRunColors out{in.formatText, in.formatBackground, in.dayPage};
    if ((in.printing && !in.allowed.text) || in.formatText == in.dayText)
        out.text = in.themeText;
    if (in.printing && !in.allowed.background)
        out.background = out.noFill;
    return out;
}

} // namespace

SVRunColors DecideRunColors(const SVRunColorInputs& in)
{
    if (!in.multiPage)
        return OtherText(in);
    return in.printing ? PrintedMultiPage(in) : OnScreenMultiPage(in);
}
