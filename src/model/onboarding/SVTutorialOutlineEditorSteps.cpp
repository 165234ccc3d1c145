/*
 * Builds the steps that explain the Outline Editor, from small helpers that make whole lines and
 * from texts shared by several formats. OutlineEditorSteps picks the builder: formats 2 and 3 have
 * their own, 4 and 5 share one, and the rest use Feature. Each builder returns a fresh tree by
 * value and keeps no state; SVTutorial::GetStepLists does the caching. The beat titles quoted here
 * must match those that the Plotwall segment of the same format has the writer create, such as
 * "Act 1" and "End of Act 1".
 */
#include "model/onboarding/SVTutorialSteps.h"

// The second segment of every tutorial: the Plotwall's beats laid along the pages of the
// Outline Editor's lanes.
namespace sv::tutorial {
namespace outline {

// Used by Feature only; the other builders word this advice themselves, so a change of the menu
// path has to be made in each of them too.
constexpr char kTargetLength[] =
    "Go to Document > Change Target Script Length and set it to whatever you want it to be in the window that opens, "
    "then press OK.";
// Graphic novels are the one format whose length advice leaves this line out.
constexpr char kChangeLater[] = "You can always change it later.";
constexpr char kHalfPage[] = "A beat dropped on the board is half a page long by default.";
constexpr char kResize[] = "Resize it to the length you want.";
constexpr char kNextPhase[] = "Rinse and repeat or move to the next phase (it's a BIG one).";
// Kept as an array, not a pointer, because Feature cuts the trailing blank off by sizeof. The
// blank has to stay the last character, or the cut would remove part of the sentence.
constexpr char kHighLevel[] =
    "Now, let's take this structure to the Outline Editor, where you can see your story from a high-level view. ";
constexpr char kHowLong[] = "The next step is to determine how long you want your story to be.";

// The closing step of each builder here: praise that fits the format, then the shared line that
// leads on to the next segment.
Line Kudos(const char* title, const char* praise) { return Step(title, {P(praise), B(kNextPhase)}); }

// AddAfter("Act 2", "Act 1") reads: Add "Act 2" to the "Outline 1" lane after "Act 1" ends. The
// notes become the line's children and so show one level deeper.
Line AddAfter(const char* act, const char* previous, Lines notes = {}) {
    // Starting from a std::string makes each + a string concatenation; two char pointers cannot be
    // added.
    return B(std::string("Add \"") + act + "\" to the \"Outline 1\" lane after \"" + previous + "\" ends.",
             std::move(notes));
}

// The break goes in "Outline 2" while AddAfter puts acts in "Outline 1", so a break can cover the
// same pages as the end of its act.
Line BreakWith(const char* actBreak, const char* act) {
    return B(std::string("Add \"") + actBreak + "\" to the \"Outline 2\" lane so that it ends with \"" + act + "\".");
}

// Series passes no notes and gives the resizing advice as a line of its own; Book and Stage pass
// it as a note, one level deeper.
Line ConflictBelowAct2(Lines notes = {}) {
    return B("Add \"Central Conflict\" to the \"Outline 2\" lane below the start of \"Act 2\".", std::move(notes));
}

// The lines that send the writer on to the rest of the beats, seen from the viewer's place.
Lines FlowLines(const char* place, const char* question) {
    // Four lines for the caller to hang below another one. Only the third has children, so below a
    // line at depth 1 these are at depth 2 and the two hints about ideas at depth 3.
    return {B(place), B(question),
            B("Create any beats that come to mind.",
              {B("Add them to the Outline Editor only if they belong in your story."),
               B("Ideas that don't fit yet can stay on the board.")}),
            B("For more levels of structure, hover over the lane names, click the ellipsis and choose \"Add Lane\".")};
}

// Serves formats 1 and 6; the podcast flag swaps wording and, in places, the nesting of lines.
SVTutorial::StepList Feature(int format) {
    const bool podcast = format == 6;
    Lines lengths{B(podcast ? "A formatted podcast page will approximate one minute of audio time, though less "
                              "strictly than in other dramatic forms."
                            : "A formatted screenplay page will approximate one minute of screen time."),
                  B(podcast ? "Most standalone episodes run between 20-60 minutes."
                            : "Most feature screenplays are between 80-120 pages."),
                  B(kTargetLength, {B(kChangeLater)})};
    // The podcast opening is one line holding a line feed, the screenplay opening two lines;
    // either way the length advice hangs below the question about length. sizeof counts the
    // closing NUL, so minus 2 drops it and the trailing blank: for "Go. ", sizeof is 5 and 3
    // characters are kept. Only the chosen branch runs, so lengths is moved once.
    Lines opening = podcast ? Lines{P(std::string(kHighLevel, sizeof kHighLevel - 2) + "\n" + kHowLong, std::move(lengths))}
                            : Lines{P(kHighLevel), P(kHowLong, std::move(lengths))};
    Line act2 = B("Add the \"Act 2\" beat to the \"Outline 1\" lane so that it follows the end of \"Act 1\".");
    Line act3 = B("Add the \"Act 3\" beat to the \"Outline 1\" lane so that it follows the end of \"Act 2\".");
    Lines act2Lines, act3Lines;
    // Podcasts carry the share of the runtime as a child of the act's line, at depth 2;
    // screenplays show it as a second line at depth 1. The child must be added before act2 and
    // act3 are copied into the lists, since a copied node has its own subtree.
    if (podcast) {
        act2.mChildren.push_back(B("The second act often takes half of the runtime."));
        act3.mChildren.push_back(B("The third act often takes a quarter of the runtime."));
        act2Lines = {act2};
        act3Lines = {act3};
    } else {
        // The page ranges fit the 120-page feature of the "Act 1" hint: 30 pages, then 60, then
        // 30.
        act2Lines = {act2, B("The second act often takes half of the runtime: pages 30-90.")};
        act3Lines = {act3, B("The third act often takes a quarter of the runtime: pages 90-120.")};
    }
    // Nine steps for both formats. Some titles end in a blank and some do not, and that blank is
    // part of the text.
    return {
        Step("Structure, structure, structure.", std::move(opening)),
        Step("Outline, outline, outline.",
             {B("Drag the beat titled \"Act 1\" to the page 1 mark of the \"Outline 1\" lane, the top level of your "
                "structure, at the 1-minute mark.",
                {B(kHalfPage), B(kResize, {B(podcast ? "The first act often takes a quarter of the runtime."
                                                     : "The first act often takes a quarter of the runtime: pages "
                                                       "1-30 of a 120-page feature.")})})}),
        Step("Great, your outline's already on its way! ", std::move(act2Lines)),
        Step(podcast ? "You know what's next, right? " : "You know what's next, right?", std::move(act3Lines)),
        Step("Great job! ", {P("Your high-level structure is set, and you can zoom the view in or out at any time.")}),
        Step("Now, let's add some more of these building blocks. ",
             {B("Add the \"End of Act 1\" beat to the \"Outline 2\" lane so that it ends with \"Act 1\"."),
              B("Do the same for the \"End of Act 2\" beat, so that it ends with \"Act 2\".")}),
        Step("Great, your structure has its key building blocks in place. ",
             {B(podcast ? "Add the \"Central Conflict\" beat to the \"Outline 2\" lane below the start of \"Act 2\"."
                        : "Add the \"Central Conflict\" beat to the \"Outline 2\" lane so that it begins with \"Act "
                          "2\"."),
              B("Resize it to run the whole of Act 2, or use several beats to dramatize the conflict there.")}),
        Step(podcast ? "Let it flow! " : "Let it flow!",
             {B("Create and add more beats for Act 1, Act 2 or Act 3.",
                podcast ? FlowLines("Place them where they should be heard, imagining yourself as the listener.",
                                    "Which moments do you want to feel? How do you want to hear it begin, and how "
                                    "should it end?")
                        : FlowLines("Place them where they should be seen, imagining yourself as the viewer.",
                                    "Which moments do you want to feel? How should it begin, and how should it "
                                    "end?"))}),
        podcast ? Kudos("Kudos!", "Most podcasts don't make it this far.")
                : Kudos("Kudos! ", "Most screenplays don't make it this far."),
    };
}

// Serves formats 4 and 5. Act lengths are given as shares, 25%, 50% and 25%, so they hold for any
// target length.
SVTutorial::StepList Book(int format) {
    const bool graphicNovel = format == 5;
    Lines opening;
    // The graphic novel opening is two lines with three hints below the second; the manuscript
    // opening is one line with a line feed and three hints, two of which have a child.
    if (graphicNovel)
        opening = {P("Now, let's take this structure to the Outline Editor."),
                   B("Next, decide how long you want your story to be.",
                     {B("Graphic novels generally run 22-120 pages in total, though they can be longer."),
                      B("They can be structured in acts of several scenes across pages and panels."),
                      B("Go to Document > Change Target Script Length and set it from the length you plan.")})};
    else
        opening = {P("Now, let's take this structure to the Outline Editor.\nNext, decide how long you want your story "
                     "to be.",
                     {B("Manuscripts generally run 70,000 - 100,000 words, but they can be much longer or shorter."),
                      B("They can be structured in acts that contain several chapters.",
                        {B("Chapters can contain scenes.")}),
                      B("Go to Document > Change Target Script Length and set it from the length of your story.",
                        {B(kChangeLater)})})};
    // Placed by format below: a child of the "Act 3" line for graphic novels, a line beside it for
    // manuscripts.
    const char* act3Note = "Act 3 often covers 25% of the total length.";
    // The advice on further beats is split into two steps here instead of coming from FlowLines,
    // so a change there does not reach these formats.
    return {
        Step("Structure, structure, structure.", std::move(opening)),
        Step("Outline, outline, outline.",
             {B("Drag the beat titled \"Act 1\" to the page 1 mark of the \"Outline 1\" lane, the top level of your "
                "structure.",
                {B(kHalfPage), B(kResize), B("Act 1 often covers 25% of the total length.")})}),
        Step("Great, your outline's on its way!",
             {AddAfter("Act 2", "Act 1", {B("Act 2 often covers 50% of the total length.")})}),
        Step("You know what's next, right?", graphicNovel ? Lines{AddAfter("Act 3", "Act 2", {B(act3Note)})}
                                                          : Lines{AddAfter("Act 3", "Act 2"), B(act3Note)}),
        Step("Now, let's add some more building blocks.",
             {BreakWith("End of Act 1", "Act 1"), B("Do the same for \"End of Act 2\", so that it ends with \"Act 2\".")}),
        Step("Great, your structure has its key pieces.",
             {ConflictBelowAct2({B("Resize it to span \"Act 2\", or use several beats.")})}),
        Step("Let it flow!", {B("Add any beats you want for Acts 1-3.",
                                {B("Place them where you envision the key moments of your story."),
                                 B("Imagine you're the reader: which events and scenes, what opening hook and what "
                                   "satisfying conclusion would you want?")})}),
        Step("Create any beats that come to mind.",
             {B("Add them to the Outline Editor only if they belong in your story."),
              B("Ideas that don't fit yet can stay on the board."),
              B("For more levels of structure, hover over the lane names, click the ellipsis and choose \"Add "
                "Lane\".")}),
        Kudos("Kudos!", graphicNovel ? "Most graphic novels don't make it this far." : "Most books don't make it this far."),
    };
}

Lines AudienceFlowLines() {
    return FlowLines("Place them where they should be seen, imagining yourself in the audience.",
                     "From your seat, which moments do you want to feel? How should it begin, and how should it end?");
}

// Five acts: Act 2 and Act 3 get a step each, then one step adds Act 4, Act 5 and the four breaks.
// AddAfter names the act before, so the acts must be placed in rising order. Act 5 ends the pilot
// and has no break.
SVTutorial::StepList Series() {
    return {
        Step("Structure, structure, structure.",
             {B("Now, let's take this structure to the Outline Editor.",
                {B("Next, decide how long you want your story to be.",
                   {B("A script page approximates one minute of screen time."),
                    B("Most series pilots run between 22-56 pages."),
                    B("Go to Document > Change Target Script Length, set the length you want and press OK.",
                      {B(kChangeLater)})})})}),
        Step("Outline, outline, outline.",
             {B("Drag the beat titled \"Act 1\" to the page 1 mark of the \"Outline 1\" lane, at the 1-minute mark.",
                {B(kHalfPage), B(kResize, {B("Act lengths vary in a series, often 5-20 pages, so set them by what "
                                             "your story needs.")})})}),
        Step("Great, your outline's already on its way!", {AddAfter("Act 2", "Act 1")}),
        Step("You know what's next, right?", {AddAfter("Act 3", "Act 2")}),
        Step("Now, let's add some more of these building blocks.",
             {AddAfter("Act 4", "Act 3"), AddAfter("Act 5", "Act 4"), BreakWith("End of Act 1", "Act 1"),
              BreakWith("End of Act 2", "Act 2"), BreakWith("End of Act 3", "Act 3"),
              BreakWith("End of Act 4", "Act 4")}),
        Step("Great, your structure has its key building blocks in place.",
             {ConflictBelowAct2(), B("Resize it to span \"Act 2\", or break it into several beats.")}),
        Step("Let it flow!", {B("Create and add more beats for your acts.", AudienceFlowLines())}),
        Kudos("Kudos!", "Most pilots don't make it this far."),
    };
}

// Two acts, so one break and no "Act 3" step. The hints of 45-60 pages for each act add up to the
// 90-120 pages named in the first step.
SVTutorial::StepList Stage() {
    return {
        Step("Structure, structure, structure.",
             {P("Now, let's take this structure to the Outline Editor."),
              B("Next, decide how long you want your story to be.",
                {B("A script page approximates 1 minute of stage time."),
                 B("Most full-length plays run 90-120 pages in total."),
                 B("Shorter one-act plays usually run under 45 pages."),
                 B("Exceptions vary, so let your story guide you."),
                 B("Go to Document > Change Target Script Length, set the length you want and press OK.",
                   {B(kChangeLater)})})}),
        Step("Outline, outline, outline.",
             {B("Drag the beat titled \"Act 1\" to the page 1 mark of the \"Outline 1\" lane.",
                {B(kHalfPage), B(kResize, {B("Act 1 is often 45-60 pages.")})})}),
        Step("Great, your outline's already on its way!",
             {AddAfter("Act 2", "Act 1", {B("Act 2 often covers 45-60 pages.")})}),
        Step("Now, let's add some more building blocks.", {BreakWith("End of Act 1", "Act 1")}),
        Step("Great, your structure has its key pieces.",
             {ConflictBelowAct2({B("Resize it to span \"Act 2\", or use several beats.")})}),
        Step("Let it flow!", {B("Add any beats you want for Acts 1-2.", AudienceFlowLines())}),
        Kudos("Kudos!", "Most plays don't make it this far."),
    };
}

} // namespace outline

// Formats 1 and 6 come through the default. A further format would get the screenplay texts until
// it has a case here.
SVTutorial::StepList OutlineEditorSteps(int format) {
    switch (format) {
    case 2: return outline::Series();
    case 3: return outline::Stage();
    case 4:
    case 5: return outline::Book(format);
    default: return outline::Feature(format);
    }
}

} // namespace sv::tutorial
