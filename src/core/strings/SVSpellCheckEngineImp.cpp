/*
 * Accepts any word without storing it; the default LearnWord ends here too.
 */
#include "core/strings/SVSpellCheckEngineImp.h"

bool SVSpellCheckEngineImp::IgnoreWord(const std::string&, Tag) { return true; }
