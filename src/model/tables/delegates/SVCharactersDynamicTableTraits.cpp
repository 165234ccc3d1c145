/*
 * Lets the user add, rename and delete the character traits behind the table's custom columns, and
 * rename a character throughout a script. The trait methods get their traits from
 * GetCurrentTraits. A rename or deletion changes the traits first, then drops the cached rows,
 * then saves the column change, so a refused change leaves the table as it was. The character
 * rename works on the script it is given instead, and asks for confirmation before it touches the
 * text.
 */
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/find/SVReplaceCharacterDlg.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVCharactersTableSupport.h"
#include "model/tables/delegates/SVCharacterTraitFilters.h"

#include <algorithm>

namespace sv::tables::characters {

// Shortens names in the prompts alone; the trait calls get the full name.
constexpr int kShownNameLength = 30;
constexpr char kNameExists[] =
    "A character with that name already exists in your script. Continuing with the rename may result in loss of "
    "data.";



std::string Shown(const std::string& name) { return sv::TruncateWithEllipsis(name, kShownNameLength, true); }

} // namespace sv::tables::characters

namespace ct = sv::tables::characters;

// Null without a front script. With forChange set, a read-only script gives null too, so a caller
// that edits passes true and covers both cases with one null check.
SVCharacterTraits* SVCharactersDynamicTableDelegate::GetCurrentTraits(bool forChange)
{
    SVScript* script = ct::FrontScript();
    if (!script || (forChange && ct::RefusesEdits(script)))
        return nullptr;
    return script->GetCharacterTraits();
}

// Cancelling and entering nothing both answer an empty string. The trim comes after that test, so
// the caller still has to check the result for empty.
std::string SVCharactersDynamicTableDelegate::RunNewTraitDialog(SVCharacterTraits& traits)
{
    const NewTraitFilter filter(traits);
    const InputDialogResult result = ShowInputDialog("Trait Name:", "Add New Trait", std::string(), "Add", filter);
    if (result.IsCancelled() || result.GetText().empty())
        return {};
    return SVCharacterTraits::Trimmed(result.GetText());
}

bool SVCharactersDynamicTableDelegate::RenameTraitWithDialog(SVDynamicTable& table, const std::string& id)
{
    SVCharacterTraits* traits = GetCurrentTraits(true);
    if (id.empty() || !traits)
        return false;
    RenameTraitFilter::Context context;
    context.traits = traits;
    context.oldName = GetColumnTitle(id);
    const RenameTraitFilter filter(*traits, context);
    const std::string prompt = "Rename Trait \n \"" + ct::Shown(context.oldName) + "\" \n to: ";
    const InputDialogResult result = ShowInputDialog(prompt, "Rename Trait", context.oldName, "Rename", filter);
    if (result.IsCancelled() || result.GetText().empty())
        return false;
    const std::string newName = SVCharacterTraits::Trimmed(result.GetText());
    // Tested for empty again because the trim may leave nothing of the typed text. A rename the
    // traits refuse ends here, with the cache and the column untouched.
    if (newName.empty() || !traits->RenameTrait(context.oldName, newName))
        return false;
    // Rows built before the rename carry the old trait column.
    InvalidateCache();
    table.RenameColumnAndSave(id, TraitColumnId(newName));
    return true;
}

// True once the trait is deleted and its column removed. The document is not marked as modified
// here; RemoveCustomColumn does that when it gets true.
bool SVCharactersDynamicTableDelegate::ConfirmAndDeleteTrait(SVDynamicTable& table, const std::string& id)
{
    SVCharacterTraits* traits = GetCurrentTraits(true);
    if (id.empty() || !traits)
        return false;
    const std::string name = GetColumnTitle(id);
    const std::string question = "Are you sure you want to delete the trait \n   \"" + ct::Shown(name) + "\"?";
    // The order of the two tests matters: DeleteTrait runs after the user has confirmed, and a
    // cancelled alert skips it.
    if (ShowAlert(question, std::string(), kAlertOKCancel, kCriticalDialogType, nullptr, "Delete", "Cancel") !=
            kAlertResultOK ||
        !traits->DeleteTrait(name))
        return false;
    InvalidateCache();
    table.RemoveColumnAndSave(id);
    return true;
}

// Adds a trait under the first name the traits accept and returns that name; empty when there are
// no traits to change.
std::string SVCharactersDynamicTableDelegate::AddCustomColumn(SVDynamicTable& table, const SVTableTypes::ColumnGroup&,
                                                              const std::string&)
{
    SVCharacterTraits* traits = table.GetScript() ? GetCurrentTraits(true) : nullptr;
    if (!traits)
        return {};
    // Every taken counter is skipped; one more try than there are traits always finds a name.
    const std::size_t tries = traits->GetTraits().size() + 1;
    // Counter 0 stands for the bare base name, later ones append their number. With two traits,
    // tries is 3, so the base name is tried first and then the base with 1, 2 and 3.
    for (std::size_t counter = 0; counter <= tries; ++counter) {
        const std::string name =
            counter == 0 ? std::string(kNewTraitBase)
                         : std::string(kNewTraitBase) + " " + sv::FormatInt(static_cast<int>(counter));
        if (traits->AddTrait(name)) {
            table.GetScript()->PostDocModified();
            return name;
        }
    }
    return {};
}

void SVCharactersDynamicTableDelegate::RenameCustomColumn(SVDynamicTable& table, const std::string& oldId,
                                                          const std::string& newId)
{
    // The table's script is tested as well because PostDocModified is called on it at the end.
    SVCharacterTraits* traits = table.GetScript() ? GetCurrentTraits(true) : nullptr;
    if (!traits || newId.empty())
        return;
    // The traits work with titles and the table with column ids, so both ids are turned into
    // titles for the rename and TraitColumnId makes the new id from the new title.
    const std::string newName = GetColumnTitle(newId);
    if (newName.empty() || !traits->RenameTrait(GetColumnTitle(oldId), newName))
        return;
    InvalidateCache();
    table.RenameColumnAndSave(oldId, TraitColumnId(newName));
    table.GetScript()->PostDocModified();
}

void SVCharactersDynamicTableDelegate::RemoveCustomColumn(SVDynamicTable& table, const SVTableTypes::Column& column)
{
    // The script test stands first so that a table without a script opens no dialog.
    if (table.GetScript() && ConfirmAndDeleteTrait(table, column.mName))
        table.GetScript()->PostDocModified();
}

bool SVCharactersDynamicTableDelegate::RenameCharacter(SVScript& script, const std::string& oldName,
                                                       const std::string& typedName)
{
    std::string newName = typedName;
    sv::Trim(newName, sv::kTrimSet);
    // Names that differ in case alone count as equal, so changing "Anna" to "ANNA" is refused here
    // before any question is asked.
    if (newName.empty() || oldName.empty() || sv::EqualsIgnoreCase(oldName, newName) || ct::RefusesEdits(&script))
        return false;
    const SVCastList cast = SVCastListUtils(&script).GetScriptCastList();
    // Kept for two uses: it decides whether the extra warning is shown, and it is passed on to
    // RenameEverywhere below.
    const bool exists = cast.Contains(newName);
    if (exists && ShowAlert(ct::kNameExists, std::string(), kAlertOKCancel, kInformationalDialogType) != kAlertResultOK)
        return false;
    const std::string informative = "Rename all instances of " + oldName + " with " + newName + "?";
    if (ShowAlert("Rename Character", informative, kAlertOKCancel, kWarningDialogType, nullptr, "Rename", "Cancel",
                  sv::prefs::kRenameCharacterWarning) != kAlertResultOK)
        return false;
    SVSPText* text = script.GetText();
    if (!text)
        return false;
    // The name as the cast lists spell it.
    const auto member = std::find_if(cast.begin(), cast.end(), [&oldName](const SVCastMember& candidate) {
        return sv::EqualsIgnoreCase(candidate.GetName(), oldName);
    });
    // With "ANNA" in the cast and "anna" passed in, the rename works on "ANNA". A name the cast
    // does not hold is used as the caller spelled it.
    const std::string spelled = member != cast.end() ? member->GetName() : oldName;
    // SVReplaceCharacterDlg::ReplaceCharacter in two steps, so that a rename the script refuses
    // answers false. The rename empties the document's undo stacks.
    SVReplaceCharacterDlg renamer(&script);
    if (!renamer.RenameEverywhere(spelled, newName, exists, text))
        return false;
    // Runs after the text was renamed, and with the same spelling, so a refused rename leaves this
    // step out.
    script.RenameCharacter(spelled, newName);
    return true;
}
