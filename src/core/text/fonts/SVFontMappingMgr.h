#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/fonts/SVFontMapObject.h"
#include "core/text/formats/SVFontSpec.h"

#include <string>
#include <vector>

class SVFontMappingPreferences;
class SVFontTable;

// Maps the font family names that texts name (from other computers, imported files, pasted text)
// to families installed here, before a name reaches the text engine or the platform: a style
// suffix after the last hyphen is cut, the name is looked up in the font table, then in the
// substitution list, and anything else becomes the script font "Courier Scrivora".
//
// The substitution list is kept in the preference record "FmaP". A substitution whose target
// family is not installed is passed over for the rest of the session but stays in the list, so
// a family that is missing only for a while (not yet registered when the font table was built)
// never costs the writer a stored substitution. Main thread only.
class SVFontMappingMgr : public SVStreamObject, public SVAbstractSingleton<SVFontMappingMgr> {
public:
    static constexpr const char* kPrefsKey = "FmaP";
    static constexpr const char* kScriptFontName = SVFontSpec::kScriptFontName;

    // Over the process-wide font table (built at the first lookup), with the default list.
    SVFontMappingMgr();
    // Over the given table, which must outlive the manager.
    explicit SVFontMappingMgr(const SVFontTable& table);
    explicit SVFontMappingMgr(const SVFontTable&& table) = delete;
    SVFontMappingMgr(const SVFontMappingMgr&) = delete;
    SVFontMappingMgr& operator=(const SVFontMappingMgr&) = delete;
    ~SVFontMappingMgr() override = default;

    // The list as one nested object: "VectorSize", then each entry as "Object_" and its number.
    // A list that does not read leaves the manager's list as it was.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // The installed family to use for the name.
    virtual std::string GetMappedFontName(const std::string& name);
    // The table of installed families the manager maps against.
    const SVFontTable& GetFontTable() const { return GetTable(); }

    // The five default substitutions, every one to the script font.
    void ResetToDefaults();
    // Empties the list; with defaults, adds the defaults again. (The process-wide instance itself
    // is reset through SVAbstractSingleton<SVFontMappingMgr>::Reset.)
    void Reset(bool defaults);
    // The first substitution of the name still in use this session: true, with the name replaced
    // by the entry's target, when that target is installed; otherwise the entry is passed over
    // from now on and the answer is false.
    bool FindSubstitute(std::string& name);

    // The start-up step: the stored list replaces the manager's when there is one. Nothing
    // without a manager.
    static void LoadFromPrefs(SVFontMappingMgr* manager, SVFontMappingPreferences& preferences);
    // The shut-down step: stores the list, entries passed over this session included.
    static void SaveToPrefs(SVFontMappingMgr* manager, SVFontMappingPreferences& preferences);

private:
    const SVFontTable& GetTable() const;

    const SVFontTable* mTable = nullptr;
    std::vector<SVFontMapObject> mEntries;
    // Parallel to the entries: targets found missing this session.
    std::vector<bool> mPassedOver;
};
