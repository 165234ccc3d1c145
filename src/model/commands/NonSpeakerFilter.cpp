/*
 * Checks a confirmed name by building the text the edit would produce and asking RefusalFor about
 * it; unconfirmed edits go to the base filter.
 */
#include "model/commands/NonSpeakerFilter.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"

#include <algorithm>

bool NonSpeakerFilter::Validate(const std::string& current, std::int32_t start, std::int32_t end,
                                const std::string& replacement, bool final) const
{
    if (!final)
        return Filter::Validate(current, start, end, replacement, final);
    // The entry as it stands with the replacement made.
    std::string text = current;
    // Both ends are clamped, so negative, reversed or too large positions cannot make replace
    // throw: "Bob" with start 1, end 9 and "en" gives "Ben".
    const std::size_t from = std::min(static_cast<std::size_t>(std::max(start, 0)), text.size());
    const std::size_t to = std::min(std::max(static_cast<std::size_t>(std::max(end, 0)), from), text.size());
    text.replace(from, to - from, replacement);
    const std::string refusal = RefusalFor(text);
    if (refusal.empty())
        return true;
    ShowAlert(refusal, std::string(), kAlertOK);
    return false;
}

std::string NonSpeakerFilter::RefusalFor(const std::string& text) const
{
    std::string name = text;
    sv::Trim(name, sv::kTrimSet);
    if (name.empty())
        return kBlankNameMessage;
    // An invalid scene skips the cast list lookup, leaving only the blank check.
    if (mScene->IsValid() && SVCastListUtils(mScript).IsCharacterInScene(name, *mScene)) {
        // Upper case serves the message only; the lookup has already used the trimmed name.
        sv::ToUpper(name);
        return name + kAlreadyInSceneSuffix;
    }
    return std::string();
}
