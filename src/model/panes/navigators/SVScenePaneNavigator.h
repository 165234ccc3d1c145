#pragma once

#include "model/textpanes/SVPaneNavigator.h"

class SVScenePane;

// Moves a scene pane: a scene (or the scene holding a script note) becomes the only selected one
// and is scrolled to the top. Paragraphs and ranges mean nothing to a scene pane.
class SVScenePaneNavigator : public SVPaneNavigator {
public:
    explicit SVScenePaneNavigator(SVSubject* pane) : mPane(pane) {}

    void NavigateToScene(int sceneIndex) override;
    void NavigateToParagraph(int /*paragraphIndex*/) override {}
    void NavigateToScriptNote(int noteID, bool reveal) override;
    void NavigateToRange(const SVGenericRange<int>& /*range*/) override {}

private:
    SVScenePane* GetPane() const;

    SVSubject* mPane;
};
