/*
 * Puts recorded tag changes back through the tag manager. Make turns a reported code into an atom,
 * Record fills its state, and Perform applies that state and answers an atom for the opposite
 * step. Added and removed changes share a class and differ in the flag, which Reverse turns each
 * time, so undo and redo can alternate without end. The edit atoms and the tag number atom swap
 * states instead and do not read the flag.
 */
#include "model/tags/undo/SVTagUndoAtoms.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagNotifications.h"


namespace {

// Served by the category edit atom, which writes the sort number back together with the name and
// style.
constexpr int kCategoryReordered = 1079;

// A category without a style yields a description with no attribute marked valid, since the update
// below takes a style in every case.
SVFontDesc StyleOf(const SVTagCategory& category)
{
    if (const SVFontDesc* style = category.GetDisplayStyle())
        return *style;
    SVFontDesc none;
    none.SetAllValid(false);
    return none;
}

} // namespace

// ---- the base ----

SVTagManager& SVTagUndoAtom::GetManager() const
{
    // Dereferenced unchecked: the script must have a tag manager whenever an atom is performed.
    return *mScript->GetTagManager();
}

void SVTagUndoAtom::Post(const char* name) const
{
    SVTextInterface* sender = mScript->GetText();
    SVNotificationCenter::GetInstance().PostNotification(name, sender);
}

// The flag passed for a pair of codes says whether the change took the item out. A reversed atom
// keeps its code but has the flag turned, so the direction must be read from the flag and not from
// GetCode.
std::unique_ptr<SVTagUndoAtom> SVTagUndoAtom::Make(SVScript& script, int code)
{
    switch (code) {
    case sv::tags::kCategoryAdded:
    case sv::tags::kCategoryRemoved:
        return std::make_unique<SVTagCategoryUndoAtom>(script, code, code == sv::tags::kCategoryRemoved);
    case sv::tags::kCategoryChanging:
    case kCategoryReordered:
        return std::make_unique<SVTagCategoryEditUndoAtom>(script, code);
    case sv::tags::kDefinitionAdded:
    case sv::tags::kDefinitionRemoved:
        return std::make_unique<SVTagDefinitionUndoAtom>(script, code, code == sv::tags::kDefinitionRemoved);
    case sv::tags::kDefinitionChanging:
        return std::make_unique<SVTagDefEditUndoAtom>(script, code);
    case sv::tags::kInstanceDefinitionAdded:
    case sv::tags::kInstanceDefinitionRemoved:
        return std::make_unique<SVDefInTagUndoAtom>(script, code, code == sv::tags::kInstanceDefinitionRemoved);
    case sv::tags::kInstanceAdded:
    case sv::tags::kInstanceRemoved:
        return std::make_unique<SVTagListEntryUndoAtom>(script, code, code == sv::tags::kInstanceRemoved);
    case sv::tags::kLinkAdded:
    case sv::tags::kLinkRemoved:
        return std::make_unique<SVTagDefLinkUndoAtom>(script, code, code == sv::tags::kLinkRemoved);
    case sv::tags::kTagNumberWritten:
        return std::make_unique<SVTagnumUndoAtom>(script, code);
    // Callers must expect null and record nothing for such a code.
    default:
        return nullptr;
    }
}

// ---- categories ----

std::unique_ptr<SVTagUndoAtom> SVTagCategoryUndoAtom::Perform()
{
    // For a removed category, Perform adds it and answers an atom with the flag false; performing
    // that one removes the category again and answers one with the flag true.
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVTagCategoryUndoAtom>(mState);
    if (mWasRemoved) {
        GetManager().AddTagCategoryWithUniqueName(mState);
    } else {
        // Removes by identifier, so it finds the category even if it came back under a changed
        // name.
        GetManager().RemoveTagCategory(mState.GetIdentifier());
        Post(sv::tags::kTagItemWasDeleted);
    }
    return reverse;
}

std::unique_ptr<SVTagUndoAtom> SVTagCategoryEditUndoAtom::Perform()
{
    SVTagManager& manager = GetManager();
    const SVTagCategory* current = manager.FindTagCategory(mState.GetIdentifier());
    // The present state must be copied before the update; taken afterwards, it would equal mState
    // and the redo would change nothing. If the category is gone, the atom's own state stands in.
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVTagCategoryEditUndoAtom>(current ? *current : mState);
    // The notification goes out only when the manager reports success, but the reverse atom is
    // answered either way.
    if (manager.UpdateTagCategory(mState.GetIdentifier(), mState.GetName(), StyleOf(mState), mState.GetSortNumber()))
        Post(sv::tags::kTagItemWasEdited);
    return reverse;
}

// ---- definitions ----

std::unique_ptr<SVTagUndoAtom> SVTagDefinitionUndoAtom::Perform()
{
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVTagDefinitionUndoAtom>(mState);
    if (mWasRemoved) {
        GetManager().InsertTagDefinition(mState);
    } else {
        // The reverse atom already holds the whole definition with its links, so a later redo can
        // insert it complete.
        GetManager().RemoveTagDefinition(mState.GetIdentifier());
        Post(sv::tags::kTagItemWasDeleted);
    }
    return reverse;
}

std::unique_ptr<SVTagUndoAtom> SVTagDefEditUndoAtom::Perform()
{
    SVTagManager& manager = GetManager();
    const SVTagDefinition* current = manager.FindTagDefinition(mState.GetIdentifier());
    // Copied ahead of the update for the same reason as in the category edit.
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVTagDefEditUndoAtom>(current ? *current : mState);
    if (manager.UpdateTagDefinition(mState.GetText(), mState.GetIdentifier(), mState.GetCategory(), mState.GetLinks()))
        Post(sv::tags::kTagItemWasEdited);
    return reverse;
}

// ---- instances and links ----

std::unique_ptr<SVTagUndoAtom> SVDefInTagUndoAtom::Perform()
{
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVDefInTagUndoAtom>(mState);
    SVTagManager& manager = GetManager();
    if (mWasRemoved) {
        // Put back in its place in the list; the definition itself may come back only later
        // in the undo (a deletion takes the definition out before its places).
        if (manager.GetTagInstances().count(mState.tagNumber) == 0)
            manager.AddTagInstance(mState.tagNumber);
        // The number comes first here and the definition second; the removal below takes them the
        // other way round.
        manager.AddDefinitionToTagNumber(mState.tagNumber, mState.definition);
    } else {
        manager.RemoveDefinitionFromTagNumber(mState.definition, mState.tagNumber);
    }
    return reverse;
}

std::unique_ptr<SVTagUndoAtom> SVTagListEntryUndoAtom::Perform()
{
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVTagListEntryUndoAtom>(mState);
    // The state is just the tag number, so this brings back the instance itself; its definitions
    // return through their own atoms.
    if (mWasRemoved)
        GetManager().AddTagInstance(mState);
    else
        GetManager().RemoveTagInstance(mState);
    return reverse;
}

std::unique_ptr<SVTagUndoAtom> SVTagDefLinkUndoAtom::Perform()
{
    std::unique_ptr<SVTagUndoAtom> reverse = Reverse<SVTagDefLinkUndoAtom>(mState);
    if (mWasRemoved)
        GetManager().AddDefinitionLink(mState.definition, mState.linked);
    else
        GetManager().RemoveDefinitionLink(mState.definition, mState.linked);
    return reverse;
}

// ---- tag numbers in the text ----

void SVTagnumUndoAtom::Record(const void* data)
{
    // Starts from the record as reported, then replaces a text pointer that may not last until the
    // undo.
    mState = *static_cast<const SVTagNumberRecord*>(data);
    SVSPText* scriptText = GetScript().GetText();
    // A column text handed out for the change lasts only as long as its dual-dialogue object:
    // the atom keeps where the column lies instead.
    bool left = false;
    // Locate runs only for a text other than the script's whose position is not yet known, and it
    // fills in dualDialogue and left. The column is then 0 for left and 1 for right.
    if (mState.text && scriptText && mState.text != scriptText && mState.dualDialogue < 0 &&
        SVDualDialogueColumns::Locate(mState.text, *scriptText, mState.dualDialogue, left))
        mState.column = left ? 0 : 1;
    // With a dual-dialogue position known, the script text replaces the column's pointer, and
    // position and column identify the run. A record without a text gets the script text too.
    if (mState.dualDialogue >= 0 || !mState.text)
        mState.text = scriptText;
}

std::unique_ptr<SVTagUndoAtom> SVTagnumUndoAtom::Perform()
{
    // Unlike in the other atoms, the change comes first: ApplyTagNumber answers the record for the
    // way back. Reverse stores it directly, without passing through Record.
    return Reverse<SVTagnumUndoAtom>(GetManager().ApplyTagNumber(mState));
}
