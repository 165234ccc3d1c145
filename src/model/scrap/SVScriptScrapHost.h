#pragma once

#include <string>

class SVElement;
class SVElementList;
class SVGalleyText;

// What a script scrap asks of the script text it is copied from or pasted into. The script text
// implements it, so the scrap, which sits below the script text, never reaches the text's class.
class SVScriptScrapHost {
public:
    SVScriptScrapHost() = default;
    SVScriptScrapHost(const SVScriptScrapHost&) = delete;
    SVScriptScrapHost& operator=(const SVScriptScrapHost&) = delete;
    virtual ~SVScriptScrapHost() = default;

    // The script text as a text.
    virtual SVGalleyText& GetScrapHostText() = 0;
    // Whether the text belongs to a script.
    virtual bool HasScrapHostScript() const = 0;
    // The script's elements; null without a script.
    virtual const SVElementList* GetScrapHostElements() const = 0;
    // The element of the paragraph at the position; null when none.
    virtual const SVElement* GetScrapHostElementAt(int position) const = 0;
    // The start of the cue that speaks at the position, walking back, with its cleaned name; -1
    // when none. crossed tells whether a Scene Heading or an Action paragraph lay on the way.
    virtual int FindScrapHostSpeaker(std::string& name, int position, bool& crossed) const = 0;
    // Inserts a Character paragraph with the name of the speaker at the position after it;
    // false when no speaker is found.
    virtual bool InsertContinuedCharacter(int position) = 0;
    // Gives the paragraph at the position the element and inserts the text there.
    virtual void InsertElementParagraph(const SVElement& element, const std::string& text, int position) = 0;
    // Counted: the script's list-item sync waits while any suspension is on.
    virtual void SetListItemSyncSuspended(bool suspended) = 0;
};
