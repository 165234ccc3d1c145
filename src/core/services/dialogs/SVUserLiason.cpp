/*
 * Gives the macro prompt empty defaults, so that a liaison has to implement only Beep.
 */
#include "core/services/dialogs/SVUserLiason.h"

void SVUserLiason::ShowMacroPrompt(const std::string&, const SVGenericRect<int>&) {}

void SVUserLiason::HideMacroPrompt() {}
