/*
 * Gives finders empty defaults for their optional operations and a shared, null-tolerant way from
 * a display to its script text.
 */
#include "model/find/SVFinder.h"

#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

void SVFinder::GoTo(const std::string&, SVTextDisplay*) {}

void SVFinder::Reset() {}

SVSPText* SVFinder::ScriptTextOf(SVTextDisplay* display)
{
    return display ? dynamic_cast<SVSPText*>(display->GetText()) : nullptr;
}
