/*
 * Decides whether the old-format notice appears and remembers the writer's choice in a boolean
 * preference. The preference key is built in one place, so showing and suppressing act on the same
 * entry.
 */
#include "model/app/SVImportFormatPromptFactory.h"

#include "core/resources/SVStringResource.h"
#include "core/services/prefs/SVPreferences.h"

namespace {

std::string ShowImportKey() {
    return SVImportFormatPromptFactory::kShowImportToPrefix + SVImportFormatPromptFactory::GetImportPromptKind();
}

} // namespace

std::string SVImportSvrFormatPrompt::MakeMessage(const std::string& documentName) {
    return "The document \"" + documentName +
           "\" is in an older file format (.svr). Saving will create a file in the new format (.svx). The "
           "original file will not be deleted.\r\r";
}

std::unique_ptr<SVImportSvrFormatPrompt> SVImportFormatPromptFactory::CreatePrompt(const std::string&) {
    return std::make_unique<SVImportSvrFormatPrompt>();
}

std::string SVImportFormatPromptFactory::GetImportPromptKind() {
    static std::string kind;
    // An empty text is not kept for good: the next call looks it up again.
    if (kind.empty())
        kind = GetStringResourceText(SVStringResourceFactory::CreateStringResource(kImportPromptKindString));
    return kind;
}

void SVImportFormatPromptFactory::ShowImportPromptIfWanted(SVImportSvrFormatPrompt& prompt,
                                                           const std::string& displayName) {
    SVPreferences preferences;
    const std::string key = ShowImportKey();
    bool wanted = true;
    // A missing preference counts as wanted, so the notice appears the first time.
    if (!preferences.GetBool(key, wanted))
        wanted = true;
    if (!wanted)
        return;
    // Only the last extension goes: "Draft.v2.svr" becomes "Draft.v2".
    const std::size_t dot = displayName.rfind('.');
    prompt.SetDocumentName(dot == std::string::npos ? displayName : displayName.substr(0, dot));
    prompt.Show();
    // Must follow Show, since the check box has its final state only then. The silent prompt
    // answers true, which stores false here.
    preferences.SetBool(key, !prompt.IsSuppressChecked());
}

void SVImportFormatPromptFactory::SuppressImportPrompt() { SVPreferences().SetBool(ShowImportKey(), false); }
