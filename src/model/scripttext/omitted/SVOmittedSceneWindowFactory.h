#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVEmbeddedOmittedScene;
class SVScriptNoteMgr;

// The viewer window of an omitted scene: shows the scene's text for editing beside a point of the
// script's view. Writing back sets the scene object's text and stores the window's frame in the
// object's rectangle, then hands the object to the note manager (when it still lives) to put
// into the script text.
class SVOmittedSceneWindow {
public:
    virtual ~SVOmittedSceneWindow() = default;

    // Shows the scene next to the rectangle (view co-ordinates); the window owns the scene object
    // and keeps the manager weakly.
    virtual void Open(std::weak_ptr<SVScriptNoteMgr> manager, std::unique_ptr<SVEmbeddedOmittedScene> scene,
                      const SVGenericRect<int>& at) = 0;
    // Writes the scene back and stays open.
    virtual void WriteBack() = 0;
    // Writes the scene back and closes; answers whether the window disposes of itself (the caller
    // then only forgets it, else the caller deletes it).
    virtual bool Close() = 0;
};

// Makes the omitted-scene viewer windows; the windows' layer installs it. None installed: no
// viewer opens.
class SVOmittedSceneWindowFactory : public SVAbstractSingleton<SVOmittedSceneWindowFactory> {
public:
    virtual std::unique_ptr<SVOmittedSceneWindow> CreateOmittedSceneWindow() = 0;
};
