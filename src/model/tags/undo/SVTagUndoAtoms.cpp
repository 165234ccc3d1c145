#include "model/tags/undo/SVTagUndoAtoms.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagNotifications.h"

#include <vector>

namespace {

constexpr int kCategoryReordered = 1079;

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
    return *mScript->GetTagManager();
}

void SVTagUndoAtom::Post(const char* name) const
{
    SVTextInterface* sender = mScript->GetText();
    SVNotificationCenter::GetInstance().PostNotification(name, sender);
}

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
    default:
        return nullptr;
    }
}

// ---- categories ----

void SVTagCategoryUndoAtom::Record(const void* data)
{
    mCategory = *static_cast<const SVTagCategory*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVTagCategoryUndoAtom::Perform()
{
    auto reverse = std::make_unique<SVTagCategoryUndoAtom>(GetScript(), GetCode(), !mWasRemoved);
    reverse->mCategory = mCategory;
    if (mWasRemoved) {
        GetManager().AddTagCategoryWithUniqueName(mCategory);
    } else {
        GetManager().RemoveTagCategory(mCategory.GetIdentifier());
        Post(sv::tags::kTagItemWasDeleted);
    }
    return reverse;
}

void SVTagCategoryEditUndoAtom::Record(const void* data)
{
    mCategory = *static_cast<const SVTagCategory*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVTagCategoryEditUndoAtom::Perform()
{
    SVTagManager& manager = GetManager();
    auto reverse = std::make_unique<SVTagCategoryEditUndoAtom>(GetScript(), GetCode());
    const SVTagCategory* current = manager.FindTagCategory(mCategory.GetIdentifier());
    reverse->mCategory = current ? *current : mCategory;
    if (manager.UpdateTagCategory(mCategory.GetIdentifier(), mCategory.GetName(), StyleOf(mCategory),
                                  mCategory.GetSortNumber()))
        Post(sv::tags::kTagItemWasEdited);
    return reverse;
}

// ---- definitions ----

void SVTagDefinitionUndoAtom::Record(const void* data)
{
    mDefinition = *static_cast<const SVTagDefinition*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVTagDefinitionUndoAtom::Perform()
{
    auto reverse = std::make_unique<SVTagDefinitionUndoAtom>(GetScript(), GetCode(), !mWasRemoved);
    reverse->mDefinition = mDefinition;
    if (mWasRemoved) {
        GetManager().InsertTagDefinition(mDefinition);
    } else {
        GetManager().RemoveTagDefinition(mDefinition.GetIdentifier());
        Post(sv::tags::kTagItemWasDeleted);
    }
    return reverse;
}

void SVTagDefEditUndoAtom::Record(const void* data)
{
    mDefinition = *static_cast<const SVTagDefinition*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVTagDefEditUndoAtom::Perform()
{
    SVTagManager& manager = GetManager();
    auto reverse = std::make_unique<SVTagDefEditUndoAtom>(GetScript(), GetCode());
    const SVTagDefinition* current = manager.FindTagDefinition(mDefinition.GetIdentifier());
    reverse->mDefinition = current ? *current : mDefinition;
    if (manager.UpdateTagDefinition(mDefinition.GetText(), mDefinition.GetIdentifier(), mDefinition.GetCategory(),
                                    mDefinition.GetLinks()))
        Post(sv::tags::kTagItemWasEdited);
    return reverse;
}

// ---- instances and links ----

void SVDefInTagUndoAtom::Record(const void* data)
{
    mRecord = *static_cast<const SVTagInstanceRecord*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVDefInTagUndoAtom::Perform()
{
    auto reverse = std::make_unique<SVDefInTagUndoAtom>(GetScript(), GetCode(), !mWasRemoved);
    reverse->mRecord = mRecord;
    SVTagManager& manager = GetManager();
    if (mWasRemoved) {
        // Put back in its place in the list; the definition itself may come back only later
        // in the undo (a deletion takes the definition out before its places).
        if (manager.GetTagInstances().count(mRecord.tagNumber) == 0)
            manager.AddTagInstance(mRecord.tagNumber);
        manager.AddDefinitionToTagNumber(mRecord.tagNumber, mRecord.definition);
    } else {
        manager.RemoveDefinitionFromTagNumber(mRecord.definition, mRecord.tagNumber);
    }
    return reverse;
}

void SVTagListEntryUndoAtom::Record(const void* data)
{
    mTagNumber = *static_cast<const std::uint16_t*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVTagListEntryUndoAtom::Perform()
{
    auto reverse = std::make_unique<SVTagListEntryUndoAtom>(GetScript(), GetCode(), !mWasRemoved);
    reverse->mTagNumber = mTagNumber;
    if (mWasRemoved)
        GetManager().AddTagInstance(mTagNumber);
    else
        GetManager().RemoveTagInstance(mTagNumber);
    return reverse;
}

void SVTagDefLinkUndoAtom::Record(const void* data)
{
    mLink = *static_cast<const SVTagLinkRecord*>(data);
}

std::unique_ptr<SVTagUndoAtom> SVTagDefLinkUndoAtom::Perform()
{
    auto reverse = std::make_unique<SVTagDefLinkUndoAtom>(GetScript(), GetCode(), !mWasRemoved);
    reverse->mLink = mLink;
    if (mWasRemoved)
        GetManager().AddDefinitionLink(mLink.definition, mLink.linked);
    else
        GetManager().RemoveDefinitionLink(mLink.definition, mLink.linked);
    return reverse;
}

// ---- tag numbers in the text ----

void SVTagnumUndoAtom::Record(const void* data)
{
    mRecord = *static_cast<const SVTagNumberRecord*>(data);
    SVSPText* scriptText = GetScript().GetText();
    // A column text handed out for the change lasts only as long as its dual-dialogue object:
    // the atom keeps where the column lies instead.
    bool left = false;
    if (mRecord.text && scriptText && mRecord.text != scriptText && mRecord.dualDialogue < 0 &&
        SVDualDialogueColumns::Locate(mRecord.text, *scriptText, mRecord.dualDialogue, left)) {
        mRecord.column = left ? 0 : 1;
        mRecord.text = scriptText;
    }
    if (mRecord.dualDialogue >= 0 || !mRecord.text)
        mRecord.text = scriptText;
}

std::unique_ptr<SVTagUndoAtom> SVTagnumUndoAtom::Perform()
{
    auto reverse = std::make_unique<SVTagnumUndoAtom>(GetScript(), GetCode());
    reverse->mRecord = GetManager().ApplyTagNumber(mRecord);
    return reverse;
}
