#pragma once

#include "model/textpanes/SVPaneNavigator.h"

class SVSPText;
class SVTextDisplay;

// Moves a text pane that shows a script text: to a scene's start, to a paragraph, to a script
// note's anchor, to a range (showing hidden text first when the range holds a paragraph that can
// hide). Panes of other texts are left alone.
class SVScriptTextPaneNavigator : public SVPaneNavigator {
public:
    explicit SVScriptTextPaneNavigator(SVSubject* pane) : mPane(pane) {}

    // A scene past the last one goes to the start of the text.
    void NavigateToScene(int sceneIndex) override;
    // -1 selects a caret at 0; a paragraph past the last one the unresolved range.
    void NavigateToParagraph(int paragraphIndex) override;
    void NavigateToScriptNote(int noteID, bool reveal) override;
    void NavigateToRange(const SVGenericRange<int>& range) override;

private:
    SVTextDisplay* GetDisplay() const;
    SVSPText* GetScriptText() const;

    SVSubject* mPane;
};
