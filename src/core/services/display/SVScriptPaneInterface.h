#pragma once

class SVScriptInterface;

// A pane that can sit in a script window (text pane, Plotwall pane, scene pane), as far as the
// core's services ask it: the script it shows.
class SVScriptPaneInterface {
public:
    SVScriptPaneInterface() = default;
    SVScriptPaneInterface(const SVScriptPaneInterface&) = default;
    SVScriptPaneInterface& operator=(const SVScriptPaneInterface&) = default;
    virtual ~SVScriptPaneInterface() = default;

    // Null when the pane shows no script.
    virtual SVScriptInterface* GetScript() = 0;
};
