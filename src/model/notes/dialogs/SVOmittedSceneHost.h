#pragma once

#include <memory>

class SVOmittedSceneWindow;
class SVPositionSpec;
class SVScriptNoteMgr;

// The one window of a script that shows the text of an omitted scene for editing; the window
// writes the edited scene back through the note manager. Opening another scene closes the open
// window first; only an omitted-scene object (kind 4) opens one, and only while the windows'
// layer has installed the window factory. The host closes its window when it goes, and while a
// window is open the note manager's viewer store commits it before the text is written.
// Main thread only.
class SVOmittedSceneHost {
public:
    explicit SVOmittedSceneHost(std::weak_ptr<SVScriptNoteMgr> noteMgr);
    ~SVOmittedSceneHost();
    SVOmittedSceneHost(const SVOmittedSceneHost&) = delete;
    SVOmittedSceneHost& operator=(const SVOmittedSceneHost&) = delete;

    // Posts "Text Changed" and opens the window for the omitted scene at the position.
    void ShowOmittedScene(const SVPositionSpec& position);
    // The same for a resolved offset; nothing unless an omitted scene stands there.
    void OpenOmittedSceneWindow(int offset);
    // Asks the window to write its scene back and close, and forgets it (deleting it unless it
    // disposes of itself).
    void CloseOmittedSceneWindow();
    // Asks the open window to write its scene back, keeping it open.
    void CommitOmittedSceneWindow();
    SVOmittedSceneWindow* GetOmittedSceneWindow() const { return mWindow.get(); }

private:
    std::weak_ptr<SVScriptNoteMgr> mNoteMgr;
    std::unique_ptr<SVOmittedSceneWindow> mWindow;
};
