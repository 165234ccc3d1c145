#pragma once

#include "ui/windows/SCWindowDecorators.h"

#include <memory>

class SCDocumentWindow;
class SCGalleyTextPP;
class SVGalleyText;
class SVAutoSpellChecker;
class SVSpellCheckedTextPane;

// The as-you-type spelling of a document window: each of its text panes (both panels of a split
// script window, the second one when it is made) gets a checker of its own over the window's text
// (for a script, the script text's manager, which leaves uncapitalised words in parentheticals
// alone, and the script's checker with its dual dialogues); the checker goes when the window
// undoes its decorations or the panel goes, before its view goes. A script note's body editor gets
// one too, over the body it shows.
class SCSpellingDecoration : public SCWindowDecoration {
public:
    SCSpellingDecoration(SVSpellCheckedTextPane& pane, std::shared_ptr<SVAutoSpellChecker> checker);
    ~SCSpellingDecoration() override;

    // The decoration of a text pane of a window over a text; null for a window without text.
    static std::unique_ptr<SCWindowDecoration> Decorate(SCDocumentWindow& window, SCGalleyTextPP& pane);
    // The decoration of a script note's body editor: a checker of the body checked with the words
    // of the note's script (its ignored and list words, kept by the engine under the script text's
    // document tag); what the writer ignores in the body stays the body's.
    static std::unique_ptr<SCWindowDecoration> DecorateNoteBody(SCGalleyTextPP& pane, const std::shared_ptr<SVGalleyText>& body,
                                                                SVGalleyText& script);
    // Adds the pane decorator to the application's window decorators (made when there are none);
    // answers its number.
    static int Install();

private:
    SVSpellCheckedTextPane& mPane;
};
