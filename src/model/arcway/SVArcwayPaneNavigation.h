#pragma once

#include <functional>

class SVDisplayPane;
class SVPaneNavigator;

// How the Arcway takes the script view somewhere: through the navigator of a pane of the script
// window. The window layer installs the finder of the window's panes (the script window's split
// view lies above this folder); without one, or without a split view, nothing navigates.
class SVArcwayPaneNavigation {
public:
    // The two panes to try, in order: the active pane and the pane of the split view's inactive
    // panel while it is split into two, or without an active pane the panes of its first and
    // second panels. found is false without a split view.
    struct Panes {
        bool found = false;
        SVDisplayPane* first = nullptr;
        SVDisplayPane* second = nullptr;
    };
    using Finder = std::function<Panes()>;
    using Request = std::function<void(SVPaneNavigator&)>;

    // Installs the finder (an empty one uninstalls); answers the one installed before.
    static Finder SetFinder(Finder finder);
    // The first pane whose display mode is at most 2 (the second when the first's is not) takes
    // the request through its navigator, when one is made for it, and the focus.
    static void Navigate(const Request& request);
    // The pane Navigate would use; null for none.
    static SVDisplayPane* ChoosePane();
};
