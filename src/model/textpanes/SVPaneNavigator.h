#pragma once

#include <functional>
#include <memory>

class SVTextDisplay;

// Moves a text pane to a scene of its script. The scene navigation installs the maker; without
// one no navigator is made.
class SVPaneNavigator {
public:
    using Maker = std::function<std::unique_ptr<SVPaneNavigator>(SVTextDisplay& pane)>;

    SVPaneNavigator() = default;
    SVPaneNavigator(const SVPaneNavigator&) = delete;
    SVPaneNavigator& operator=(const SVPaneNavigator&) = delete;
    virtual ~SVPaneNavigator() = default;

    // Shows the scene of the index (counted from 0) in the pane.
    virtual void GoToScene(int sceneIndex) = 0;

    // A navigator for the pane from the installed maker; null without one (or when it makes none).
    static std::unique_ptr<SVPaneNavigator> Create(SVTextDisplay& pane);
    // Installs the maker (an empty one uninstalls); answers the one installed before.
    static Maker SetMaker(Maker maker);
};
