#pragma once

#include "model/spelling/SVSpellCheckEngineBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A spell-check engine for tests that decides by a table: a word (split at spaces, opening
// parentheses and a trailing full stop left out) listed with a kind is a finding of that kind; every other word is right.
// It records what it was told to ignore and keeps ignored and list words per tag.
class ScriptedSpellEngine : public SVSpellCheckEngineBase {
public:
    std::map<std::string, SVSpellProblemKind> kinds;
    std::map<std::string, std::vector<std::string>> guesses;
    std::vector<std::pair<std::string, Tag>> ignoredCalls;
    std::map<Tag, std::set<std::string>> ignored;
    std::map<Tag, std::set<std::string>> listWords;
    int clears = 0;
    std::vector<Tag> closed;

    bool IsAvailable() override { return true; }
    Tag GetDocumentTag() override { return ++lastTag; }
    void CloseDocument(Tag tag) override { closed.push_back(tag); }
    bool IgnoreWord(const std::string& word, Tag tag) override;
    void ClearIgnoredWords(Tag tag) override;
    void IgnoreListWord(const std::string& word, Tag tag) override { listWords[tag].insert(word); }
    void ClearListWords(Tag tag) override { listWords[tag].clear(); }
    SVSpellProblemKind CheckWord(const std::string& word, SVSpellCheckContext context, Tag tag) override;
    std::vector<SVSpellResult> CheckString(const std::string& text, SVSpellCheckContext context, Tag tag) override;
    std::vector<std::string> GetGuesses(const std::string& word, Tag) override {
        const auto found = guesses.find(word);
        return found == guesses.end() ? std::vector<std::string>() : found->second;
    }

private:
    bool Accepts(const std::string& word, Tag tag) const;
    Tag lastTag = 0;
};

namespace spelltest {

// A new scripted engine installed in the engine's singleton (the test resets it).
inline ScriptedSpellEngine& InstallScriptedEngine() {
    auto engine = std::make_unique<ScriptedSpellEngine>();
    ScriptedSpellEngine& scripted = *engine;
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(engine));
    return scripted;
}

inline SVSpellResult Finding(int kind, int start, int end, bool first = false, bool last = false) {
    return {kind, start, end, false, first, last};
}

} // namespace spelltest
