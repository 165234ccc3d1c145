/*
 * Keeps traits, values and characters in separate maps joined by identifiers: a trait name leads
 * to a trait id, a value id to its text and to its trait id, and a character to one value id per
 * trait id. Setting a character's value resolves the trait name, finds or makes the value and
 * stores only its id. A read that merges a file goes in order: BeginRead, then traits, then
 * values, then holders, since each step looks up what the one before stored. The nil identifier
 * stands for "not found" throughout.
 */
#include "model/cast/SVCharacterTraits.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"

#include <algorithm>
#include <utility>

bool SVCharacterTraits::NameLess::operator()(const std::string& a, const std::string& b) const
{
    // The trait map treats two names as the same key when neither sorts before the other, so this
    // comparison also decides which names are duplicates.
    return sv::CompareIgnoreCase(a, b) < 0;
}

const std::vector<std::pair<std::string, std::string>>& SVCharacterTraits::GetBuiltInTraits()
{
    static const std::vector<std::pair<std::string, std::string>> traits = {
        {"Role", "338d378b-5235-40ad-8102-0dbe0b32ff84"},
        {"Gender", "611965b7-ffab-41a1-a154-023ea8caf768"},
        {"Ethnicity", "4b987a9f-24dc-44ae-9bb5-0756485c1c80"},
        {"Orientation", "ecdbbc67-9a69-40dc-8e9f-745a665ab73a"},
        {"Disability", "6b3a0017-69de-4c7a-b6e8-1d0b4d2ad047"},
        {"Age", "a771e8a7-0c6f-401c-ab87-b50f83fc64b4"},
        {"Occupation", "9b51b304-a8c0-4277-a841-342b5f84fc65"},
    };
    return traits;
}

// ---- traits ----

bool SVCharacterTraits::AddTrait(const std::string& name)
{
    if (name.empty() || HasTrait(name))
        return false;
    mTraits.emplace(name, SVUUID::Generate());
    return true;
}

bool SVCharacterTraits::AddTraitWithId(const std::string& name, const SVUUID& id)
{
    // The nil identifier is refused because TraitIdOf answers it for an unknown name; a trait
    // stored under it would look missing.
    if (name.empty() || HasTrait(name) || id.is_nil())
        return false;
    // Two traits under one identifier would share every character's value slot.
    mTraits.emplace(name, IsTraitIdUsed(id) ? SVUUID::Generate() : id);
    return true;
}

void SVCharacterTraits::AddBuiltInTraits(const std::vector<SVCharacterTraitColumn>& columns)
{
    for (const SVCharacterTraitColumn& column : columns) {
        if (column.traitKey.empty())
            continue;
        const auto& builtIn = GetBuiltInTraits();
        // The column's name decides, not its key, and case counts: "Role" gets the fixed
        // identifier, while "role" gets a generated one.
        const auto it = std::find_if(builtIn.begin(), builtIn.end(),
                                     [&](const auto& trait) { return trait.first == column.name; });
        SVUUID id = SVUUID::Nil();
        if (it != builtIn.end())
            SVUUID::FromString(it->second, id);
        if (id.is_nil())
            AddTrait(column.name);
        else
            AddTraitWithId(column.name, id);
    }
}

bool SVCharacterTraits::HasTrait(const std::string& name) const
{
    return mTraits.find(name) != mTraits.end();
}

SVUUID SVCharacterTraits::TraitIdOf(const std::string& name) const
{
    const auto it = mTraits.find(name);
    return it == mTraits.end() ? SVUUID::Nil() : it->second;
}

SVUUID SVCharacterTraits::GetTraitId(const std::string& name, bool create)
{
    const SVUUID id = TraitIdOf(name);
    // An empty name never makes a trait, even with create set.
    if (!id.is_nil() || !create || name.empty())
        return id;
    const SVUUID made = SVUUID::Generate();
    mTraits.emplace(name, made);
    return made;
}

std::string SVCharacterTraits::GetTraitName(const std::string& name) const
{
    const auto it = mTraits.find(name);
    return it == mTraits.end() ? std::string() : it->first;
}

bool SVCharacterTraits::RenameTrait(const std::string& oldName, const std::string& newName)
{
    const SVUUID id = TraitIdOf(oldName);
    if (id.is_nil() || newName.empty())
        return false;
    const auto clash = mTraits.find(newName);
    // Look-up ignores case, so renaming Role to ROLE finds the trait itself; a stored spelling
    // equal to the old name tells that apart from a real clash.
    if (clash != mTraits.end() && clash->first != oldName)
        return false;
    // The old key has to go first: emplace keeps an existing key that differs only in case, so
    // Role would otherwise never become ROLE.
    mTraits.erase(oldName);
    mTraits.emplace(newName, id);
    return true;
}

bool SVCharacterTraits::DeleteTrait(const std::string& name)
{
    const SVUUID id = TraitIdOf(name);
    if (id.is_nil())
        return false;
    // The identifier was copied out above because holders and values refer to the trait by it
    // alone; the name entry goes last.
    for (auto it = mHolders.begin(); it != mHolders.end();) {
        it->second.erase(id);
        it = it->second.empty() ? mHolders.erase(it) : std::next(it);
    }
    // Without this link, a text left in mValueTexts is no longer reached by FindValueId or
    // GetTraitValueMap.
    for (auto it = mValueTraits.begin(); it != mValueTraits.end();)
        it = it->second == id ? mValueTraits.erase(it) : std::next(it);
    mTraits.erase(name);
    return true;
}

bool SVCharacterTraits::IsTraitIdUsed(const SVUUID& id) const
{
    return std::any_of(mTraits.begin(), mTraits.end(), [&](const auto& trait) { return trait.second == id; });
}

// ---- values ----

bool SVCharacterTraits::AddValue(const std::string& text, const std::string& traitName, SVUUID* id)
{
    // The out parameter is left untouched on this path, so a caller must look at the result before
    // using it.
    if (text.empty() || traitName.empty() || ValueExists(traitName, text))
        return false;
    const SVUUID traitId = GetTraitId(traitName, true);
    const SVUUID valueId = SVUUID::Generate();
    // Text and trait link are stored under the same id; the look-ups need both and skip a value
    // that lacks one.
    mValueTexts[valueId] = text;
    mValueTraits[valueId] = traitId;
    if (id)
        *id = valueId;
    return true;
}

SVUUID SVCharacterTraits::FindValueId(const std::string& traitName, const std::string& text) const
{
    if (traitName.empty() || text.empty())
        return SVUUID::Nil();
    const SVUUID traitId = TraitIdOf(traitName);
    if (traitId.is_nil())
        return SVUUID::Nil();
    // The map is keyed by value id, not by trait, so the search goes through the values of all
    // traits and stops at the first match.
    for (const auto& [valueId, owner] : mValueTraits) {
        if (owner != traitId)
            continue;
        const auto textIt = mValueTexts.find(valueId);
        if (textIt != mValueTexts.end() && sv::EqualsIgnoreCase(textIt->second, text))
            return valueId;
    }
    return SVUUID::Nil();
}

bool SVCharacterTraits::ValueExists(const std::string& traitName, const std::string& text) const
{
    return !FindValueId(traitName, text).is_nil();
}

std::map<SVUUID, std::string> SVCharacterTraits::GetTraitValueMap(const std::string& traitName) const
{
    std::map<SVUUID, std::string> values;
    const SVUUID traitId = TraitIdOf(traitName);
    if (traitId.is_nil())
        return values;
    for (const auto& [valueId, owner] : mValueTraits) {
        const auto textIt = mValueTexts.find(valueId);
        if (owner == traitId && textIt != mValueTexts.end())
            values.emplace(valueId, textIt->second);
    }
    return values;
}

std::vector<std::string> SVCharacterTraits::GetTraitValues(const std::string& traitName) const
{
    std::set<std::string> texts;
    // Trimming happens before the set removes duplicates, so " Old" and "Old" give one entry,
    // while "old" and "Old" remain two.
    for (const auto& [valueId, text] : GetTraitValueMap(traitName))
        texts.insert(Trimmed(text));
    return {texts.begin(), texts.end()};
}

// ---- characters ----

bool SVCharacterTraits::SetCharacterValue(const std::string& text, const std::string& traitName,
                                          const std::string& character)
{
    const SVUUID traitId = TraitIdOf(traitName);
    if (traitName.empty() || traitId.is_nil())
        return false;
    // Only the character's link is removed; the value stays in the trait's vocabulary for others.
    // True is answered even when the character had no value.
    if (text.empty()) {
        const auto holder = mHolders.find(character);
        if (holder != mHolders.end())
            holder->second.erase(traitId);
        return true;
    }
    SVUUID valueId = FindValueId(traitName, text);
    // The trait is known and the text is not empty, so after a failed search AddValue succeeds and
    // fills in the id.
    if (valueId.is_nil())
        AddValue(text, traitName, &valueId);
    // Keying by trait id is what limits a character to one value per trait: setting Age to "40"
    // replaces an earlier "30".
    mHolders[character][traitId] = valueId;
    return true;
}

std::string SVCharacterTraits::GetCharacterValue(const std::string& character, const std::string& traitName) const
{
    // The character name is looked up byte for byte, unlike the trait name, so callers need the
    // spelling it was stored under.
    const SVUUID traitId = TraitIdOf(traitName);
    const auto holder = mHolders.find(character);
    if (traitId.is_nil() || holder == mHolders.end())
        return {};
    const auto value = holder->second.find(traitId);
    if (value == holder->second.end())
        return {};
    const auto text = mValueTexts.find(value->second);
    return text == mValueTexts.end() ? std::string() : text->second;
}

void SVCharacterTraits::RenameCharacter(const std::string& oldName, const std::string& newName)
{
    std::string from = oldName;
    std::string to = newName;
    sv::ToUpper(from);
    sv::ToUpper(to);
    // A rename onto the same name would drop the values it means to keep.
    if (from == to)
        return;
    const auto holder = mHolders.find(from);
    if (holder == mHolders.end())
        return;
    // Inserting into a std::map leaves the holder iterator valid, so its values can be moved
    // across before the old entry is erased.
    if (mHolders.find(to) == mHolders.end())
        mHolders.emplace(to, std::move(holder->second));
    mHolders.erase(from);
}

// ---- the whole store and reading ----

void SVCharacterTraits::Clear()
{
    mTraits.clear();
    mValueTexts.clear();
    mValueTraits.clear();
    mHolders.clear();
}

void SVCharacterTraits::AddValueWithId(const std::string& text, const SVUUID& valueId, const SVUUID& traitId)
{
    // Existing entries are overwritten without a collision check, unlike in ReadValue.
    mValueTexts[valueId] = text;
    mValueTraits[valueId] = traitId;
}

void SVCharacterTraits::AssignValue(const SVUUID& valueId, const std::string& character)
{
    const auto trait = mValueTraits.find(valueId);
    const SVUUID traitId = trait == mValueTraits.end() ? SVUUID::Nil() : trait->second;
    // A later value of the same trait replaces an earlier one here, whereas ReadHolderValue keeps
    // the first.
    mHolders[character][traitId] = valueId;
}

bool SVCharacterTraits::ReadTrait(const std::string& name, const SVUUID& fileId)
{
    if (name.empty() || fileId.is_nil() || HasTrait(name))
        return false;
    // The file's identifier need not be kept for later steps, because ReadValue finds the trait by
    // name.
    mTraits.emplace(name, IsTraitIdUsed(fileId) ? SVUUID::Generate() : fileId);
    return true;
}

void SVCharacterTraits::ReadValue(const std::string& text, const SVUUID& fileValueId, const std::string& traitName)
{
    const SVUUID traitId = TraitIdOf(traitName);
    SVUUID valueId = fileValueId;
    const auto taken = mValueTraits.find(fileValueId);
    // An id already used by the same trait is reused and its text overwritten. If the store has X
    // under Role and the file brings X under Age, the Age value gets a new id Y and X to Y is
    // remembered.
    if (taken != mValueTraits.end() && taken->second != traitId) {
        valueId = SVUUID::Generate();
        mRemappedValues[fileValueId] = valueId;
    }
    mValueTraits[valueId] = traitId;
    mValueTexts[valueId] = text;
}

void SVCharacterTraits::ReadHolderValue(const SVUUID& fileValueId, const std::string& character)
{
    // The file's holders still name the old id, so it is translated first: X from the example in
    // ReadValue becomes Y, and the character gets the Age value rather than the Role one.
    const SVUUID valueId = RemapValueId(fileValueId);
    const auto trait = mValueTraits.find(valueId);
    const SVUUID traitId = trait == mValueTraits.end() ? SVUUID::Nil() : trait->second;
    // emplace does nothing when the trait already has a value, so values the character held before
    // the read also win over the file's.
    mHolders[character].emplace(traitId, valueId);
}

SVUUID SVCharacterTraits::RemapValueId(const SVUUID& fileValueId) const
{
    const auto it = mRemappedValues.find(fileValueId);
    return it == mRemappedValues.end() ? fileValueId : it->second;
}

// ---- string helpers ----

std::string SVCharacterTraits::Trimmed(const std::string& text)
{
    std::string trimmed = text;
    // The trim works in place, hence the copy.
    sv::Trim(trimmed, sv::kTrimSet);
    return trimmed;
}

bool SVCharacterTraits::EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // The same comparison orders the trait names, so equality here agrees with what the trait map
    // treats as one name.
    return sv::CompareIgnoreCase(a, b) == 0;
}

bool SVCharacterTraits::NotEqualIgnoringCase(const std::string& a, const std::string& b)
{
    return !EqualIgnoringCase(a, b);
}

bool SVCharacterTraits::LessIgnoringCase(const std::string& a, const std::string& b)
{
    return sv::CompareIgnoreCase(a, b) < 0;
}

bool SVCharacterTraits::GreaterIgnoringCase(const std::string& a, const std::string& b)
{
    return sv::CompareIgnoreCase(a, b) > 0;
}
