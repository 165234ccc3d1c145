#pragma once

#include "core/geometry/SVGenericRange.h"

#include <functional>
#include <memory>

class SVSubject;

// Moves one display pane to a place of its script: a scene, a paragraph, a script note or a text
// range, whatever kind of pane it is. The scene panes install the maker, which knows the text and
// the scene panes; without one no navigator is made.
class SVPaneNavigator {
public:
    using Maker = std::function<std::unique_ptr<SVPaneNavigator>(SVSubject* pane)>;

    SVPaneNavigator() = default;
    SVPaneNavigator(const SVPaneNavigator&) = delete;
    SVPaneNavigator& operator=(const SVPaneNavigator&) = delete;
    virtual ~SVPaneNavigator() = default;

    // Shows the scene of the index (counted from 0) in the pane.
    virtual void NavigateToScene(int sceneIndex) = 0;
    // Shows the paragraph of the index (counted from 0 at the start of the text).
    virtual void NavigateToParagraph(int paragraphIndex) = 0;
    // Shows the script note of the id; with reveal, its paragraph is brought into view first.
    virtual void NavigateToScriptNote(int noteID, bool reveal) = 0;
    // Shows and selects the text range.
    virtual void NavigateToRange(const SVGenericRange<int>& range) = 0;

    // A navigator for the pane from the installed maker; null without one, for a null pane or for
    // a pane it serves not.
    static std::unique_ptr<SVPaneNavigator> Create(SVSubject* pane);
    // Installs the maker (an empty one uninstalls); answers the one installed before.
    static Maker SetMaker(Maker maker);
};
