/*
 * Renames a character throughout a script. Rename settles the name first, asks before using one
 * the cast already has, gives a new name its highlighting, and only then passes the text change to
 * the renamer. Its outcome tells the caller whether nothing changed, the writer declined, or the
 * rename went ahead.
 */
#include "model/dialogs/SVReplaceCharacterRun.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "core/strings/SVWordReplacement.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/find/SVReplaceCharacterDlg.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

// The first button of an OK / Cancel alert.
constexpr int kGoOnWithRename = 0;

} // namespace

std::vector<std::string> SVReplaceCharacterRun::CastNames(SVScript& script)
{
    SVCastList cast = SVCastListUtils(&script).GetScriptCastList();
    SVCastListUtils::SortAlphabetically(cast);
    std::vector<std::string> names;
    for (const SVCastMember& member : cast)
        names.push_back(member.GetName());
    return names;
}

std::string SVReplaceCharacterRun::TrimName(const std::string& typed)
{
    std::string name = typed;
    sv::Trim(name, sv::kTrimSet);
    return name;
}

SVReplaceCharacterRun::Outcome SVReplaceCharacterRun::Rename(SVReplaceCharacterDlg& renamer, const std::string& oldName,
                                                             const std::string& typedName)
{
    const std::string newName = TrimName(typedName);
    // A change of capitals alone, such as "Anna" to "ANNA", counts as unchanged.
    if (newName.empty() || oldName.empty() || sv::EqualsIgnoreCase(oldName, newName))
        return Outcome::kUnchanged;
    const SVCastList cast = SVCastListUtils(&mScript).GetScriptCastList();
    const bool exists = cast.Contains(newName);
    if (exists) {
        // Declining returns before anything in the script has been touched.
        if (ShowAlert(kNameExistsMessage, std::string(), 1) != kGoOnWithRename)
            return Outcome::kKeptOpen;
    } else {
        AddHighlightingTwins(oldName, newName);
    }
    const auto member = std::find_if(cast.begin(), cast.end(), [&oldName](const SVCastMember& candidate) {
        return sv::EqualsIgnoreCase(candidate.GetName(), oldName);
    });
    // The match ignored case, so the renamer gets the name as the cast spells it, not as the
    // caller did.
    if (member != cast.end())
        renamer.ReplaceCharacter(member->GetName(), newName, exists, mScript.GetText());
    return Outcome::kRenamed;
}

void SVReplaceCharacterRun::AddHighlightingTwins(const std::string& oldName, const std::string& newName)
{
    SVSPText* text = mScript.GetText();
    if (!text || oldName.empty())
        return;
    // Every speaking character has its entry first; the entries of everyone else stay in the list.
    (void)mScript.GetCharacterHighlights();
    // The entries are gathered in this local list and reach the script only through
    // SetCharacterHighlights below.
    SVCharacterHighlightList highlights = text->GetCharacterHighlightList();
    std::string upperNew = newName;
    sv::ToUpper(upperNew);
    bool added = false;
    // The count is fixed before the loop so that appended twins are not visited. Renaming "ANN" to
    // "ANNA" makes twins that contain the old name again, and a growing count would never let the
    // loop end.
    const int count = highlights.GetCount();
    for (int index = 0; index < count; ++index) {
        const CharacterHighlightInfo entry = highlights.At(index);
        // The test is for containment, so an entry that holds the old name among other text gets a
        // twin too. The old entry stays as it is.
        if (entry.name.find(oldName) == std::string::npos)
            continue;
        std::string twin = entry.name;
        sv::ReplaceWordIgnoringCase(twin, oldName, upperNew, false, true, false);
        highlights.Append(twin, entry.visible, entry.colour);
        added = true;
    }
    if (added)
        mScript.SetCharacterHighlights(highlights);
}
