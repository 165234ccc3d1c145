// The final colours of a drawn run, on screen and in print, for each print option and kind of
// run colour.

#include "model/scripttext/display/SVRunColorRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A channel runs from 0 to 65535. The dark theme's colours further down differ from pure black and
// white, so a result shows whether it came from the theme or from Day Mode.
const SVColor kBlack(0, 0, 0);
const SVColor kWhite(65535, 65535, 65535);
const SVColor kRed(65535, 0, 0);
const SVColor kBlue(0, 0, 65535);
const SVColor kYellow(65535, 65535, 0);
// A dark theme: light text on a dark page.
const SVColor kDarkText(60000, 60000, 60000);
const SVColor kDarkPage(8000, 8000, 8000);

// One row of the table, filled by position: the inputs first, then the three expected colours.
// Several neighbouring members share a type, so reordering them would compile and silently change
// the cases.
struct Case {
    std::string name;
    // Matters even when the other inputs are equal: red on yellow printed without options keeps
    // yellow as its background when this is true, but gets white when it is false.
    bool multiPage;
    bool printing;
    SVRunColorPermissions allowed;
    bool tagged;
    // Empty, written {} in the table, for a run without a colour of its own kind, which is not the
    // same as black.
    std::optional<SVColor> runColor;
    SVColor chosenText, chosenBackground, formatText, formatBackground;
    bool darkTheme;
    // Where background equals noFill there is nothing to fill. With no print options a yellow
    // format background gives yellow for both, so the paper stays bare.
    SVColor text, background, noFill;
};

// Copies the row's inputs by name and adds the page colours; the expected colours are left out.
SVRunColorInputs InputsOf(const Case& c)
{
    SVRunColorInputs in;
    in.multiPage = c.multiPage;
    in.printing = c.printing;
    in.allowed = c.allowed;
    in.tagged = c.tagged;
    in.runColor = c.runColor;
    in.chosenText = c.chosenText;
    in.chosenBackground = c.chosenBackground;
    in.formatText = c.formatText;
    in.formatBackground = c.formatBackground;
    // The Day Mode pair stays black on white for all cases, and darkTheme switches only the theme
    // pair. In a light theme the two pairs are equal.
    in.dayText = kBlack;
    in.dayPage = kWhite;
    in.themeText = c.darkTheme ? kDarkText : kBlack;
    in.themePage = c.darkTheme ? kDarkPage : kWhite;
    return in;
}

// The order of the flags matters at the calls: Print(true, false, false, true) allows text colours
// and text revisions, but no backgrounds.
SVRunColorPermissions Print(bool text, bool background, bool revisions, bool textRevisions)
{
    return SVRunColorPermissions::ForPrinting(text, background, revisions, textRevisions);
}

} // namespace

TEST(SVRunColorRules, FinalColoursOnScreenAndInPrint)
{
    const SVRunColorPermissions screen = SVRunColorPermissions::ForScreen();
    const SVRunColorPermissions none = Print(false, false, false, false);
    // Rows that differ in little show where a rule turns. A tag with yellow as its chosen
    // background gets yellow, but one whose chosen background is the white page keeps the format's
    // black. With text revisions printed, a blue run colour replaces the format's black but not
    // its red. A chosen white on white falls back to the format's black, so the text stays
    // visible.
    const std::vector<Case> cases = {
        // Screen: Day Mode text follows the theme, a run's own colour stays, no fill is the Day Mode page.
        {"dark theme, plain run", true, false, screen, false, {}, kDarkText, kDarkPage, kBlack, kWhite, true,
         kDarkText, kWhite, kWhite},
        {"dark theme, own colour", true, false, screen, false, {}, kDarkText, kDarkPage, kRed, kWhite, true, kRed, kWhite,
         kWhite},
        {"revision colour", true, false, screen, false, kBlue, kBlue, kWhite, kBlack, kWhite, false, kBlue, kWhite, kWhite},
        {"tag with a background", true, false, screen, true, {}, kRed, kYellow, kBlue, kWhite, false, kRed, kYellow, kWhite},
        {"tag with the page as background", true, false, screen, true, {}, kRed, kWhite, kBlue, kBlack, false, kRed,
         kBlack, kWhite},
        {"text colour equal to the background", true, false, screen, false, {}, kWhite, kWhite, kBlack, kWhite, false,
         kBlack, kWhite, kWhite},
        // Print without colour options: black, or white on a black background that is not filled.
        {"print, no options", true, true, none, false, {}, kBlack, kWhite, kRed, kYellow, false, kBlack, kYellow,
         kYellow},
        {"print, no options, black background", true, true, none, false, {}, kBlack, kWhite, kRed, kBlack, false, kWhite,
         kBlack, kBlack},
        {"print, text revisions without text colours", true, true, Print(false, false, false, true), false, kBlue, kBlue,
         kWhite, kBlack, kWhite, false, kBlue, kWhite, kWhite},
        // Print with coloured text.
        {"print text, Day Mode run gets the chosen colour", true, true, Print(true, false, false, false), false, {},
         kRed, kWhite, kBlack, kWhite, false, kRed, kWhite, kWhite},
        {"print text, chosen is the theme's text", true, true, Print(true, false, false, false), false, {}, kDarkText,
         kDarkPage, kBlack, kWhite, true, kBlack, kWhite, kWhite},
        {"print text revisions, Day Mode run", true, true, Print(true, false, false, true), false, kBlue, kBlue, kWhite,
         kBlack, kWhite, false, kBlue, kWhite, kWhite},
        {"print text revisions, own colour kept", true, true, Print(true, false, false, true), false, kBlue, kBlue,
         kWhite, kRed, kWhite, false, kRed, kWhite, kWhite},
        {"print text and background, theme text turns Day Mode", true, true, Print(true, true, false, false), false, {},
         kDarkText, kDarkPage, kDarkText, kWhite, true, kBlack, kWhite, kWhite},
        {"print tagged", true, true, Print(true, true, false, false), true, {}, kRed, kYellow, kBlue, kWhite, false, kRed,
         kYellow, kWhite},
        // Texts of one page.
        {"other text, Day Mode run", false, false, screen, false, {}, kBlack, kWhite, kBlack, kYellow, true, kDarkText,
         kYellow, kWhite},
        {"other text printed without colours", false, true, none, false, {}, kBlack, kWhite, kRed, kYellow, false, kBlack,
         kWhite, kWhite},
    };
    // Expectations rather than assertions, so one wrong colour does not hide the other two or the
    // later rows; the row's name tells which case failed.
    for (const Case& c : cases) {
        const SVRunColors out = DecideRunColors(InputsOf(c));
        EXPECT_EQ(out.text, c.text) << c.name;
        EXPECT_EQ(out.background, c.background) << c.name;
        EXPECT_EQ(out.noFill, c.noFill) << c.name;
    }
}
