#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sv::spelling {

// A spelling language as the program offers it and the stem of its dictionary files
// (<stem>.aff, <stem>.dic, th_<stem>_v2.idx and .dat).
struct SVSpellingLanguage {
    std::string_view code;
    std::string_view stem;
};

// The seventeen languages, in the order they are offered. The only road from a language setting
// to a file name: a stored or given text that is not one of these codes names no file.
const std::array<SVSpellingLanguage, 17>& GetSpellingLanguages();
// The stem of the code; empty when the code is not one of the seventeen (exact, case-sensitive).
std::string_view GetDictionaryStem(std::string_view code);

inline constexpr char kDefaultSpellingLanguage[] = "en";

} // namespace sv::spelling
