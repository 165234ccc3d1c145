#pragma once

#include <memory>
#include <utility>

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
// core's services ask it: the script it shows, and what the navigator's panels chose for it (the
// tag views' rows, the note panel's two state objects, the scene the scene panels show), kept by
// the text and scene panes; the neutral values and nothing kept in the others.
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

    // The note panel's two state objects for the pane; both null until it saves them.
    using NoteState = std::pair<std::shared_ptr<void>, std::shared_ptr<void>>;
    virtual NoteState GetNoteState() const { return {}; }
    virtual void SetNoteState(const NoteState& /*state*/) {}
    // The scene the scene-properties and cast-list panels show for the pane (-1: they follow the
    // selection) and a second value those panels leave alone; {-1, 0} until they choose.
    using NavigatorSceneIndex = std::pair<int, int>;
    virtual NavigatorSceneIndex GetNavigatorSceneIndex() const { return {-1, 0}; }
    virtual void SetNavigatorSceneIndex(const NavigatorSceneIndex& /*index*/) {}

    // Posts "selected scene changed" with the pane as sender (nothing when the pane is no subject).
    void PostSelectedSceneChanged();
};
