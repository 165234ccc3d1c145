#pragma once

#include "model/spelling/SVSpellCheckEngineBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class Hunspell;
class MyThes;

// The program's spell-check engine: Hunspell over the dictionary of the spelling language, MyThes
// over its thesaurus, the writer's learned words in a word file of its own, ignored words kept per
// document tag (never given to Hunspell, whose additions are global), and our own grammar pass
// for repeated words and sentences that start in lower case.
//
// Dictionaries are <stem>.aff and <stem>.dic, thesauri th_<stem>_v2.idx and .dat, looked for in
// the folders of the settings in order; the stem comes from the fixed table of languages only.
// Words cross the interface as UTF-8 and reach Hunspell in its dictionary's encoding.
class SVHunspellSpellCheckEngine : public SVSpellCheckEngineBase {
public:
    static constexpr char kDictionaryFolderKey[] = "Spelling Dictionary Folder";

    struct Settings {
        std::vector<std::string> dictionaryFolders;
        std::vector<std::string> thesaurusFolders;
        // The learned words, one UTF-8 word a line; empty: none are kept.
        std::string userDictionary;
    };
    // Debian's folders (/usr/share/hunspell, /usr/share/mythes), then the folder of the setting
    // "Spelling Dictionary Folder" when there is one; the learned words in "Spelling/User
    // Dictionary.svdct" of the data folder.
    static Settings GetDefaultSettings();

    explicit SVHunspellSpellCheckEngine(Settings settings = GetDefaultSettings());
    ~SVHunspellSpellCheckEngine() override;

    void CloseDocument(Tag tag) override;
    Tag GetDocumentTag() override;
    bool IgnoreWord(const std::string& word, Tag tag) override;
    bool IsIgnored(const std::string& word, Tag tag) override;
    bool LearnWord(const std::string& word) override;
    bool UnlearnWord(const std::string& word) override;
    bool UnignoreWord(const std::string& word, Tag tag) override;
    void ClearIgnoredWords(Tag tag) override;
    void IgnoreListWord(const std::string& word, Tag tag) override;
    void ClearListWords(Tag tag) override;
    void Initialize() override;
    void Terminate() override;
    bool IsAvailable() override;
    bool HasThesaurus() override;
    std::vector<std::string> GetLanguages() override;
    std::vector<std::string> GetGuesses(const std::string& word, Tag tag) override;
    SVSpellProblemKind CheckWord(const std::string& word, SVSpellCheckContext context, Tag tag) override;
    SVThesaurusResult GetSynonyms(const std::string& word) override;
    std::vector<SVSpellResult> CheckString(const std::string& text, SVSpellCheckContext context, Tag tag) override;

    // The learned words, in byte order.
    const std::set<std::string>& GetLearnedWords() const { return mLearned; }

private:
    struct TagWords {
        std::set<std::string> ignored;
        std::unordered_set<std::string> ignoredFolded;
        std::unordered_set<std::string> listWords;
    };

    void EnsureStarted();
    // The first folder's path of <name>, empty when no folder has it.
    std::string FindFile(const std::vector<std::string>& folders, const std::string& name) const;
    void LoadLearnedWords();
    void WriteLearnedWords() const;
    // The word, accents already stripped, as the dictionary (and the document's lists) take it.
    bool IsCorrect(const std::string& word, Tag tag);
    bool Spell(const std::string& word);
    // The guesses with the right words of the commonest typos of the word put first: another
    // case (with caseVariants) and one pair of neighbouring letters swapped, when the dictionary
    // takes them.
    std::vector<std::string> WithCommonTyposFirst(const std::string& word, bool caseVariants,
                                                  std::vector<std::string> guesses);
    std::string ToDictionary(const std::string& word) const;
    std::string FromDictionary(const std::string& word) const;

    Settings mSettings;
    bool mStarted = false;
    std::unique_ptr<Hunspell> mHunspell;
    std::string mEncoding; // of the dictionary; empty or "UTF-8": none needed
    std::unique_ptr<MyThes> mThesaurus;
    std::string mThesaurusEncoding;
    std::set<std::string> mLearned;
    std::map<Tag, TagWords> mTags;
    Tag mLastTag = 0;
    // The guesses last asked for: menus ask at building and again when a guess is chosen.
    std::string mGuessWord;
    Tag mGuessTag = -1;
    std::vector<std::string> mGuesses;
};
