/*
 * Builds, for each of six script formats, the ordered list of steps that leads a user from sending
 * the outline to a first written scene, page or episode. ScriptSteps picks a builder by number;
 * the builder lays out its steps in reading order, taking the wording that several formats share
 * from small helpers and constants and writing the rest inline. A step is a tree: a title, lines
 * below it, and lines below those, nested by the braces. Nothing is cached or shared between
 * calls, so each call makes a fresh list. Order matters, because many lines refer to the key press
 * or paragraph of the step before.
 */
#include "model/onboarding/SVTutorialSteps.h"

// The third segment of every tutorial: the outline sent to the document, and the first heading,
// action and dialogue written in the format's elements. The samples share one scene: a girl of
// twelve at a library window, asking what a key is for.
namespace sv::tutorial {
namespace script {

// Last or only bullet of the first step in all six builders, so any preparation, such as clicking
// into the page, has to be listed before it.
constexpr char kSendOutline[] = "On the Outline Editor's left panel, press the Send Outline to Script button. On Mac, "
                                "choose \"Send Outline to Script\" from the menu.";
// Manuscript, GraphicNovel and Podcast place this right after a bullet that tells the user to
// click into the page. Keep that order: select-all acts on whatever has the focus. Stage words the
// same advice in its own way, and Screenplay and Series leave it out.
constexpr char kKeepOrRemove[] = "You can keep this sample for reference as you write. Or press CMD+A (Mac) or Ctrl+A "
                                 "(Windows) to select all, then delete to remove it.";
// Reaches all six tutorials through TakeABow, so an edit here changes every closing step.
constexpr char kRevisit[] = "Revisit this tutorial at any time by going to Help > Idea to Draft Tutorials.";
// The one spoken line of the sample scene, shown under the cue in every format but the manuscript,
// which quotes its own shorter questions in prose.
constexpr char kQuestion[] = "And what is the key for? What door will it open?";
// HeadingExample explains this text part by part: INT. as inside, HOME LIBRARY as the place, DAY
// as the time. Change the heading and those three bullets must change with it.
constexpr char kHeading[] = "INT. HOME LIBRARY - DAY";
// Serves as a step title in Screenplay and as a bullet in SeeStructureLines, so it has to read as
// a complete sentence in both places.
constexpr char kStructureLines[] = "Now, go to View > Show Structure Lines to easily see your structure on the page.";
constexpr char kCharacterCue[] = "This is called a CHARACTER CUE.";
constexpr char kIndents[] = "Scrivora sets the proper indents for you.";
// Shared by Dialogue, Stage, Manuscript and GraphicNovel. Podcast has a similar sentence of its
// own, which an edit here does not reach.
constexpr char kNextElement[] = "With Tab and Enter alone, Scrivora inserts the next appropriate element for you.";
// Stage repeats this in three steps as its sample grows, so that the reader recognises the same
// scene each time.
constexpr char kNotations[] = "An office library on a warm Sunday morning. Birds chirp.";

// The phrase passed in lands between "gazes out of " and a comma, so it needs its own article and
// no closing punctuation: "the library window" gives "WREN (12), precocious eyes and unruly hair,
// gazes out of the library window, an old brass key...". It must not be null, since it is appended
// as a C string. Wrapping the cue in std::string first is what makes the chain of + compile, as
// two character arrays cannot be added.
std::string GirlAction(const char* where) {
    return std::string(kGirlCue) + " (12), precocious eyes and unruly hair, gazes out of " + where +
           ", an old brass key turning in her fingers.";
}

// The document word completes the title, so the default gives "Ready to send your outline to your
// script?". Manuscript and GraphicNovel pass "manuscript" instead. The lines are taken by value
// and moved on, so a caller's temporary list is not copied again here.
Line SendOutlineStep(Lines lines, const char* document = "script") {
    return Step(std::string("Ready to send your outline to your ") + document + "?", std::move(lines));
}

// The eight lines on what sending the outline made of it.
Lines DraftLines(bool stage) {
    // The flag changes the wording of the third and fifth lines only; count and order stay the
    // same for all formats. Each line is a bullet without children, so the caller decides how deep
    // the group sits.
    return {B("The contents of the outline beats appear in the script as Outline paragraphs."),
            B("The titles of Outline 1 and Outline 2 beats appear as Outline 1 and Outline 2 paragraphs, "
              "respectively."),
            B(stage ? "The beats bodies appear as Summary paragraphs." : "The beats' bodies appear as Summary paragraphs."),
            B("Outline 2 paragraphs are nested under their Outline 1 parents."),
            B(stage ? "Their indents indicate the structure." : "The structure is indicated by their indents."),
            B("Any other lanes you added will follow the same pattern."),
            B("You can always hide or show Outline elements by going to View > Hide/Show Outline in Script."),
            B("Take a moment to celebrate your accomplishment.")};
}

// Nests three levels: the title, the opening as a plain line, and the eight bullets below that
// opening. Screenplay and Series call this directly with a longer opening; the other four formats
// go through AlreadyDraftStep.
Line DraftStep(const char* opening, bool stage = false) { return Step("Great job! ", {P(opening, DraftLines(stage))}); }

// Fixes the short opening for Stage, Manuscript, GraphicNovel and Podcast. Stage alone passes
// true, to get its variant of the two lines in DraftLines.
Line AlreadyDraftStep(bool stage = false) { return DraftStep("You already have a draft to build from.", stage); }

// Kept as a bare list because its depth differs: Screenplay hangs it directly under a title, while
// SeeStructureLines puts it one level lower, under a bullet.
Lines StructureLineNotes() {
    return {B("You can hide or show the structure lines at any time."),
            B("They adjust as your script grows, so let's get writing.")};
}

// Used by Series and Stage. Screenplay shows the same sentence and notes with the sentence itself
// as the title, so a change of structure here does not carry over to it.
Line SeeStructureLines() { return Step("See Structure Lines.", {B(kStructureLines, StructureLineNotes())}); }

// The argument becomes the innermost bullet, below the advice to click into the margin, and should
// be one or more whole sentences. Screenplay passes one sentence and Series two, the second
// explaining the teaser.
Line QuickStart(const char* anyScene) {
    return Step("Time to write scenes! ",
                {P("Here's how to get a quick start:",
                   {B("Write your scenes beneath the Outline paragraphs."),
                    B("Click into the margin at the end of the paragraph whose scene you want to write.",
                      {B(anyScene)})})});
}

// Has to come directly before HereWeGo, whose first line says to press Enter "again"; without this
// step there would be no earlier press for it to refer to. Screenplay, Series, Stage and Podcast
// all keep the pair together.
Line OnTheKeyboard() {
    return Step("On the keyboard, ", {B("Press Enter to move down to the next line and start writing.")});
}

// The first argument is the instruction and becomes the parent bullet. The second is the reminder
// about empty lines and comes last of the three bullets below it, after two fixed ones. Manuscript
// and GraphicNovel call this directly because they word both differently.
Line ElementsMenuStep(const char* open, const char* emptyLine) {
    return Step("Here we go! ", {B(open, {B("Each element is a paragraph style that formats your writing."),
                                          B("This is your stylistic palette."), B(emptyLine)})});
}

// The wording for the formats that use OnTheKeyboard; both helpers say Enter, so keep their key
// names in step.
Line HereWeGo() {
    return ElementsMenuStep("Press Enter/Return again to bring up the Cuewise Elements menu.",
                            "Whenever the cursor blinks on an empty line, press Enter to bring up the Elements menu.");
}

// Both callers introduce this list with "contains three elements:", so adding or removing an entry
// means changing that sentence in Screenplay and in Series.
Lines HeadingParts() {
    return {B("Inside (INT., short for INTERIOR) or outside (EXT., short for EXTERIOR)."),
            B("The location (a house, the beach, a cafe)."),
            B("The time of day (DAY, NIGHT, MORNING, AFTERNOON, EVENING, ETC.).")};
}

// Returns two siblings, the lead-in and the sample, rather than one nested line. That is why
// callers append them one by one to a list of their own. The explanation hangs below the sample as
// its child and so travels with it.
Lines HeadingExample() {
    return {B("Here's an example of a Scene Heading:"),
            S(kHeading, {B("This Scene Heading tells us that the scene is:",
                           {B("Taking place inside."), B("In a home library."), B("During the day.")})})};
}

// Follows the keystrokes in order, after the user has typed the letter I: Tab accepts INT., a
// second Tab ends the location, and a third ends the time of day. Reordering the bullets would
// break the walkthrough.
Lines TypeTheLetterI() {
    return {B("The Cuewise menu will appear and offer INT. or I/E."),
            B("INT., the abbreviation for Interior, will be selected; accept it by pressing the Tab key."),
            B("Type in a location (such as Home Office) and press the Tab key again."),
            B("The Time of Day Cuewise menu will appear and allow you to choose when the scene takes place."),
            B("Choose a time with the arrow key, the first letter on the keyboard or with the mouse and press the Tab "
              "key again.")};
}

// Shared by Screenplay and Series, which both put TypeTheLetterI below it. The trailing space is
// part of the text, as in several other titles here.
constexpr char kHeadingStyleTitle[] = "Great, your paragraph is now set to the style of a Scene Heading! ";

// Fits the formats whose first written paragraph is a Scene Heading: Screenplay, Series and Stage.
// The others congratulate on a chapter heading, page heading or Episode Title with lines of their
// own.
Line Congrats() {
    return Step("Congrats! ", {P("You've just written your first Scene Heading - here's to many more!",
                                 {B("Scrivora capitalises your Scene Heading and formats it to industry standards "
                                    "automatically.")})});
}

// The argument follows "Every scene of a ", so it must be a singular noun that takes "a", such as
// "screenplay" or "script", and must not be null.
Line ActionAndDialogue(const char* kind) {
    return Step("Let's add some Action and Dialogue!",
                {B(std::string("Every scene of a ") + kind + " is made of Action and Dialogue.",
                   {B("Action tells what happens in the scene."), B("Dialogue is what each character says.")}),
                 B("Start with a few lines of Action after your Scene Heading to place the reader in the scene.",
                   {B("The Elements menu in the toolbar shows that your paragraph is Action.")})});
}

// The heading uses the kind that sits on the next line, which keeps it tight against the action
// below. CueAndDialogueLines passes the same window to GirlAction, so the reader later meets this
// very paragraph again with dialogue added. The note has a typographic apostrophe outside ASCII,
// so its bytes depend on the encoding the file is saved and compiled in.
Line HaveAtIt() {
    return Step("Have at it!", {P("Write the action or visual information of your scene.",
                                  {B("For example:"), T(kHeading), S(GirlAction("the library window")),
                                   S("(Note that the character’s name is CAPPED when first introduced)")})});
}

// Only the first bullet varies: Screenplay and Series ask for Action, Stage for Notations. The
// advice on length is the same for all three.
Line GoForIt(const char* what) {
    return Step("Go for it!", {B(what), B("A paragraph can run from a few words to about four lines, so aim for "
                                          "brevity.")});
}

// Rules come first, then the whole sample in script order: heading, action, cue, speech. The cue
// is of the kind that sits on the next line, so that it stays attached to the question it
// introduces. All samples are siblings of the "Example:" bullet, not its children.
Lines CueAndDialogueLines() {
    return {B("The name of the character who speaks goes above their block of dialogue.", {B(kCharacterCue)}),
            B("Dialogue is indented close to the centre of the page.", {B(kIndents)}),
            B("Example:"),
            S(kHeading),
            S(GirlAction("the library window")),
            T(kGirlCue),
            S(kQuestion)};
}

// Stage picks the entries by index, [0] and [1], instead of passing the whole list. Keep at least
// two lines, in this order: a shorter list would make that access undefined, and an added third
// line would not appear in Stage.
Lines CharacterLines() {
    return {B("The Elements menu now shows the Character element."),
            B("Type the name of the character who speaks, then press Enter.")};
}

// Three bullets on one level, for Screenplay and Series. Stage has the same sentences nested one
// inside the other, so a change of wording has to be made there too.
Line Dialogue() {
    return Step("Dialogue (finally)!", {B("The Elements menu now shows the Dialogue element."),
                                        B("Write a line of dialogue."),
                                        B("Press Enter to move to the next element.", {B(kNextElement)})});
}

// The last step of all six formats. The first argument is the plain line that names the finished
// work, and the second becomes the first bullet below it, ahead of the reminder on reopening the
// tutorial. The line holding a single space separates that block from the farewell.
Line TakeABow(const char* alive, const char* keepAdding) {
    return Step("Take a bow. Seriously. ", {P(alive, {B(keepAdding), B(kRevisit)}), P(" "), P("Happy writing!")});
}

// Also what ScriptSteps returns for numbers it does not know. It gives 17 steps; Series follows
// nearly the same path with 18, because it moves the Scene Heading explanation into a step of its
// own.
SVTutorial::StepList Screenplay() {
    return {
        SendOutlineStep({B(kSendOutline)}),
        DraftStep("No blank page with a blinking cursor for you. You already have a draft to build from."),
        Step(kStructureLines, StructureLineNotes()),
        QuickStart("You can start with any scene, even the final one."),
        OnTheKeyboard(),
        HereWeGo(),
        Step("What you need to know about screenplay format:",
             [] {
                 // Built in a lambda called on the spot, because appending the example needs a
                 // loop and a braced list cannot hold one. The step ends up with four lines: these
                 // two, then the lead-in and the sample from HeadingExample.
                 Lines lines{B("A screenplay is made of scenes, and every scene starts with a Scene Heading."),
                             B("A Scene Heading contains three elements:", HeadingParts())};
                 // The temporary list lives until the loop ends and nobody else holds it, so its
                 // lines can be moved out rather than copied with all their children.
                 for (Line& line : HeadingExample())
                     lines.push_back(std::move(line));
                 return lines;
             }()),
        Step("Add a Scene Heading.",
             {B("Since most screenplays open with a Scene Heading, choose Scene Heading from the menu.")}),
        Step(kHeadingStyleTitle, {P("Now, type the letter 'I.'", TypeTheLetterI())}),
        Congrats(),
        ActionAndDialogue("screenplay"),
        HaveAtIt(),
        GoForIt("Add one or more paragraphs of Action."),
        Step("Great job! ", {P("Your scene has begun. Now let's add a character and some dialogue.", CueAndDialogueLines())}),
        Step("Press Tab at the end of your last Action line to move to Character.", CharacterLines()),
        Dialogue(),
        TakeABow("Your script's coming to life.",
                 "Keep adding action, characters, dialogue and scenes until your script is complete."),
    };
}

// Puts the act structure of a pilot ahead of the Scene Heading rules, so the user learns where
// scenes belong before writing the first one. From Congrats on, it runs parallel to Screenplay
// with small changes in wording and nesting.
SVTutorial::StepList Series() {
    // Starts as a one-element list, a plain line with the three parts below it. The loop adds the
    // lead-in and the sample as siblings, giving three lines for the step on Scene Headings.
    Lines headings{P("A Scene Heading contains three elements:", HeadingParts())};
    for (Line& line : HeadingExample())
        headings.push_back(std::move(line));
    // The prepared headings are moved into their step, which leaves the local list unspecified
    // afterwards; use it for one step only, or copy it.
    return {
        SendOutlineStep({B(kSendOutline)}),
        DraftStep("No blank page with a blinking cursor for you. You already have a draft to build from."),
        SeeStructureLines(),
        QuickStart("You can start with any scene. In a series the opening scene is sometimes called a teaser, because "
                   "it teases the audience and hooks them."),
        OnTheKeyboard(),
        HereWeGo(),
        Step("What you need to know about format in a nutshell:",
             {B("A pilot script is comprised of a number of different scenes within acts.",
                {B("Every act begins with a New Act paragraph (for example, Act One)."),
                 B("Every act ends with an End of Act paragraph (for example, End of Act One)."),
                 B("You can always add Act paragraphs later."), B("Every scene starts with a Scene Heading.")})}),
        Step("More about Scene Headings.", std::move(headings)),
        Step("Add a Scene Heading.", {B("Select Scene Heading one from the menu.")}),
        Step(kHeadingStyleTitle, {B("Now, type the letter 'I.'", TypeTheLetterI())}),
        Congrats(),
        ActionAndDialogue("script"),
        HaveAtIt(),
        GoForIt("Add one or more paragraphs of Action."),
        Step("Great job! ", {B("Your scene has begun. Dialogue comes next.", CueAndDialogueLines())}),
        Step("Tab from Action to Character.",
             {B("Press Tab at the end of your last Action line to move to Character.", CharacterLines())}),
        Dialogue(),
        TakeABow("Your pilot's coming to life.",
                 "Keep adding action, characters, dialogue and scenes until your pilot is complete."),
    };
}

// Teaches a numbered heading and a Notations paragraph before any action, so it shares few of the
// heading helpers. Its sample grows step by step: "SCENE 1" with Notations, then the girl's
// action, then her cue and question. Each stage repeats the earlier lines in full, so a change to
// one must be made in the others.
SVTutorial::StepList Stage() {
    // Built once because two steps show it, and both must show the same paragraph. The window is
    // placed on the stage here rather than in a library.
    const std::string action = GirlAction("the window on stage left");
    return {
        SendOutlineStep({B("Click into the page panel before the first word of the sample.",
                           {B("You can keep the sample for reference, or remove it: press Ctrl+A to select all, "
                              "then press Delete.")}),
                         B(kSendOutline)}),
        AlreadyDraftStep(true),
        SeeStructureLines(),
        Step("Time to write scenes! ",
             {B("Here's a quick start:", {B("Write scenes under Outline paragraphs."),
                                          B("Click the margin at the end of a paragraph to write a scene for it.",
                                            {B("You can start with any scene.")})})}),
        OnTheKeyboard(),
        HereWeGo(),
        Step("What you need to know about play format:",
             {B("A play is made of scenes within acts."),
              B("Every act begins with a New Act paragraph (e.g. Act One)."),
              B("Every act ends with an End of Act paragraph (e.g. End of Act One)."),
              B("You can add Act paragraphs at any time."),
              B("Every scene starts with a Scene Heading.",
                {B("A Scene Heading indicates:", {B("The scene number."), B("The location."),
                                                  B("Here's an example of a Scene Heading:"), S("SCENE 2")})}),
              B("Select Scene Heading from the menu.")}),
        Step("Great!", {P("Your paragraph is now set in the style of a Scene Heading."),
                        B("Type \"SCENE\" then the scene number, then press Enter/Return.")}),
        Congrats(),
        Step("Set the stage.",
             {B("After the Scene Heading, a Notations paragraph sets the tone."),
              B("The Notations element sets up the beginning of the scene with the information the reader needs."),
              B("The Elements menu now shows the Notations element.",
                {B("Here's an example:"), T("SCENE 1"), S(kNotations)})}),
        GoForIt("Add one or more Notations paragraphs."),
        Step("Great job! ",
             {P("Your scene has begun. Now let's add some action.",
                {B("Press Enter at the end of your last Notations line to move to Action.",
                   {B("Stage action that doesn't rely on dialogue uses the Action element."),
                    B("The Elements menu now shows Action."), B("Here's an example:"), S("SCENE 1"), S(kNotations),
                    S(action), S("(Note that the character’s name is CAPPED when first introduced.)")})})}),
        Step("Great, let's move to character and dialogue!",
             {B("The name of the character who speaks goes above the block of dialogue.",
                {B(kCharacterCue), B("Dialogue is indented close to the centre of the page.", {B(kIndents)}),
                 B("Example:"), S("SCENE 1"), S(kNotations), S(action), T(kGirlCue), S(kQuestion)}),
              CharacterLines()[0], CharacterLines()[1]}),
        Step("Dialogue (finally)!",
             {B("The Elements menu now shows the Dialogue element.",
                {B("Write a line of dialogue.",
                   {B("Press Enter to move to the next element.", {B(kNextElement)})})})}),
        TakeABow("Your play's coming to life.",
                 "Keep adding action, characters, dialogue and scenes until your play is complete."),
    };
}

// Works in chapters and prose, so the samples use the girl's name in ordinary case rather than the
// cue in capitals. The long sample is one line of the tree with a line break inside it: narration
// first, then the quoted question with its attribution. Scenes come after the chapter text, with
// "#" as the sample of a Scene Heading.
SVTutorial::StepList Manuscript() {
    return {
        SendOutlineStep({B("Click into the page before the first word of the sample text."), B(kKeepOrRemove),
                         B(kSendOutline)},
                        "manuscript"),
        AlreadyDraftStep(),
        Step("Time to write chapters and scenes! Here's a quick start:",
             {B("Write your chapters and scenes under the Outline paragraphs.",
                {B("You can start with any chapter or scene.",
                   {B("Click the margin at the end of a paragraph to write a chapter heading or a scene for it.")})})}),
        Step("On the keyboard, ", {B("Press Enter/Return to move to the next line. Now it's time to write.")}),
        ElementsMenuStep("Press Return again to bring up the Elements menu.",
                         "When the cursor blinks on an empty line, press Enter to bring up the menu."),
        Step("What you need to know about manuscript format:",
             {B("A manuscript is made of scenes within chapters."), B("Manuscripts are double-spaced."),
              B("Every chapter starts with a chapter heading (the element \"Chapter\").",
                {B("A chapter heading indicates:",
                   {B("The chapter number (numeric \"1\" or spelled out \"One\" or \"ONE\")."),
                    B("An optional chapter title."),
                    B("An optional location.", {B("Here's an example:"), S("Chapter One")})})}),
              B("Select Chapter from the menu.")}),
        Step("Great, your paragraph is now set as a Chapter Heading! ",
             {B("Type \"CHAPTER\" then the chapter number, then press Enter/Return.")}),
        Step("Congrats! ", {P("You've written your first chapter heading - here's to many more!")}),
        Step("After the chapter heading, you can add body text in General paragraphs.",
             {B("Use the General element for the manuscript body text. This includes:",
                {B(std::string("Description, for example: ") + kGirl + " wondered."),
                 B("Dialogue, for example: \"What's the key for?\""),
                 B(std::string("Attributions, for example: ") + kGirl + " asked.")}),
              B("The Elements menu now shows General."), B("Here's an example:"), S("Chapter One"),
              S(std::string(kGirl) + " wondered as she stared through the office window at the evergreen trees.\n"
                                     "\"What is the key for?\" " +
                kGirl + " asked.")}),
        Step("Go for it!",
             {B("Add General paragraphs for your body text, from a few words to about four lines each, and aim for "
                "brevity.",
                {B("Note: The General Element of this template has been configured to indent the first line of every "
                   "paragraph automatically. ")})}),
        Step("Great job! ",
             {P("Your chapter has begun. Now let's add a scene.",
                {B("Scenes within a chapter are separated by Scene Headings."),
                 B("Press Enter at the end of your last General paragraph to add a Scene Heading."),
                 B("The Elements menu now shows Scene Heading."), B("Here's a Scene Heading example:"), S("#")}),
              P(kNextElement)}),
        TakeABow("Your manuscript's coming to life.",
                 "Keep adding description, dialogue, chapters and scenes until your manuscript is complete."),
    };
}

// Goes from page heading to panel heading, description, cue and dialogue, each nested in the one
// before on the finished page. The Scene Heading element stands for the page heading here, which
// the text has to explain before asking the user to choose it.
SVTutorial::StepList GraphicNovel() {
    // Gives "WREN 1:", the cue with its number, which restarts on each page. It is shown alone in
    // the Character step and joined to the question by a line break in the Dialogue step. The
    // thought example is assembled separately, because its "(T)" goes between number and colon:
    // "WREN 1 (T):".
    const std::string cue = std::string(kGirlCue) + " 1:";
    return {
        SendOutlineStep({B("Click into the page before the first word of the sample text (\"PAGE\")."),
                         B(kKeepOrRemove), B(kSendOutline)},
                        "manuscript"),
        AlreadyDraftStep(),
        Step("Time to write pages and panels! ",
             {B("Here's a quick start:",
                {B("Write your pages and panels under the Outline paragraphs.",
                   {B("Click the margin at the end of a paragraph to add a page or a panel for it."),
                    B("On the keyboard, press Enter to move to the next line.")}),
                 B("You can start with any page or panel.")})}),
        ElementsMenuStep("Press Return again to bring up the Elements menu.",
                         "When the cursor blinks on a blank line, press Return for the menu."),
        Step("What you need to know about graphic novel format:",
             {B("A graphic novel is made of panels within pages."), B("Page headings use the Scene Heading element."),
              B("A page heading holds the page number and the number of panels on the page."),
              B("Here's a page heading example:"), S("PAGE 1 (FIVE PANELS)"),
              B("Every Scene Heading element already lists the page headings: press Enter to open the Cuewise list "
                "and choose Scene Heading.",
                {B("Type \"P\" for PAGE and the list of pages will appear in the list.")})}),
        Step("Great, your paragraph is now set as a page heading! ",
             {B("Click the page number, or move to it with the arrow keys or Tab."),
              B("Type the first letter for the number of panels: \"O\" for ONE PANEL, \"T\" for \"TWO PANELS\" etc."),
              B("Click the number of panels, or move to it and press Enter, to select it and move down to the next "
                "paragraph.")}),
        Step("Congrats! ", {P("You've written your first page heading - here's to many more!")}),
        Step("After the page heading, create a panel heading.",
             {B("The Panel element makes a new panel heading."), B("The Elements menu now shows Panel."),
              B("Most graphic novel pages have 3-8 panels."), B("Here's a panel heading example:"),
              S("PAGE 1, Panel 1.")}),
        Step("Time to describe the panel!",
             {B("Press Enter after the panel name and number."),
              B("Type panel descriptions in upper and lower case in the Action element.",
                {B("The Elements menu now shows Action."), B("Panels have two spaces before them to set them off.")}),
              B("Describe the panel: a double-page splash, or a wide, tall or small panel.",
                {B("Your description covers the panel, the action, the characters with their objectives, and stage "
                   "directions."),
                 B("Explain what we see, and number the panels.",
                   {B("There's no set length: a sentence or two is usually enough.")}),
                 B("Here's an example:"),
                 S(std::string("Wide panel. ") + kGirlCue + ", twelve, gazes out of an office window at a grove of "
                   "tall, motionless evergreens, her unruly hair framing her inquisitive look.")})}),
        Step("Great job! ",
             {P("Your panel is coming to life. Now let's add a character and dialogue.",
                {B("Press Enter at the end of the Action paragraph, then Tab to move to Character.",
                   {B("The Elements menu now shows Character."),
                    B("The name of the speaking character stands in capitals on its own line, apart from the "
                      "dialogue.",
                      {B("This is called a Character Cue, or Attribution. Use the 'Character' element for this.")}),
                    B("Likewise, you will use the Character element for SFX and CAPTIONS."),
                    B("Every character, caption and sound effect is numbered in the order it occurs on the page.",
                      {B("The numbering starts over with each PAGE, not panel."), B("Here's an example of Character:"),
                       S(cue)})}),
                 B("Type the name of the character who speaks, then press Enter.")})}),
        Step("Dialogue (finally)!",
             {B("The Elements menu now shows Dialogue."),
              B("Type dialogue in sentence case, flush left, without tabs or other formatting, so that it can be "
                "copied onto the comics page.",
                {B("Underline a word that must be bold.",
                   {B("Ellipses (three periods) mark a pause inside a speech, or a speech that trails off.")})}),
              B("Here's an example of Character and Dialogue:"), S(cue + "\n" + kQuestion),
              B("Alternatively, if the character was thinking instead of speaking, it would look like this:"),
              S(std::string(kGirlCue) + " 1 (T):\n" + kQuestion,
                {B("Thought balloons are marked this way.", {B("Other common marks are (THOT) and (THOUGHT).")})}),
              B("Write your dialogue, press Enter for a new paragraph and Tab to change its element when you need "
                "to.")}),
        Step("Great job! ", {P(kNextElement)}),
        TakeABow("Your graphic novel's coming to life.",
                 "Keep adding pages, panels, characters and dialogue until your graphic novel is complete."),
    };
}

// Opens with an Episode Title instead of a scene heading, then covers the three elements in the
// order the user meets them: Character, Dialogue, Insert. The Congrats step already moves on to
// the Character element, so the Dialogue step must follow it directly.
SVTutorial::StepList Podcast() {
    return {
        SendOutlineStep({B("Click into the page before the first word of the sample podcast."), B(kKeepOrRemove),
                         B(kSendOutline)}),
        AlreadyDraftStep(),
        Step("Time to write dialogue! ",
             {P("Here's how to get a quick start:",
                {B("Click the margin at the end of the paragraph whose scene you want to write."),
                 B("You can start with any scene."), B("Begin writing your scenes under the Outline paragraphs.")})}),
        OnTheKeyboard(),
        HereWeGo(),
        Step("A podcast episode starts with an Episode Title.",
             {B("Here's an example:"), S("My Awesome Podcast, Ep. 1")}),
        Step("Podcasts use three main elements:",
             {B("Character: For dramatic characters, hosts, guests, narrators, etc."),
              B("Dialogue: For any spoken words."), B("Inserts: For advertisements, music, sound effects.")}),
        Step("Add the Episode Title.",
             {B("Since the first line is usually the Episode Title, select Episode Title from the Elements menu.")}),
        Step("Great, your paragraph is now set to the style of an Episode Title!",
             {B("Type the name of your podcast and the episode number.")}),
        Step("Congrats! ",
             {P("You've written your first Episode Title - here's to many more!",
                {B("Press Enter to move to the next line."), B("Press Enter again to bring up the Elements menu."),
                 B("The Elements menu now shows Character."),
                 B("The name of the character who speaks goes above the dialogue.",
                   {B("This is the \"Character\" element.",
                      {B("It's in ALL CAPS, underlined, and flush left.", {B("Example:"), S(kGirlCue)})})}),
                 B("Type the name of the character who speaks, then press Enter.")})}),
        Step("Dialogue (finally)!",
             {B("The Elements menu now shows Dialogue."),
              B("Dialogue is flush left, and Scrivora sets the proper indents for you.",
                {B("Here's an example of Dialogue beneath Character:"), T(kGirlCue), S(kQuestion)}),
              B("Write a line of dialogue.")}),
        Step("Great, you've already covered the basics! ",
             {B("Let's keep going.",
                {B("Press Enter to move to the next line."), B("Press Enter again to bring up the Elements menu."),
                 B("Choose the Insert element.",
                   {B("Inserts are for advertisements, music and sound effects."),
                    B("By putting angled brackets (< >) around your inserts, you can distinguish between what will be "
                      "spoken by the characters/host/guests and what will be inserted either during or after the "
                      "recording."),
                    B("Inserts can carry theme montages: anything that conveys the themes, talking points or main "
                      "story of the episode."),
                    B("Example:"), S("<podcast episode theme montage>")}),
                 B("Add an Insert to your podcast script.")})}),
        Step("You got this! ", {P("With Tab or Enter alone, Scrivora inserts the next appropriate element for you.")}),
        TakeABow("Your podcast is coming to life.",
                 "Keep adding characters, dialogue and inserts until your podcast is complete."),
    };
}

} // namespace script

// Numbers 2 to 6 each have a builder of their own. Format 1 has no case and takes the default, as
// does a number outside the range: 3 gives the stage play, while 0, 1 and 7 all give the
// screenplay. The result is never an empty list.
SVTutorial::StepList ScriptSteps(int format) {
    switch (format) {
    case 2: return script::Series();
    case 3: return script::Stage();
    case 4: return script::Manuscript();
    case 5: return script::GraphicNovel();
    case 6: return script::Podcast();
    // A new format needs its own case above; until it has one, its users get the screenplay steps
    // with no sign of an error.
    default: return script::Screenplay();
    }
}

} // namespace sv::tutorial
