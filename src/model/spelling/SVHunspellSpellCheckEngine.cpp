/*
 * Checks spelling with Hunspell and looks up synonyms with MyThes, both loaded on first use
 * through EnsureStarted. Words pass through one chain: the document tag's list and ignored words,
 * then the dictionary, then the capitalised form of a word in capitals. CheckString adds repeated
 * words and missing capitals, which need the neighbouring words. Text is UTF-8 throughout and is
 * converted only at the border to a library whose files use another encoding. Learned words live
 * in a file of their own and are added to Hunspell each time it is loaded.
 */
#include "model/spelling/SVHunspellSpellCheckEngine.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVWordScanner.h"
#include "model/spelling/SVSpellingLanguages.h"
#include "model/spelling/SVStrippedText.h"

#include <cstdio> // before MyThes, which uses FILE
#include <hunspell.hxx>
#include <mythes.hxx>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool IsASCII(const std::string& text) {
    // The cast matters: where char is signed, a byte of 0x80 or more would be negative and pass
    // the test.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string StripAccentsOf(const std::string& word) { return IsASCII(word) ? word : sv::StripAccents(word); }

// The key under which ignored words are compared. ASCII takes a short path with the same result;
// other text gets full case folding, which can change the length, as when a sharp s becomes "ss".
std::string Fold(const std::string& word) {
    if (IsASCII(word)) {
        std::string folded = word;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }
    std::string folded;
    icu::UnicodeString::fromUTF8(word).foldCase().toUTF8String(folded);
    return folded;
}

bool IsAllUpper(const std::string& word) {
    // True when no lower-case letter is found, so a word of digits or an empty one counts as upper
    // case too.
    if (IsASCII(word))
        return std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return sv::IsAllUpperCase(word);
}

// Lower-cased, then its first letter upper-cased.
std::string Capitalized(const std::string& word) {
    std::string result = word;
    sv::ToLower(result);
    icu::UnicodeString units = icu::UnicodeString::fromUTF8(result);
    if (units.isEmpty())
        return result;
    const UChar32 first = units.char32At(0);
    // The whole code point is replaced, which may be two units. Title case differs from upper case
    // for a few letters, such as the digraphs that are one character.
    units.replace(0, U16_LENGTH(first), static_cast<UChar32>(u_totitle(first)));
    result.clear();
    units.toUTF8String(result);
    return result;
}

bool IsUTF8Encoding(const std::string& encoding) {
    return encoding.empty() || encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8";
}

// The first extract has no buffer and only measures; the second fills a string of that size.
// "café" is 5 bytes in UTF-8 and becomes 4 in ISO-8859-1.
std::string Convert(const std::string& utf8, const std::string& encoding) {
    const icu::UnicodeString units = icu::UnicodeString::fromUTF8(utf8);
    const int32_t size = units.extract(0, units.length(), nullptr, 0, encoding.c_str());
    std::string bytes(static_cast<std::size_t>(size), '\0');
    units.extract(0, units.length(), bytes.data(), size, encoding.c_str());
    return bytes;
}

std::string ConvertBack(const std::string& bytes, const std::string& encoding) {
    std::string utf8;
    icu::UnicodeString(bytes.data(), static_cast<int32_t>(bytes.size()), encoding.c_str()).toUTF8String(utf8);
    return utf8;
}

bool IsPunctuation(char16_t unit) { return u_ispunct(unit) != 0; }
bool IsSpace(char16_t unit) { return u_isUWhiteSpace(unit) || unit == 0xA0; }

// Where one word ends and the next may begin without a space: white space, the separators the
// spelling walk cuts words at (the ellipsis, typographic double quotes, brackets, slashes...) and
// the dashes other than the hyphens, so that "runs\u2014fast" and "I\u2026I" are two words each.
bool IsWordBreak(char16_t unit) {
    if (IsSpace(unit) || SVWordScanner::IsSeparator(unit, false))
        return true;
    return u_charType(unit) == U_DASH_PUNCTUATION && unit != u'-' && unit != 0x2010 && unit != 0x2011;
}

// Folds unit by unit, so words of different length never match. Surrogates fold to themselves and
// must be identical.
bool EqualsFolded(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (u_foldCase(a[i], U_FOLD_CASE_DEFAULT) != u_foldCase(b[i], U_FOLD_CASE_DEFAULT))
            return false;
    return true;
}

// Tells words from numbers and lone marks: "1984" has no letter and is not checked. Letters
// outside the basic plane are pairs of surrogates and do not count.
bool HasLetter(std::u16string_view word) {
    return std::any_of(word.begin(), word.end(), [](char16_t unit) { return u_isalpha(unit) != 0; });
}

// What a thesaurus line lists after a synonym: the kind of relation, or nothing.
std::string WithoutLabel(std::string synonym, bool& antonym) {
    antonym = false;
    static const char* const kLabels[] = {" (similar term)", " (related term)", " (generic term)"};
    for (const char* label : kLabels) {
        const std::string suffix = label;
        if (synonym.size() >= suffix.size() && synonym.compare(synonym.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // "big (similar term)" becomes "big". An antonym, below, keeps its label and is only
            // flagged, as the caller drops it.
            synonym.erase(synonym.size() - suffix.size());
            return synonym;
        }
    }
    const std::string antonymLabel = " (antonym)";
    if (synonym.size() >= antonymLabel.size() &&
        synonym.compare(synonym.size() - antonymLabel.size(), antonymLabel.size(), antonymLabel) == 0)
        antonym = true;
    return synonym;
}

} // namespace

SVHunspellSpellCheckEngine::Settings SVHunspellSpellCheckEngine::GetDefaultSettings() {
    Settings settings;
    settings.dictionaryFolders.push_back("/usr/share/hunspell");
    settings.thesaurusFolders.push_back("/usr/share/mythes");
    try {
        SVPreferences preferences;
        std::string folder;
        if (preferences.HasKey(kDictionaryFolderKey))
            preferences.GetString(kDictionaryFolderKey, folder);
        if (!folder.empty()) {
            // The configured folder comes after the system's, and the first match wins, so it adds
            // languages but does not replace files already found there.
            settings.dictionaryFolders.push_back(folder);
            settings.thesaurusFolders.push_back(folder);
        }
    } catch (const std::logic_error&) {
        // No preferences: Debian's folders alone.
    }
    try {
        const fs::path data = SVDirectory::GetDataDirectory().GetPath();
        settings.userDictionary = (data / "Spelling" / "User Dictionary.svdct").string();
    } catch (...) {
        // No data folder: the learned words last as long as the engine.
    }
    return settings;
}

// Nothing is loaded here; the first call that needs a dictionary does it.
SVHunspellSpellCheckEngine::SVHunspellSpellCheckEngine(Settings settings) : mSettings(std::move(settings)) {}

SVHunspellSpellCheckEngine::~SVHunspellSpellCheckEngine() = default;

void SVHunspellSpellCheckEngine::EnsureStarted() {
    if (!mStarted)
        Initialize();
}

std::string SVHunspellSpellCheckEngine::FindFile(const std::vector<std::string>& folders, const std::string& name) const {
    for (const std::string& folder : folders) {
        std::error_code error;
        const fs::path path = fs::path(folder) / name;
        // With the error code, a folder that is missing or cannot be read counts as not holding
        // the file instead of throwing.
        if (fs::is_regular_file(path, error))
            return path.string();
    }
    return {};
}

void SVHunspellSpellCheckEngine::Initialize() {
    Terminate();
    // Set before the search, so that a failed search is not repeated with every word; mHunspell
    // then stays null until Terminate and a new start.
    mStarted = true;
    std::string stem(sv::spelling::GetDictionaryStem(GetSpellingLanguage()));
    // The dictionary of the language where both its files lie in one folder; else English.
    auto findDictionary = [this](const std::string& dictionaryStem, std::string& aff, std::string& dic) {
        for (const std::string& folder : mSettings.dictionaryFolders) {
            // One folder at a time, because the flags in a .dic file have their meaning from the
            // .aff file that belongs to it; a pair mixed from two folders could misread words.
            aff = FindFile({folder}, dictionaryStem + ".aff");
            dic = FindFile({folder}, dictionaryStem + ".dic");
            if (!aff.empty() && !dic.empty())
                return true;
        }
        return false;
    };
    std::string aff;
    std::string dic;
    if (!findDictionary(stem, aff, dic)) {
        // The stem itself is replaced, so the thesaurus below follows the dictionary really found
        // and not the language asked for.
        stem = std::string(sv::spelling::GetDictionaryStem(sv::spelling::kDefaultSpellingLanguage));
        if (!findDictionary(stem, aff, dic))
            return;
    }
    // The thesaurus of the same language loads on a worker of its own meanwhile: the two files
    // are independent, and MyThes reads its whole index at once.
    const std::string base = "th_" + stem + "_v2";
    const std::string idx = FindFile(mSettings.thesaurusFolders, base + ".idx");
    const std::string dat = FindFile(mSettings.thesaurusFolders, base + ".dat");
    // Stays invalid when either thesaurus file is missing; the spelling works without it.
    std::future<std::unique_ptr<MyThes>> thesaurus;
    if (!idx.empty() && !dat.empty())
        thesaurus = std::async(std::launch::async, [idx, dat] { return std::make_unique<MyThes>(idx.c_str(), dat.c_str()); });

    mHunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    const char* encoding = mHunspell->get_dic_encoding();
    mEncoding = encoding && !IsUTF8Encoding(encoding) ? encoding : std::string();
    // Needs both mHunspell and mEncoding, since each learned word is converted and added to the
    // dictionary just built.
    LoadLearnedWords();

    if (thesaurus.valid()) {
        // Waits for the worker, and rethrows here whatever the loading threw there.
        mThesaurus = thesaurus.get();
        const char* thesaurusEncoding = mThesaurus->get_th_encoding();
        mThesaurusEncoding = thesaurusEncoding && !IsUTF8Encoding(thesaurusEncoding) ? thesaurusEncoding : std::string();
    }
}

void SVHunspellSpellCheckEngine::Terminate() {
    mThesaurus.reset();
    mHunspell.reset();
    mEncoding.clear();
    mThesaurusEncoding.clear();
    // The remembered guesses came from the dictionary now gone. The words ignored for each tag are
    // kept, as they do not depend on it.
    mGuessTag = -1;
    mGuesses.clear();
    mStarted = false;
}

void SVHunspellSpellCheckEngine::LoadLearnedWords() {
    mLearned.clear();
    if (mSettings.userDictionary.empty())
        return;
    std::ifstream file(mSettings.userDictionary, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // A file with CR LF line ends gives the same words as one with LF alone.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.size() > 255)
            continue;
        // A word listed twice is added to Hunspell once.
        if (mLearned.insert(line).second)
            mHunspell->add(ToDictionary(line));
    }
}

void SVHunspellSpellCheckEngine::WriteLearnedWords() const {
    if (mSettings.userDictionary.empty())
        return;
    const fs::path path(mSettings.userDictionary);
    fs::create_directories(path.parent_path());
    std::string text;
    // The whole list is written at each change, one word to a line, which is the form
    // LoadLearnedWords reads.
    for (const std::string& word : mLearned)
        text += word + "\n";
    SVAtomicFileWriter writer(path.string());
    writer.Write(text);
    writer.Commit();
}

std::string SVHunspellSpellCheckEngine::ToDictionary(const std::string& word) const {
    // An empty encoding name means UTF-8, so nothing needs converting.
    return mEncoding.empty() ? word : Convert(word, mEncoding);
}

std::string SVHunspellSpellCheckEngine::FromDictionary(const std::string& word) const {
    return mEncoding.empty() ? word : ConvertBack(word, mEncoding);
}

bool SVHunspellSpellCheckEngine::IsAvailable() {
    EnsureStarted();
    return mHunspell != nullptr;
}

bool SVHunspellSpellCheckEngine::HasThesaurus() {
    EnsureStarted();
    return mThesaurus != nullptr;
}

void SVHunspellSpellCheckEngine::CloseDocument(Tag tag) { mTags.erase(tag); }

SVSpellCheckEngineImp::Tag SVHunspellSpellCheckEngine::GetDocumentTag() {
    ++mLastTag;
    // The subscript alone creates the tag's empty entry.
    mTags[mLastTag];
    return mLastTag;
}

bool SVHunspellSpellCheckEngine::IgnoreWord(const std::string& word, Tag tag) {
    std::string trimmed = word;
    // The sentence mark goes first, then one apostrophe at each end: "'hello'." becomes "'hello'",
    // then "'hello", then "hello". The order matters, as the closing apostrophe is only last once
    // the full stop is gone.
    if (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == '!' || trimmed.back() == '?'))
        trimmed.pop_back();
    if (!trimmed.empty() && trimmed.back() == '\'')
        trimmed.pop_back();
    if (!trimmed.empty() && trimmed.front() == '\'')
        trimmed.erase(0, 1);
    if (!trimmed.empty()) {
        TagWords& words = mTags[tag];
        // Kept twice: as written, and stripped of accents and folded for the lookup, so that
        // ignoring "Café" also covers "CAFE".
        words.ignored.insert(trimmed);
        words.ignoredFolded.insert(Fold(StripAccentsOf(trimmed)));
    }
    return true;
}

bool SVHunspellSpellCheckEngine::IsIgnored(const std::string& word, Tag tag) {
    // Uses find and not the subscript, so a mere question creates no entry for an unknown tag.
    const auto found = mTags.find(tag);
    return found != mTags.end() && found->second.ignoredFolded.count(Fold(StripAccentsOf(word))) > 0;
}

bool SVHunspellSpellCheckEngine::UnignoreWord(const std::string& word, Tag tag) {
    const auto found = mTags.find(tag);
    if (word.empty() || found == mTags.end())
        return true;
    TagWords& words = found->second;
    const std::string folded = Fold(StripAccentsOf(word));
    for (auto it = words.ignored.begin(); it != words.ignored.end(); ++it) {
        if (Fold(StripAccentsOf(*it)) == folded) {
            words.ignored.erase(it);
            break;
        }
    }
    words.ignoredFolded.clear();
    for (const std::string& kept : words.ignored)
        words.ignoredFolded.insert(Fold(StripAccentsOf(kept)));
    return true;
}

void SVHunspellSpellCheckEngine::ClearIgnoredWords(Tag tag) {
    const auto found = mTags.find(tag);
    if (found == mTags.end())
        return;
    // The list words of the tag stay; they have their own ClearListWords.
    found->second.ignored.clear();
    found->second.ignoredFolded.clear();
}

void SVHunspellSpellCheckEngine::IgnoreListWord(const std::string& word, Tag tag) {
    // Case is kept here, unlike in the ignored words: a list word matches only in the case in
    // which it was given.
    if (!word.empty())
        mTags[tag].listWords.insert(StripAccentsOf(word));
}

void SVHunspellSpellCheckEngine::ClearListWords(Tag tag) {
    const auto found = mTags.find(tag);
    if (found != mTags.end())
        found->second.listWords.clear();
}

bool SVHunspellSpellCheckEngine::LearnWord(const std::string& word) {
    EnsureStarted();
    // A line end would split the word in two in the file. The insert stands last in the condition,
    // so a refused word never enters the set, and a word already learned causes no write.
    if (word.empty() || word.find('\n') != std::string::npos || !mLearned.insert(word).second)
        return false;
    if (mHunspell)
        mHunspell->add(ToDictionary(word));
    WriteLearnedWords();
    return true;
}

bool SVHunspellSpellCheckEngine::UnlearnWord(const std::string& word) {
    EnsureStarted();
    // Only learned words can be taken back; a word that is merely in the dictionary is not
    // touched.
    if (mLearned.erase(word) == 0)
        return false;
    if (mHunspell)
        mHunspell->remove(ToDictionary(word));
    WriteLearnedWords();
    return true;
}

std::vector<std::string> SVHunspellSpellCheckEngine::GetLanguages() {
    std::vector<std::string> codes;
    for (const sv::spelling::SVSpellingLanguage& language : sv::spelling::GetSpellingLanguages()) {
        const std::string stem(language.stem);
        for (const std::string& folder : mSettings.dictionaryFolders) {
            // The same rule as in Initialize: both files in one folder. The break keeps a language
            // found in two folders from being listed twice.
            if (!FindFile({folder}, stem + ".aff").empty() && !FindFile({folder}, stem + ".dic").empty()) {
                codes.emplace_back(language.code);
                break;
            }
        }
    }
    return codes;
}

std::vector<std::string> SVHunspellSpellCheckEngine::WithCommonTyposFirst(const std::string& word, bool caseVariants,
                                                                        std::vector<std::string> guesses) {
    // The commonest slips are the case of a word and two neighbouring letters swapped; their
    // right words come first, in this order: the case variants, the swaps that keep the first
    // letter (the first letter is rarely the one mistyped), the other swaps; within each, in
    // Hunspell's order, then those it did not offer.
    std::vector<std::string> cased;
    std::vector<std::string> keepFirst;
    std::vector<std::string> others;
    // Takes a candidate only if it differs from the word, is not in the group yet and is accepted
    // by the dictionary. For "teh" the swap at 0 gives "eth", which goes to the others if
    // accepted, and the swap at 1 gives "the", which keeps the first letter and so comes earlier.
    auto offer = [this, &word](std::vector<std::string>& into, const std::string& candidate) {
        if (candidate != word && std::find(into.begin(), into.end(), candidate) == into.end() && Spell(candidate))
            into.push_back(candidate);
    };
    if (caseVariants) {
        std::string lower = word;
        sv::ToLower(lower);
        offer(cased, lower);
        offer(cased, Capitalized(word));
    }
    const std::u16string units = sv::ToUTF16(word);
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        // Swapping half of a surrogate pair would make broken text, and swapping equal letters
        // gives the same word.
        if (U16_IS_SURROGATE(units[i]) || U16_IS_SURROGATE(units[i + 1]) || units[i] == units[i + 1])
            continue;
        std::u16string swapped = units;
        std::swap(swapped[i], swapped[i + 1]);
        offer(i == 0 ? others : keepFirst, sv::ToUTF8(swapped));
    }
    // A candidate Hunspell did not offer ranks as the size of the list, behind all that it did;
    // the stable sort leaves such candidates in the order they were built.
    const auto rank = [&guesses](const std::string& candidate) {
        return std::find(guesses.begin(), guesses.end(), candidate) - guesses.begin();
    };
    std::vector<std::string> ordered;
    for (std::vector<std::string>* group : {&cased, &keepFirst, &others}) {
        std::stable_sort(group->begin(), group->end(),
                         [&rank](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
        for (std::string& candidate : *group)
            if (std::find(ordered.begin(), ordered.end(), candidate) == ordered.end())
                ordered.push_back(std::move(candidate));
    }
    // The guesses are moved out only now, after the sorting that still searched them by value.
    for (std::string& guess : guesses)
        if (std::find(ordered.begin(), ordered.end(), guess) == ordered.end())
            ordered.push_back(std::move(guess));
    return ordered;
}

std::vector<std::string> SVHunspellSpellCheckEngine::GetGuesses(const std::string& word, Tag tag) {
    EnsureStarted();
    if (!mHunspell)
        return {};
    // The last answer is reused for the same word and tag; Terminate empties it.
    if (tag == mGuessTag && word == mGuessWord)
        return mGuesses;
    // Capitals are looked up in lower case and the answers raised again: "TEH" is asked as "teh",
    // which gives "the" and so "THE". Case variants are left out then, since "john" and "John"
    // would both end as "JOHN".
    const bool upper = IsAllUpper(word);
    std::string asked = word;
    if (upper)
        sv::ToLower(asked);
    std::vector<std::string> guesses = mHunspell->suggest(ToDictionary(asked));
    for (std::string& guess : guesses)
        guess = FromDictionary(guess);
    guesses = WithCommonTyposFirst(asked, !upper, std::move(guesses));
    if (upper)
        for (std::string& guess : guesses)
            sv::ToUpper(guess);
    mGuessWord = word;
    mGuessTag = tag;
    mGuesses = guesses;
    return guesses;
}

bool SVHunspellSpellCheckEngine::Spell(const std::string& word) {
    // False without a dictionary as well as for a word it does not know; IsAvailable tells the two
    // apart.
    return mHunspell && mHunspell->spell(ToDictionary(word));
}

bool SVHunspellSpellCheckEngine::IsCorrect(const std::string& word, Tag tag) {
    if (word.empty())
        return true;
    if (const auto found = mTags.find(tag); found != mTags.end()) {
        const TagWords& words = found->second;
        // The tag's own words come before the dictionary. List words are compared exactly, ignored
        // ones folded, and the folding is skipped when nothing is ignored.
        if (words.listWords.count(word) > 0 || (!words.ignoredFolded.empty() && words.ignoredFolded.count(Fold(word)) > 0))
            return true;
    }
    if (Spell(word))
        return true;
    // A word in capitals (a cue, a heading, a shout) is right when its capitalised form is:
    // JOHN for John; Hunspell takes MCKENZIE as written.
    return IsAllUpper(word) && Spell(Capitalized(word));
}

SVSpellProblemKind SVHunspellSpellCheckEngine::CheckWord(const std::string& word, SVSpellCheckContext, Tag tag) {
    EnsureStarted();
    // Accents are stripped because the list and ignored words are stored without them. A single
    // word has no neighbours, so this finds misspellings only.
    return IsCorrect(StripAccentsOf(word), tag) ? kSpellNoProblem : kSpellMisspelled;
}

SVThesaurusResult SVHunspellSpellCheckEngine::GetSynonyms(const std::string& word) {
    EnsureStarted();
    SVThesaurusResult result;
    if (!mThesaurus || word.empty())
        return result;
    std::string key = word;
    // Lower-cased, so that "Happy" at the start of a sentence finds what "happy" finds.
    sv::ToLower(key);
    if (!mThesaurusEncoding.empty())
        key = Convert(key, mThesaurusEncoding);
    mentry* meanings = nullptr;
    // MyThes owns the memory behind the meanings. All text is copied into strings before it is
    // given back below with the same pointer and count.
    const int count = mThesaurus->Lookup(key.c_str(), static_cast<int>(key.size()), &meanings);
    auto text = [this](const char* bytes) {
        const std::string raw = bytes ? bytes : "";
        return mThesaurusEncoding.empty() ? raw : ConvertBack(raw, mThesaurusEncoding);
    };
    for (int m = 0; m < count; ++m) {
        // One entry for each meaning, holding its definition and its synonyms without their
        // labels.
        SVThesaurusEntry entry;
        entry.texts[2] = text(meanings[m].defn);
        for (int s = 0; s < meanings[m].count; ++s) {
            bool antonym = false;
            std::string synonym = WithoutLabel(text(meanings[m].psyns[s]), antonym);
            if (!antonym && !synonym.empty())
                entry.words[0].insert(std::move(synonym));
        }
        result.push_back(std::move(entry));
    }
    if (meanings)
        mThesaurus->CleanUpAfterLookup(&meanings, count);
    return result;
}

std::vector<SVSpellResult> SVHunspellSpellCheckEngine::CheckString(const std::string& text, SVSpellCheckContext,
                                                                   Tag tag) {
    EnsureStarted();
    std::vector<SVSpellResult> results;
    std::u16string units = sv::ToUTF16(text);
    while (!units.empty() && (units.back() == u'\t' || units.back() == u'\r' || units.back() == u' '))
        units.pop_back();
    if (units.empty())
        return results;
    const SVStrippedText stripped(units);
    const std::u16string& s = stripped.GetUnits();
    const int length = stripped.GetLength();
    // All positions in this method count units of the stripped text; they are turned back into
    // positions of the text passed in only here.
    auto add = [&](SVSpellProblemKind kind, int start, int end) {
        results.push_back({kind, stripped.ToOriginal(start), stripped.ToOriginalEnd(end), false, false, false});
    };

    int previousStart = -1;       // the word before, for repeated words
    int previousEnd = -1;
    // The text is taken to begin with a sentence, so a lower-case first word is reported.
    bool sentenceStart = true;    // the next word begins a sentence
    int i = 0;
    while (i < length) {
        while (i < length && IsWordBreak(s[static_cast<std::size_t>(i)]))
            ++i;
        if (i >= length)
            break;
        int start = i;
        while (i < length && !IsWordBreak(s[static_cast<std::size_t>(i)]))
            ++i;
        int end = i;
        // Read before the punctuation is trimmed, or the mark would be lost. In "Stop. go" the
        // first piece is "Stop.": the word checked is "Stop", and "go" at 6-8 is then reported for
        // its small letter.
        const char16_t last = s[static_cast<std::size_t>(end - 1)];
        const bool endsSentence = last == u'.' || last == u'!' || last == u'?';
        // Trimming works from the ends and leaves at least one unit, so "'don't'" is checked as
        // "don't" with its inner apostrophe kept.
        while (end - start >= 2 && IsPunctuation(s[static_cast<std::size_t>(start)]))
            ++start;
        while (end - start >= 2 && IsPunctuation(s[static_cast<std::size_t>(end - 1)]))
            --end;
        const std::u16string_view word(s.data() + start, static_cast<std::size_t>(end - start));
        // Dashes, ellipses and other marks standing alone are no words.
        if (HasLetter(word) && !IsCorrect(sv::ToUTF8(word.data(), static_cast<int>(word.size())), tag))
            add(kSpellMisspelled, start, end);
        if (HasLetter(word)) {
            // Repeated: the same word after only spaces.
            if (previousStart >= 0) {
                bool onlySpaces = true;
                // The gap starts at the trimmed end of the word before, so it includes trimmed
                // punctuation: "the the" is reported, "the, the" is not.
                for (int k = previousEnd; k < start && onlySpaces; ++k)
                    onlySpaces = s[static_cast<std::size_t>(k)] == u' ';
                const std::u16string_view before(s.data() + previousStart, static_cast<std::size_t>(previousEnd - previousStart));
                // Only the second word is reported, and case is ignored, so "The the" counts as a
                // repeat.
                if (onlySpaces && EqualsFolded(before, word))
                    add(kSpellRepeatedWord, start, end);
            }
            if (sentenceStart && u_islower(word.front()))
                add(kSpellCapitalization, start, end);
            sentenceStart = false;
            previousStart = start;
            previousEnd = end;
        } else {
            previousStart = -1;
        }
        // Comes after the word's own checks, which clear the flag: the mark at its end concerns
        // the word that follows.
        if (endsSentence)
            sentenceStart = true;
    }
    // One word can give several results with the same start; the stable sort keeps them in the
    // order misspelled, repeated, capital.
    std::stable_sort(results.begin(), results.end(),
                     [](const SVSpellResult& a, const SVSpellResult& b) { return a.start < b.start; });
    return results;
}
