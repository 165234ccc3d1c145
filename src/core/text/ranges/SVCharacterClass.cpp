/*
 * Sorts single UTF-16 units into white space and punctuation, by plain comparisons below 0x80 and
 * by ICU property lookups from there up.
 */
#include "core/text/ranges/SVCharacterClass.h"

#include <unicode/uchar.h>

namespace sv {

bool IsWhiteSpaceUnit(char16_t unit) {
    if (unit < 0x80)
        return unit == u' ' || (unit >= 0x09 && unit <= 0x0D);
    return u_isUWhiteSpace(unit) != 0;
}

bool IsPunctuationUnit(char16_t unit) {
    if (unit < 0x80) {
        const bool alphanumeric = (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
                                  (unit >= u'A' && unit <= u'Z');
        return unit > 0x20 && unit < 0x7F && !alphanumeric;
    }
    // The symbol mask is needed beside the punctuation mask: the euro sign, for example, is a
    // currency symbol to Unicode.
    return (U_GET_GC_MASK(unit) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

} // namespace sv
