#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// The spell-check engine as the string layer asks it about words. The spelling layer installs
// the real engine in the singleton (SetCreator); until then there is none.
class SVSpellCheckEngineImp : public SVAbstractSingleton<SVSpellCheckEngineImp> {
public:
    // True when the word is spelled correctly; an empty word counts as correct.
    virtual bool CheckWord(const std::string& word, int options) = 0;
};

// The process-wide engine, made on first use; null while no engine is installed.
SVSpellCheckEngineImp* GetSpellCheckEngine();
