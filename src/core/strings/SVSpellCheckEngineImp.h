#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/strings/SVSpellResult.h"

#include <string>
#include <vector>

// The kind of check a caller makes: 0 while the writer types, 1 for the interactive walk through
// a document. Engines pass it through; only the script text's spell manager acts on it.
enum SVSpellCheckContext : int { kSpellContextBackground = 0, kSpellContextInteractive = 1 };

// The one process-wide spell-check engine. The spelling layer installs the real one in the
// singleton at launch (SetCreator); callers reach it through the facade (SVSpellCheckEngine,
// GetSpellCheckEngine) and never hold it. Words and texts are UTF-8; offsets of findings count
// UTF-16 units. Tags name one document's spelling state (its ignored words); 0 is no document.
//
// The bodies here are those of an engine that knows no words: nothing is ignored, learned or
// offered, and every word is misspelled.
class SVSpellCheckEngineImp : public SVAbstractSingleton<SVSpellCheckEngineImp> {
public:
    using Tag = long;

    // Forgets the document's ignored words.
    virtual void CloseDocument(Tag) {}
    // A new tag for a document's spelling data; 0 when the engine keeps no documents apart.
    virtual Tag GetDocumentTag() { return 0; }
    virtual int GetLanguageCount() { return 0; }
    virtual bool IgnoreWord(const std::string& word, Tag tag);
    virtual bool IsIgnored(const std::string&, Tag) { return false; }
    // Into the writer's own dictionary; true when the word was not learned before.
    virtual bool LearnWord(const std::string& word) { return IgnoreWord(word, 0); }
    virtual bool UnlearnWord(const std::string&) { return false; }
    virtual bool UnignoreWord(const std::string&, Tag) { return true; }
    // The word un-ignored; the occurrence itself is the spell manager's (SVSpellCheck).
    virtual bool UnignoreOccurrence(const std::string& word, const SVGenericRange<int>&, Tag tag) {
        return UnignoreWord(word, tag);
    }
    virtual void ClearIgnoredWords(Tag) {}
    // The words of the document's lists (Cuewise names and the like): a set of their own beside
    // the ignored words, which ClearIgnoredWords leaves, replaced as a whole when refreshed.
    virtual void IgnoreListWord(const std::string&, Tag) {}
    virtual void ClearListWords(Tag) {}
    // Binds the dictionaries and the thesaurus of the spelling language; Terminate releases them.
    virtual void Initialize() {}
    virtual void Terminate() {}
    virtual bool IsAvailable() { return false; }
    virtual bool HasThesaurus() { return false; }
    virtual void BeginCheck(int /*fromStart*/, SVSpellCheckContext) {}
    // The language codes offered.
    virtual std::vector<std::string> GetLanguages() { return {}; }
    virtual std::vector<std::string> GetGuesses(const std::string&, Tag) { return {}; }
    virtual void ResetContext(int) {}
    // kSpellNoProblem when correct, kSpellMisspelled when not.
    virtual SVSpellProblemKind CheckWord(const std::string& word, SVSpellCheckContext context, Tag tag) = 0;
    virtual SVThesaurusResult GetSynonyms(const std::string&) { return {}; }
    // Every finding of kinds 0, 1 and 2 in the text, relative to it, in start order.
    virtual std::vector<SVSpellResult> CheckString(const std::string&, SVSpellCheckContext, Tag) { return {}; }

    // The spelling options (each true by default) and the spelling language.
    virtual bool GetCheckAsYouType() { return true; }
    virtual void SetCheckAsYouType(bool) {}
    virtual bool GetCheckRepeatedWords() { return true; }
    virtual void SetCheckRepeatedWords(bool) {}
    virtual bool GetCheckCapitalization() { return true; }
    virtual void SetCheckCapitalization(bool) {}
    virtual std::string GetSpellingLanguage() { return "en"; }
    virtual void SetSpellingLanguage(const std::string&) {}
    virtual std::string GetThesaurusLanguage() { return GetSpellingLanguage(); }
};
