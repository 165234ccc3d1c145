/*
 * Maps language codes to dictionary stems through one fixed table, searched in order for an exact
 * match.
 */
#include "model/spelling/SVSpellingLanguages.h"

namespace sv::spelling {

const std::array<SVSpellingLanguage, 17>& GetSpellingLanguages() {
    // Static storage keeps the returned reference valid for the whole run.
    static constexpr std::array<SVSpellingLanguage, 17> kLanguages{{
        {"en", "en_US"}, {"en_AU", "en_AU"}, {"en_GB", "en_GB"}, {"en_CA", "en_CA"}, {"en_IN", "en_IN"},
        {"da", "da_DK"}, {"de", "de_DE"}, {"es", "es_ES"}, {"fr", "fr_FR"}, {"it", "it_IT"},
        {"nb", "nb_NO"}, {"nl", "nl_NL"}, {"pl", "pl_PL"}, {"pt_BR", "pt_BR"}, {"pt_PT", "pt_PT"},
        {"sv", "sv_SE"}, {"tr", "tr_TR"},
    }};
    return kLanguages;
}

std::string_view GetDictionaryStem(std::string_view code) {
    for (const SVSpellingLanguage& language : GetSpellingLanguages())
        if (language.code == code)
            return language.stem;
    // "en_US" ends here, since it is a stem and not a code.
    return {};
}

} // namespace sv::spelling
