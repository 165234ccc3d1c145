#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVSPText;
class SVTextKeyEvent;

// The process-wide Cuewise manager as the script text's typing sees it: a look at each key
// before it is typed and after, the element changes, and the three switches of completion
// while typing. The Cuewise subsystem installs the manager; until then there is none, nothing
// answers and Cuewise is off.
class SVCuewiseMgr : public SVAbstractSingleton<SVCuewiseMgr> {
public:
    // True when the manager consumed the key (it is then not typed).
    virtual bool HandleKeyDown(SVTextKeyEvent& event) = 0;
    virtual void HandleCharTyped(SVTextKeyEvent& event) = 0;
    // The element of the text's current paragraph changed.
    virtual void ElementChanged(SVSPText& text) = 0;
    virtual bool IsSceneHeadingOn() const = 0;
    virtual bool IsTransitionOn() const = 0;
    virtual bool IsCharacterOn() const = 0;
};
