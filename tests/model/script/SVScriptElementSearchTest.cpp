/*
 * Checks two searches over a script's paragraphs: upwards from a position to the cue of the
 * speaking character, and downwards to the next paragraph of given elements. Both are driven by
 * tables that name paragraphs by index, and each case turns the index into a text offset through
 * the builder, because the searches take and return offsets. An expected index of -1 stands for
 * nothing found.
 */
#include "model/ScriptBuilder.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ScriptElementSearch, TheSpeakingCharacterIsTheCueAboveThePositionWithWhatLiesBetween)
{
    const ScopedManualPeriodicActionFactory timers;
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        int paragraph; // the position: two characters into this paragraph (its end when shorter)
        int cue;       // the paragraph expected, -1 for none
        bool clean;
        const char* expectedName;
        // The two flags tell whether an action or a heading was met on the way up. The paragraph
        // holding the position counts as well: starting in the opening heading finds no cue but
        // still sets the heading flag.
        bool action;
        bool heading;
    };
    const std::vector<ScriptRow> dialogue = {
        {"SH", "INT. HOUSE - DAY"}, {"C", " JOHN (V.O.)"}, {"D", "Hello."}, {"P", "(beat)"}, {"D", "Go on."}};
    const std::vector<Case> cases = {
        {"three paragraphs below, cleaned", dialogue, 4, 1, true, "JOHN", false, false},
        {"three paragraphs below, as written", dialogue, 4, 1, false, " JOHN (V.O.)", false, false},
        {"on the cue itself", dialogue, 1, 1, true, "JOHN", false, false},
        {"an action and a heading on the way",
         {{"C", "MARY"}, {"D", "Hi."}, {"SH", "EXT. YARD"}, {"A", "She leaves."}, {"D", "Wait."}}, 4, 0, true, "MARY",
         true, true},
        {"the first paragraph is no cue", dialogue, 0, -1, true, "", false, true},
        {"no cue before", {{"A", "Rain."}, {"D", "Wet."}}, 1, -1, true, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptBuilder built(c.rows);
        std::string name;
        // Both flags start as true, so a case that expects false passes only if the search clears
        // them.
        bool action = true;
        bool heading = true;
        const int position = built.ParagraphStart(c.paragraph) + 2;
        const int found =
            built.Script().FindSpeakingCharacter(name, SVPositionSpec(position), action, heading, c.clean);
        EXPECT_EQ(found, c.cue < 0 ? -1 : built.ParagraphStart(c.cue));
        EXPECT_EQ(name, c.expectedName);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(heading, c.heading);
    }
}

TEST(ScriptElementSearch, TheNextParagraphOfAnElementIsFoundByNameIgnoringCase)
{
    const ScopedManualPeriodicActionFactory timers;
    ScriptBuilder built({{"A", "Rain."}, {"C", "JOHN"}, {"D", "Wet."}, {"?", "no element"}, {"C", "MARY"},
                         {"SH", "EXT. YARD"}});
    const SVScript& script = built.Script();
    // One name is all lower case and the other all upper case, and both have to match the elements
    // of the built script.
    const SVElement character("character");
    const SVElement heading("SCENE HEADING");
    struct Case {
        const char* name;
        SVScript::ElementSet elements;
        int paragraph; // the position: one character into this paragraph
        int expected;  // paragraph index, -1 for none
    };
    // For example, from "Wet." (paragraph 2) the search passes paragraph 3, which has no element,
    // and stops at "MARY" (4). It does not wrap round: from paragraph 5 the two cues lie behind
    // the position and the answer is -1.
    const std::vector<Case> cases = {
        {"from before a cue", {character}, 0, 1},
        {"the paragraph holding the position counts", {character}, 1, 1},
        {"over a paragraph without element", {character}, 2, 4},
        {"either of a set", {heading, character}, 2, 4},
        {"the last paragraph", {heading}, 5, 5},
        {"none after the position", {character}, 5, -1},
        {"an element no paragraph has", {SVElement("Shot")}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int position = built.ParagraphStart(c.paragraph) + 1;
        EXPECT_EQ(script.FindNextParagraphOfElements(c.elements, position),
                  c.expected < 0 ? -1 : built.ParagraphStart(c.expected));
        // A set of one element has to give the same answer as the call that takes a single
        // element.
        if (c.elements.size() == 1) {
            EXPECT_EQ(script.FindNextParagraphOfElement(*c.elements.begin(), position),
                      c.expected < 0 ? -1 : built.ParagraphStart(c.expected));
        }
    }
}
