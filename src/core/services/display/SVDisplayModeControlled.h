#pragma once

#include <string>

// An interface object that display modes change (the toolbar, the ruler, full screen, the
// navigator, the outline editor). When the writer changes it by hand it releases itself from the
// modes, so that leaving them does not undo the writer's choice.
class SVDisplayModeControlled {
public:
    SVDisplayModeControlled() = default;
    SVDisplayModeControlled(const SVDisplayModeControlled&) = default;
    SVDisplayModeControlled& operator=(const SVDisplayModeControlled&) = default;
    virtual ~SVDisplayModeControlled() = default;

    // The key under which modes keep this object's restore action.
    virtual std::string GetKey() const = 0;
    // Withdraws the restore action from the application-wide mode of the id (-1: every one).
    virtual void ReleaseFromModes(int modeID);
    // Withdraws it from the owner's mode of the id (-1: every mode of the owner).
    virtual void ReleaseFromModes(const void* owner, int modeID);
};
