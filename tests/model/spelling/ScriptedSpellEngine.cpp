/*
 * Gives spelling verdicts from tables that a test fills in. CheckWord judges one word and
 * CheckString splits a text into words; both ask Accepts, where the ignored and list words of the
 * tag win over the table of kinds.
 */
#include "model/spelling/ScriptedSpellEngine.h"

#include "core/strings/SVEncodings.h"

bool ScriptedSpellEngine::IgnoreWord(const std::string& word, Tag tag) {
    ignoredCalls.emplace_back(word, tag);
    ignored[tag].insert(word);
    return true;
}

void ScriptedSpellEngine::ClearIgnoredWords(Tag tag) {
    ++clears;
    ignored[tag].clear();
}

bool ScriptedSpellEngine::Accepts(const std::string& word, Tag tag) const {
    const auto find = [&word, tag](const std::map<Tag, std::set<std::string>>& sets) {
        // Looking up with find adds no entry for an unknown tag.
        const auto found = sets.find(tag);
        return found != sets.end() && found->second.count(word) > 0;
    };
    return find(ignored) || find(listWords) || kinds.count(word) == 0;
}

SVSpellProblemKind ScriptedSpellEngine::CheckWord(const std::string& word, SVSpellCheckContext, Tag tag) {
    std::string key = word;
    // Stops at one character, so a lone "." can be looked up.
    while (key.size() > 1 && (key.back() == '.' || key.back() == '\r'))
        key.pop_back();
    // Repeated words and capitalisation come only from CheckString. A word not accepted is in
    // kinds, so at() cannot throw.
    return Accepts(key, tag) || kinds.at(key) != kSpellMisspelled ? kSpellNoProblem : kSpellMisspelled;
}

std::vector<SVSpellResult> ScriptedSpellEngine::CheckString(const std::string& text, SVSpellCheckContext, Tag tag) {
    std::vector<SVSpellResult> results;
    // Offsets count UTF-16 units, not bytes.
    const std::u16string units = sv::ToUTF16(text);
    std::size_t i = 0;
    while (i < units.size()) {
        while (i < units.size() && (units[i] == u' ' || units[i] == u'('))
            ++i;
        std::size_t end = i;
        while (end < units.size() && units[end] != u' ')
            ++end;
        std::size_t wordEnd = end;
        while (wordEnd > i + 1 && (units[wordEnd - 1] == u'.' || units[wordEnd - 1] == u')'))
            --wordEnd;
        const std::string word = sv::ToUTF8(units.substr(i, wordEnd - i));
        if (!word.empty() && !Accepts(word, tag))
            results.push_back({kinds.at(word), static_cast<int>(i), static_cast<int>(wordEnd), false, false, false});
        i = end;
    }
    return results;
}
