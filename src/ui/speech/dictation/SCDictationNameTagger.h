#pragma once

#include <optional>
#include <string>
#include <vector>

class SVScript;

// Finds the name of a speaker among dictated words. The words are split by ICU's word breaks for
// the language (punctuation and blanks are no words); a word is a name when it equals, ignoring
// case as the Cuewise lists do, a character of the script's Cuewise list or a member of its cast
// list. This stands for a part-of-speech tagger: dictated words name a speaker when the script
// knows the name, and no common word is taken for one.
class SCDictationNameTagger {
public:
    SCDictationNameTagger(SVScript& script, std::string language);

    // The first word of the phrase, as spoken, that names a character; none when no word does.
    std::optional<std::string> FirstName(const std::string& phrase) const;

private:
    bool IsName(std::u16string word) const;

    SVScript& mScript;
    std::string mLanguage;
    mutable std::optional<std::vector<std::u16string>> mCast;
};
