#pragma once

#include "core/kernel/SVUUID.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// One column of the characters table as the traits store sees it when it adds the built-in
// traits: its name, its width and its trait key (empty for a column that shows no trait).
struct SVCharacterTraitColumn {
    std::string name;
    int width = 0;
    std::string traitKey;
};

// The character traits of one script: named traits (Role, Age, or any the writer adds), each
// with a small vocabulary of values shared by all characters, and per character at most one
// value of every trait. Traits and values carry identifiers so that they survive renaming; seven
// built-in traits have fixed identifiers.
class SVCharacterTraits {
public:
    // Trait names ordered without regard to case: one trait per name in any case, the key keeping
    // the spelling it was added with.
    struct NameLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using TraitMap = std::map<std::string, SVUUID, NameLess>;
    // Per character (names are expected upper case): trait id to value id.
    using HolderMap = std::map<std::string, std::map<SVUUID, SVUUID>>;

    // The built-in trait names with their identifiers, in table order.
    static const std::vector<std::pair<std::string, std::string>>& GetBuiltInTraits();

    // ---- traits ----

    // False for an empty name or one a trait has; else adds it with a new identifier.
    bool AddTrait(const std::string& name);
    // False for an empty name, a name a trait has, or the nil identifier; else adds it with the
    // identifier, or with a new one when another trait has that identifier.
    bool AddTraitWithId(const std::string& name, const SVUUID& id);
    // For every column with a trait key: a built-in name gets its fixed identifier, any other a
    // new one. Traits that exist are left alone.
    void AddBuiltInTraits(const std::vector<SVCharacterTraitColumn>& columns);
    bool HasTrait(const std::string& name) const;
    // The trait's identifier; for an unknown name, with create a new trait is added and its
    // identifier answered, without it the nil identifier.
    SVUUID GetTraitId(const std::string& name, bool create);
    // The stored spelling of the trait, or "".
    std::string GetTraitName(const std::string& name) const;
    // The trait keeps its identifier, values and holders under the new name. False for an unknown
    // old name, an empty new name, and a new name that another trait has (a change of case alone
    // is allowed).
    bool RenameTrait(const std::string& oldName, const std::string& newName);
    // Removes the trait, every character's value of it and the characters left without values;
    // the value texts stay. False for an unknown name.
    bool DeleteTrait(const std::string& name);
    const TraitMap& GetTraits() const { return mTraits; }

    // ---- values ----

    // False for an empty text or trait name, or a text the trait has (ignoring case); otherwise
    // the trait is found or made, the value gets a new identifier (handed out through id) and
    // true is answered.
    bool AddValue(const std::string& text, const std::string& traitName, SVUUID* id = nullptr);
    // The first (by identifier) value of the trait whose text equals the text ignoring case; nil
    // when there is none or an argument is empty.
    SVUUID FindValueId(const std::string& traitName, const std::string& text) const;
    bool ValueExists(const std::string& traitName, const std::string& text) const;
    // The distinct texts of the trait's values, trimmed, in byte order.
    std::vector<std::string> GetTraitValues(const std::string& traitName) const;
    std::map<SVUUID, std::string> GetTraitValueMap(const std::string& traitName) const;

    // ---- characters ----

    // False for an empty or unknown trait name. A text gives the character that value of the
    // trait (made when new); an empty text removes the character's value of it.
    bool SetCharacterValue(const std::string& text, const std::string& traitName, const std::string& character);
    // "" when the trait or the character is unknown or the character has no value of the trait.
    std::string GetCharacterValue(const std::string& character, const std::string& traitName) const;
    // Moves the character's values to the new name (both upper-cased); a character that already
    // has values under the new name keeps them, and the old values are dropped.
    void RenameCharacter(const std::string& oldName, const std::string& newName);
    const HolderMap& GetHolders() const { return mHolders; }

    // ---- the whole store and reading ----

    // Empties traits, values and holders; the read remap table stays.
    void Clear();
    // Starts a read: identifiers already in the store win over colliding ones from the file.
    void BeginRead() { mRemappedValues.clear(); }
    void EndRead() {}
    // The older format: the value's entries, added or overwritten.
    void AddValueWithId(const std::string& text, const SVUUID& valueId, const SVUUID& traitId);
    // The older format: the character holds the value for the value's trait.
    void AssignValue(const SVUUID& valueId, const std::string& character);
    // A trait from the file: true when it was added (under the file's identifier, or a new one
    // when another trait has that identifier); false for an empty name, a nil identifier or a
    // name the store has.
    bool ReadTrait(const std::string& name, const SVUUID& fileId);
    // A value from the file; a value identifier that another trait's value has is replaced by a
    // new one and remembered.
    void ReadValue(const std::string& text, const SVUUID& fileValueId, const std::string& traitName);
    // A character's value from the file; the first value read for a trait wins.
    void ReadHolderValue(const SVUUID& fileValueId, const std::string& character);
    // The identifier given instead of a file's value identifier, else the same one.
    SVUUID RemapValueId(const SVUUID& fileValueId) const;

    // ---- small string helpers of the characters panel and table ----

    // Blanks, tabs and carriage returns removed at both ends.
    static std::string Trimmed(const std::string& text);
    static bool IsEmptyText(const std::string& text) { return text.empty(); }
    static bool EqualIgnoringCase(const std::string& a, const std::string& b);
    static bool NotEqualIgnoringCase(const std::string& a, const std::string& b);
    static bool LessIgnoringCase(const std::string& a, const std::string& b);
    static bool GreaterIgnoringCase(const std::string& a, const std::string& b);

private:
    SVUUID TraitIdOf(const std::string& name) const;
    bool IsTraitIdUsed(const SVUUID& id) const;

    TraitMap mTraits;
    std::map<SVUUID, std::string> mValueTexts;
    std::map<SVUUID, SVUUID> mValueTraits;
    HolderMap mHolders;
    std::map<SVUUID, SVUUID> mRemappedValues;
};
