#pragma once

#include "core/strings/SVSpellCheckEngineImp.h"

#include <string>
#include <vector>

// The stateless face of the spell-check engine: every operation forwards to the engine installed
// in the singleton and answers what an engine that knows nothing answers while none is
// installed (IsSpellCheckEngineAvailable false).
class SVSpellCheckEngine {
public:
    using Tag = SVSpellCheckEngineImp::Tag;
    using SVSpellCheckContextType = SVSpellCheckContext;

    void CloseDocument(Tag tag);
    Tag GetDocumentTag();
    bool IgnoreWord(const std::string& word, Tag tag);
    bool IsIgnored(const std::string& word, Tag tag);
    bool LearnWord(const std::string& word);
    bool UnlearnWord(const std::string& word);
    bool UnignoreWord(const std::string& word, Tag tag);
    bool UnignoreOccurrence(const std::string& word, const SVGenericRange<int>& range, Tag tag);
    void ClearIgnoredWords(Tag tag);
    void IgnoreListWord(const std::string& word, Tag tag);
    void ClearListWords(Tag tag);
    void Initialize();
    void Terminate();
    bool IsSpellCheckEngineAvailable();
    bool HasThesaurus();
    void BeginCheck(int fromStart, SVSpellCheckContext context);
    std::vector<std::string> GetLanguages();
    std::vector<std::string> GetGuesses(const std::string& word, Tag tag);
    void ResetContext(int context);
    SVSpellProblemKind CheckWord(const std::string& word, SVSpellCheckContext context, Tag tag);
    SVThesaurusResult GetSynonyms(const std::string& word);
    std::vector<SVSpellResult> CheckString(const std::string& text, SVSpellCheckContext context, Tag tag);

    bool GetCheckAsYouType();
    void SetCheckAsYouType(bool on);
    bool GetCheckRepeatedWords();
    void SetCheckRepeatedWords(bool on);
    bool GetCheckCapitalization();
    void SetCheckCapitalization(bool on);
    std::string GetSpellingLanguage();
    void SetSpellingLanguage(const std::string& language);
    std::string GetThesaurusLanguage();
};

// The facade's one instance. The first call initialises the engine installed by then.
SVSpellCheckEngine* GetSpellCheckEngine();
bool IsSpellCheckEngineAvailable();
