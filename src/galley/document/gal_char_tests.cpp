// Character tests of the engine and its clock in whole seconds.

#include "core/kernel/SVMonotonicClock.h"
#include "galley/records/gal_engine.h"

#include <chrono>
#include <unicode/uchar.h>

// Blanks: space and tab; above ASCII, the space separators.
int64_t gal_is_blank_char(char32_t c)
{
    if (c < 128)
        return c == ' ' || c == '\t';
    return u_isblank(static_cast<UChar32>(c)) ? 1 : 0;
}

// Punctuation as the C library's classes have it: the printable ASCII characters that are
// neither letters, digits nor space; above ASCII, Unicode punctuation and symbols.
int64_t gal_is_punct_char(char32_t c)
{
    if (c < 128)
        return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

int64_t gal_seconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(SVMonotonicClock::GetNow().time_since_epoch()).count();
}
