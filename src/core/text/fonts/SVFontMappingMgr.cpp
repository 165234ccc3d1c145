/*
 * Resolves a font name against the installed families first, so a family that is present wins over
 * a substitution for the same name. mEntries holds the substitutions and mPassedOver one flag for
 * each at the same index, so code that replaces or empties one must do the same to the other. The
 * flags are not streamed: a successful Read clears them all.
 */
#include "core/text/fonts/SVFontMappingMgr.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/fonts/SVFontMappingPreferences.h"
#include "core/text/fonts/SVFontTable.h"

#include <array>
#include <string_view>

namespace {

// Style words that may end a family name after a hyphen ("Courier-Bold", "Arial-BoldMT").
constexpr std::array<std::string_view, 11> kStyleWords = {
    "Bold", "Italic", "Heavy", "Light", "Regular", "Medium", "Thin", "ExtraLight", "SemiBold", "ExtraBold", "Oblique"};

// A style word need only begin the text after the last hyphen, in matching case: "Arial-BoldMT"
// becomes "Arial", while "Courier-bold" stays whole.
void CutStyleSuffix(std::string& name) {
    const std::size_t hyphen = name.rfind('-');
    if (hyphen == std::string::npos)
        return;
    const std::string_view rest = std::string_view(name).substr(hyphen + 1);
    for (std::string_view word : kStyleWords) {
        if (rest.starts_with(word)) {
            name.erase(hyphen);
            return;
        }
    }
}

} // namespace

SVFontMappingMgr::SVFontMappingMgr() { ResetToDefaults(); }

SVFontMappingMgr::SVFontMappingMgr(const SVFontTable& table) : mTable(&table) { ResetToDefaults(); }

const SVFontTable& SVFontMappingMgr::GetTable() const { return mTable ? *mTable : SVFontTable::GetInstance(); }

void SVFontMappingMgr::Read(SVIStream& stream) {
    std::vector<SVFontMapObject> entries;
    SVStreamObjectVector<SVFontMapObject> list(entries);
    stream.ReadObject(list);
    mEntries = std::move(entries);
    mPassedOver.assign(mEntries.size(), false);
}

void SVFontMappingMgr::Write(SVOStream& stream) const {
    stream.WriteObject(SVStreamObjectVector<SVFontMapObject>(mEntries));
}

std::string SVFontMappingMgr::GetMappedFontName(const std::string& name) {
    std::string family = name;
    CutStyleSuffix(family);
    const SVFontTable& table = GetTable();
    // Find answers -1 for an unknown name, which GetItem turns into null. Aliases count as found:
    // "Courier-Bold" is cut to "Courier" and, where only "Courier Prime" is installed, comes back
    // as "Courier Prime".
    if (const SVFontTableItem* item = table.GetItem(table.Find(family)))
        return item->familyName; // a compact name answers the family as the platform spells it
    if (FindSubstitute(family))
        return family;
    return kScriptFontName;
}

void SVFontMappingMgr::ResetToDefaults() {
    mEntries = {
        {"Courier New", kScriptFontName},    {"Courier BC", kScriptFontName},
        {"System", kScriptFontName},         {"Scrivora Heavy", kScriptFontName},
        {"VTScreenplayCourier", kScriptFontName},
    };
    mPassedOver.assign(mEntries.size(), false);
}

void SVFontMappingMgr::Reset(bool defaults) {
    if (defaults) {
        ResetToDefaults();
        return;
    }
    mEntries.clear();
    mPassedOver.clear();
}

bool SVFontMappingMgr::FindSubstitute(std::string& name) {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mPassedOver[i] || mEntries[i].GetFontName() != name)
            continue;
        if (GetTable().Contains(mEntries[i].GetMappedName())) {
            name = mEntries[i].GetMappedName();
            return true;
        }
        // The search ends here even if a later entry has the same font name. That entry gets its
        // turn at the next lookup, when this one is skipped.
        mPassedOver[i] = true;
        return false;
    }
    return false;
}

// Without a stored record the manager keeps the list it has, such as the constructor's defaults.
void SVFontMappingMgr::LoadFromPrefs(SVFontMappingMgr* manager, SVFontMappingPreferences& preferences) {
    if (manager)
        preferences.Read(*manager, kPrefsKey);
}

void SVFontMappingMgr::SaveToPrefs(SVFontMappingMgr* manager, SVFontMappingPreferences& preferences) {
    if (manager)
        preferences.Write(*manager, kPrefsKey);
}
