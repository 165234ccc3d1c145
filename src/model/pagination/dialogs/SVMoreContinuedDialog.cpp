/*
 * Edits a copy of a script's settings for its continuation marks and writes the copy back as a
 * whole. The constructor fills the copy, the field texts go out through GetShownText and come back
 * through TakeFieldText, and Apply stores the result and has the script text laid out again.
 * Nothing here changes the script before Apply.
 */
#include "model/pagination/dialogs/SVMoreContinuedDialog.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <vector>

SVMoreContinuedDialog::SVMoreContinuedDialog(SVScript& script) : mScript(script)
{
    if (const SVMoreContinued* settings = script.GetMoreContinued())
        mSettings = *settings;
    // The mapped name replaces the one in the copy, so Apply stores the mapped name even when the
    // writer never touched the font.
    if (const auto& mapping = SVFontMappingMgr::GetInstance())
        mSettings.GetFont().SetName(mapping->GetMappedFontName(mSettings.GetFont().GetName()));
}

SVSPDocument* SVMoreContinuedDialog::FindDocument() const
{
    // The script is matched by address, and the cast passes over documents of other kinds.
    for (SVDocument* document : SVDocument::GetDocuments()) {
        auto* script = dynamic_cast<SVSPDocument*>(document);
        if (script && script->GetScript() == &mScript)
            return script;
    }
    return nullptr;
}

std::string SVMoreContinuedDialog::GetShownText(int index) const
{
    if (index != SVMoreContinued::kDialogueTop)
        return mSettings.GetText(index);
    const SVSPText* text = mScript.GetText();
    // A script without a text counts as having smart quotes off.
    return mSettings.GetDisplayText(index, text && text->UsesSmartQuotes());
}

void SVMoreContinuedDialog::TakeFieldText(int index, const std::string& field)
{
    // The field is compared with what would be shown now. If a straight apostrophe is stored and a
    // typographic one shown, an untouched field equals the shown form and the straight one stays.
    if (field != GetShownText(index))
        mSettings.SetText(index, field);
}

std::string SVMoreContinuedDialog::GetFontDescription() const
{
    const SVFontSpec& font = mSettings.GetFont();
    return font.GetName() + " " + std::to_string(font.GetSize()) + " pt";
}

void SVMoreContinuedDialog::Apply()
{
    // The settings are stored even when the script has no text; there is then nothing to lay out
    // or announce.
    mScript.SetMoreContinued(mSettings);
    SVSPText* text = mScript.GetText();
    if (!text)
        return;
    // The marks' line height follows their font.
    text->ResetMoreContinuedLineHeight();
    text->Relayout(SVDocumentRangeSpec());
    SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kScriptChanged, text);
}
