/*
 * Builds the steps that have the writer lay down the main beats: premise, characters, central
 * conflict, acts and the breaks between them. PlotwallSteps picks Series for format 2, Stage for
 * format 3 and Feature for the rest; Series and Stage share the helpers for their first four
 * steps, while Feature shares only FirstBeat. The lists are built afresh and returned by value.
 * Acts come before the breaks that join them, and the titles given here are the ones the Outline
 * Editor segment later asks for by name.
 */
#include "model/onboarding/SVTutorialSteps.h"

// The first segment of every tutorial: the key beats of the story on the Plotwall.
namespace sv::tutorial {
namespace plotwall {

// The premise and title lines come from the caller, since a pilot is worded differently from a
// single story; the double-click hint is the same for all formats.
Line FirstBeat(const char* premise, const char* title) {
    return Step("Create a beat.", {B("Double-click anywhere on the Plotwall."), B(premise), B(title)});
}

// Series and Stage use this one-line form; Feature builds its own, with one line or two by format.
Line SecondCharacterBeat() {
    return Step("Create a new beat.", {B("Title it with the name of your second most important character (an ally, an "
                                         "enemy or a love interest) and describe them in the body.")});
}

// The first of the five points is the caller's, the other four are fixed. Feature has a longer
// wording of the same points in the same order, so a change of the points belongs in both places.
Lines ConflictLines(const char* goal) {
    return {N(goal), N("The main obstacle to that goal."), N("The action needed to confront it."),
            N("What happens if your character fails."), N("How your character changes, or doesn't.")};
}

Line ExcellentStart() {
    return Step("Excellent start!", {B("Create a new beat, title it with your main character's name and describe them "
                                       "briefly in the body.")});
}

// Puts the five points one level below "In the body, describe:", at depth 2.
Line ConflictBeat(const char* goal) {
    return Step("Now make a \"Central Conflict\" beat.", {B("In the body, describe:", ConflictLines(goal))});
}

// With "Act 1", "Act 2" and "End of Act 1" the line reads: Make a beat that describes the incident
// carrying your main character from Act 1 into Act 2, and title it "End of Act 1". The break's
// title is passed separately, so the caller keeps it in line with the act it closes.
Line ActBreak(const char* title, const char* from, const char* to, const char* breakTitle) {
    return Step(title, {B(std::string("Make a beat that describes the incident carrying your main character from ") +
                          from + " into " + to + ", and title it \"" + breakTitle + "\".")});
}

// Serves formats 1, 4, 5 and 6 with the same eight steps; only the second-character step, the
// conflict step and the title of the step for the three acts vary.
SVTutorial::StepList Feature(int format) {
    const bool graphicNovel = format == 5;
    // One line with the five points below it, six prompt lines in all; the podcast note makes
    // seven.
    Lines conflict{B(format == 6 ? "In the beat body, describe these five things:"
                                 : "In the beat's body, describe these five things:",
                     {N("Your main character's goal in the story."),
                      N("The main obstacle standing in the way of that goal."),
                      N("The action your character must take to confront the obstacle."),
                      N("The worst that will happen if your character fails."),
                      N("How your character changes, or fails to change, through the conflict.")})};
    // Goes to the front because the prompt is read in order: the podcast writer meets the other
    // names for the conflict beat and the acts before being asked to describe anything.
    if (format == 6)
        conflict.insert(conflict.begin(),
                        P("In interview and conversational podcasts this beat is called \"Main Content\" and the acts "
                          "are called \"Segments\". This tutorial follows narrative non-fiction and fiction podcasts "
                          "(audio dramas)."));
    // The graphic novel says it in one line and leaves out the ally, enemy and love interest.
    Lines secondCharacter =
        graphicNovel
            ? Lines{B("Title it with the name of your second most important character and describe them in the "
                      "beat's body.")}
            : Lines{B("Title it with the name of your second most important character: an ally, an enemy or a love "
                      "interest."),
                    B("Describe this character in the beat's body.")};
    // The conflict and second-character lines are moved into their steps here, so neither variable
    // may be used afterwards.
    return {
        FirstBeat("Describe your story in one sentence in the beat body.", "Title the beat with your story's title."),
        Step("Great job!", {P("This first step is often the hardest one, and you've already done it."),
                            B("Create a new beat, title it with your main character's name and describe that "
                              "character briefly in its body.")}),
        Step("Create a new beat.", std::move(secondCharacter)),
        Step("Create a new beat and title this one \"Central Conflict.\" ", std::move(conflict)),
        Step(graphicNovel ? "Great job! " : "Look at that!",
             {P("These are the essential building blocks of your story. Now create three more beats:",
                {N("In the body of the first beat, describe the beginning of your story in one sentence."),
                 N("Title that beat \"Act 1\"."),
                 N("In the body of the second beat, describe the middle of your story in one sentence."),
                 N("Title that beat \"Act 2\"."),
                 N("In the body of the third beat, describe the end of your story in one sentence."),
                 N("Title that beat \"Act 3\".")})}),
        Step("Great, you're almost there! ",
             {B("Create another beat."),
              B("In its body, describe the action that carries your main character from the beginning of the story "
                "into the middle."),
              B("This is often the first attempt to confront the central conflict, but it can be anything that "
                "serves your story."),
              B("Title it \"End of Act 1\".")}),
        Step("Great, you're so close! ",
             {B("Create another beat."),
              B("In its body, describe the action that carries your main character from the middle of the story into "
                "the end."),
              B("This is often the final attempt to confront the central conflict, but it can be anything that serves "
                "your story."),
              B("Title it \"End of Act 2\".")}),
        Step("Great job! ", {P("You now have the structure of your story.")}),
    };
}

// Eleven steps: the five acts are made in two groups, two beats and then three, followed by the
// four breaks. The first three breaks come from ActBreak; the last has its own wording. Each act's
// hint is a child of that act's line, at depth 3.
SVTutorial::StepList Series() {
    return {
        FirstBeat("Describe your pilot's premise in one sentence in the beat body (a pilot is the first episode of a "
                  "series).",
                  "Title the beat with your pilot's title."),
        ExcellentStart(),
        SecondCharacterBeat(),
        ConflictBeat("Your main character's goal in the pilot."),
        Step("Great, you have the key building blocks! ",
             {P("Now make two more beats:",
                {N("Describe the opening in the body of the first beat and title it \"Act 1\".",
                   {B("Set the scene, introduce your protagonist and their world, the status quo and the central "
                      "conflict, and plant seeds.")}),
                 N("Describe a challenge your main character meets once locked into the central conflict, and title "
                   "it \"Act 2\".",
                   {B("Here the journey truly begins: a challenge, a clue, a new acquaintance or a sudden insight "
                      "drives the story on. Build intrigue and raise the stakes.")})})}),
        Step("Keep using those building blocks! ",
             {P("Make three more beats:",
                {N("Describe how the conflict escalates and title that beat \"Act 3\".",
                   {B("Escalate the conflict and the stakes, put obstacles in the way, and end the act in frustration "
                      "or a devastating failure.")}),
                 N("Describe an emotional setback and title that beat \"Act 4\".",
                   {B("Your protagonist digs deep: show their emotional arc and the strength, resolve or new view "
                      "that keeps them going.")}),
                 N("Describe the climax and a partial resolution and title that beat \"Act 5\".",
                   {B("Bring on the climax against the greatest challenge and enemy, end the core storylines and "
                      "carry loose ends into later episodes.")})})}),
        ActBreak("Keep going! ", "Act 1", "Act 2", "End of Act 1"),
        ActBreak("Just a little more! ", "Act 2", "Act 3", "End of Act 2"),
        ActBreak("Almost done! ", "Act 3", "Act 4", "End of Act 3"),
        Step("Finally! ", {B("Make a beat for the key event that moves the story from Act 4 to Act 5, and title it "
                             "\"End of Act 4\".")}),
        Step("Great work outlining your pilot episode! ", {P("You have the essential story structure.")}),
    };
}

// Two acts, so climax and resolution both fall in Act 2, and the single break is written as two
// lines without ActBreak. The Outline Editor list for this format places the same two acts and one
// break, so an added act needs changes in both.
SVTutorial::StepList Stage() {
    return {
        FirstBeat("Describe your story's premise in one sentence in the beat body.",
                  "Title the beat with your story's title."),
        ExcellentStart(),
        SecondCharacterBeat(),
        ConflictBeat("Your main character's goal."),
        Step("Great, you have the key building blocks! ",
             {B("Now make 2 more beats:",
                {N("Describe the opening scene in the body of the first beat and title it \"Act 1\".",
                   {B("Set the scene, introduce your protagonist, their world, the status quo and the central "
                      "conflict, and plant seeds for the journey ahead.")}),
                 N("Describe the climax and resolution in the body of the second beat and title it \"Act 2\".",
                   {B("Build to the climax, where your protagonist faces their greatest challenge and enemy, and "
                      "show how it resolves.")})})}),
        Step("Keep going! ", {B("Make a beat that describes the incident carrying your main character from Act 1 into "
                                "Act 2."),
                              B("Title it \"End of Act 1\".")}),
        Step("Great work! ", {P("You have the essential beats for your two-act story structure.")}),
    };
}

} // namespace plotwall

// Formats 4 and 5 share Feature with 1 and 6 here, whereas OutlineEditorSteps sends them to Book.
// A change to the beat titles in Feature therefore has to be carried into both outline::Feature
// and outline::Book.
SVTutorial::StepList PlotwallSteps(int format) {
    switch (format) {
    case 2: return plotwall::Series();
    case 3: return plotwall::Stage();
    default: return plotwall::Feature(format);
    }
}

} // namespace sv::tutorial
