/*
 * The base factory yields a null persona, so callers must test the result.
 */
#include "model/onboarding/SVPersonaFactory.h"

#include "model/onboarding/SVPersona.h"

std::unique_ptr<SVPersona> SVPersonaFactory::CreatePersona() { return nullptr; }
