/*
 * Hands the request to the installed picker along with the display manager's front script, and
 * answers an empty name when either of them is absent.
 */
#include "model/dialogs/SVCharacterPickerDlgFactory.h"

#include "core/services/display/SVDisplayMgr.h"

std::string SVCharacterPickerDlgFactory::PickCharacter(const std::string& title)
{
    SVCharacterPickerDlgFactory* factory = GetInstance().get();
    SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
    SVScript* script = display ? display->GetFrontScript() : nullptr;
    if (!factory || !script)
        return {};
    return factory->RunPicker(*script, title);
}
