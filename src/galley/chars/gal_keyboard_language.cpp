// The language of the keyboard, as the Windows locale code's low byte.

#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"

int64_t gal_get_keyboard_language()
{
    const std::vector<std::string> languages = gal_keyboard_languages();
    if (languages.empty())
        return 0;
    // The language part of the first tag, then its canonical identifier and code.
    const std::string canonical = gal_canonical_locale(languages.front().substr(0, 2));
    return gal_windows_locale_code(canonical) & 0xFF;
}
