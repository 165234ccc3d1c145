/*
 * Flips a script text's structure-lines switch and keeps the menu title in step with it. Both
 * entry points cast the command's text first, and a failed cast counts as having no script text.
 */
#include "model/textcommands/SVStructureLinesMenuCommand.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "model/scripttext/SVSPText.h"

namespace {

SVSPText* ScriptTextOf(SVGalleyText* text)
{
    return dynamic_cast<SVSPText*>(text);
}

} // namespace

bool SVStructureLinesMenuCommand::Execute()
{
    SVSPText* text = ScriptTextOf(GetText());
    if (!text)
        return true;
    text->SetShowStructureLines(!text->GetShowStructureLines());
    text->InvalidateDisplay();
    // The switch is already flipped and the redraw asked for by now; without a display manager
    // only the modified mark is left out.
    if (const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance()) {
        if (SVDocument* document = displays->GetFrontDocument())
            document->SetModified(true);
    }
    return true;
}

bool SVStructureLinesMenuCommand::Update(SVCommandUIObject& uiObject)
{
    SVSPText* text = ScriptTextOf(GetText());
    uiObject.SetEnabled(text != nullptr);
    if (text)
        uiObject.SetTitle(text->GetShowStructureLines() ? kHideTitle : kShowTitle);
    return true;
}
