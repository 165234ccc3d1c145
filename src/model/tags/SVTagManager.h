#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagUndoRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SVFontDesc;
class SVGalleyText;
class SVTaggerImportData;
class SVTagScript;
class SVUndoable;

// The tag store of one script. Tagged text carries a tag number (1 to 65535) in its character
// format; the number names a tag instance, the ordered list of the definitions applied to that
// text. The manager keeps the categories, the definitions with their links and the instances,
// hands out tag and sort numbers, and tags text. Every change is first announced to the undoable
// it was given, with its action code (sv::tags) and the data about to change.
//
// The script connects itself with SetScript; until then the operations that need the script's
// queries (clearing numbers from the whole text, removing a tag from a range or a scene,
// removing unused instances, locating definitions) do nothing. Main thread only.
class SVTagManager {
public:
    using CategoryMap = std::map<SVUUID, SVTagCategory>;
    using DefinitionMap = std::map<SVUUID, SVTagDefinition>;
    using InstanceMap = std::map<std::uint16_t, std::vector<SVUUID>>;
    using LocatedDefinition = std::pair<SVGenericRange<int>, SVUUID>;
    struct LocatedLess {
        bool operator()(const LocatedDefinition& a, const LocatedDefinition& b) const;
    };
    using LocatedDefinitions = std::set<LocatedDefinition, LocatedLess>;

    static constexpr int kHighestTagNumber = 65535;
    // Sort numbers outside 0 … 2^30 (from files) ask for a new number instead.
    static constexpr std::int64_t kHighestSortNumber = std::int64_t{1} << 30;

    // The script text the manager belongs to (the sender of "Doc Modified", and where tag numbers
    // are read and written unless a target text is set) and the undoable (the script) that
    // receives the announcements; either may be null.
    SVTagManager(SVGalleyText* scriptText, SVUndoable* undoable);
    SVTagManager(const SVTagManager&) = delete;
    SVTagManager& operator=(const SVTagManager&) = delete;
    ~SVTagManager();

    // ---- access ----

    SVGalleyText* GetText() const { return mScriptText; }
    SVUndoable* GetUndoable() const { return mUndoable; }
    void SetScript(SVTagScript* script) { mScript = script; }
    // Null until the script connects itself.
    SVTagScript* GetScript() const { return mScript; }
    void SetTargetText(SVGalleyText* text) { mTargetText = text; }
    // The target text when set, else the script text.
    SVGalleyText* GetTargetText() const { return mTargetText ? mTargetText : mScriptText; }

    static bool IsValidTagNumber(int number) { return number >= 1 && number <= kHighestTagNumber; }
    static bool IsTagNumberSet(int number) { return number != 0; }

    const CategoryMap& GetTagCategories() const { return mCategories; }
    const DefinitionMap& GetTagDefinitions() const { return mDefinitions; }
    const InstanceMap& GetTagInstances() const { return mInstances; }
    int GetTagCategoryCount() const { return static_cast<int>(mCategories.size()); }
    int GetTagDefinitionCount() const { return static_cast<int>(mDefinitions.size()); }
    int GetTagInstanceCount() const { return static_cast<int>(mInstances.size()); }
    int GetHighestTagNumber() const { return mHighestTagNumber; }

    const SVTagCategory* FindTagCategory(const SVUUID& id) const;
    const SVTagDefinition* FindTagDefinition(const SVUUID& id) const;
    // The first category (in identifier order) named so, byte for byte or ignoring case; the
    // name is not trimmed.
    const SVTagCategory* FindTagCategoryByName(const std::string& name, bool ignoreCase) const;
    const SVTagDefinition* FindTagDefinitionByText(const SVUUID& category, const std::string& text,
                                                   bool ignoreCase) const;
    // A copy of the instance's list; empty without an instance.
    std::vector<SVUUID> GetTagInstanceDefinitions(std::uint16_t number) const;
    // The category with the lowest sort number among those of the instance's definitions.
    const SVTagCategory* GetTagNumberCategory(std::uint16_t number) const;
    // That category's display style; null without one.
    const SVFontDesc* GetTagNumberStyle(std::uint16_t number) const;
    // For each definition of tagged text overlapping the range, the stretches that carry it.
    LocatedDefinitions LocateDefinitionsInRange(const SVGenericRange<int>& range) const;
    bool IsCategoryInUse(const SVUUID& category) const;

    // ---- categories ----

    // With the identifier of an existing category, updates it (name and style; the sort number
    // stays).
    bool AddTagCategory(const std::string& name, const SVUUID& id, const SVFontDesc& style, std::int32_t sortNumber);
    // A negative sort number leaves it.
    bool UpdateTagCategory(const SVUUID& id, const std::string& name, const SVFontDesc& style, std::int32_t sortNumber);
    // Under a new identifier; the nil identifier when refused.
    SVUUID CreateTagCategory(const std::string& name, const SVFontDesc& style);
    // A category from outside: a clashing name gets "_1", "_2" … appended.
    bool AddTagCategoryWithUniqueName(const SVTagCategory& category);
    bool IsCategoryNameAvailable(const std::string& name, const SVUUID& exclude) const;
    bool SwapCategorySortOrder(const SVUUID& a, const SVUUID& b);
    // Removes the category, its definitions, the links to them and their numbers from the text.
    bool DeleteTagCategory(const SVUUID& id);
    // The record alone.
    bool RemoveTagCategory(const SVUUID& id);
    // The 29 built-in categories, in table order.
    void InitDefaultCategories();
    // The category named "Cast Members" (ignoring case); with create, a new one from the
    // built-in record (under a new identifier) when there is none.
    const SVTagCategory* GetCastMembersCategory(bool create);

    // ---- definitions and links ----

    bool AddTagDefinition(const std::string& text, const SVUUID& id, const SVUUID& category, std::int32_t sortNumber);
    SVUUID CreateTagDefinition(const std::string& text, const SVUUID& category);
    // Replaces text, category and links; the sort number stays.
    bool UpdateTagDefinition(const std::string& text, const SVUUID& id, const SVUUID& category,
                             const std::set<SVUUID>& links);
    // Adds the definition with a new sort number, then its links while each step succeeds.
    bool AddTagDefinitionWithLinks(const SVTagDefinition& definition);
    bool IsDefinitionTextAvailable(const std::string& text, const SVUUID& category, const SVUUID& exclude) const;
    // The definition whose text clashes, or nil.
    SVUUID FindTagDefinitionIdByText(const std::string& text, const SVUUID& category, const SVUUID& exclude) const;
    bool AddDefinitionLink(const SVUUID& definition, const SVUUID& linked);
    bool RemoveDefinitionLink(const SVUUID& definition, const SVUUID& linked);
    // The definition, every link to it, and its instances; numbers left without definitions are
    // cleared from the text.
    bool DeleteTagDefinition(const SVUUID& id);
    // The record alone.
    bool RemoveTagDefinition(const SVUUID& id);
    // Puts a definition back as it was, links included, unless its identifier is present.
    bool InsertTagDefinition(const SVTagDefinition& definition);
    // Every use of from becomes a use of into; from is deleted.
    bool MergeTagDefinitions(const SVUUID& from, const SVUUID& into);

    // ---- tagging text ----

    // Adds the definition (with its link closure first when asked) to the instance of the
    // number, made when missing; 0 asks for the next number. False for an unknown definition or
    // when no number is free.
    bool AddTag(std::uint16_t number, const SVUUID& definition, bool includeLinks);
    // Gives every run of the range of the target text a new number whose instance lists the
    // run's earlier definitions and this one. Answers the last run's number; 0 when the range
    // holds no text, the definition is unknown, or there are not enough free numbers (the
    // writer is told, nothing changes).
    std::uint16_t AddTag(const SVUUID& definition, const SVGenericRange<int>& range, bool includeLinks);
    // The same on another text (a dual-dialogue column).
    std::uint16_t AddTagInText(SVGalleyText* text, const SVUUID& definition, const SVGenericRange<int>& range,
                               bool includeLinks);
    // Writes the number into the range of the record's text (the target text without one) and
    // answers the same record holding the previous number.
    SVTagNumberRecord ApplyTagNumber(const SVTagNumberRecord& record);
    bool AddTagInstance(std::uint16_t number);
    // Appends the definition to an existing instance that does not list it.
    bool AddDefinitionToTagNumber(std::uint16_t number, const SVUUID& definition);
    // Takes the definition out; the instance stays, even when empty.
    bool RemoveDefinitionFromTagNumber(const SVUUID& definition, std::uint16_t number);
    bool RemoveTagInstance(std::uint16_t number);
    // A new instance listing the same definitions; 0 when the number has none or no number is
    // free.
    std::uint16_t CopyTagInstance(std::uint16_t number);
    void RemoveTagFromRange(const SVGenericRange<int>& range, const SVUUID& definition);
    void RemoveTagFromScene(int sceneIndex, const SVUUID& definition);
    // True when the instance became empty and was removed.
    bool RemoveDefinitionFromInstance(const SVUUID& definition, std::uint16_t number, bool clearText);
    // The numbers whose instances became empty and whose text was not cleared.
    std::set<std::uint16_t> RemoveDefinitionFromAllInstances(const SVUUID& definition, bool clearText);
    void ClearTagNumbersFromText(const std::set<std::uint16_t>& numbers);
    void RemoveUnusedTagInstances();
    // Every instance, definition and category.
    void Clear();

    // ---- loading ----

    void SetTaggerImportData(std::unique_ptr<SVTaggerImportData> data);
    // The data set above, or null.
    SVTaggerImportData* GetTaggerImportData() const { return mTaggerImportData.get(); }
    // After a document's tag data was read: applies older tagger data, removes the instances no
    // text carries, then gives a manager without categories the built-in ones.
    void FinishLoading();
    // Posts "Doc Modified" with the script text as sender.
    void NotifyDocModified() const;

    // The number the next tagging takes, 0 when none is free. Below the limit it is one above the
    // highest; at the limit, the lowest number that no instance and no run of the text carries.
    std::uint16_t NextTagNumber() const;
    // Whether count new numbers can be taken now; when not, the writer is told and nothing should
    // be tagged.
    bool ReserveTagNumbers(int count);

private:
    void Announce(int code, void* data) const;
    std::uint16_t AllocateTagNumber(std::uint16_t requested);
    std::set<std::uint16_t> CollectTextTagNumbers() const;
    std::int32_t AllocateSortNumber(std::int64_t& highest, std::int32_t requested);
    std::vector<SVUUID> LinkClosure(const SVUUID& definition) const;
    void EraseDefinitionAndLinksToIt(const SVUUID& id);
    bool RemoveFromInstanceList(const SVUUID& definition, std::uint16_t number);

    CategoryMap mCategories;
    DefinitionMap mDefinitions;
    InstanceMap mInstances;
    SVGalleyText* mScriptText;
    SVUndoable* mUndoable;
    SVGalleyText* mTargetText = nullptr;
    SVTagScript* mScript = nullptr;
    // Kept in 32 bits so that the arithmetic at the limit never wraps onto live numbers.
    int mHighestTagNumber = 0;
    std::int64_t mHighestCategorySortNumber = 0;
    std::int64_t mHighestDefinitionSortNumber = 0;
    std::unique_ptr<SVTaggerImportData> mTaggerImportData;
    bool mTaggerImportApplied = false;
};
