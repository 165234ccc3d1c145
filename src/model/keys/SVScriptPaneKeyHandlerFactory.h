#pragma once

#include "model/keys/SVKeyHandlerFactory.h"

class SVSPText;
class SVTextKeyEvent;

// The key handler factory of the script pane: keys the pane ignores inside some paragraphs, the
// alternates of a dialogue line stepped by Shift with Control or Command and "<" or ">", Right
// Arrow, Tab and the navigation keys through Cuewise, the space bar in an empty paragraph, and
// the general handling (navigation table, the script text's key hook) for the rest.
class SVScriptPaneKeyHandlerFactory : public SVKeyHandlerFactory {
public:
    SVScriptPaneKeyHandlerFactory(SVSPText* text, std::unique_ptr<SVNavigationKeyHandlerFactory> navigation);

    std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event) override;

    // Enter in the middle of a non-empty Scene Heading, Character, Parenthetical or Transition
    // paragraph (before a parenthetical's closing ")"), and Tab before the end of a non-empty
    // paragraph (but a plain Tab in a Scene Heading or Action paragraph, which goes on to Cuewise).
    bool IsKeyIgnored(const SVTextKeyEvent& event) const;

    SVSPText* GetScriptText() const { return mText; }

private:
    SVSPText* mText;
};
