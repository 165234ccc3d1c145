#pragma once

class SVScriptInterface;

// What the tag views of a script pane have chosen: the category row (0 "All", n the n-th
// category counting from 1), the scene-tags row and the script-tags row (-1 none for both).
struct SVNavTagCtlrSettings {
    int categoryRow = 0;
    int sceneTagRow = -1;
    int scriptTagRow = -1;

    // The category row at least 0 and both other rows at least -1.
    bool IsValid() const { return categoryRow >= 0 && sceneTagRow >= -1 && scriptTagRow >= -1; }
    bool operator==(const SVNavTagCtlrSettings&) const = default;
};

// A pane that can sit in a script window (text pane, Plotwall pane, scene pane), as far as the
// core's services ask it: the script it shows, and what the tag views chose for it (kept by the
// text panes; the neutral values and nothing kept in the others).
class SVScriptPaneInterface {
public:
    SVScriptPaneInterface() = default;
    SVScriptPaneInterface(const SVScriptPaneInterface&) = default;
    SVScriptPaneInterface& operator=(const SVScriptPaneInterface&) = default;
    virtual ~SVScriptPaneInterface() = default;

    // Null when the pane shows no script.
    virtual SVScriptInterface* GetScript() = 0;

    // {0, -1, -1} and -1 (no scene chosen) in a pane that keeps nothing.
    virtual SVNavTagCtlrSettings GetTagsPaneSettings() const { return {}; }
    virtual void SetTagsPaneSettings(const SVNavTagCtlrSettings& /*settings*/) {}
    virtual int GetTagsSceneIndex() const { return -1; }
    virtual void SetTagsSceneIndex(int /*index*/) {}
};
