// Character tests of the engine and its clock in whole seconds.

#include "core/services/SVMonotonicClock.h"
#include "galley/records/gal_engine.h"

#include <chrono>
#include <unicode/uchar.h>

int64_t gal_is_blank_char(char32_t c)
{
    if (c < 128)
        return c == ' ' || c == '\t';
    return u_isblank(static_cast<UChar32>(c)) ? 1 : 0;
}

int64_t gal_is_punct_char(char32_t c)
{
    if (c < 128)
        return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
    return u_ispunct(static_cast<UChar32>(c)) ? 1 : 0;
}

int64_t gal_seconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(SVMonotonicClock::GetNow().time_since_epoch()).count();
}
