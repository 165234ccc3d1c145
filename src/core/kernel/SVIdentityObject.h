#pragma once

// Gives an object one identity whichever of its interfaces it is reached through.
class SVIdentityObject {
public:
    virtual ~SVIdentityObject() = default;
    virtual const SVIdentityObject* GetIdentity() const { return this; }
};
