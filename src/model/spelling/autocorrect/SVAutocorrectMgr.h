#pragma once

#include <memory>
#include <string>

class SVAutocorrections;

// What the script text asks while the writer types: the correction of a word, cased like the
// word, from the autocorrect database. Keeps no state.
class SVAutocorrectMgr {
public:
    static SVAutocorrectMgr& GetInstance();

    // The correction of the word, or empty when there is nothing to correct. The word is looked up
    // in lower case; a correction of lower-case letters is capitalised for a capitalised word and
    // upper-cased for an upper-case one. Words with other bytes than letters keep the correction
    // as stored.
    std::string GetAutocorrection(const std::string& word) const;
    std::shared_ptr<SVAutocorrections> GetAutocorrections() const;
};
