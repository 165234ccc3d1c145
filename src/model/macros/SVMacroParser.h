#pragma once

#include "core/geometry/SVGenericRange.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

class SVMacroHost;
class SVMacroObject;

// Recognises macro aliases while the writer types. Two tables of UTF-16 unit sets let almost
// every keystroke be turned away after one bit test: position set j holds the units that stand
// j places from the end of some alias (the last 32 places are recorded), the trigger set the
// units an alias can end on. Only a trigger unit leads to a look-up in the macro list. One
// parser serves the process; main thread only.
class SVMacroParser {
public:
    static constexpr int kRecordedPlaces = 32;

    static SVMacroParser& GetInstance();

    SVMacroParser() = default;
    virtual ~SVMacroParser() = default;
    SVMacroParser(const SVMacroParser&) = delete;
    SVMacroParser& operator=(const SVMacroParser&) = delete;

    // Fills the tables from the list (not owned). Does nothing when the list is the one already
    // held, unless forced.
    void SetMacros(const std::vector<SVMacroObject>* macros, bool force);
    // Forgets the list when it is the one held (its owner is going away).
    void ReleaseMacros(const std::vector<SVMacroObject>* macros);
    const std::vector<SVMacroObject>* GetMacros() const { return mMacros; }

    // The entry of the key handling, before a typed unit is inserted: true when a macro was run
    // in place of the keystroke (the unit is then not inserted).
    bool OnCharTyped(SVMacroHost& host, char16_t typed);

    // Whether the units (oldest first, the typed one last) pass the tables; sets the macro whose
    // alias is exactly these units when the last one is a trigger.
    bool MatchSuffix(const char16_t* units, int count, const SVMacroObject*& macro) const;
    // The macro whose alias ends with the typed unit and the text before the caret, or null.
    const SVMacroObject* FindTypedAbbreviation(const SVMacroHost& host, char16_t typed, int caret) const;
    // A separator typed after a word that is an alias runs that alias's macro (in its elements
    // only) before the separator is inserted.
    void ExpandOnSeparator(SVMacroHost& host, char16_t typed, int caret) const;
    // Offers the macro (false) or runs it over the alias typed so far (true).
    bool ExpandMacro(SVMacroHost& host, const SVMacroObject& macro, int caret, bool separatorTyped,
                     const std::u16string& typedWord) const;

    static bool AppliesToElement(const SVMacroHost& host, const SVMacroObject& macro);
    // Unit for unit when the macro matches case, else ignoring case.
    static bool AbbreviationEquals(const SVMacroObject& macro, const std::u16string& word);
    // The word at the caret from its start (after the nearest separator) up to the caret. A word
    // longer than the longest alias is cut to its last units, one more than that alias holds, so
    // that it still equals no alias.
    std::u16string GetWordBeforeCaret(const SVMacroHost& host, int caret) const;
    // The offset where the word that ends at the caret starts.
    static int GetWordStart(const SVMacroHost& host, int caret);
    // The separators of words with the sentence punctuation (CR, '!', ',', '.', ';', '?').
    static bool IsSeparator(char16_t unit);

private:
    // A set of UTF-16 units: a bit per ASCII unit, a sorted list of the others.
    class UnitSet {
    public:
        bool Contains(char16_t unit) const {
            return unit < 128 ? mAscii.test(unit) : !mOthers.empty() && ContainsOther(unit);
        }
        void Add(char16_t unit);
        void Clear();

    private:
        bool ContainsOther(char16_t unit) const;

        std::bitset<128> mAscii;
        std::vector<char16_t> mOthers;
    };

    void AddAlias(const std::u16string& alias, bool matchCase);

    const std::vector<SVMacroObject>* mMacros = nullptr;
    std::array<UnitSet, kRecordedPlaces> mPositions;
    UnitSet mTriggers;
    int mLongestAlias = 0;
};
