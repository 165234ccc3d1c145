#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVPersona;

// Makes the persona of the onboarding flow. The platform installs its factory, whose personas
// show the onboarding window; until then there is no onboarding window and no persona.
class SVPersonaFactory : public SVAbstractSingleton<SVPersonaFactory> {
public:
    // A new persona that the caller owns, or null when the platform has none.
    virtual std::unique_ptr<SVPersona> CreatePersona();
};
