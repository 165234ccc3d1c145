/*
 * Checks trait names when a dialog is confirmed. Both filters trim the text and ask RefusalFor for
 * a message; an empty message accepts, any other is shown as an alert and refuses. The rename
 * filter also hands the accepted name back through its context.
 */
#include "model/tables/delegates/SVCharacterTraitFilters.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "model/cast/SVCharacterTraits.h"

bool NewTraitFilter::Validate(const std::string&, std::int32_t, std::int32_t, const std::string& replacement,
                              bool final) const
{
    // The dialog hands the whole text when the writer confirms it.
    return !final || Validate(replacement);
}

bool NewTraitFilter::Validate(const std::string& text) const
{
    const std::string message = RefusalFor(SVCharacterTraits::Trimmed(text), kBlank, nullptr);
    if (message.empty())
        return true;
    Refuse(message);
    return false;
}

std::string NewTraitFilter::RefusalFor(const std::string& trimmed, const std::string& blank,
                                       const std::string* oldName) const
{
    // Blank is tested first, so the store is not asked about an empty name.
    if (trimmed.empty())
        return blank;
    if (!mTraits.HasTrait(trimmed))
        return {};
    const std::string stored = mTraits.GetTraitName(trimmed);
    // This lets a rename change just the case: with old name "Age", typing "AGE" finds the stored
    // "Age" and passes.
    if (oldName && stored == *oldName)
        return {};
    if (stored == trimmed)
        return kExists;
    // Typing "age" while "Age" is stored gives: Trait already exists as 'Age'.
    return kExistsAs + stored + "'";
}

void NewTraitFilter::Refuse(const std::string& message)
{
    ShowAlert(message, std::string(), kAlertOK, kInformationalDialogType);
}

bool RenameTraitFilter::Validate(const std::string& text) const
{
    const std::string trimmed = SVCharacterTraits::Trimmed(text);
    const std::string message = RefusalFor(trimmed, kBlank, &mContext.oldName);
    if (!message.empty()) {
        Refuse(message);
        return false;
    }
    // Written on acceptance alone, so a refused text leaves the context's newName as it was.
    mContext.newName = trimmed;
    return true;
}
