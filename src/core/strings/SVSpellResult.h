#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>

// What a spelling check found at a place of a text.
enum SVSpellProblemKind : std::int32_t {
    kSpellMisspelled = 0,    // a word the dictionary does not hold
    kSpellRepeatedWord = 1,  // the same word twice in a row
    kSpellCapitalization = 2, // a sentence that starts in lower case
    kSpellNoProblem = 3,     // nothing (also the kind of the nothing-found result)
    kSpellRestart = 4,       // the script text's interactive walk continues from start
};

// One finding: its kind and where it lies, in UTF-16 units (relative to the checked text as the
// engine returns it; offsets of the document once a spell manager has placed it). A word split
// around tracked deletions gives one record per piece, the first and the last marked.
struct SVSpellResult {
    std::int32_t kind = kSpellNoProblem;
    std::int32_t start = 0x7FFFFFFF;
    std::int32_t end = 0;
    bool rangeFlag = false;
    bool firstPiece = false;
    bool lastPiece = false;

    SVGenericRange<int> GetRange() const { return {start, end, rangeFlag}; }
    static SVSpellResult NothingFound() { return {}; }
    friend bool operator==(const SVSpellResult&, const SVSpellResult&) = default;
};

// One meaning of a thesaurus lookup. The engine fills the third text with the meaning's
// definition line and the first set with its synonyms; the rest stays empty.
struct SVThesaurusEntry {
    std::string texts[3];
    std::set<std::string> words[5];
};
using SVThesaurusResult = std::deque<SVThesaurusEntry>;
