#pragma once

#include <string>

class SVDictationTarget;
class SVElement;
class SVScript;
class SVSPText;

// A spoken command: made by the dictation command factory for one phrase (the last words
// dictated, which stand in the script text just before the end of the selection), executed once
// and deleted by its caller. A command that takes its phrase removes the spoken words, edits the
// script through the script text's own operations (so every edit passes its delegate token and
// its undo) and answers true; otherwise the words stay as dictated. Neither the script nor the
// target is owned. Main thread only.
class SCSpeechToTextCommand {
public:
    SCSpeechToTextCommand(std::string phrase, SVScript* script, SVDictationTarget* target);
    SCSpeechToTextCommand(const SCSpeechToTextCommand&) = delete;
    SCSpeechToTextCommand& operator=(const SCSpeechToTextCommand&) = delete;
    virtual ~SCSpeechToTextCommand();

    // True when the phrase was taken as a command; the base takes nothing.
    virtual bool Execute() { return false; }

    const std::string& GetPhrase() const { return mPhrase; }
    SVScript* GetScript() const { return mScript; }
    SVDictationTarget* GetTarget() const { return mTarget; }

protected:
    // Deletes the phrase that ends at the selection's end (counted in UTF-16 units, never before
    // the text's start) with the blank in front of it, when there is one, and leaves the caret
    // where they were. When the text there is not the phrase (in any case), nothing is deleted and
    // the caret goes to the selection's end. Nothing for an empty phrase.
    void RemovePhrase();
    // A paragraph break at the selection, unless the caret's paragraph is empty and the break is
    // not forced.
    void StartNewParagraph(int force);
    // Applies the element (the first of its class type) to the selection; nothing without one.
    void ApplyElement(const SVElement* element);
    void ApplyElementOfClass(int classType);
    // Types the text at the selection as one edit.
    void Type(const std::string& text);
    // The script's text; null without a script.
    SVSPText* GetText() const;

private:
    std::string mPhrase;
    SVScript* mScript;
    SVDictationTarget* mTarget;
};
