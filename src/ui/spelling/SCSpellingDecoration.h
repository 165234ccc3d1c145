#pragma once

#include "ui/windows/SCWindowDecorators.h"

#include <memory>

class SCDocumentWindow;
class SCGalleyTextPP;
class SVAutoSpellChecker;
class SVSpellCheckedTextPane;

// The as-you-type spelling of a document window: each of its text panes (both panels of a split
// script window, the second one when it is made) gets a checker of its own over the window's text
// (for a script, the script text's manager, which leaves uncapitalised words in parentheticals
// alone, and the script's checker with its dual dialogues); the checker goes when the window
// undoes its decorations or the panel goes, before its view goes.
class SCSpellingDecoration : public SCWindowDecoration {
public:
    SCSpellingDecoration(SVSpellCheckedTextPane& pane, std::shared_ptr<SVAutoSpellChecker> checker);
    ~SCSpellingDecoration() override;

    // The decoration of a text pane of a window over a text; null for a window without text.
    static std::unique_ptr<SCWindowDecoration> Decorate(SCDocumentWindow& window, SCGalleyTextPP& pane);
    // Adds the pane decorator to the application's window decorators (made when there are none);
    // answers its number.
    static int Install();

private:
    SVSpellCheckedTextPane& mPane;
};
