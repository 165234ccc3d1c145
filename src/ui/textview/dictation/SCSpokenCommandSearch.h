#pragma once

#include <functional>
#include <string>

class SVGalleyText;

// The search for a spoken command at the end of what was dictated. The last sentence (what
// follows the string's last ".") is split at its blanks (a blank after the full stop leaves an
// empty first word, which stays), the last word dropped unless it is included; then growing
// phrases of the trailing words are tried, the last word alone first and the whole sentence's
// words last, each joined by single blanks. Before each try the stretch of the text as long as
// the phrase (in UTF-16 units, never before the text's start) that ends at the selection's end
// is selected, without redraw, so that a command acts on the words spoken. Text before the last
// full stop is never tried.
class SCSpokenCommandSearch {
public:
    // Answers whether it carried the phrase out, given the phrase and the last sentence (UTF-8).
    using Try = std::function<bool(const std::string& phrase, const std::string& sentence)>;

    // Where in the spoken words the phrase taken ends (in UTF-16 units); -1 when none was. The
    // selection stays where the last try put it.
    static int Run(SVGalleyText& text, const std::u16string& spoken, bool includeLastWord, const Try& attempt);
};
