#pragma once

#include "core/geometry/SVGenericRange.h"

#include <functional>
#include <string>

class SVGalleyText;

// Whole names over one text, with rules made for character names: straight and typographic
// quotes are the same, an apostrophe belongs to the word, and a possessive (JOHN'S) counts as an
// occurrence of the name. Characters compare as whole UTF-16 units (the simple upper-case
// mapping of each code point without match case), so "Ł" is never taken for "A". Offsets are
// UTF-16 units.
class SVNameSearch {
public:
    // Whether a name found at the offset of the text is searched (an element filter); none
    // given: every name is.
    using Filter = std::function<bool(const SVGalleyText& text, int offset)>;
    // Which matches ReplaceNames takes: every match, or only a match whose word is the name (a
    // character's rename, where JOHN's possessive counts and JOHNSON does not).
    enum class Occurrence { kAnyMatch, kName };

    // The first occurrence at or after start whose last unit lies before the end limit; -1 when
    // none. The range becomes {start, end limit}.
    static int FindTextForward(const std::string& pattern, const SVGalleyText& text, bool matchCase,
                               SVGenericRange<int>& range, int endLimit, int start);
    static int FindTextForward(const std::u16string& normalizedPattern, const std::u16string& units, bool matchCase,
                               int endLimit, int start);
    // Whether a unit beside a match glues it to a word: white space and punctuation (ICU's class,
    // the typographic double quotes included) separate; letters, digits, the apostrophe, the
    // typographic single quotes and anything else glue.
    static bool GluesToWord(char16_t unit);
    // True without check; else neither neighbour of the range glues it to a word: white space
    // and punctuation separate, apostrophes (', U+2018, U+2019) and anything else glue, the
    // typographic double quotes separate.
    static bool IsNameBoundary(const SVGalleyText& text, bool check, const SVGenericRange<int>& range);
    static bool IsNameBoundary(const std::u16string& units, bool check, const SVGenericRange<int>& range);
    // The next name from the position (which becomes the match end); false when none is left.
    static bool FindNextName(const std::string& pattern, SVGenericRange<int>& range, int& position,
                             const SVGalleyText& text, bool matchCase, bool wholeWord);
    // Whether the word at the match end is the name: the word cleaned of brackets, quotes,
    // punctuation and white space occurs in the pattern (a literal comparison ignoring case), or
    // the word holds a quote and begins with the cleaned pattern.
    static bool IsNameOccurrence(const SVGalleyText& text, const std::string& pattern, int position);
    // Counts the matches of the pattern in the whole text (with kName only the names) and, with
    // replace, replaces each by the
    // replacement in the case of the name it replaces, through the text's own (token-guarded)
    // edit; the walk goes on after each inserted text. Count mode leaves the selection alone; a
    // read-only text is counted, never changed. The range becomes {its start, text length}.
    static int ReplaceNames(const std::string& pattern, const std::string& replacement, SVGalleyText& text,
                            SVGenericRange<int>& range, bool matchCase, bool wholeWord, bool replace,
                            const Filter& filter = {}, Occurrence occurrence = Occurrence::kName);
};
