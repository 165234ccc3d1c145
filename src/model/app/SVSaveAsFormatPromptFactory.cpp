/*
 * Decides by a stored preference for each format whether to prompt before an export, then stores
 * the answer.
 */
#include "model/app/SVSaveAsFormatPromptFactory.h"

#include "core/services/prefs/SVPreferences.h"

std::unique_ptr<SVSaveAsFormatPrompt> SVSaveAsFormatPromptFactory::CreatePrompt(const std::string&) {
    return std::make_unique<SVSaveAsFormatPrompt>();
}

void SVSaveAsFormatPromptFactory::ShowPromptIfWanted(const std::string& formatName) {
    SVPreferences preferences;
    const std::string key = kShowExportToPrefix + formatName;
    bool wanted = true;
    if (!preferences.GetBool(key, wanted))
        wanted = true;
    if (!wanted)
        return;
    SVSaveAsFormatPromptFactory* factory = GetInstance().get();
    const std::unique_ptr<SVSaveAsFormatPrompt> prompt = factory ? factory->CreatePrompt(formatName) : nullptr;
    if (!prompt)
        return;
    prompt->Show();
    // The base prompt reports its box as checked, so false is stored and the next export to that
    // format returns early.
    preferences.SetBool(key, !prompt->IsSuppressChecked());
}
