/*
 * Checks the tutorial texts held by SVTutorial: 18 step lists, three segments for each of six
 * formats, reached through List by format and segment. The expected data sits mainly in two
 * tables, the full titles of ExpectedTitles and the selected lines of kQuoted, and the tests hold
 * them against the step trees as flattened by GetPromptLines. A step's title is the root of its
 * tree and is not among its prompt lines, so the two are checked apart. Steps count from 1 in the
 * tables and from 0 in the lists. Texts are compared byte for byte, trailing spaces included.
 */
#include "model/onboarding/SVTutorial.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {


// Maps a format from 1 to 6 and a segment from 0 to 2 to an index in the flat sequence of lists:
// format 3, segment 1 is (3 - 1) * 3 + 1 = 7, and format 6, segment 2 is 17, the last. at() throws
// for an index past the end, but a segment of 3 would land on segment 0 of the next format, so
// callers keep to the range. The result is a reference into GetStepLists(), which lets a test
// compare addresses as well as contents.
const SVTutorial::StepList& List(int format, int segment) {
    return SVTutorial::GetStepLists().at(static_cast<std::size_t>((format - 1) * 3 + segment));
}

// The expected titles of one list. Format and segment are the same pair that List takes, and the
// order of the titles is the order of the steps.
struct Titles {
    int format;
    int segment;
    std::vector<std::string> titles;
};

// Every step's title, in order, as the tutorials must show them.
std::vector<Titles> ExpectedTitles() {
    // Thirteen lists are written out here and five more are derived from them below, which makes
    // 18. Trailing spaces belong to the expected text: "Great job!" and "Great job! " both occur
    // in the first row and are different titles.
    std::vector<Titles> rows{
        {1, 0, {"Create a beat.", "Great job!", "Create a new beat.", "Create a new beat and title this one \"Central Conflict.\" ", "Look at that!", "Great, you're almost there! ", "Great, you're so close! ", "Great job! "}},
        {1, 1, {"Structure, structure, structure.", "Outline, outline, outline.", "Great, your outline's already on its way! ", "You know what's next, right?", "Great job! ", "Now, let's add some more of these building blocks. ", "Great, your structure has its key building blocks in place. ", "Let it flow!", "Kudos! "}},
        {1, 2, {"Ready to send your outline to your script?", "Great job! ", "Now, go to View > Show Structure Lines to easily see your structure on the page.", "Time to write scenes! ", "On the keyboard, ", "Here we go! ", "What you need to know about screenplay format:", "Add a Scene Heading.", "Great, your paragraph is now set to the style of a Scene Heading! ", "Congrats! ", "Let's add some Action and Dialogue!", "Have at it!", "Go for it!", "Great job! ", "Press Tab at the end of your last Action line to move to Character.", "Dialogue (finally)!", "Take a bow. Seriously. "}},
        {2, 0, {"Create a beat.", "Excellent start!", "Create a new beat.", "Now make a \"Central Conflict\" beat.", "Great, you have the key building blocks! ", "Keep using those building blocks! ", "Keep going! ", "Just a little more! ", "Almost done! ", "Finally! ", "Great work outlining your pilot episode! "}},
        {2, 1, {"Structure, structure, structure.", "Outline, outline, outline.", "Great, your outline's already on its way!", "You know what's next, right?", "Now, let's add some more of these building blocks.", "Great, your structure has its key building blocks in place.", "Let it flow!", "Kudos!"}},
        {2, 2, {"Ready to send your outline to your script?", "Great job! ", "See Structure Lines.", "Time to write scenes! ", "On the keyboard, ", "Here we go! ", "What you need to know about format in a nutshell:", "More about Scene Headings.", "Add a Scene Heading.", "Great, your paragraph is now set to the style of a Scene Heading! ", "Congrats! ", "Let's add some Action and Dialogue!", "Have at it!", "Go for it!", "Great job! ", "Tab from Action to Character.", "Dialogue (finally)!", "Take a bow. Seriously. "}},
        {3, 0, {"Create a beat.", "Excellent start!", "Create a new beat.", "Now make a \"Central Conflict\" beat.", "Great, you have the key building blocks! ", "Keep going! ", "Great work! "}},
        {3, 1, {"Structure, structure, structure.", "Outline, outline, outline.", "Great, your outline's already on its way!", "Now, let's add some more building blocks.", "Great, your structure has its key pieces.", "Let it flow!", "Kudos!"}},
        {3, 2, {"Ready to send your outline to your script?", "Great job! ", "See Structure Lines.", "Time to write scenes! ", "On the keyboard, ", "Here we go! ", "What you need to know about play format:", "Great!", "Congrats! ", "Set the stage.", "Go for it!", "Great job! ", "Great, let's move to character and dialogue!", "Dialogue (finally)!", "Take a bow. Seriously. "}},
        {4, 1, {"Structure, structure, structure.", "Outline, outline, outline.", "Great, your outline's on its way!", "You know what's next, right?", "Now, let's add some more building blocks.", "Great, your structure has its key pieces.", "Let it flow!", "Create any beats that come to mind.", "Kudos!"}},
        {4, 2, {"Ready to send your outline to your manuscript?", "Great job! ", "Time to write chapters and scenes! Here's a quick start:", "On the keyboard, ", "Here we go! ", "What you need to know about manuscript format:", "Great, your paragraph is now set as a Chapter Heading! ", "Congrats! ", "After the chapter heading, you can add body text in General paragraphs.", "Go for it!", "Great job! ", "Take a bow. Seriously. "}},
        {5, 2, {"Ready to send your outline to your manuscript?", "Great job! ", "Time to write pages and panels! ", "Here we go! ", "What you need to know about graphic novel format:", "Great, your paragraph is now set as a page heading! ", "Congrats! ", "After the page heading, create a panel heading.", "Time to describe the panel!", "Great job! ", "Dialogue (finally)!", "Great job! ", "Take a bow. Seriously. "}},
        {6, 2, {"Ready to send your outline to your script?", "Great job! ", "Time to write dialogue! ", "On the keyboard, ", "Here we go! ", "A podcast episode starts with an Episode Title.", "Podcasts use three main elements:", "Add the Episode Title.", "Great, your paragraph is now set to the style of an Episode Title!", "Congrats! ", "Dialogue (finally)!", "Great, you've already covered the basics! ", "You got this! ", "Take a bow. Seriously. "}},
    };
    // Returns a copy, so the caller can alter the titles without touching the row they came from,
    // and the copy stays valid when a later push_back reallocates rows. A pair that has no row
    // gives an empty vector, so each lookup has to name a list already present; the indexed
    // changes below rely on that.
    const auto find = [&rows](int format, int segment) {
        for (const Titles& row : rows)
            if (row.format == format && row.segment == segment)
                return row.titles;
        return std::vector<std::string>{};
    };
    // The Manuscript, Graphic Novel and Podcast Plotwall segments are the Screenplay's, the Graphic
    // Novel's fifth step titled differently; the Graphic Novel's Outline Editor segment is the
    // Manuscript's, the Podcast's the Screenplay's with three titles of its own.
    std::vector<std::string> graphicNovel = find(1, 0);
    // Index 4 is the fifth step, where the Screenplay has "Look at that!".
    graphicNovel[4] = "Great job! ";
    std::vector<std::string> podcast = find(1, 1);
    // This change and the next only add a trailing space to the Screenplay's title, and the third
    // only removes one. They look like nothing on screen, but the comparison fails without them.
    podcast[3] = "You know what's next, right? ";
    podcast[7] = "Let it flow! ";
    podcast[8] = "Kudos!";
    // Rows are looked up by their format and segment, never by their place, so appending these out
    // of format order does no harm.
    rows.push_back({4, 0, find(1, 0)});
    rows.push_back({5, 0, graphicNovel});
    rows.push_back({6, 0, find(1, 0)});
    rows.push_back({5, 1, find(4, 1)});
    rows.push_back({6, 1, podcast});
    return rows;
}

// One line that has to stand in a step, with its place, kind and depth. The row {3, 2, 7, 'S', 3,
// "SCENE 2"} asks for the text "SCENE 2" as a Sample at depth 3 in the seventh step of format 3,
// segment 2.
struct Quoted {
    int format;
    int segment;
    int step; // from 1
    // A letter read by KindOf. 'P' has no case of its own there and becomes Plain through the
    // default.
    char kind;
    // 1 is the outermost level of the prompt lines, and the deepest row of the table uses 5.
    int depth;
    // Matched as a whole, not as a part of a line, so punctuation, trailing spaces and the curly
    // apostrophe of some rows all count.
    const char* text;
};

// The lines the tutorials quote word for word, with their kind and depth.
const Quoted kQuoted[] = {
    {1, 2, 1, 'B', 1, "On the Outline Editor's left panel, press the Send Outline to Script button. On Mac, choose \"Send Outline to Script\" from the menu."},
    {1, 2, 2, 'P', 1, "No blank page with a blinking cursor for you. You already have a draft to build from."},
    {1, 2, 2, 'B', 2, "The contents of the outline beats appear in the script as Outline paragraphs."},
    {1, 2, 2, 'B', 2, "The titles of Outline 1 and Outline 2 beats appear as Outline 1 and Outline 2 paragraphs, respectively."},
    {1, 2, 2, 'B', 2, "The beats' bodies appear as Summary paragraphs."},
    {1, 2, 2, 'B', 2, "Outline 2 paragraphs are nested under their Outline 1 parents."},
    {1, 2, 2, 'B', 2, "The structure is indicated by their indents."},
    {1, 2, 2, 'B', 2, "Any other lanes you added will follow the same pattern."},
    {1, 2, 2, 'B', 2, "You can always hide or show Outline elements by going to View > Hide/Show Outline in Script."},
    {1, 2, 2, 'B', 2, "Take a moment to celebrate your accomplishment."},
    {1, 2, 4, 'P', 1, "Here's how to get a quick start:"},
    {1, 2, 6, 'B', 1, "Press Enter/Return again to bring up the Cuewise Elements menu."},
    {1, 2, 6, 'B', 2, "This is your stylistic palette."},
    {1, 2, 7, 'B', 1, "A Scene Heading contains three elements:"},
    {1, 2, 7, 'B', 1, "Here's an example of a Scene Heading:"},
    {1, 2, 7, 'S', 1, "INT. HOME LIBRARY - DAY"},
    {1, 2, 7, 'B', 2, "This Scene Heading tells us that the scene is:"},
    {1, 2, 9, 'P', 1, "Now, type the letter 'I.'"},
    {1, 2, 9, 'B', 2, "The Cuewise menu will appear and offer INT. or I/E."},
    {1, 2, 9, 'B', 2, "Type in a location (such as Home Office) and press the Tab key again."},
    {1, 2, 9, 'B', 2, "The Time of Day Cuewise menu will appear and allow you to choose when the scene takes place."},
    {1, 2, 9, 'B', 2, "Choose a time with the arrow key, the first letter on the keyboard or with the mouse and press the Tab key again."},
    {1, 2, 10, 'P', 1, "You've just written your first Scene Heading - here's to many more!"},
    {1, 2, 12, 'B', 2, "For example:"},
    {1, 2, 12, 'T', 2, "INT. HOME LIBRARY - DAY"},
    {1, 2, 12, 'S', 2, "(Note that the character’s name is CAPPED when first introduced)"},
    {1, 2, 14, 'B', 3, "This is called a CHARACTER CUE."},
    {1, 2, 14, 'B', 3, "Scrivora sets the proper indents for you."},
    {1, 2, 14, 'B', 2, "Example:"},
    {1, 2, 14, 'S', 2, "INT. HOME LIBRARY - DAY"},
    {1, 2, 14, 'S', 2, "And what is the key for? What door will it open?"},
    {1, 2, 17, 'P', 1, "Your script's coming to life."},
    {1, 2, 17, 'B', 2, "Revisit this tutorial at any time by going to Help > Idea to Draft Tutorials."},
    {1, 2, 17, 'P', 1, " "},
    {1, 2, 17, 'P', 1, "Happy writing!"},
    {2, 2, 3, 'B', 1, "Now, go to View > Show Structure Lines to easily see your structure on the page."},
    {2, 2, 7, 'B', 1, "A pilot script is comprised of a number of different scenes within acts."},
    {2, 2, 8, 'P', 1, "A Scene Heading contains three elements:"},
    {2, 2, 8, 'B', 1, "Here's an example of a Scene Heading:"},
    {2, 2, 9, 'B', 1, "Select Scene Heading one from the menu."},
    {2, 2, 10, 'B', 1, "Now, type the letter 'I.'"},
    {2, 2, 16, 'B', 1, "Press Tab at the end of your last Action line to move to Character."},
    {2, 2, 18, 'P', 1, "Your pilot's coming to life."},
    {3, 2, 1, 'B', 1, "Click into the page panel before the first word of the sample."},
    {3, 2, 2, 'P', 1, "You already have a draft to build from."},
    {3, 2, 4, 'B', 1, "Here's a quick start:"},
    {3, 2, 4, 'B', 2, "Write scenes under Outline paragraphs."},
    {3, 2, 4, 'B', 2, "Click the margin at the end of a paragraph to write a scene for it."},
    {3, 2, 4, 'B', 3, "You can start with any scene."},
    {3, 2, 7, 'B', 2, "A Scene Heading indicates:"},
    {3, 2, 7, 'S', 3, "SCENE 2"},
    {3, 2, 7, 'B', 1, "Select Scene Heading from the menu."},
    {3, 2, 7, 'B', 3, "Here's an example of a Scene Heading:"},
    {3, 2, 8, 'P', 1, "Your paragraph is now set in the style of a Scene Heading."},
    {3, 2, 8, 'B', 1, "Type \"SCENE\" then the scene number, then press Enter/Return."},
    {3, 2, 10, 'B', 2, "Here's an example:"},
    {3, 2, 10, 'T', 2, "SCENE 1"},
    {3, 2, 10, 'S', 2, "An office library on a warm Sunday morning. Birds chirp."},
    {3, 2, 12, 'S', 3, "SCENE 1"},
    {3, 2, 12, 'S', 3, "An office library on a warm Sunday morning. Birds chirp."},
    {3, 2, 12, 'S', 3, "(Note that the character’s name is CAPPED when first introduced.)"},
    {3, 2, 12, 'B', 3, "Here's an example:"},
    {3, 2, 13, 'B', 2, "This is called a CHARACTER CUE."},
    {3, 2, 13, 'B', 3, "Scrivora sets the proper indents for you."},
    {3, 2, 13, 'B', 2, "Example:"},
    {3, 2, 13, 'S', 2, "SCENE 1"},
    {3, 2, 13, 'S', 2, "And what is the key for? What door will it open?"},
    {3, 2, 15, 'P', 1, "Your play's coming to life."},
    {4, 2, 1, 'B', 1, "Click into the page before the first word of the sample text."},
    {4, 2, 1, 'B', 1, "You can keep this sample for reference as you write. Or press CMD+A (Mac) or Ctrl+A (Windows) to select all, then delete to remove it."},
    {4, 2, 2, 'P', 1, "You already have a draft to build from."},
    {4, 2, 4, 'B', 1, "Press Enter/Return to move to the next line. Now it's time to write."},
    {4, 2, 5, 'B', 1, "Press Return again to bring up the Elements menu."},
    {4, 2, 5, 'B', 2, "This is your stylistic palette."},
    {4, 2, 6, 'B', 2, "A chapter heading indicates:"},
    {4, 2, 6, 'B', 4, "Here's an example:"},
    {4, 2, 6, 'S', 4, "Chapter One"},
    {4, 2, 6, 'B', 1, "Select Chapter from the menu."},
    {4, 2, 6, 'B', 1, "Every chapter starts with a chapter heading (the element \"Chapter\")."},
    {4, 2, 6, 'B', 3, "The chapter number (numeric \"1\" or spelled out \"One\" or \"ONE\")."},
    {4, 2, 7, 'B', 1, "Type \"CHAPTER\" then the chapter number, then press Enter/Return."},
    {4, 2, 8, 'P', 1, "You've written your first chapter heading - here's to many more!"},
    {4, 2, 9, 'B', 1, "Use the General element for the manuscript body text. This includes:"},
    {4, 2, 9, 'B', 1, "Here's an example:"},
    {4, 2, 9, 'S', 1, "Chapter One"},
    {4, 2, 10, 'B', 2, "Note: The General Element of this template has been configured to indent the first line of every paragraph automatically. "},
    {4, 2, 11, 'S', 2, "#"},
    {4, 2, 11, 'B', 2, "Here's a Scene Heading example:"},
    {4, 2, 12, 'P', 1, "Your manuscript's coming to life."},
    {4, 2, 12, 'P', 1, " "},
    {4, 2, 12, 'P', 1, "Happy writing!"},
    {5, 2, 1, 'B', 1, "Click into the page before the first word of the sample text (\"PAGE\")."},
    {5, 2, 3, 'B', 1, "Here's a quick start:"},
    {5, 2, 4, 'B', 2, "When the cursor blinks on a blank line, press Return for the menu."},
    {5, 2, 5, 'B', 1, "Here's a page heading example:"},
    {5, 2, 5, 'S', 1, "PAGE 1 (FIVE PANELS)"},
    {5, 2, 5, 'B', 2, "Type \"P\" for PAGE and the list of pages will appear in the list."},
    {5, 2, 6, 'B', 1, "Type the first letter for the number of panels: \"O\" for ONE PANEL, \"T\" for \"TWO PANELS\" etc."},
    {5, 2, 7, 'P', 1, "You've written your first page heading - here's to many more!"},
    {5, 2, 8, 'S', 1, "PAGE 1, Panel 1."},
    {5, 2, 8, 'B', 1, "Most graphic novel pages have 3-8 panels."},
    {5, 2, 8, 'B', 1, "Here's a panel heading example:"},
    {5, 2, 9, 'B', 2, "Panels have two spaces before them to set them off."},
    {5, 2, 9, 'B', 2, "Here's an example:"},
    {5, 2, 10, 'B', 4, "This is called a Character Cue, or Attribution. Use the 'Character' element for this."},
    {5, 2, 10, 'B', 3, "Likewise, you will use the Character element for SFX and CAPTIONS."},
    {5, 2, 10, 'B', 4, "The numbering starts over with each PAGE, not panel."},
    {5, 2, 10, 'B', 4, "Here's an example of Character:"},
    {5, 2, 11, 'B', 1, "Here's an example of Character and Dialogue:"},
    {5, 2, 11, 'B', 1, "Alternatively, if the character was thinking instead of speaking, it would look like this:"},
    {5, 2, 13, 'P', 1, "Your graphic novel's coming to life."},
    {5, 2, 13, 'P', 1, " "},
    {5, 2, 13, 'P', 1, "Happy writing!"},
    {6, 2, 1, 'B', 1, "Click into the page before the first word of the sample podcast."},
    {6, 2, 3, 'P', 1, "Here's how to get a quick start:"},
    {6, 2, 3, 'B', 2, "You can start with any scene."},
    {6, 2, 6, 'B', 1, "Here's an example:"},
    {6, 2, 6, 'S', 1, "My Awesome Podcast, Ep. 1"},
    {6, 2, 7, 'B', 1, "Character: For dramatic characters, hosts, guests, narrators, etc."},
    {6, 2, 7, 'B', 1, "Dialogue: For any spoken words."},
    {6, 2, 7, 'B', 1, "Inserts: For advertisements, music, sound effects."},
    {6, 2, 10, 'P', 1, "You've written your first Episode Title - here's to many more!"},
    {6, 2, 10, 'B', 3, "This is the \"Character\" element."},
    {6, 2, 10, 'B', 4, "It's in ALL CAPS, underlined, and flush left."},
    {6, 2, 10, 'B', 5, "Example:"},
    {6, 2, 11, 'B', 2, "Here's an example of Dialogue beneath Character:"},
    {6, 2, 11, 'S', 2, "And what is the key for? What door will it open?"},
    {6, 2, 12, 'B', 1, "Let's keep going."},
    {6, 2, 12, 'S', 3, "<podcast episode theme montage>"},
    {6, 2, 12, 'B', 2, "Choose the Insert element."},
    {6, 2, 12, 'B', 3, "By putting angled brackets (< >) around your inserts, you can distinguish between what will be spoken by the characters/host/guests and what will be inserted either during or after the recording."},
    {6, 2, 12, 'B', 3, "Example:"},
    {6, 2, 14, 'P', 1, "Your podcast is coming to life."},
    {6, 2, 14, 'P', 1, " "},
    {6, 2, 14, 'P', 1, "Happy writing!"},
    {1, 0, 1, 'B', 1, "Double-click anywhere on the Plotwall."},
    {1, 0, 1, 'B', 1, "Describe your story in one sentence in the beat body."},
    {1, 0, 1, 'B', 1, "Title the beat with your story's title."},
    {1, 0, 8, 'P', 1, "You now have the structure of your story."},
    {3, 0, 1, 'B', 1, "Double-click anywhere on the Plotwall."},
    {3, 0, 1, 'B', 1, "Describe your story's premise in one sentence in the beat body."},
    {3, 0, 1, 'B', 1, "Title the beat with your story's title."},
    {3, 0, 4, 'B', 1, "In the body, describe:"},
    {3, 0, 5, 'B', 1, "Now make 2 more beats:"},
    {3, 0, 7, 'P', 1, "You have the essential beats for your two-act story structure."},
    {2, 0, 1, 'B', 1, "Double-click anywhere on the Plotwall."},
    {2, 0, 1, 'B', 1, "Describe your pilot's premise in one sentence in the beat body (a pilot is the first episode of a series)."},
    {2, 0, 1, 'B', 1, "Title the beat with your pilot's title."},
    {2, 0, 4, 'B', 1, "In the body, describe:"},
    {2, 0, 5, 'P', 1, "Now make two more beats:"},
    {2, 0, 6, 'P', 1, "Make three more beats:"},
    {2, 0, 11, 'P', 1, "You have the essential story structure."},
    {1, 1, 1, 'P', 1, "Now, let's take this structure to the Outline Editor, where you can see your story from a high-level view. "},
    {1, 1, 1, 'P', 1, "The next step is to determine how long you want your story to be."},
    {1, 1, 1, 'B', 2, "A formatted screenplay page will approximate one minute of screen time."},
    {1, 1, 1, 'B', 2, "Most feature screenplays are between 80-120 pages."},
    {1, 1, 1, 'B', 2, "Go to Document > Change Target Script Length and set it to whatever you want it to be in the window that opens, then press OK."},
    {1, 1, 1, 'B', 3, "You can always change it later."},
    {1, 1, 9, 'P', 1, "Most screenplays don't make it this far."},
    {1, 1, 9, 'B', 1, "Rinse and repeat or move to the next phase (it's a BIG one)."},
    {4, 1, 9, 'B', 1, "Rinse and repeat or move to the next phase (it's a BIG one)."},
    {2, 1, 8, 'B', 1, "Rinse and repeat or move to the next phase (it's a BIG one)."},
    {3, 1, 7, 'B', 1, "Rinse and repeat or move to the next phase (it's a BIG one)."},
    {1, 2, 9, 'B', 2, "INT., the abbreviation for Interior, will be selected; accept it by pressing the Tab key."},
};

// Turns a table letter into the type it is compared with. An unlisted letter is not reported but
// read as Plain, so a mistyped kind shows up only as a quoted line that is not found, and not even
// then if the line really is plain.
ListItemType KindOf(char letter) {
    switch (letter) {
    case 'B': return ListItemType::Bullet;
    case 'N': return ListItemType::Numbered;
    case 'S': return ListItemType::Sample;
    case 'T': return ListItemType::SampleNoSpacing;
    default: return ListItemType::Plain;
    }
}

// Collects the root text of each step in list order. Comparing the result with a row in a single
// expectation checks the number of titles and their order too, and a failure prints both
// sequences.
std::vector<std::string> TitlesOf(const SVTutorial::StepList& list) {
    std::vector<std::string> titles;
    for (const SVTutorial::Step& step : list)
        titles.push_back(step.mValue);
    return titles;
}

// Holds each list against its row in two ways, the titles in order and the number of steps from a
// separate table, and then checks the grand total. An added or removed step therefore has to be
// entered in several places before the test passes again.
TEST(SVTutorialTest, EveryListHoldsItsStepsUnderTheirTitles) {
    const std::vector<Titles> expected = ExpectedTitles();
    // Six formats times three segments. The loop below visits only lists that have a row, so a
    // list without one would go unchecked there.
    ASSERT_EQ(expected.size(), 18u);
    // One row for each format and one column for each segment. The rows add up to 34, 37, 29, 29,
    // 30 and 31, which together give the 190 expected at the end; a new step changes the titles,
    // one count here and that total.
    const int counts[6][3] = {{8, 9, 17}, {11, 8, 18}, {7, 7, 15}, {8, 9, 12}, {8, 9, 13}, {8, 9, 14}};
    int total = 0;
    for (const Titles& row : expected) {
        SCOPED_TRACE("format " + std::to_string(row.format) + " segment " + std::to_string(row.segment));
        EXPECT_EQ(TitlesOf(List(row.format, row.segment)), row.titles);
        EXPECT_EQ(static_cast<int>(List(row.format, row.segment).size()), counts[row.format - 1][row.segment]);
        // Summed over the expected rows, so a row entered twice in place of a missing one changes
        // the total unless the two have the same length, even though the number of rows stays at
        // 18.
        total += static_cast<int>(row.titles.size());
    }
    EXPECT_EQ(total, 190);
}

// Looks for each row of kQuoted anywhere within its step. Neither the position of the line nor the
// order of the rows matters, so the rows of one step may be scattered over the table, as those of
// format 1, segment 2, step 9 are: the last row of the table is one of them.
TEST(SVTutorialTest, QuotedLinesStandVerbatimWithTheirKindsAndDepths) {
    for (const Quoted& quoted : kQuoted) {
        SCOPED_TRACE(std::to_string(quoted.format) + "/" + std::to_string(quoted.segment) + " step " +
                     std::to_string(quoted.step) + ": " + quoted.text);
        const SVTutorial::StepList& list = List(quoted.format, quoted.segment);
        // An assertion that ends the test, because the lookup below indexes the list with no
        // bounds check of its own. Step 17 of a list of 17 becomes index 16, the last; step
        // numbers have to start at 1, since 0 would wrap around when one is subtracted.
        ASSERT_LE(static_cast<std::size_t>(quoted.step), list.size());
        // Text, kind and depth have to agree on one and the same line. In format 1, segment 2, the
        // heading "INT. HOME LIBRARY - DAY" at depth 2 is a SampleNoSpacing in step 12 but a
        // Sample in step 14, so the text alone would not tell the two uses apart.
        bool found = false;
        for (const SVTutorial::PromptLine& line : SVTutorial::GetPromptLines(list[static_cast<std::size_t>(quoted.step - 1)]))
            found = found || (line.text == quoted.text && line.type == KindOf(quoted.kind) && line.depth == quoted.depth);
        EXPECT_TRUE(found);
    }
}

// Lines the project wrote name the keys of this system; only quoted lines speak of other systems.
TEST(SVTutorialTest, TextsKeepTheirBoundsAndOnlyQuotedLinesNameOtherSystemsKeys) {
    // Gathers the quoted texts without their places, so one row is enough to permit a text in
    // whichever step it appears. Texts that several rows share, such as "Happy writing!", become a
    // single entry.
    std::set<std::string> quoted;
    for (const Quoted& line : kQuoted)
        quoted.insert(line.text);
    for (const SVTutorial::StepList& list : SVTutorial::GetStepLists()) {
        ASSERT_FALSE(list.empty());
        for (const SVTutorial::Step& step : list) {
            SCOPED_TRACE(step.mValue);
            // Sizes are counted in bytes, and titles stand right at both bounds: "Kudos!" has 6,
            // and the one beginning "Now, go to View > Show Structure Lines" has 80. That title
            // cannot grow by a character without this limit being raised.
            EXPECT_GE(step.mValue.size(), 6u);
            EXPECT_LE(step.mValue.size(), 80u);
            const std::vector<SVTutorial::PromptLine> lines = SVTutorial::GetPromptLines(step);
            // A step made of a title alone fails, since the title is not one of the prompt lines;
            // each step needs at least one line beneath it.
            EXPECT_FALSE(lines.empty());
            for (const SVTutorial::PromptLine& line : lines) {
                // A blank row in a tutorial is written as a single space, which passes here, while
                // an empty string does not.
                EXPECT_FALSE(line.text.empty());
                // Also a limit in bytes: a curly apostrophe takes three of them in UTF-8, so a
                // line that uses one has room for slightly fewer characters.
                EXPECT_LE(line.text.size(), 270u) << line.text;
                // The search is case-sensitive and finds parts of words: "Return" is seen inside
                // "Enter/Return", while "return" goes unnoticed.
                for (const char* foreign : {"Mac", "Windows", "CMD", "Return"})
                    if (line.text.find(foreign) != std::string::npos) {
                        // The whole text has to be in the set. Rewording a line that names one of
                        // these keys therefore means changing its row in kQuoted as well, or the
                        // line no longer counts as quoted.
                        EXPECT_TRUE(quoted.count(line.text)) << line.text;
                    }
            }
        }
    }
}

// Covers segment 2, the last one of each format. Its final step has to end with a row holding one
// space and then the greeting; what comes before them is left open here and is partly pinned by
// kQuoted.
TEST(SVTutorialTest, EveryTextSegmentClosesWithABlankAndHappyWriting) {
    for (int format = 1; format <= 6; ++format) {
        const std::vector<SVTutorial::PromptLine> lines = SVTutorial::GetPromptLines(List(format, 2).back());
        // Ends the test before lines.size() - 2 could wrap around, as the size is unsigned.
        ASSERT_GE(lines.size(), 2u);
        // This reference and the next point into the local vector, so lines has to stay alive and
        // unchanged until the checks below are done.
        const SVTutorial::PromptLine& blank = lines[lines.size() - 2];
        const SVTutorial::PromptLine& last = lines.back();
        EXPECT_EQ(blank.text, " ");
        EXPECT_EQ(last.text, "Happy writing!");
        // Goes through pointers because a braced list cannot hold references, and listing the
        // lines themselves would copy them.
        for (const SVTutorial::PromptLine* line : {&blank, &last}) {
            EXPECT_EQ(line->type, ListItemType::Plain);
            EXPECT_EQ(line->depth, 1);
        }
    }
}

// The counter of numbered lines runs across a step, past lines of other kinds.
TEST(SVTutorialTest, NumberedLinesCountFromOneAcrossTheirStep) {
    // numbers holds the counters of the Numbered lines alone, while kinds covers each line of the
    // step. The two differ in length when kinds are mixed: the case of format 3 has two numbers
    // and five kinds.
    struct Case {
        int format;
        int segment;
        int step;
        std::vector<int> numbers;
        std::vector<ListItemType> kinds;
    };
    using K = ListItemType;
    // In the case of format 3 a bullet stands between the two numbered lines, and the second is
    // still number 2, so an interruption does not restart the count. The cases are taken from
    // segment 0, because the loop at the end of the test expects no numbered lines in segments 1
    // and 2.
    const Case cases[] = {
        {1, 0, 5, {1, 2, 3, 4, 5, 6}, {K::Plain, K::Numbered, K::Numbered, K::Numbered, K::Numbered, K::Numbered, K::Numbered}},
        {3, 0, 5, {1, 2}, {K::Bullet, K::Numbered, K::Bullet, K::Numbered, K::Bullet}},
        {2, 0, 6, {1, 2, 3}, {K::Plain, K::Numbered, K::Bullet, K::Numbered, K::Bullet, K::Numbered, K::Bullet}},
        {6, 0, 4, {1, 2, 3, 4, 5}, {K::Plain, K::Bullet, K::Numbered, K::Numbered, K::Numbered, K::Numbered, K::Numbered}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.step));
        std::vector<int> numbers;
        std::vector<ListItemType> kinds;
        // The table counts steps from 1, hence the subtraction. The vector that GetPromptLines
        // returns is kept alive by the loop for its whole run, so the references to its lines stay
        // valid.
        for (const SVTutorial::PromptLine& line : SVTutorial::GetPromptLines(List(c.format, c.segment)[c.step - 1])) {
            kinds.push_back(line.type);
            // A number of 0 marks a line of another kind. Since the count starts at 1, the two
            // cannot be confused.
            if (line.type == K::Numbered)
                numbers.push_back(line.number);
            else
                EXPECT_EQ(line.number, 0);
        }
        // Checked apart from the kinds, so a failure shows whether the counter went wrong or the
        // lines themselves changed.
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(kinds, c.kinds);
    }
    // The other direction: outside segment 0 no line may be Numbered. No trace is set in these
    // loops, so the step's title is added to the message to show where a failure lies.
    for (int format = 1; format <= 6; ++format)
        for (int segment : {1, 2})
            for (const SVTutorial::Step& step : List(format, segment))
                for (const SVTutorial::PromptLine& line : SVTutorial::GetPromptLines(step))
                    EXPECT_NE(line.type, K::Numbered) << step.mValue;
}

// The samples' shapes: headings without bullets, a heading sitting on its action line, cues and
// dialogue in one paragraph, plain lines of two rows.
TEST(SVTutorialTest, PinnedStepsHaveTheirShapes) {
    // shape pairs the depth of each line with its kind, in reading order. The text is left out, so
    // rewording a line leaves this test alone, while moving it to another level, or giving it
    // another kind, breaks it.
    struct Case {
        int format;
        int segment;
        int step;
        std::vector<std::pair<int, ListItemType>> shape;
    };
    using K = ListItemType;
    // In step 12 of format 1, segment 2, the third line is the heading that kQuoted lists under
    // 'T'. It is SampleNoSpacing so that it sits directly on the line after it, which is an
    // ordinary Sample; making both Sample would lose that difference.
    const Case cases[] = {
        {1, 2, 7, {{1, K::Bullet}, {1, K::Bullet}, {2, K::Bullet}, {2, K::Bullet}, {2, K::Bullet}, {1, K::Bullet},
                   {1, K::Sample}, {2, K::Bullet}, {3, K::Bullet}, {3, K::Bullet}, {3, K::Bullet}}},
        {1, 2, 12, {{1, K::Plain}, {2, K::Bullet}, {2, K::SampleNoSpacing}, {2, K::Sample}, {2, K::Sample}}},
        {1, 0, 8, {{1, K::Plain}}},
        {4, 1, 1, {{1, K::Plain}, {2, K::Bullet}, {2, K::Bullet}, {3, K::Bullet}, {2, K::Bullet}, {3, K::Bullet}}},
        {6, 1, 1, {{1, K::Plain}, {2, K::Bullet}, {2, K::Bullet}, {2, K::Bullet}, {3, K::Bullet}}},
        {2, 1, 1, {{1, K::Bullet}, {2, K::Bullet}, {3, K::Bullet}, {3, K::Bullet}, {3, K::Bullet}, {4, K::Bullet}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.segment) + "/" + std::to_string(c.step));
        std::vector<std::pair<int, ListItemType>> shape;
        // The depth goes first, to match the order of the pairs in the table.
        for (const SVTutorial::PromptLine& line : SVTutorial::GetPromptLines(List(c.format, c.segment)[c.step - 1]))
            shape.emplace_back(line.depth, line.type);
        // Comparing whole vectors fixes the number of lines too: the first case fails if its step
        // has a twelfth line, even when the first eleven agree.
        EXPECT_EQ(shape, c.shape);
    }
    // Two rows in one paragraph: the plain openings above, the Graphic Novel's cue and dialogue.
    for (int format : {4, 6})
        EXPECT_NE(SVTutorial::GetPromptLines(List(format, 1)[0])[0].text.find('\n'), std::string::npos);
    // Counts the samples met by the loop below. Its check runs only for lines of kind Sample, so a
    // step that had lost its samples would otherwise pass without a single comparison.
    int twoRowSamples = 0;
    // Index 10 is the eleventh step, "Dialogue (finally)!". Its quoted bullets announce one
    // example of a character speaking and one of a character thinking.
    for (const SVTutorial::PromptLine& line : SVTutorial::GetPromptLines(List(5, 2)[10]))
        if (line.type == K::Sample) {
            // The newline in front of the sentence shows that cue and dialogue share the text of
            // one prompt line. Split into two lines, the sentence would have no newline before it
            // and the search would fail.
            EXPECT_NE(line.text.find("\nAnd what is the key for? What door will it open?"), std::string::npos);
            ++twoRowSamples;
        }
    EXPECT_EQ(twoRowSamples, 2);
}

TEST(SVTutorialTest, SegmentsAreChosenByFormatAndNamed) {
    // Formats outside 1 to 6 give an empty vector and no exception. A training delegate built for
    // format 0 or 7 has no segments either.
    for (int format : {0, 7, -1})
        EXPECT_TRUE(SVTutorial::GetSegmentsForFormat(format).empty());
    for (int format = 1; format <= 6; ++format) {
        const std::vector<const SVTutorial::StepList*> segments = SVTutorial::GetSegmentsForFormat(format);
        // Has to end the test on failure, because the loop below reads the elements 0 to 2 without
        // a bounds check.
        ASSERT_EQ(segments.size(), 3u);
        // Pointers are compared, so GetSegmentsForFormat has to hand out the very lists of
        // GetStepLists, not equal copies. Format 5, segment 1 has the same titles as format 4,
        // segment 1, yet it must point at its own list, index (5 - 1) * 3 + 1 = 13.
        for (int segment = 0; segment < 3; ++segment)
            EXPECT_EQ(segments[static_cast<std::size_t>(segment)], &List(format, segment));
    }
    // Segments 0 and 1 are sampled at one format each, while segment 2 is tried with four, because
    // its name depends on the format: Script for 6, Manuscript for 4 and Graphic Novel for 5.
    EXPECT_EQ(SVTutorial::GetSegmentName(1, 0), "Plotwall");
    EXPECT_EQ(SVTutorial::GetSegmentName(3, 1), "Outline Editor");
    EXPECT_EQ(SVTutorial::GetSegmentName(6, 2), "Script");
    EXPECT_EQ(SVTutorial::GetSegmentName(4, 2), "Manuscript");
    EXPECT_EQ(SVTutorial::GetSegmentName(5, 2), "Graphic Novel");
    // A format without a tutorial gives an empty name here, even though 2 is a valid segment for
    // the others.
    EXPECT_EQ(SVTutorial::GetSegmentName(0, 2), "");
}

// Uses a small tree built by hand, so the order of Walk is tested apart from the tutorial texts.
// A1, the child of A, has to come before B; a walk that went level by level would visit B first
// and fail.
TEST(SVTutorialTest, WalkVisitsANodeBeforeItsChildrenInOrder) {
    using K = ListItemType;
    const SVTutorial::Step step("T", K::Plain, {{"A", K::Bullet, {{"A1", K::Numbered}}}, {"B", K::Sample}});
    std::vector<std::tuple<int, std::string, ListItemType>> visits;
    // The depth passed in belongs to the root and each level below adds one: 0 for T, 1 for A and
    // B, 2 for A1. Unlike GetPromptLines, Walk also reports the root. The visitor captures visits
    // by reference, so the entries remain after the call.
    SVTutorial::Walk(step, 0, [&](int depth, const std::string& text, const ListItemType& type) {
        visits.emplace_back(depth, text, type);
    });
    // Depth, text and kind are compared together, so a node visited at the right moment but with
    // the wrong depth still fails.
    const std::vector<std::tuple<int, std::string, ListItemType>> expected{
        {0, "T", K::Plain}, {1, "A", K::Bullet}, {2, "A1", K::Numbered}, {1, "B", K::Sample}};
    EXPECT_EQ(visits, expected);
    // A copy owns its subtree.
    SVTutorial::Step copy = step;
    // Changes the deepest node on purpose: a copy that duplicated only the first level would still
    // share A1, and the change would show up in step as well.
    copy.mChildren[0].mChildren[0].mValue = "changed";
    EXPECT_EQ(step.mChildren[0].mChildren[0].mValue, "A1");
}

} // namespace
