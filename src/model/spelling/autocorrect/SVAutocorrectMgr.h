#pragma once

#include "model/scripttext/SVSPTextAutocorrectHook.h"

#include <memory>
#include <string>

class SVAutocorrections;

// What the script text asks while the writer types: the correction of a word, cased like the
// word, from the autocorrect database. Keeps no state. It is the script text's autocorrect hook
// once installed there.
class SVAutocorrectMgr : public SVSPTextAutocorrectHook {
public:
    static SVAutocorrectMgr& GetInstance();
    // Makes the script text ask this manager while the writer types, until the program ends.
    static void InstallInScriptText();

    // The correction of the word, or empty when there is nothing to correct. The word is looked up
    // in lower case; a correction of lower-case letters is capitalised for a capitalised word and
    // upper-cased for an upper-case one. Words with other bytes than letters keep the correction
    // as stored.
    std::string GetAutocorrection(const std::string& word) const;
    std::shared_ptr<SVAutocorrections> GetAutocorrections() const;

    std::string GetCorrection(const std::string& word) const override { return GetAutocorrection(word); }
};
