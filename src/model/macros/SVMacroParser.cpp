/*
 * Finds macro aliases while text is typed, using tables built from the host's macro list.
 * OnCharTyped first points the parser at that list, then looks for an alias that the typed unit
 * completes, reading backwards from the caret, or, when the unit is a separator, compares the word
 * before the caret. Both paths end in ExpandMacro, which offers the macro or runs it through the
 * host. The tables and mLongestAlias are derived from the list, so they must be rebuilt together
 * whenever an alias changes.
 */
#include "model/macros/SVMacroParser.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVWordScanner.h"
#include "model/macros/SVMacroHost.h"
#include "model/macros/SVMacroObject.h"

#include <algorithm>

namespace {

// Both case forms of a unit (a unit whose case form is empty or several units keeps itself).
char16_t LowerUnit(char16_t unit) {
    if (unit < 128)
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    const char16_t lower = sv::ToLowerUnit(unit);
    return lower == 0xFFFF ? unit : lower;
}

char16_t UpperUnit(char16_t unit) {
    if (unit < 128)
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
    const char16_t upper = sv::ToUpperUnit(unit);
    return upper == 0xFFFF ? unit : upper;
}

bool MatchesCase(const SVMacroObject& macro) { return (macro.GetAliasFlags() & SVMacroObject::kMatchCase) != 0; }

bool EqualsUnits(const SVMacroObject& macro, const std::u16string& alias, const char16_t* units, int count) {
    // The length test comes first because units carries no end of its own: both comparisons below
    // read as many units as the alias holds.
    if (static_cast<int>(alias.size()) != count)
        return false;
    if (MatchesCase(macro))
        return std::equal(alias.begin(), alias.end(), units);
    for (int i = 0; i < count; ++i) {
        if (LowerUnit(alias[static_cast<std::size_t>(i)]) != LowerUnit(units[i]))
            return false;
    }
    return true;
}

} // namespace

void SVMacroParser::UnitSet::Add(char16_t unit) {
    if (unit < 128) {
        mAscii.set(unit);
        return;
    }
    // The list stays sorted and free of duplicates, which the binary search in ContainsOther
    // relies on.
    const auto at = std::lower_bound(mOthers.begin(), mOthers.end(), unit);
    if (at == mOthers.end() || *at != unit)
        mOthers.insert(at, unit);
}

void SVMacroParser::UnitSet::Clear() {
    mAscii.reset();
    mOthers.clear();
}

bool SVMacroParser::UnitSet::ContainsOther(char16_t unit) const {
    return std::binary_search(mOthers.begin(), mOthers.end(), unit);
}

SVMacroParser& SVMacroParser::GetInstance() {
    static SVMacroParser parser;
    return parser;
}

void SVMacroParser::SetMacros(const std::vector<SVMacroObject>* macros, bool force) {
    // Only the address is compared, so a list edited in place keeps its old tables unless the
    // caller forces a rebuild. OnCharTyped does not force one.
    if (!force && macros == mMacros)
        return;
    mMacros = macros;
    for (UnitSet& set : mPositions)
        set.Clear();
    mTriggers.Clear();
    mLongestAlias = 0;
    if (!macros)
        return;
    for (const SVMacroObject& macro : *macros) {
        const std::u16string alias = sv::ToUTF16(macro.GetAliasText());
        if (!alias.empty())
            AddAlias(alias, MatchesCase(macro));
    }
}

void SVMacroParser::ReleaseMacros(const std::vector<SVMacroObject>* macros) {
    // An owner whose list has already been replaced by another must not clear the tables now in
    // use, hence the comparison.
    if (macros && macros == mMacros)
        SetMacros(nullptr, true);
}

void SVMacroParser::AddAlias(const std::u16string& alias, bool matchCase) {
    const int length = static_cast<int>(alias.size());
    mLongestAlias = std::max(mLongestAlias, length);
    // "brb" puts 'b' at place 0, 'r' at place 1 and 'b' at place 2. A typed search holds at most
    // 32 units, so a longer alias can be run only by ExpandOnSeparator.
    for (int j = 0; j < std::min(length, kRecordedPlaces); ++j) {
        const char16_t unit = alias[static_cast<std::size_t>(length - 1 - j)];
        mPositions[static_cast<std::size_t>(j)].Add(unit);
        // The table test compares raw units, so without case matching each form must be stored:
        // "Brb" stores both 'B' and 'b' at place 2.
        if (!matchCase) {
            mPositions[static_cast<std::size_t>(j)].Add(LowerUnit(unit));
            mPositions[static_cast<std::size_t>(j)].Add(UpperUnit(unit));
        }
    }
    // The triggers are every alias's last unit, in both cases where case does not matter.
    const char16_t last = alias.back();
    mTriggers.Add(last);
    if (!matchCase) {
        mTriggers.Add(LowerUnit(last));
        mTriggers.Add(UpperUnit(last));
    }
}

// Each unit is tested against the set for its distance from the end, so true means only that some
// alias may still fit: the units can come from different aliases. Equality is checked once, at j
// 0, and the first equal macro in list order wins.
bool SVMacroParser::MatchSuffix(const char16_t* units, int count, const SVMacroObject*& macro) const {
    if (count < 1)
        return false;
    for (int j = 0; j < count; ++j) {
        const char16_t unit = units[count - 1 - j];
        if (j >= kRecordedPlaces || !mPositions[static_cast<std::size_t>(j)].Contains(unit))
            return false;
        if (j != 0 || !mTriggers.Contains(unit) || !mMacros)
            continue;
        for (const SVMacroObject& candidate : *mMacros) {
            if (candidate.GetAliasText().empty())
                continue;
            if (EqualsUnits(candidate, sv::ToUTF16(candidate.GetAliasText()), units, count)) {
                macro = &candidate;
                break;
            }
        }
    }
    return true;
}

const SVMacroObject* SVMacroParser::FindTypedAbbreviation(const SVMacroHost& host, char16_t typed, int caret) const {
    // The units fill the buffer from its end: the typed one last, older ones before it.
    std::array<char16_t, kRecordedPlaces> units{};
    int count = 1;
    units[kRecordedPlaces - 1] = typed;
    const SVMacroObject* macro = nullptr;
    // The suffix grows by one unit per round, so the shortest matching alias wins. With only "brb"
    // in the list and 'b' typed after "br", the rounds test "b", "rb" and "brb"; after "xr" the
    // third round fails at 'x'.
    for (int at = caret - 1;; --at) {
        if (!MatchSuffix(units.data() + (kRecordedPlaces - count), count, macro) || macro)
            return macro;
        if (at < 0 || count == kRecordedPlaces)
            return nullptr;
        ++count;
        units[static_cast<std::size_t>(kRecordedPlaces - count)] = host.GetMacroCharacterAt(at);
    }
}

bool SVMacroParser::OnCharTyped(SVMacroHost& host, char16_t typed) {
    SetMacros(&host.GetMacros(), false);
    if (host.HasPendingMacroOffer())
        host.WithdrawMacroOffer();
    // Most keystrokes end at the first table test; the caret is read only when needed.
    if (!mPositions[0].Contains(typed)) {
        if (IsSeparator(typed))
            ExpandOnSeparator(host, typed, host.GetMacroSelectionStart());
        return false;
    }
    const int caret = host.GetMacroSelectionStart();
    const SVMacroObject* macro = FindTypedAbbreviation(host, typed, caret);
    if (!macro) {
        ExpandOnSeparator(host, typed, caret);
        return false;
    }
    if (!AppliesToElement(host, *macro))
        return false;
    // The word is read from the text, not copied from the alias, so it keeps the case the writer
    // typed. For "brb" with the caret at 10 the loop reads 8 and 9.
    const int aliasLength = sv::UTF16Length(macro->GetAliasText());
    std::u16string typedWord;
    for (int at = std::max(0, caret - aliasLength + 1); at < caret; ++at)
        typedWord.push_back(host.GetMacroCharacterAt(at));
    typedWord.push_back(typed);
    if ((macro->GetAliasFlags() & SVMacroObject::kWordOnly) == 0)
        return ExpandMacro(host, *macro, caret, false, typedWord);

    if (caret == GetWordStart(host, caret))
        return false;
    // The end of the text counts as a separator after the caret.
    if (caret < host.GetMacroTextSize() && !IsSeparator(host.GetMacroCharacterAt(caret)))
        return false;
    // The alias must fill the whole word: for "brb" typed after an 'x' the word is "xbrb" and the
    // comparison fails, while an alias without the word-only flag has already been run above.
    std::u16string word = GetWordBeforeCaret(host, caret);
    word.push_back(typed);
    if (!AbbreviationEquals(*macro, word))
        return false;
    return ExpandMacro(host, *macro, caret, false, word);
}

void SVMacroParser::ExpandOnSeparator(SVMacroHost& host, char16_t typed, int caret) const {
    if (!IsSeparator(typed) || !mMacros)
        return;
    const std::u16string word = GetWordBeforeCaret(host, caret);
    if (word.empty())
        return;
    for (const SVMacroObject& macro : *mMacros) {
        if (macro.GetAliasText().empty() || !AbbreviationEquals(macro, word))
            continue;
        // A macro works only in its own elements, on this path as on the typed one.
        if (!AppliesToElement(host, macro))
            continue;
        // The result is dropped because the separator is inserted afterwards whether the macro was
        // run or offered.
        ExpandMacro(host, macro, caret, true, word);
        return;
    }
}

bool SVMacroParser::ExpandMacro(SVMacroHost& host, const SVMacroObject& macro, int caret, bool separatorTyped,
                                const std::u16string& typedWord) const {
    const int length = sv::UTF16Length(macro.GetAliasText());
    // Typed on its last unit the alias holds length - 1 units before the caret and the typed
    // one to come; before a separator it is the whole word before the caret.
    const int start = separatorTyped ? caret - length : caret - length + 1;
    // With "brb" completed by its last unit at caret 10, start is 8. An offer spans 8 to 11,
    // because returning false lets that unit be inserted at 10; a run spans 8 to 10, because the
    // unit never enters the text.
    if ((macro.GetAliasFlags() & SVMacroObject::kConfirm) != 0) {
        host.OfferMacro(macro, SVGenericRange<int>(start, separatorTyped ? caret : caret + 1));
        return false;
    }
    host.ExecuteMacro(macro, SVGenericRange<int>(start, caret), sv::ToUTF8(typedWord));
    return true;
}

bool SVMacroParser::AppliesToElement(const SVMacroHost& host, const SVMacroObject& macro) {
    return macro.IsActiveIn(host.GetMacroElementName());
}

bool SVMacroParser::AbbreviationEquals(const SVMacroObject& macro, const std::u16string& word) {
    const std::u16string alias = sv::ToUTF16(macro.GetAliasText());
    if (MatchesCase(macro))
        return alias == word;
    return sv::EqualsIgnoreCase(alias, word);
}

int SVMacroParser::GetWordStart(const SVMacroHost& host, int caret) {
    int start = std::clamp(caret, 0, host.GetMacroTextSize());
    while (start > 0 && !IsSeparator(host.GetMacroCharacterAt(start - 1)))
        --start;
    return start;
}

std::u16string SVMacroParser::GetWordBeforeCaret(const SVMacroHost& host, int caret) const {
    const int end = std::clamp(caret, 0, host.GetMacroTextSize());
    // With a longest alias of 3 units and the caret at 10, at most the 4 units from 6 on are read,
    // however long the word is.
    const int limit = std::max(0, end - (mLongestAlias + 1));
    int start = end;
    while (start > limit && !IsSeparator(host.GetMacroCharacterAt(start - 1)))
        --start;
    std::u16string word;
    word.reserve(static_cast<std::size_t>(end - start));
    for (int at = start; at < end; ++at)
        word.push_back(host.GetMacroCharacterAt(at));
    return word;
}

bool SVMacroParser::IsSeparator(char16_t unit) { return SVWordScanner::IsSeparator(unit, true); }
