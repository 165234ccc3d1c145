/*
 * Frees the ruler from display modes when shown and stored differ.
 */
#include "ui/textview/SCRulerToggle.h"

void SCRulerToggle::RulerChanged(bool shown, bool stored)
{
    if (shown != stored)
        ReleaseFromModes(-1);
}
