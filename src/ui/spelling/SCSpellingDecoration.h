#pragma once

#include "ui/windows/SCWindowDecorators.h"

#include <memory>

class SCDocumentWindow;
class SVAutoSpellChecker;
class SVSpellCheckedTextPane;

// The as-you-type spelling of a document window: its text pane gets a checker of its own over
// the window's text (for a script, the script text's manager, which leaves uncapitalised words in
// parentheticals alone, and the script's checker with its dual dialogues); the checker goes when
// the window undoes its decorations, before its view goes.
class SCSpellingDecoration : public SCWindowDecoration {
public:
    SCSpellingDecoration(SVSpellCheckedTextPane& pane, std::shared_ptr<SVAutoSpellChecker> checker);
    ~SCSpellingDecoration() override;

    // The decoration of a window with a text pane over a text; null for any other window.
    static std::unique_ptr<SCWindowDecoration> Decorate(SCDocumentWindow& window);
    // Adds the decorator to the application's window decorators (made when there are none);
    // answers its number.
    static int Install();

private:
    SVSpellCheckedTextPane& mPane;
};
