/*
 * Routes typed preference calls to the store handle made by the factory or, for a compound key, to
 * an entry of a group's dictionary. HasKey and the bool and colour methods first ask ReadCompound,
 * which splits the key and loads the group; the setters then write the whole group back. The other
 * methods hand the key on unsplit. Text written by SetString or read by GetStringCached also
 * passes through the string cache, which the factory supplies along with the handle, while
 * GetString reads only the store.
 */
#include "core/services/prefs/SVPreferences.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferenceStringCache.h"
#include "core/services/prefs/SVPreferencesFactory.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/colors/SVColor.h"

#include <stdexcept>

SVPreferences::SVPreferences() {
    const auto& factory = SVPreferencesFactory::GetInstance();
    if (!factory)
        throw std::logic_error("no preferences factory");
    mImp = factory->CreatePreference();
    mCache = factory->GetStringCache();
    // The methods below dereference mImp without a check, so a null handle has to stop
    // construction here.
    if (!mImp)
        throw std::logic_error("the preferences factory made no preference store");
}

bool SVPreferences::ReadCompound(const std::string& key, Compound& compound) const {
    // "Accessibility:Alts" gives the group "Accessibility" and the entry "Alts", while "Ruler
    // Shown" has one part and is a plain key. If the group is not stored, the dictionary stays
    // empty and the answer is still true.
    const std::vector<std::string> parts = sv::Split(key, {sv::prefs::kGroupSeparator});
    if (parts.size() < 2)
        return false;
    compound.group = parts[0];
    compound.entry = parts[1];
    mImp->GetDictionary(compound.group, compound.dictionary);
    return true;
}

bool SVPreferences::GetBool(const std::string& key, bool& value) const {
    Compound compound;
    if (!ReadCompound(key, compound))
        return mImp->GetBool(key, value);
    const auto found = compound.dictionary.find(compound.entry);
    // An entry "0" gives false and "1" gives true; without the entry, value keeps the caller's
    // default.
    if (found != compound.dictionary.end())
        value = sv::ParseInt(found->second) != 0;
    return true;
}

void SVPreferences::GetColor(const std::string& key, SVColor& value) const {
    Compound compound;
    if (!ReadCompound(key, compound)) {
        mImp->GetColor(key, value);
        return;
    }
    const auto found = compound.dictionary.find(compound.entry);
    if (found != compound.dictionary.end())
        value = SVColor::FromHexString(found->second);
}

bool SVPreferences::HasKey(const std::string& key) const {
    Compound compound;
    if (ReadCompound(key, compound) && compound.dictionary.count(compound.entry) != 0)
        return true;
    return mImp->HasKey(key);
}

void SVPreferences::SetBool(const std::string& key, bool value) {
    Compound compound;
    if (!ReadCompound(key, compound)) {
        mImp->SetBool(key, value);
        return;
    }
    // The dictionary already holds the group's stored entries, so writing it back keeps them:
    // {Alts: 1} with Spellcheck set to false becomes {Alts: 1, Spellcheck: 0}. For a group not yet
    // stored this creates it.
    compound.dictionary[compound.entry] = sv::FormatInt(value ? 1 : 0);
    mImp->SetDictionary(compound.group, compound.dictionary);
}

void SVPreferences::SetColor(const std::string& key, const SVColor& value) {
    Compound compound;
    if (!ReadCompound(key, compound)) {
        mImp->SetColor(key, value);
        return;
    }
    compound.dictionary[compound.entry] = value.ToHexString();
    mImp->SetDictionary(compound.group, compound.dictionary);
}

void SVPreferences::SetString(const std::string& key, const std::string& value) {
    // The store comes first: if it throws, the cache does not take a value that was never saved.
    mImp->SetString(key, value);
    mCache->Set(key, value);
}

void SVPreferences::SetString(const std::string& key, const char* value) {
    // Building a std::string from a null pointer is undefined, hence the test.
    SetString(key, std::string(value ? value : ""));
}

void SVPreferences::GetStringCached(const std::string& key, std::string& value) const {
    if (mCache->Find(key, value))
        return;
    // For an absent key this leaves the caller's default in value, and the next line caches it.
    // Later calls then get that text, whatever default they pass, until the key is set, cached
    // anew or removed.
    mImp->GetString(key, value);
    mCache->Set(key, value);
}

void SVPreferences::CacheString(const std::string& key, const std::string& value) { mCache->Set(key, value); }

bool SVPreferences::IsCached(const std::string& key) const { return mCache->Contains(key); }

void SVPreferences::Remove(const std::string& key) {
    // If the store throws, the cached text stays as well. After success the next GetStringCached
    // goes back to the store.
    mImp->Remove(key);
    mCache->Erase(key);
}

void SVPreferences::GetString(const std::string& key, std::string& value) const { mImp->GetString(key, value); }

void SVPreferences::GetInt(const std::string& key, std::int32_t& value) const { mImp->GetInt(key, value); }

void SVPreferences::GetLongAsData(const std::string& key, std::int64_t& value) const {
    mImp->GetLongAsData(key, value);
}

void SVPreferences::GetIntFromData(const std::string& key, std::int32_t& value) const {
    mImp->GetIntFromData(key, value);
}

void SVPreferences::GetDirectory(const std::string& key, SVDirectorySpec& value) const {
    mImp->GetDirectory(key, value);
}

void SVPreferences::GetFileSpec(const std::string& key, SVFileSpec& value) const { mImp->GetFileSpec(key, value); }

void SVPreferences::GetRect(const std::string& key, Rect& value) const { mImp->GetRect(key, value); }

void SVPreferences::GetDictionary(const std::string& key, Dictionary& value) const {
    mImp->GetDictionary(key, value);
}

// Goes through the handle's own frame method rather than GetRect, so a store that overrides the
// frame form is respected; SetWindowFrame must match it.
void SVPreferences::GetWindowFrame(const std::string& key, Rect& value) const { mImp->GetWindowFrame(key, value); }

void SVPreferences::SetIntAsData(const std::string& key, std::int32_t value) { mImp->SetIntAsData(key, value); }

void SVPreferences::SetLongAsData(const std::string& key, std::int64_t value) { mImp->SetLongAsData(key, value); }

void SVPreferences::SetDirectory(const std::string& key, const SVDirectorySpec& value) {
    mImp->SetDirectory(key, value);
}

void SVPreferences::SetFileSpec(const std::string& key, const SVFileSpec& value) { mImp->SetFileSpec(key, value); }

void SVPreferences::SetRect(const std::string& key, const Rect& value) { mImp->SetRect(key, value); }

void SVPreferences::SetDictionary(const std::string& key, const Dictionary& value) {
    mImp->SetDictionary(key, value);
}

void SVPreferences::SetWindowFrame(const std::string& key, const Rect& value) { mImp->SetWindowFrame(key, value); }
